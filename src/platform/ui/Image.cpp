/*
 * Bounds the fill on writing; NaN, which defeats ordered comparisons, becomes an empty fill.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace vc {

void Image::set_fill_amount(float amount) {
    fill_amount_ = std::isnan(amount) ? 0.0f : clamp01(amount);
}

}  // namespace vc
