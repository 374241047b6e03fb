#pragma once
// What the people of the house who catch the spider share: each frame the straight-line distance
// from the player to the catching person is measured, and within the catch range (inclusive)
// the person catches: its path waits until resumed, it turns on the spider and attacks, the
// effect shows half a second later and the loss panel pops up after the loss delay. The catch
// repeats every frame the spider stays in range, scheduling both steps again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class SplineMover;
}  // namespace vc

namespace spider {

class Catcher : public vc::Component {
public:
    vc::Weak<vc::GameObject> player;    // the spider's position holder
    vc::Weak<vc::GameObject> particle;  // shown half a second into a catch

    int catches = 0;  // frames on which this person has caught the spider

    void update() override;
    void particleSpwan();

protected:
    struct Rules {
        float range;
        float loss_after;
        float pop_time;
        std::string loss_step;
    };
    explicit Catcher(Rules rules);

    // What a subclass names with its own field names.
    vc::Weak<vc::GameObject> person_;
    vc::Weak<vc::SplineMover> path_;
    vc::Weak<vc::Animator> anim_;
    vc::Weak<vc::GameObject> panel_;

    // Whether this person may catch at all now.
    virtual bool may_catch() const { return true; }
    // Turns and attacks.
    virtual void attack() = 0;
    void loss_step();

private:
    Rules rules_;
};

}  // namespace spider
