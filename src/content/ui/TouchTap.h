#pragma once
// A scripted player's finger on the UI: it taps a named button as a player's touch does, through
// the input layer only. The pointer goes down on the button's on-screen centre on one frame and is
// lifted there on the next, when the UI hands the click to whatever is under it. A button is only
// tapped when a touch at its centre would reach that very button: shown, usable and not covered.
#include <string_view>

#include "platform/core/Math.h"

namespace vc {
class Button;
class Input;
class Scene;
}  // namespace vc

namespace content::ui {

class TouchTap {
public:
    // The shown, usable button called `name` that a touch at its centre would reach; null when
    // there is none (hidden, not interactable, covered by a panel or another control). Other
    // objects may carry the name (a weapon's model): only buttons count.
    static vc::Button* reachable(vc::Scene& scene, std::string_view name);

    // Puts the pointer down on the centre of the reachable button called `name`. False (and the
    // pointer left alone) when there is none or a touch is already down.
    bool tap(vc::Scene& scene, vc::Input& input, std::string_view name);
    // Lifts a touch that is down where it went down; nothing when none is.
    void lift(vc::Input& input);
    bool down() const { return down_; }

private:
    vc::Vec2 at_{0.0f};
    bool down_ = false;
};

}  // namespace content::ui
