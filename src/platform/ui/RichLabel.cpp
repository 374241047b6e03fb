/*
 * Turns a string with inline markup into a list of styled runs and keeps that list until the
 * label's style key changes. parse() walks the text from left to right, gathering literal
 * characters in a pending buffer; an accepted tag flushes that buffer under the old style and then
 * switches style, while a stack remembers which style to go back to. runs() parses on demand, and
 * plain_text() joins whatever runs() returns, so drawing and plain text agree on which tags were
 * recognised.
 */
#include "platform/ui/RichLabel.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace vc {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr float kByte = 1.0f / 255.0f;

// Names here must be lower case, because parse_color() lower-cases the value before it compares.
const NamedColor kNamedColors[] = {
    {"aqua", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"brown", {165 * kByte, 42 * kByte, 42 * kByte, 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"darkblue", {0.0f, 0.0f, 160 * kByte, 1.0f}},
    {"fuchsia", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"green", {0.0f, 128 * kByte, 0.0f, 1.0f}},
    {"grey", {128 * kByte, 128 * kByte, 128 * kByte, 1.0f}},
    {"gray", {128 * kByte, 128 * kByte, 128 * kByte, 1.0f}},
    {"lightblue", {173 * kByte, 216 * kByte, 230 * kByte, 1.0f}},
    {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"maroon", {128 * kByte, 0.0f, 0.0f, 1.0f}},
    {"navy", {0.0f, 0.0f, 128 * kByte, 1.0f}},
    {"olive", {128 * kByte, 128 * kByte, 0.0f, 1.0f}},
    {"orange", {1.0f, 165 * kByte, 0.0f, 1.0f}},
    {"purple", {128 * kByte, 0.0f, 128 * kByte, 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"silver", {192 * kByte, 192 * kByte, 192 * kByte, 1.0f}},
    {"teal", {0.0f, 128 * kByte, 128 * kByte, 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},
};

// Gives 0 to 15 for a hex digit of either case ('F' gives 5 + 10 = 15) and -1 for other
// characters. The cast to unsigned char matters: std::tolower is undefined for a negative char,
// which a UTF-8 byte can be.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one pair of matching quotes, which designers often write around values.
std::string_view unquote(std::string_view v) {
    // The length check keeps a lone quote from matching itself as both ends. The result is a view
    // into the caller's text, not a copy.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

enum class TagKind { Bold, Italic, Color, Size };

struct OpenTag {
    TagKind kind;
    TextRun style;  // the style to return to when the tag closes
};

}  // namespace

// Two hex digits make one channel: "80" is 8 * 16 + 0 = 128, so about 0.502. With six digits the
// fourth channel keeps its initial 1.0 and the colour is opaque. An empty value matches no name
// and gives nullopt, which is how a bare "<color>" ends up shown as text.
std::optional<Color> RichLabel::parse_color(std::string_view value) {
    value = unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int hi = hex_digit(hex[i]);
            const int lo = hex_digit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<float>(hi * 16 + lo) * kByte;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    const std::string name = lower(value);
    for (const NamedColor& n : kNamedColors) {
        if (n.name == name) return n.color;
    }
    return std::nullopt;
}

std::vector<TextRun> RichLabel::parse(std::string_view text, const TextRun& base) {
    std::vector<TextRun> out;
    TextRun style = base;
    style.text.clear();
    std::vector<OpenTag> open;
    std::string pending;

    // Must run before `style` changes, since the pending characters belong to the style in force
    // when they were read. Empty pending text adds no run, so adjacent tags leave no empty
    // entries.
    auto flush = [&] {
        if (pending.empty()) return;
        // Runs of the same style merge, so "a<b></b>b" stays one run.
        if (!out.empty()) {
            TextRun& last = out.back();
            if (last.same_style(style)) {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        TextRun run = style;
        run.text = std::move(pending);
        // A moved-from string has an unspecified value, so it is cleared before it gathers text
        // again.
        pending.clear();
        out.push_back(std::move(run));
    };

    // Applies one tag body ("b", "/color", "size=30"); false when it is not a tag we know.
    auto apply = [&](std::string_view body) -> bool {
        if (body.empty()) return false;
        if (body.front() == '/') {
            const std::string name = lower(body.substr(1));
            TagKind kind;
            if (name == "b")
                kind = TagKind::Bold;
            else if (name == "i")
                kind = TagKind::Italic;
            else if (name == "color")
                kind = TagKind::Color;
            else if (name == "size")
                kind = TagKind::Size;
            else
                return false;
            // Close the innermost tag of this kind; tags opened inside it close with it.
            for (std::size_t i = open.size(); i-- > 0;) {
                // Going back to the style saved by the matching tag also drops the tags opened
                // after it. In "<b><i>x</b>y</i>" the "</b>" returns to the style before "<b>", so
                // y is neither bold nor italic through these tags, and "</i>" then finds nothing
                // open and is shown as written.
                if (open[i].kind == kind) {
                    flush();
                    style = open[i].style;
                    open.resize(i);
                    return true;
                }
            }
            return false;
        }
        const std::size_t eq = body.find('=');
        // With no '=', eq is npos and substr takes the whole body as the name. Bold and italic
        // insist on that form, so "<b=1>" is refused.
        const std::string name = lower(body.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        TextRun next = style;
        TagKind kind;
        if (name == "b" && eq == std::string_view::npos) {
            kind = TagKind::Bold;
            next.bold = true;
        } else if (name == "i" && eq == std::string_view::npos) {
            kind = TagKind::Italic;
            next.italic = true;
        } else if (name == "color") {
            const std::optional<Color> c = parse_color(value);
            if (!c) return false;
            kind = TagKind::Color;
            next.color = *c;
        } else if (name == "size") {
            std::string_view v = unquote(value);
            const bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            float number = 0.0f;
            const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
            // The number must use up the whole value, so "30px" is refused, as are zero and
            // negative sizes.
            if (v.empty() || ec != std::errc{} || ptr != v.data() + v.size() || number <= 0.0f) return false;
            kind = TagKind::Size;
            // A percentage is taken of the base size, not of the enclosing tag's: with base 20,
            // "150%" gives 30 even inside "<size=40>".
            next.size = percent ? base.size * number / 100.0f : number;
        } else {
            return false;
        }
        // Every refusal has returned by now, so a refused tag leaves the pending text, stack and
        // style untouched. The old style is pushed before it is replaced, for the closing tag to
        // restore.
        flush();
        open.push_back(OpenTag{kind, style});
        style = std::move(next);
        return true;
    };

    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            const std::size_t reopen = text.find('<', i + 1);
            // A '<' that meets another '<' before any '>' cannot start a tag. In "1 < 2 <b>x</b>"
            // the first one is therefore kept as text and the "<b>" is still found.
            if (close != std::string_view::npos && (reopen == std::string_view::npos || close < reopen)) {
                if (apply(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a refused tag just the '<' is taken here; the rest of it follows as ordinary
        // characters in later passes.
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    return out;
}

const std::vector<TextRun>& RichLabel::runs() const {
    if (!rich_text) return Label::runs();
    Style now = current_style();
    now.rich = true;
    // Parses again only on the first use or when the key differs. The returned reference is to
    // runs_, which a later call may rebuild, so callers should not keep it across changes to the
    // label.
    if (!cached_ || !(now == cached_style_)) {
        runs_ = parse(text, TextRun{{}, color, font_size, bold, false});
        cached_style_ = std::move(now);
        cached_ = true;
    }
    return runs_;
}

std::string RichLabel::plain_text() const {
    std::string out;
    for (const TextRun& r : runs()) out += r.text;
    return out;
}

}  // namespace vc
