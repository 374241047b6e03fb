#pragma once
// Something a UI element shows: an image or a text. The colour multiplies the sprite or glyphs;
// a raycast target catches touches, so a panel in front keeps them from the buttons behind it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

class Graphic : public Component {
public:
    Color color{};
    bool raycast_target = true;
};

}  // namespace vc
