#pragma once
// The input source of the capsule spider rig: two events, the joystick axes and where "forward"
// points for the player. Handlers subscribe and unsubscribe by the id they were given; raising
// an event with no subscribers does nothing.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace spider {

template <class Arg>
class SpEvent {
public:
    using Handler = std::function<void(const Arg&)>;
    int subscribe(Handler h) {
        handlers_.emplace_back(++last_id_, std::move(h));
        return last_id_;
    }
    void unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& e) { return e.first == id; });
    }
    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }
    void raise(const Arg& a) const {
        // A copy, so a handler may unsubscribe itself.
        const auto list = handlers_;
        for (const auto& [id, h] : list) h(a);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int last_id_ = 0;
};

class ISplayer {
public:
    virtual ~ISplayer() = default;
    SpEvent<vc::Vec2> OnMovementInput;  // (horizontal, vertical) joystick axes
    SpEvent<vc::Vec3> OnMoveDirection;  // unit "forward" for the player
};

}  // namespace spider
