// The recording's text: what the recorder writes reads back exactly, the input layer records
// only the devices' changes between frames, and every fault of a file is one clear message.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/input/Input.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"

namespace {

// A header filled with values that are hard to carry through text: spaces in names, the limits of
// the integer types, a fraction with no exact binary form, and empty entries.
vc::InputRecording header() {
    vc::InputRecording h;
    h.game_version = "1.2 beta";
    h.scene = "SpiderSelection 1";
    h.seed = 4294967295u;
    h.play = "menu";
    h.scripts = true;
    h.quality = 3;
    h.frame_time = 1.0f / 30.0f;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so it
    // cannot simply be negated.
    h.store.push_back({"balance", false, -2147483647 - 1, ""});
    // The recording is split at spaces and line ends, so these characters must be escaped in the
    // file. The percent sign needs it as well, being the mark that starts an escape.
    h.store.push_back({"odd key %~\n", true, 0, "two words\tand \xc3\xa9"});
    h.store.push_back({"empty", true, 0, ""});
    // The zero byte would cut the data short if it were ever handled as a C string.
    h.files.push_back({"Pistol.dat", {0x00, 0x01, 0xff, 0x7e}});
    h.files.push_back({"empty.dat", {}});
    return h;
}

// Compares the stored bits because == calls 0.0f and -0.0f equal and would miss a lost sign.
bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(InputRecording, what_the_recorder_writes_reads_back_exactly) {
    std::ostringstream out;
    vc::Input input;
    vc::InputRecorder rec(out);
    // The header goes out before the recorder is attached, so no input event can come ahead of it.
    rec.begin(header());
    input.set_recorder(&rec);
    input.set_key("left shift", true);
    input.set_axis("Mouse X", -0.0f);  // differs from 0 bit for bit
    input.set_axis("Vertical", 0.1f);
    input.set_pointer(vc::Vec2(1.5f, 1e-7f), true);
    input.set_pointer(vc::Vec2(1.5f, 1e-7f), false);  // a tap within one frame
    rec.screen(800, 600);
    // Closes frame 0 with its digest and scene; what is written after this belongs to frame 1.
    rec.frame_done("00ff00ff00ff00ff", "SpiderSelection 1");
    input.end_frame();
    input.set_button("Fire", true);
    input.set_cursor_locked(true);
    // Releases the button pressed just above but leaves the cursor locked, as the playback below
    // expects.
    input.clear();
    rec.minimised(true);
    rec.frame_done("0123456789abcdef", "first");
    rec.finish();

    vc::InputRecording back;
    // parse returns the fault as text, empty on success. The test must stop on failure, because
    // the checks below index into the store and file lists.
    ASSERT_EQ(vc::InputRecording::parse(out.str(), "r.rec", back), "");
    const vc::InputRecording h = header();
    // Comparing the two header texts alone would miss a value that header_text itself writes
    // wrongly both times, so single fields are checked after it.
    EXPECT_EQ(back.header_text(), h.header_text());
    EXPECT_EQ(back.store[1].key, "odd key %~\n");
    EXPECT_EQ(back.store[1].text_value, "two words\tand \xc3\xa9");
    EXPECT_EQ(back.store[0].int_value, -2147483647 - 1);
    EXPECT_EQ(back.files[0].bytes, h.files[0].bytes);
    EXPECT_EQ(back.seed, 4294967295u);
    EXPECT_TRUE(same_bits(back.frame_time, 1.0f / 30.0f));
    ASSERT_EQ(back.frames(), 2);

    // Played back into a fresh input, the first frame holds what the devices wrote.
    vc::Input replayed;
    vc::InputPlayer player(back);
    // Each feed applies the changes of one recorded frame, so the two feeds here use up the
    // recording.
    player.feed(replayed);
    EXPECT_TRUE(replayed.key("left shift"));
    EXPECT_TRUE(same_bits(replayed.axis("Mouse X"), -0.0f));
    EXPECT_TRUE(same_bits(replayed.axis("Vertical"), 0.1f));
    // The press and the release fell in the same frame, so both must show although the pointer
    // ends up not held.
    EXPECT_TRUE(replayed.pointer_pressed());
    EXPECT_TRUE(replayed.pointer_released());
    EXPECT_TRUE(same_bits(replayed.pointer_position().y, 1e-7f));
    EXPECT_EQ(player.screen().width, 800);
    EXPECT_EQ(player.check("00ff00ff00ff00ff", "SpiderSelection 1"), "");
    replayed.end_frame();
    player.feed(replayed);
    EXPECT_FALSE(replayed.button("Fire"));  // pressed, then everything released
    EXPECT_TRUE(replayed.cursor_locked());
    EXPECT_TRUE(player.screen().minimised);
    // The digest matches this time and only the scene differs, so the message has to be about the
    // scene.
    EXPECT_NE(player.check("0123456789abcdef", "menu").find("in scene \"menu\" but the recording was in \"first\""),
              std::string::npos);
    EXPECT_TRUE(player.done());
}

TEST(InputRecording, the_game_s_own_writes_during_a_frame_and_repeats_are_not_recorded) {
    std::ostringstream out;
    vc::Input input;
    vc::InputRecorder rec(out);
    rec.begin(vc::InputRecording{});
    input.set_recorder(&rec);
    input.set_button("Run", true);
    input.set_button("Run", true);  // no change
    // An axis nobody has set already reads 0, so this is no change either.
    input.set_axis("Horizontal", 0.0f);
    input.begin_frame();
    input.set_button("Jump", true);  // a scripted player, inside the frame
    input.end_frame();
    input.set_axis("Mouse X", 0.0f);  // end_frame reset it to 0 already
    rec.frame_done("d", "s");
    const std::string text = out.str();
    // The header ends with the line "input", whose six characters including the line end are
    // skipped to leave just the events.
    const std::string events = text.substr(text.find("input\n") + 6);
    // Of all the writes above only the first press of Run is left, followed by the digest line
    // that closes frame 0.
    EXPECT_EQ(events, "0 button 1 Run\n0 digest d s\n");
}

TEST(InputRecording, a_bad_file_is_refused_naming_the_file_the_line_and_the_fault) {
    const std::string head = "vigilcity-input 1\ngame 0.19\nscene first\nseed 7\nframe_time 0.016666668\ninput\n";
    struct Case {
        std::string text;
        std::string message;
    };
    // Faults are reported at the line where they are met: an unknown header line is named even
    // though the header is also incomplete. 4294967296 is one above the largest 32-bit seed. Two
    // spaces in a row enclose an empty value, so "1  w" counts as three. An event line without its
    // line end counts as cut short, while a missing end line is accepted.
    const Case cases[] = {
        {"", "bad.rec: the file is empty"},
        {"hello\n", "bad.rec: not a Vigil City input recording"},
        {"vigilcity-input 2\n", "bad.rec: recorded in format 2; this game reads format 1"},
        {"vigilcity-input 1\ngame 0.19\n", "bad.rec: the recording ends inside its header"},
        {"vigilcity-input 1\ngame 0.19\nscene first\ninput\n", "line 4: the header has no \"seed\" line"},
        {"vigilcity-input 1\nseed 4294967296\n", "line 2: the seed must be a whole number from 0 to 4294967295"},
        {"vigilcity-input 1\nseed 1\nseed 2\n", "line 3: a second \"seed\" line"},
        {"vigilcity-input 1\nframe_time nan\n", "line 2: the frame time must be a finite number"},
        {"vigilcity-input 1\nframe_time 0\n", "line 2: the frame time must be above 0"},
        {"vigilcity-input 1\nstore int a 1\nstore text a b\n", "line 3: the store key \"a\" comes twice"},
        {"vigilcity-input 1\nstore real a 1\n", "line 2: a store entry is \"int\" or \"text\""},
        {"vigilcity-input 1\nstore text a b%2\n", "line 2: the value has a '%' not followed by two hex digits"},
        {"vigilcity-input 1\nsave ../x.dat 00\n", "line 2: \"../x.dat\" is not a plain file name"},
        {"vigilcity-input 1\nsave x.dat 0g\n", "line 2: the save file's bytes must be pairs of hex digits"},
        {"vigilcity-input 1\nwhat 1\n", "line 2: unknown header line \"what\""},
        {head + "0 key 1 w\n", ""},
        {head + "0 key 1 w", "line 7 is cut short"},
        {head + "1 key 1 w\n", "line 7: frame 1 out of order: the next frame is 0"},
        {head + "0 key 2 w\n", "line 7: held must be 0 or 1"},
        {head + "0 key 1  w\n", "line 7: key takes 2 values, not 3"},
        {head + "0 axis inf Vertical\n", "line 7: the value must be a finite number"},
        {head + "0 screen 0 720\n", "line 7: the width must be a whole number from 1 to 16384"},
        {head + "0 tilt 1\n", "line 7: unknown input \"tilt\""},
        {head + "0 digest d first\nend 2\n", "line 8: the end line counts 2 frames but 1 were recorded"},
        {head + "end 0\n0 key 1 w\n", "line 8: nothing may follow the end line"},
        {head + "\n", "line 7: empty line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vc::InputRecording r;
        const std::string error = vc::InputRecording::parse(c.text, "bad.rec", r);
        // A good recording needs its own branch: it has no "bad.rec: " prefix, and searching for
        // an empty message would succeed in any text.
        if (c.message.empty()) {
            EXPECT_EQ(error, "");
            continue;
        }
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind("bad.rec: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
