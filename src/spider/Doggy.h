#pragma once
// The dog of level 1: walks its path, and when the food (a body tagged "DFood") enters its
// volume it stops to eat for 4 seconds, stores its level-complete text under "Level2" (level 1
// is done), runs off again after the meal and pops up the level-complete panel 7 seconds later.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class AudioSource;
class Collider;
class SplineMover;
}  // namespace vc

namespace spider {

class Doggy : public vc::Component {
public:
    vc::Weak<vc::SplineMover> dogmove;
    vc::Weak<vc::AudioSource> dogwalk;
    vc::Weak<vc::Animator> anim;
    vc::Weak<vc::GameObject> Levelcomplete;
    std::string level2 = "Level2S";  // the text the level manager restores level 2 from

    Doggy();
    void on_trigger_enter(vc::Collider& other) override;
    void dogBack();
    void COMPlevel();
};

}  // namespace spider
