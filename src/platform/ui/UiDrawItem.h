#pragma once
// One thing for the renderer to draw, in screen pixels (origin bottom-left), in back-to-front
// order. Colours already carry the control tint. Images: `sprite` empty means a plain rect.
// Texts: run sizes are in pixels (the canvas and element scales applied).
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiElement.h"

namespace vc {

struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    UiRect rect;  // pixels
    Color color{};
    // Images
    std::string sprite;
    ImageType image_type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    int fill_origin = 0;
    float fill_amount = 1.0f;
    bool preserve_aspect = false;
    // Texts
    std::vector<TextRun> runs;
    TextAlign alignment = TextAlign::MiddleCenter;
    std::string font;
    // The drawn component (read-only; for debugging and picking in tools).
    const Component* source = nullptr;
};

}  // namespace vc
