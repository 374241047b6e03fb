#pragma once
// A text on a UI element. The renderer draws `runs()`: a plain label is one run in its own
// colour and size; a rich label (RichLabel) splits its markup into several. Font sizes are in
// canvas units (the draw list scales them to pixels). Labels do not catch touches by default,
// so a button's caption never steals the button's click.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace vc {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color{};
    float size = 14.0f;
    bool bold = false;
    bool italic = false;
    bool same_style(const TextRun& o) const {
        return size == o.size && bold == o.bold && italic == o.italic && color.r == o.color.r && color.g == o.color.g &&
               color.b == o.color.b && color.a == o.color.a;
    }
    bool operator==(const TextRun& o) const { return text == o.text && same_style(o); }
};

class Label : public Graphic {
public:
    Label() { raycast_target = false; }

    std::string text;
    float font_size = 14.0f;
    TextAlign alignment = TextAlign::MiddleCenter;
    std::string font;  // empty: the renderer's default font
    bool bold = false;

    // The styled pieces of `text`, in order. Valid until the text or style changes.
    virtual const std::vector<TextRun>& runs() const;
    // The text as read on screen (markup removed).
    virtual std::string plain_text() const { return text; }

protected:
    // Cache key: the runs are rebuilt only when one of these changed.
    struct Style {
        std::string text;
        float size = 0.0f;
        Color color{};
        bool bold = false;
        bool rich = false;
        bool operator==(const Style& o) const {
            return text == o.text && size == o.size && bold == o.bold && rich == o.rich && color.r == o.color.r &&
                   color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
        }
    };
    Style current_style() const { return Style{text, font_size, color, bold, false}; }
    mutable Style cached_style_;
    mutable std::vector<TextRun> runs_;
    mutable bool cached_ = false;
};

}  // namespace vc
