#pragma once
// A person with a torch on a round: catches the spider within 1.5, faces it and swings; the
// whole game is lost 3 seconds later.
#include "spider/Catcher.h"

namespace spider {

class WKILL : public Catcher {
public:
    vc::Weak<vc::GameObject>& hitter = person_;
    vc::Weak<vc::SplineMover>& path = path_;
    vc::Weak<vc::Animator>& animator = anim_;
    vc::Weak<vc::GameObject>& completelost = panel_;

    WKILL();

protected:
    void attack() override;
};

}  // namespace spider
