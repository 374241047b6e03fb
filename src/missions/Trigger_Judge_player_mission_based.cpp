/*
 * Springs a one-time encounter on the player's entry: guidance first, then the two characters,
 * then the trigger hides itself.
 */
#include "missions/Trigger_Judge_player_mission_based.h"

#include "foundation/GameTags.h"
#include "missions/Mission_Guide_panel.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace missions {

void Trigger_Judge_player_mission_based::awake() {
    if (mission_guide) mission_guide_script = mission_guide->get_component<Mission_Guide_panel>();
}

void Trigger_Judge_player_mission_based::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag(foundation::tags::kPlayer)) return;
    // Looks the panel component up again if awake did not find it, so a panel assigned after awake
    // is still used.
    if (!mission_guide_script && mission_guide)
        mission_guide_script = mission_guide->get_component<Mission_Guide_panel>();
    if (mission_guide_script) mission_guide_script->show(text_to_guide);
    if (enemy1) enemy1->set_active(true);
    if (enemy2) enemy2->set_active(true);
    game_object().set_active(false);
}

}  // namespace missions
