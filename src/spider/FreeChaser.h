#pragma once
// What the two walkers of free play share: each frame, with d the distance from the player,
//   d <= 10: the walk flag on, the path waits until resumed and the navigation agent chases the
//            player's position (the person leaves the path);
//   d <= 2:  the walk flag off, the attack plays, the effect shows half a second later, this
//            object's capsule volume goes off, the agent stops, the walker faces the player and
//            the game is lost 1.5 seconds later;
//   d >= 10: the path goes on. At exactly 10 the chase and the resume both apply, in that order.
// Both ends are inclusive.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class Animator;
class NavMeshAgent;
class SplineMover;
}  // namespace vc

namespace spider {

class FreeChaser : public vc::Component {
public:
    static constexpr float kChaseFrom = 10.0f;
    static constexpr float kCatchRange = 2.0f;

    vc::Weak<vc::GameObject> player, walker, particle, completelost;
    vc::Weak<vc::SplineMover> sp;
    vc::Weak<vc::NavMeshAgent> agent;
    vc::Weak<vc::Animator> ani;

    // What the last frame did, for whoever watches (tests, the scripted run).
    bool chasing = false, resumed = false, attacking = false;

    void update() override;
    void particleSpwan();
    void lost();

protected:
    explicit FreeChaser(std::string walk_flag);

private:
    std::string walk_flag_;
};

}  // namespace spider
