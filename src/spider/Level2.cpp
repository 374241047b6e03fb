/*
 * Moves `game`, if set, to this object's position, then deactivates this object.
 */
#include "spider/Level2.h"

#include "platform/core/GameObject.h"

namespace spider {

void Level2::awake() {
    if (game) game->transform().set_position(transform().position());
    game_object().set_active(false);
}

}  // namespace spider
