/*
 * Binds `remove` by name because `start` schedules it under that name, `delay` seconds ahead.
 */
#include "hero/destroy.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace hero {

destroy::destroy() {
    bind("remove", &destroy::remove);
}

void destroy::start() {
    invoke("remove", delay);
}

void destroy::remove() {
    scene().destroy(game_object());
}

}  // namespace hero
