#pragma once
// A press-to-fill confirmation circle: each press fills a tenth of the circle, and when it is full
// the panel shrinks away over half a second.
#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class GameObject;
class Image;
}  // namespace vc

namespace ui {

class ok : public vc::Component {
public:
    vc::Weak<vc::Image> circle;
    vc::Weak<vc::GameObject> panel;

    ok();
    void ok_pressed();
};

}  // namespace ui
