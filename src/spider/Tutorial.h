#pragma once
// The first tutorial hint, on the player spider: the first touch of a wall (a body tagged "wall")
// brings out the second hint panel 2 seconds later. Closing it (`cross`) stores that the tutorial
// is done, so the level manager keeps the hint away from then on.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Collider;
struct Collision;
}  // namespace vc

namespace spider {

class Tutorial : public vc::Component {
public:
    vc::Weak<vc::Component> tutorial;  // the component switched off at the first wall (normally this one)
    vc::Weak<vc::GameObject> tutspanel, tut1, tut2;
    std::string tuts = "tutSave";  // the text the level manager hides the hint on

    Tutorial();
    // The player spider's volume is a trigger: a wall it touches arrives as a trigger event.
    void on_trigger_enter(vc::Collider& other) override;
    void on_collision_enter(const vc::Collision& collision) override;
    void falling();
    void cross();

private:
    void touched(const vc::GameObject& other);
};

}  // namespace spider
