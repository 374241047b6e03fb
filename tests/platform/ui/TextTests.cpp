/*
 * Checks how a label's markup is cut into runs of text that share one style. The first test feeds
 * strings to the parser with a fixed base style and compares each run; the second changes a
 * label's fields and reads its runs again after each change.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichLabel.h"

using namespace vc;

namespace {

// The defaults equal the base style handed to the parser, so a case spells out only what its
// markup changes.
struct Expected {
    std::string text;
    float r = 1, g = 1, b = 1;
    float size = 20;
    bool bold = false;
    bool italic = false;
};

// Adjacent text of equal style must come back as one run, so "a<b></b>b" expects a single "ab",
// with no empty bold run between. Empty markup expects no runs at all.
struct Case {
    const char* markup;
    std::vector<Expected> runs;
};

}  // namespace

TEST(RichLabelParse, markup_becomes_styled_runs) {
    const Case cases[] = {
        {"$500", {{"$500"}}},
        {"<color=red>-</color>250$", {{"-", 1, 0, 0}, {"250$"}}},
        {"<color=#00FF00>ok</color>", {{"ok", 0, 1, 0}}},
        {"<b>Buy</b>-500", {{"Buy", 1, 1, 1, 20, true}, {"-500"}}},
        {"<size=40>big <i>and</i></size> small",
         {{"big ", 1, 1, 1, 40}, {"and", 1, 1, 1, 40, false, true}, {" small"}}},
        {"<size=50%>half</size>", {{"half", 1, 1, 1, 10}}},
        // Closing an outer tag closes the tags opened inside it.
        {"<b><color=blue>x</b>y", {{"x", 0, 0, 1, 20, true}, {"y"}}},
        // Not markup: shown as written.
        {"a < b > c", {{"a < b > c"}}},
        {"<color=nonsense>x</color>", {{"<color=nonsense>x</color>"}}},
        {"</b>x", {{"</b>x"}}},
        {"<size=abc>x", {{"<size=abc>x"}}},
        {"<b>unclosed", {{"unclosed", 1, 1, 1, 20, true}}},
        {"a<b></b>b", {{"ab"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        // The base size of 20 is what relative sizes are measured against: 50% gives 10.
        const std::vector<TextRun> runs = RichLabel::parse(c.markup, TextRun{{}, Color{}, 20.0f, false, false});
        // A wrong count ends the test here, before the loop could index past the expected runs.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_NEAR(runs[i].color.r, c.runs[i].r, 0.01f);
            EXPECT_NEAR(runs[i].color.g, c.runs[i].g, 0.01f);
            EXPECT_NEAR(runs[i].color.b, c.runs[i].b, 0.01f);
            EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size);
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].italic, c.runs[i].italic);
        }
    }
}

// The label needs no scene. Its fields are simply assigned, with no refresh call, so reading the
// runs has to pick up a change of text, colour or rich_text by itself.
TEST(RichLabelRuns, follow_changes_of_text_and_style) {
    RichLabel label;
    label.font_size = 30.0f;
    label.text = "<b>$</b>100";
    ASSERT_EQ(label.runs().size(), 2u);
    EXPECT_EQ(label.plain_text(), "$100");
    label.text = "$250";
    EXPECT_EQ(label.plain_text(), "$250");
    label.color = Color{1, 0, 0, 1};
    EXPECT_FLOAT_EQ(label.runs()[0].color.g, 0.0f);
    label.rich_text = false;
    label.text = "<b>x</b>";
    EXPECT_EQ(label.runs()[0].text, "<b>x</b>");
    // Only the flag changes here, not the text: the same string must turn from literal tags back
    // into markup.
    label.rich_text = true;
    EXPECT_EQ(label.runs()[0].text, "x");
}
