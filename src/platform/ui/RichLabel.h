#pragma once
// A label whose text carries simple markup: <b>..</b>, <i>..</i>, <color=red>..</color> (a name
// or #RRGGBB / #RRGGBBAA), <size=30>..</size> (canvas units, or a percentage of the label's size,
// e.g. <size=150%>). Tags nest. Text that is not a well-formed tag, an unknown tag or a closing tag
// with nothing open is shown as written, so a stray "<" in a message is never lost.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Label.h"

namespace vc {

class RichLabel : public Label {
public:
    bool rich_text = true;  // off: the markup is shown as plain text

    const std::vector<TextRun>& runs() const override;
    std::string plain_text() const override;

    // Splits `text` into runs, starting in the style of `base` (whose text is ignored).
    static std::vector<TextRun> parse(std::string_view text, const TextRun& base);
    // A colour by name or hex; empty when it is neither.
    static std::optional<Color> parse_color(std::string_view value);
};

}  // namespace vc
