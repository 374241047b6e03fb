#pragma once
// On the reload state of the hero's and the characters' animation controllers. Entering it
// stops a character tagged "Enemy" where it stands; leaving it ends the hero's reload (the clip
// is filled from the reserve) or lets the character walk again.
#include "platform/animation/StateBehaviour.h"

namespace hero {

class reloading_Exit_Behaviour : public vc::StateBehaviour {
public:
    void on_state_enter(vc::Animator& animator, const vc::AnimatorStateInfo& state, int layer) override;
    void on_state_exit(vc::Animator& animator, const vc::AnimatorStateInfo& state, int layer) override;
};

}  // namespace hero
