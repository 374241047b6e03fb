#pragma once
// The player spider's sounds and its death in the open: a spider that enters a warning zone (a
// volume tagged "warning", where the people of the house see it) dies 2 seconds later, even if
// it leaves at once; inside a safe zone ("safeZone") the warning and the detector are off, and
// they come back on when it leaves. The sound hooks are called by the spider's animation events.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class AudioSource;
class Collider;
}  // namespace vc

namespace spider {

class SpiderAudio : public vc::Component {
public:
    static constexpr float kDeathDelay = 2.0f;

    vc::Weak<vc::AudioSource> walk, scream, idle;
    vc::Weak<vc::Animator> sani;
    vc::Weak<vc::GameObject> warning, detect;

    SpiderAudio();
    void on_trigger_enter(vc::Collider& other) override;
    void on_trigger_stay(vc::Collider& other) override;
    void on_trigger_exit(vc::Collider& other) override;

    void spDeath();
    void spwalk();
    void spwalkoff();
    void spidle();
    void spscream();
    void spscreamoff();
};

}  // namespace spider
