#pragma once
// How a character's skinned body is dressed: the colours of each part of its clothes and skin,
// the hair and what it wears on its head. Put on the object that carries the HumanoidRig; a rig
// without one wears its skin material all over (a one-piece suit, textured by the material's
// texture, with plain eyes).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vc {

enum class HairStyle : std::uint8_t { None, Short, Long };
enum class Headwear : std::uint8_t { None, Cap, Helmet };

struct BodyStyle {
    Color skin{0.85f, 0.66f, 0.52f, 1.0f};
    Color top{0.3f, 0.55f, 0.75f, 1.0f};      // shirt or jacket
    Color bottom{0.25f, 0.25f, 0.35f, 1.0f};  // trousers or skirt
    Color shoes{0.1f, 0.08f, 0.06f, 1.0f};
    Color hair{0.2f, 0.13f, 0.08f, 1.0f};
    Color hat{0.1f, 0.15f, 0.45f, 1.0f};
    Color accent{0.1f, 0.1f, 0.1f, 1.0f};  // belt and collar
    HairStyle hair_style = HairStyle::Short;
    Headwear headwear = Headwear::None;
    bool long_sleeves = false;
    // The skin material's texture (if any) patterns the clothes as well as colouring them.
    bool textured_clothes = false;
};

class BodyLook : public Component {
public:
    BodyStyle style;
};

}  // namespace vc
