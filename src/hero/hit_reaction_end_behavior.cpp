/*
 * Picks the flag by the tag of the animator's object: "Player" has its own, and any other tag gets
 * "hit_impact".
 */
#include "hero/hit_reaction_end_behavior.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace hero {

void hit_reaction_end_behavior::on_state_exit(vc::Animator& animator, const vc::AnimatorStateInfo&, int) {
    animator.set_bool(animator.game_object().compare_tag("Player") ? "player_hit_impact" : "hit_impact", false);
}

}  // namespace hero
