/*
 * Turns the shared pause flag into a freeze and a single thaw for each caller, whose own
 * `pause_once` remembers that a thaw is still owed.
 */
#include "foundation/Pause_functionality.h"

#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

bool Pause_functionality::freeze_while_paused(bool& pause_once, vc::Animator* animator, vc::Rigidbody* body,
                                              vc::NavMeshAgent* agent, bool thaw_body) {
    if (pause) {
        if (animator) animator->set_enabled(false);
        if (body) body->set_is_kinematic(true);
        if (agent) agent->set_enabled(false);
        pause_once = true;
        return true;
    }
    // Runs once after a freeze, so parts that other code disables between pauses are not switched
    // back on every frame.
    if (pause_once) {
        if (animator) animator->set_enabled(true);
        if (body && thaw_body) body->set_is_kinematic(false);
        if (agent) agent->set_enabled(true);
        pause_once = false;
    }
    return false;
}
