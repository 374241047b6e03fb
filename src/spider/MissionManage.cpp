/*
 * Switches on the list's front entry when a suitably tagged body enters, and does nothing while
 * the list is empty.
 */
#include "spider/MissionManage.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "spider/StoryHelpers.h"

namespace spider {

void MissionManage::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("Mission1") || MissionIns.empty()) return;
    set_active(MissionIns.front(), true);
}

}  // namespace spider
