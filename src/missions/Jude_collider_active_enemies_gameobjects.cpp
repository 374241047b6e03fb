/*
 * Shows a prepared object and an optional guidance text whenever the player-tagged object enters;
 * nothing is remembered between entries, so a later entry types the guidance again from its start.
 */
#include "missions/Jude_collider_active_enemies_gameobjects.h"

#include "foundation/GameTags.h"
#include "missions/Mission_Guide_panel.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace missions {

void Jude_collider_active_enemies_gameobjects::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag(foundation::tags::kPlayer)) return;
    if (objecttoactive) objecttoactive->set_active(true);
    if (mission_guide) Mission_Guide_panel::show_on(mission_guide, guide_text);
}

}  // namespace missions
