#pragma once
// The mother of level 4: waits 20 seconds after the level first switches her on, then walks her
// path; she catches the spider within 1.5 and the game is lost 1.5 seconds later.
#include "spider/Catcher.h"

namespace spider {

class l4Mom : public Catcher {
public:
    vc::Weak<vc::GameObject>& auntie = person_;
    vc::Weak<vc::SplineMover>& l4momS = path_;
    vc::Weak<vc::Animator>& mum = anim_;
    vc::Weak<vc::GameObject>& losepanel = panel_;

    l4Mom();
    void on_enable() override;
    void Fwalk();

protected:
    void attack() override;

private:
    bool enabled_before_ = false;
};

}  // namespace spider
