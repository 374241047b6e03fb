/*
 * Starts play at this marker; only its position is handed to game, not its rotation.
 */
#include "spider/StartPoint.h"

#include "platform/core/GameObject.h"
#include "spider/StoryHelpers.h"

namespace spider {

void StartPoint::awake() {
    if (game) game->transform().set_position(transform().position());
    game_object().set_active(false);
    set_active(uis, true);
}

}  // namespace spider
