/*
 * The label's public fields can be assigned freely because each read compares them with the last
 * build; empty text yields no runs.
 */
#include "platform/ui/Label.h"

namespace vc {

const std::vector<TextRun>& Label::runs() const {
    Style now = current_style();
    if (!cached_ || !(now == cached_style_)) {
        runs_.clear();
        if (!text.empty()) runs_.push_back(TextRun{text, color, font_size, bold, false});
        cached_style_ = std::move(now);
        cached_ = true;
    }
    return runs_;
}

}  // namespace vc
