/*
 * Destroys its own object as soon as the component awakes.
 */
#include "spider/WebP.h"

#include "platform/core/Scene.h"

namespace spider {

void WebP::awake() {
    scene().destroy(game_object());
}

}  // namespace spider
