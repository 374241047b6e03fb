#pragma once
// The mother on her round: catches the spider within 1.5 while `hit` holds (the game is lost
// 1.5 seconds later), and stops to talk for 4 seconds at the path markers "P1" and "P2".
#include "spider/Catcher.h"

namespace vc {
class Collider;
}

namespace spider {

class MomS : public Catcher {
public:
    vc::Weak<vc::GameObject>& auntie = person_;
    vc::Weak<vc::SplineMover>& momS = path_;
    vc::Weak<vc::Animator>& anim = anim_;
    vc::Weak<vc::GameObject>& losepanel = panel_;
    bool hit = true;

    MomS();
    void on_trigger_enter(vc::Collider& other) override;
    void walkaGain();

protected:
    bool may_catch() const override { return hit; }
    void attack() override;

private:
    void talk(const char* state);
};

}  // namespace spider
