// The real executable started with bad stores, files and surroundings, as a player may give them:
// each refusal is one short message naming the cause, and nothing of the player's is overwritten.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Root reads and writes files whatever their mode, so a file made unreadable or read-only only
// shows its fault to an ordinary user: as root the game runs as "nobody" for these tests.
std::string unprivileged_user(std::string& why) {
    // An empty result means the game runs as the present user. `why` is filled only when root has
    // no `setpriv` to change user with; an id is still returned then, so callers must check `why`
    // first and skip.
    if (::geteuid() != 0) return {};
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) why = "running as root without setpriv";
    return "65534";
}

// The game may run as another user, who needs search permission on a folder to reach what is in it
// and write permission to create files there.
void open_to_all(const fs::path& p) {
    fs::permissions(p, fs::perms::all);
}

TEST(StartupFaults, a_read_only_store_is_refused_at_open_with_the_reason) {
    std::string why;
    const std::string user = unprivileged_user(why);
    if (!why.empty()) GTEST_SKIP() << why;
    vctest::TempDir dir;
    fs::create_directories(dir.path() / "data");
    {
        // The inner scope closes the store before its mode is changed and the game opens it. The
        // 700 saved here is what the dump at the end must show.
        vc::KeyValueStore store;
        ASSERT_EQ(store.open(dir.path() / "data" / "progress.db"), "");
        ASSERT_TRUE(store.set_int("money_balance", 700));
    }
    // The folder stays writable and only the file is read-only, so the refusal can come from
    // nothing but the file's own mode.
    open_to_all(dir.path() / "data");
    fs::permissions(dir.path() / "data" / "progress.db",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The refusal goes to the error stream with exit code 1, and standard output stays empty.
    const vctest::GameRun r = vctest::run_game("--headless --frames 1", vctest::GameRunOptions().in(dir).as_user(user));
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.err.find("progress.db: cannot be written (Permission denied)"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    // Looking at it still works: inspection needs no write.
    const vctest::GameRun dump = vctest::run_game("--dump-store", vctest::GameRunOptions().in(dir).as_user(user));
    EXPECT_EQ(dump.code, 0) << dump.err;
    EXPECT_NE(dump.out.find("\"money_balance\" int 700"), std::string::npos) << dump.out;
}

TEST(StartupFaults, a_full_disk_names_the_full_disk_and_not_a_read_error) {
    // A small disk of its own: a private mount namespace, so the mount ends with this test process.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "cannot make a private mount here";
    // Made after the private namespace, so the mount below is seen by this process and the games
    // it starts, but not by the rest of the system.
    vctest::TempDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    ASSERT_EQ(::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=256k"), 0);
    // The first run creates its files while there is still room, so the second run meets an
    // existing store on a full disk, not a missing one.
    const vctest::GameRun first = vctest::run_game("--headless --frames 1", vctest::GameRunOptions().in(dir));
    ASSERT_EQ(first.code, 0) << first.err;
    {
        std::ofstream fill(data / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes 4 KiB blocks until one fails. A 256 KiB disk holds at most 64 of them, so the
        // loop ends quickly.
        while (fill.write(block.data(), block.size())) {
        }
    }
    // The disk is unmounted straight after this run and before the checks, so that the temporary
    // folder can be removed. `MNT_DETACH` lets go of it even if something still holds it open.
    const vctest::GameRun r = vctest::run_game("--headless --frames 1", vctest::GameRunOptions().in(dir));
    ::umount2(data.c_str(), MNT_DETACH);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the disk is full"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("cannot read"), std::string::npos) << r.err;
}

TEST(StartupFaults, a_settings_file_that_cannot_be_read_is_warned_about_and_never_overwritten) {
    std::string why;
    const std::string user = unprivileged_user(why);
    if (!why.empty()) GTEST_SKIP() << why;
    vctest::TempDir dir;
    const fs::path file = dir.path() / "config" / "vigilcity" / "settings";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "resolution = 800x600\n";
    // Every folder on the way to the settings file is opened up, and the data folder too, so that
    // the file's own mode, set to none below, is the only obstacle.
    for (const fs::path& p : {dir.path(), dir.path() / "config", file.parent_path()}) open_to_all(p);
    fs::create_directories(dir.path() / "data");
    open_to_all(dir.path() / "data");
    fs::permissions(file, fs::perms::none);
    // No display: the settings are read before the window is tried, and then the run stops.
    const vctest::GameRun r = vctest::run_game("--frames 1", vctest::GameRunOptions().in(dir).as_user(user));
    // The test itself must be able to read the file again for the last check, which an ordinary
    // user could not do with no permissions set.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(r.err.find("settings: cannot read " + file.string()), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("leaving the file as it is"), std::string::npos) << r.err;
    EXPECT_EQ(vctest::read_file(file), "resolution = 800x600\n");
}

TEST(StartupFaults, a_folder_in_place_of_the_settings_file_is_warned_about_and_left_alone) {
    vctest::TempDir dir;
    const fs::path file = dir.path() / "config" / "vigilcity" / "settings";
    // Creating `kept` makes `settings` itself a folder. The child shows afterwards that the folder
    // was neither removed nor replaced. No other user is needed, since a folder cannot be read as
    // a file even by root.
    fs::create_directories(file / "kept");
    const vctest::GameRun r = vctest::run_game("--frames 1", vctest::GameRunOptions().in(dir));
    EXPECT_NE(r.err.find("settings: cannot read " + file.string() + " (it is not a file)"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_directory(file / "kept"));
}

TEST(StartupFaults, settings_warnings_quote_a_huge_line_briefly) {
    vctest::TempDir dir;
    const fs::path file = dir.path() / "config" / "vigilcity" / "settings";
    fs::create_directories(file.parent_path());
    // Two faults of 100,000 characters each: an unknown name and a volume out of range. Both
    // warnings must appear, yet the whole error output must stay under 1,000 bytes, which quoting
    // either text in full would break.
    std::ofstream(file) << std::string(100000, 'q') << " = 1\nvolume = " << std::string(100000, '9') << "\n";
    const vctest::GameRun r = vctest::run_game("--frames 1", vctest::GameRunOptions().in(dir));
    EXPECT_NE(r.err.find("unknown setting"), std::string::npos) << r.err.substr(0, 400);
    EXPECT_NE(r.err.find("volume must be"), std::string::npos) << r.err.substr(0, 400);
    // The failure text is cut to 400 characters as well, so a failing run does not flood the test
    // log.
    EXPECT_LT(r.err.size(), 1000u) << r.err.substr(0, 400);
}

TEST(StartupFaults, without_a_display_the_game_says_so_suggests_headless_and_fails) {
    const vctest::GameRun r = vctest::run_game("--frames 5");
    EXPECT_EQ(r.code, 1);
    // The message must name the cause and also the option that gets round it.
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// A copy of the game's data folder with one file replaced.
TEST(StartupFaults, a_broken_characters_file_gives_one_message_naming_the_file_and_the_fault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // The first text breaks off before its value, so it fails as JSON. The second is well-formed
    // but has text where a number belongs, so the message must name the field as well as the file.
    const Case cases[] = {
        {"{ \"removal_radius\": ", "characters.json: not valid JSON"},
        {"{ \"removal_radius\": \"far\" }", "characters.json: \"removal_radius\": expected a whole number, got a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vctest::TempDir dir;
        // The whole data folder is copied, so the one replaced file is the only difference from a
        // normal start.
        fs::copy(VC_DATA_ROOT, dir.path() / "game", fs::copy_options::recursive);
        std::ofstream(dir.path() / "game" / "characters.json", std::ios::trunc) << c.text;
        const vctest::GameRun r = vctest::run_game(
            "--headless --scene sandbox --frames 2",
            vctest::GameRunOptions().in(dir).with_env("VIGILCITY_DATA_ROOT='" + (dir.path() / "game").string() + "'"));
        // A broken characters file does not stop the game: the run still ends with 0 and the fault
        // is only reported.
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
        // Counting line ends proves there is exactly one message, with no follow-on errors from
        // the same fault.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
