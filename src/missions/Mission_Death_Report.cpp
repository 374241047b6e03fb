/*
 * Routes a character's death from the combat code to the mission scripts on the same object.
 * install stores report as the scene's mission hook, and report then picks the receiver by looking
 * up components.
 */
#include "missions/Mission_Death_Report.h"

#include "combat/CombatHooks.h"
#include "combat/Generic_Health_System.h"
#include "foundation/GameTags.h"
#include "missions/Delegate_Creator_mission_based.h"
#include "missions/Give_player_target_to_enemy_mission_based.h"
#include "missions/enemy_death_mission_based.h"
#include "missions/multiple_enemy_death_judge_mission_based.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace missions {

void Mission_Death_Report::install(vc::Scene& scene) {
    // A single slot that each install fills with the same function, so repeated calls from many
    // scripts do not multiply the reports.
    scene.system<combat::CombatHooks>().mission_report = &Mission_Death_Report::report;
}

void Mission_Death_Report::report(combat::Generic_Health_System& health) {
    vc::GameObject& who = health.game_object();
    if (auto* death = who.get_component<enemy_death_mission_based>()) {
        if (who.compare_tag(foundation::tags::kEnemyArmy)) {
            death->army_mission_complate();
        } else {
            death->mission_complete_enemy_death();
        }
    } else if (auto* member = who.get_component<Give_player_target_to_enemy_mission_based>()) {
        if (vc::GameObject* judge_object = member->multi_enemy_count_judge) {
            if (auto* judge = judge_object->get_component<multiple_enemy_death_judge_mission_based>())
                judge->mission_pass();
        }
    }
    // Tested apart from the chain above, so one death can both complete a mission and raise the
    // event. The component only marks the character; the call goes to the singleton.
    if (who.get_component<Delegate_Creator_mission_based>()) {
        if (auto* creator = Delegate_Creator_mission_based::delegate_creator_singleton.get()) creator->call_event();
    }
}

}  // namespace missions
