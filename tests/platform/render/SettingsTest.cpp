/*
 * Checks that a player's settings survive the trip between text, file and memory. Parsing starts
 * from the defaults, overrides what the text names and collects a warning for a line it rejects,
 * so one mistake does not cost the other entries. The file tests write into temporary directories
 * and cover creating a file, reading an edited one and replacing a single entry. The last test
 * redirects the configuration directory through the environment, which the whole process shares,
 * and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/render/Settings.h"
#include "support/TestSupport.h"

namespace {

using vc::Settings;

TEST(Settings, ReadsEveryKindOfEntry) {
    std::vector<std::string> warnings;
    // The entries vary the spacing around the equals sign and the words for true and false. No
    // source check is passed, so key names are not compared with a list of known ones.
    const Settings s = Settings::parse(
        "# mine\n"
        "resolution = 1920x1080\n"
        "fullscreen = true   # trailing comment\n"
        "vsync=off\n"
        "volume = 0.25\n"
        "touch_controls = no\n"
        "mouse_sensitivity = 0.5\n"
        "draw_distance = 250\n"
        "button.Run = Right  Shift, pad b\n"
        "key.c = v\n"
        "axis.Horizontal = j / l\n"
        "button.Kick = k\n",
        "settings", warnings);
    // The streamed message is evaluated only on failure, when the list has a first element to
    // show.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_FALSE(s.vsync);
    EXPECT_FLOAT_EQ(s.volume, 0.25f);
    EXPECT_FALSE(s.touch_controls);
    EXPECT_FLOAT_EQ(s.mouse_sensitivity, 0.5f);
    EXPECT_FLOAT_EQ(s.draw_distance, 250.0f);
    // The list is split at the comma, then each name is trimmed, lower-cased and has its double
    // space reduced to one.
    EXPECT_EQ(s.buttons.at("Run"), (std::vector<std::string>{"right shift", "pad b"}));
    EXPECT_EQ(s.keys.at("c"), (std::vector<std::string>{"v"}));
    // The slash separates the negative sources from the positive ones.
    EXPECT_EQ(s.axes.at("Horizontal").negative, (std::vector<std::string>{"j"}));
    EXPECT_EQ(s.axes.at("Horizontal").positive, (std::vector<std::string>{"l"}));
    EXPECT_EQ(s.buttons.at("Kick"), (std::vector<std::string>{"k"}));
    // Entries not mentioned keep their defaults.
    EXPECT_EQ(s.buttons.at("Jump"), Settings::defaults().buttons.at("Jump"));
}

TEST(Settings, EachBrokenEntryWarnsOnceWithItsLineAndKeepsItsDefault) {
    // The lambdas in the table hold this by reference, so it has to outlive them.
    const Settings d = Settings::defaults();
    struct Case {
        const char* line;
        const char* warning_part;
        std::function<bool(const Settings&)> kept_default;
    };
    // Values fail by form or by range: "0.5x" has trailing text, while 3 is a proper number but
    // too large for a volume. One bad source rejects its whole list, so "space, , x" leaves Jump
    // entirely at its default rather than bound to space and x.
    const Case cases[] = {
        {"resolution = big", "resolution",
         [&](const Settings& s) { return s.width == d.width && s.height == d.height; }},
        {"resolution = 10x10", "resolution", [&](const Settings& s) { return s.width == d.width; }},
        {"fullscreen = maybe", "fullscreen", [&](const Settings& s) { return s.fullscreen == d.fullscreen; }},
        {"volume = 3", "volume", [&](const Settings& s) { return s.volume == d.volume; }},
        {"volume = 0.5x", "volume", [&](const Settings& s) { return s.volume == d.volume; }},
        {"mouse_sensitivity = -1", "mouse_sensitivity",
         [&](const Settings& s) { return s.mouse_sensitivity == d.mouse_sensitivity; }},
        {"draw_distance = -5", "draw_distance", [&](const Settings& s) { return s.draw_distance == d.draw_distance; }},
        {"quality = 4", "quality", [&](const Settings& s) { return s.quality == d.quality; }},
        {"quality = 1.5", "quality", [&](const Settings& s) { return s.quality == d.quality; }},
        {"colour = red", "unknown setting \"colour\"", [&](const Settings& s) { return s.width == d.width; }},
        {"just words", "key = value", [&](const Settings& s) { return s.width == d.width; }},
        {"button.Jump = space, , x", "empty source",
         [&](const Settings& s) { return s.buttons.at("Jump") == d.buttons.at("Jump"); }},
        {"button.Jump = nosuchkey", "unknown source \"nosuchkey\"",
         [&](const Settings& s) { return s.buttons.at("Jump") == d.buttons.at("Jump"); }},
        {"axis.Vertical = w, s", "negative sources / positive sources",
         [&](const Settings& s) { return s.axes.at("Vertical").positive == d.axes.at("Vertical").positive; }},
        {"button. = x", "no name", [&](const Settings& s) { return s.buttons.size() == d.buttons.size(); }},
    };
    // The window's check: only names it knows. Here: single letters and a few names.
    const Settings::SourceCheck check = [](const std::string& s) {
        // Single letters pass, so "w, s" is rejected for its missing slash and not for unknown
        // names.
        return s.size() == 1 || s == "space" || s == "left shift" || s == "right shift";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> warnings;
        const Settings s = Settings::parse(std::string("vsync = false\n\n") + c.line + "\ntouch_controls = false\n",
                                           "/home/p/.config/vigilcity/settings", warnings, check);
        // Stops here unless there is exactly one warning, as the checks below read the first
        // element.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("/home/p/.config/vigilcity/settings line 3"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.line), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.warning_part), std::string::npos) << warnings[0];
        EXPECT_TRUE(c.kept_default(s));
        // The good lines around the broken one still apply.
        EXPECT_FALSE(s.vsync);
        // This entry comes after the broken one, so parsing must have carried on past it.
        EXPECT_FALSE(s.touch_controls);
    }
}

TEST(Settings, FirstStartWritesTheDefaultsWhichReadBackCleanly) {
    vctest::TempDir dir;
    // Neither parent directory exists yet, so the first load has to create them as well as the
    // file.
    const auto file = dir.path() / "cfg" / "vigilcity" / "settings";
    std::vector<std::string> warnings;
    const Settings first = Settings::load_or_create(file, warnings);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(warnings.empty());
    // This call reads what the first one wrote, so every line of the written defaults must parse
    // without a warning.
    const Settings again = Settings::load_or_create(file, warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(again.to_text(), first.to_text());
    EXPECT_EQ(again.buttons, Settings::defaults().buttons);
    EXPECT_EQ(again.keys.at("Space"), Settings::defaults().keys.at("Space"));
    // An edited file is read, not overwritten.
    std::ofstream(file) << "resolution = 800x600\n";
    // The temporary stream above closes at the end of its statement, so the text is on disk before
    // this load.
    const Settings edited = Settings::load_or_create(file, warnings);
    EXPECT_EQ(edited.width, 800);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // An exact match shows that loading does not add the missing entries to the player's file.
    EXPECT_EQ(text.str(), "resolution = 800x600\n");
}

// The game writes one setting back (the chosen graphics quality) without touching the rest of
// the player's file.
TEST(Settings, SavingOneSettingKeepsEveryOtherLine) {
    vctest::TempDir dir;
    const auto file = dir.path() / "cfg" / "settings";
    std::string error;
    // The directory is missing too, so saving has to create it before writing the single line.
    ASSERT_TRUE(vc::save_setting(file, "quality", "1", error)) << error;  // no file yet
    EXPECT_EQ(vctest::read_file(file), "quality = 1\n");

    std::ofstream(file) << "# mine\nresolution = 800x600  # small\nquality = 3 # was\nvolume = 0.5\n";
    ASSERT_TRUE(vc::save_setting(file, "quality", "0", error)) << error;
    // The matching line is replaced whole, so its trailing "# was" goes with it. Comments on other
    // lines and the order of the lines stay.
    EXPECT_EQ(vctest::read_file(file), "# mine\nresolution = 800x600  # small\nquality = 0\nvolume = 0.5\n");
    std::vector<std::string> warnings;
    const Settings s = Settings::load_or_create(file, warnings);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(s.quality, 0);
    EXPECT_EQ(s.width, 800);
    // The new text goes through a file with this suffix, which must not be left behind after a
    // successful save.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));

    // Not writable: the old file stays as it was.
    const auto blocked = dir.path() / "blocked";
    // A directory of that name cannot be opened as a file, so the save fails before it reaches the
    // real settings. The call also creates the parent directory that the next line writes into.
    std::filesystem::create_directories(blocked / "settings.new");  // the temporary name is taken
    std::ofstream(blocked / "settings") << "quality = 2\n";
    EXPECT_FALSE(vc::save_setting(blocked / "settings", "quality", "3", error));
    // The message has to name the file, so the player can tell what could not be saved.
    EXPECT_NE(error.find("settings"), std::string::npos);
    EXPECT_EQ(vctest::read_file(blocked / "settings"), "quality = 2\n");
}

TEST(Settings, PathFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv. After
    // them it is only tested for null.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    // EXPECT rather than ASSERT matters here: a failed check carries on, so the restore at the end
    // still runs.
    EXPECT_EQ(vc::default_settings_path(), std::filesystem::path("/tmp/xdg/vigilcity/settings"));
    // An empty variable counts as unset and must lead to the .config fallback, not to a path
    // starting at the root.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(vc::default_settings_path().filename(), "settings");
    EXPECT_NE(vc::default_settings_path().string().find(".config/vigilcity"), std::string::npos);
    // Later tests in this process would see the changed value. A variable that was unset is
    // removed again instead of being left empty.
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
