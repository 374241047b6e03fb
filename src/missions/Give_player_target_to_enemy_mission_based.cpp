/*
 * Prepares one member of a kill group: awake installs the death report, shows the objective and
 * starts a timer, and late then passes the player to the combat brain on this object.
 */
#include "missions/Give_player_target_to_enemy_mission_based.h"

#include "combat/EnemySubscribe.h"
#include "foundation/GameTags.h"
#include "missions/Mission_Death_Report.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RichLabel.h"

namespace missions {

Give_player_target_to_enemy_mission_based::Give_player_target_to_enemy_mission_based() {
    bind("late", &Give_player_target_to_enemy_mission_based::late);
}

void Give_player_target_to_enemy_mission_based::awake() {
    // Needed for the group count: without the installed hook this member's death would not reach
    // Mission_Death_Report::report through the combat links.
    Mission_Death_Report::install(scene());
    player = scene().find_with_tag(foundation::tags::kPlayer);
    if (vc::RichLabel* label = kill_people_text.get()) {
        label->game_object().set_active(true);
        label->text = kObjective;
    }
    invoke("late", 0.5f);
}

void Give_player_target_to_enemy_mission_based::late() {
    if (auto* brain = game_object().get_component<combat::EnemySubscribe>())
        brain->which_action_behaviour_should_perform_next(player, 30);
}

}  // namespace missions
