/*
 * Ties every enabling to a timed call by name, so the constructor's bind has to come before the
 * invoke in on_enable.
 */
#include "missions/money_spawned_for_player.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace missions {

money_spawned_for_player::money_spawned_for_player() {
    bind("time", &money_spawned_for_player::time);
}

void money_spawned_for_player::on_enable() {
    invoke("time", 15.0f);
}

void money_spawned_for_player::time() {
    scene().destroy(game_object());
}

}  // namespace missions
