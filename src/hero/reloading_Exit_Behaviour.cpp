/*
 * Acts by the tag of the animator's object on both ends of the state; objects with other tags pass
 * through unchanged. The hero's reload is finished on exit, not on entry, so bullets are not added
 * while the state is still playing.
 */
#include "hero/reloading_Exit_Behaviour.h"

#include "hero/Player_Tps_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"

namespace hero {

void reloading_Exit_Behaviour::on_state_enter(vc::Animator& animator, const vc::AnimatorStateInfo&, int) {
    vc::GameObject& o = animator.game_object();
    if (!o.compare_tag("Enemy")) return;
    if (auto* agent = o.get_component<vc::NavMeshAgent>()) agent->speed = 0.0f;
}

void reloading_Exit_Behaviour::on_state_exit(vc::Animator& animator, const vc::AnimatorStateInfo&, int) {
    vc::GameObject& o = animator.game_object();
    if (o.compare_tag("Player")) {
        if (auto* hero = o.get_component<Player_Tps_Controller>()) hero->After_reload_bullets_added();
    } else if (o.compare_tag("Enemy")) {
        // A fixed walking speed, not the one the agent had on entry, which is not remembered.
        if (auto* agent = o.get_component<vc::NavMeshAgent>()) agent->speed = 1.0f;
    }
}

}  // namespace hero
