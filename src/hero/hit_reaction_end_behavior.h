#pragma once
// On the hit-reaction states of the hero's and the characters' animation controllers: leaving
// one clears the flag that started it ("player_hit_impact" on the hero, "hit_impact" on a
// character), so the next hit plays it again.
#include "platform/animation/StateBehaviour.h"

namespace hero {

class hit_reaction_end_behavior : public vc::StateBehaviour {
public:
    void on_state_exit(vc::Animator& animator, const vc::AnimatorStateInfo& state, int layer) override;
};

}  // namespace hero
