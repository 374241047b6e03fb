#pragma once
// A picture on a UI element: a sprite (by texture name; empty is a plain colour rect) tinted by
// `color`. A filled image shows only `fill_amount` of itself, which the bars of the HUD use:
// horizontal and vertical fills reveal from `fill_origin` (0 = left/bottom, 1 = right/top),
// radial fills sweep clockwise from the top. The amount is kept in 0..1.
#include <string>

#include "platform/ui/Graphic.h"

namespace vc {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    int fill_origin = 0;
    bool preserve_aspect = false;

    float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1; anything that is not a number reads as 0.
    void set_fill_amount(float amount);

private:
    float fill_amount_ = 1.0f;
};

}  // namespace vc
