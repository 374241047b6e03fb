#pragma once
// The boy: catches the spider within 1.5, faces it and swings; the game is lost 3 seconds later.
#include "spider/Catcher.h"

namespace spider {

class Boy : public Catcher {
public:
    vc::Weak<vc::GameObject>& boy = person_;
    vc::Weak<vc::SplineMover>& boyS = path_;
    vc::Weak<vc::Animator>& boyA = anim_;
    vc::Weak<vc::GameObject>& lose = panel_;

    Boy();
    void gameLost() { loss_step(); }

protected:
    void attack() override;
};

}  // namespace spider
