/*
 * Chases by giving the navigation agent the player's current position in each update, and hands
 * over to the next level in two stages: the view at once, the level objects in next.
 */
#include "spider/sadrobot.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

sadrobot::sadrobot() {
    bind("next", &sadrobot::next);
}

void sadrobot::awake() {
    agent_.reset(game_object().get_component<vc::NavMeshAgent>());
}

void sadrobot::update() {
    if (agent_ && player && agent_->is_active_and_enabled()) agent_->set_destination(player->transform().position());
}

void sadrobot::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("End")) return;
    play(ani, "Fall Flat");
    activate(cam, false);
    activate(came2, true);
    activate(cube, false);
    activate(plane, true);
    // The plane shown above stays out for these 4 seconds, and next hides it again after the level
    // swap.
    invoke("next", 4.0f);
}

void sadrobot::next() {
    activate(level3end, false);
    activate(lvl4, true);
    activate(plane, false);
}

}  // namespace spider
