/*
 * Looks up the player by tag at awake and, through a named half-second timer, passes it to the
 * combat brain on the same object, if there is one.
 */
#include "missions/Give_Target_to_enemy_mission_based_generic.h"

#include "combat/EnemySubscribe.h"
#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace missions {

Give_Target_to_enemy_mission_based_generic::Give_Target_to_enemy_mission_based_generic() {
    bind("time", &Give_Target_to_enemy_mission_based_generic::time);
}

void Give_Target_to_enemy_mission_based_generic::awake() {
    player = scene().find_with_tag(foundation::tags::kPlayer);
    // The string must match the name bound in the constructor, which is how the timer finds the
    // method.
    invoke("time", 0.5f);
}

void Give_Target_to_enemy_mission_based_generic::time() {
    target_define();
}

void Give_Target_to_enemy_mission_based_generic::target_define() {
    if (auto* brain = game_object().get_component<combat::EnemySubscribe>())
        brain->which_action_behaviour_should_perform_next(player, 30);
}

}  // namespace missions
