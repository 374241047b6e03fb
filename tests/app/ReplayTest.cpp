// Recording and replaying a play: hand-made SDL events go through the SDL input layer into the
// engine's input, as a window's do, while a play session records; the recording is then replayed
// twice in fresh engines, and the state digest of every frame must be the recorded one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/Scenes.h"
#include "foundation/Save_Playerpref.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlaySession.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputRecording.h"
#include "platform/render/Settings.h"
#include "platform/render/TouchControls.h"
#include "platform/sdl/SdlInput.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

constexpr int W = 1280, H = 720;
constexpr float kDt = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 23;

SDL_Event key(SDL_Keycode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event mouse_button(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouse_move(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// The player's session: frame -> the events that arrive before it.
std::vector<std::pair<int, SDL_Event>> session_events() {
    std::vector<std::pair<int, SDL_Event>> ev;
    ev.push_back({10, key(SDLK_w, true)});
    ev.push_back({40, key(SDLK_LSHIFT, true)});
    ev.push_back({70, mouse_button(true, 900, 300)});  // a click into the view locks the cursor for looking
    ev.push_back({71, mouse_button(false, 900, 300)});
    for (int f = 72; f < 100; f += 2) ev.push_back({f, mouse_move(900, 300, 7, -1)});
    ev.push_back({100, key(SDLK_SPACE, true)});
    ev.push_back({104, key(SDLK_SPACE, false)});
    ev.push_back({120, key(SDLK_LSHIFT, false)});
    ev.push_back({130, key(SDLK_a, true)});
    ev.push_back({160, key(SDLK_a, false)});
    ev.push_back({170, key(SDLK_w, false)});
    return ev;
}

struct Play {
    vctest::TempDir dir;
    std::unique_ptr<vc::Engine> engine;
    vc::KeyValueStore* previous = Save_Playerpref::attached();
    explicit Play(const std::filesystem::path* data = nullptr) {
        vc::EngineConfig c;
        c.data_dir = data ? *data : dir.path();
        c.seed = kSeed;
        engine = std::make_unique<vc::Engine>(c);
        Save_Playerpref::attach(&engine->store());
        content::register_scenes(*engine);
    }
    ~Play() {
        engine.reset();
        Save_Playerpref::attach(previous);
    }
};

struct Recorded {
    std::string text;
    std::vector<std::string> digests;
    vc::Vec3 hero_start{0.0f}, hero_end{0.0f};
};

Recorded record_session(int frames) {
    Play play;
    // Progress the play starts from, which a replay must start from too.
    play.engine->store().set_int("replay_test_marker", 41);
    std::ostringstream out;
    vc::InputRecorder recorder(out);
    vc::PlaySession session(*play.engine);
    vc::InputRecording header;
    header.game_version = "test";
    header.scene = "sandbox";
    header.seed = kSeed;
    session.record(recorder, header);
    vc::PlaySession::fix_wall_clock(*play.engine, kSeed);
    EXPECT_TRUE(play.engine->scenes().load_now("sandbox"));

    const vc::Settings settings = vc::Settings::defaults();
    vc::sdl::SdlInput devices(settings);
    const auto events = session_events();
    Recorded r;
    r.hero_start = hero::Player_Tps_Controller::tps_controller->transform().position();
    for (int f = 0; f < frames; ++f) {
        vc::TouchControls* touch = &play.engine->scene()->system<vc::TouchControls>();
        for (const auto& [at, e] : events) {
            if (at == f) devices.handle(e, touch, W, H);
        }
        devices.apply(play.engine->input(), touch, W, H);
        session.set_screen(W, H);
        EXPECT_TRUE(session.frame(kDt));
        r.digests.push_back(session.digest());
    }
    r.hero_end = hero::Player_Tps_Controller::tps_controller->transform().position();
    session.finish();
    r.text = out.str();
    return r;
}

// Replays `text` in a fresh engine; the digest of every frame, and the session's error if any.
std::vector<std::string> replay(const std::string& text, std::string& error) {
    vc::InputRecording rec;
    error = vc::InputRecording::parse(text, "session.rec", rec);
    if (!error.empty()) return {};
    Play play;
    if (std::string why = vc::PlaySession::restore_progress(*play.engine, rec); !why.empty()) {
        error = why;
        return {};
    }
    EXPECT_EQ(play.engine->store().get_int("replay_test_marker"), 41);
    vc::InputPlayer player(rec);
    vc::PlaySession session(*play.engine);
    session.replay(player);
    vc::PlaySession::fix_wall_clock(*play.engine, rec.seed);
    EXPECT_TRUE(play.engine->scenes().load_now(rec.scene));
    std::vector<std::string> digests;
    while (!player.done()) {
        if (!session.frame(rec.frame_time)) {
            error = session.error();
            break;
        }
        digests.push_back(session.digest());
    }
    return digests;
}

TEST(Replay, a_recorded_windowed_session_replays_twice_to_the_same_state_every_frame) {
    const int frames = 200;
    const Recorded rec = record_session(frames);
    // The session did move the hero: a replay that ignored the input would not keep up.
    ASSERT_GT(vc::length(rec.hero_end - rec.hero_start), 3.0f);
    for (const char* seen : {" key 1 w\n", " button 1 Run\n", " axis ", " button 1 Jump\n", " screen 1280 720\n"})
        EXPECT_NE(rec.text.find(seen), std::string::npos) << seen;

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::string error;
        const std::vector<std::string> digests = replay(rec.text, error);
        EXPECT_EQ(error, "");
        ASSERT_EQ(digests.size(), rec.digests.size());
        for (int f = 0; f < frames; ++f) ASSERT_EQ(digests[f], rec.digests[f]) << "frame " << f;
    }
}

TEST(Replay, a_recording_missing_one_input_goes_out_of_step_and_names_the_frame) {
    const Recorded rec = record_session(150);
    // Drop the press of the jump: the replay must notice within a few frames of it.
    std::string text = rec.text;
    const std::size_t at = text.find("100 button 1 Jump\n");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, std::string("100 button 1 Jump\n").size());
    std::string error;
    const std::vector<std::string> digests = replay(text, error);
    EXPECT_NE(error.find("frame 10"), std::string::npos) << error;
    EXPECT_NE(error.find("differs from the recording"), std::string::npos) << error;
    EXPECT_GE(digests.size(), 100u);
    EXPECT_LT(digests.size(), 110u);
}

}  // namespace

namespace {

void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::string replace_line(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The executable: a headless recording with its scripted players replays in a fresh folder and
// leaves the recorded progress alone; a recording of another version or scene, or a bad file, is refused.
TEST(Replay, the_game_replays_its_own_recording_and_refuses_what_does_not_match) {
    vctest::TempDir dir;
    const std::filesystem::path rec = dir.path() / "run.rec";
    const vctest::GameRun made = vctest::run_game(
        "--headless --scene sandbox --frames 90 --seed 5 --record " + rec.string(), vctest::GameRunOptions().in(dir));
    ASSERT_EQ(made.code, 0) << made.err;
    const std::string text = vctest::read_file(rec);
    ASSERT_NE(text.find("\nscripts 1\n"), std::string::npos);
    ASSERT_NE(text.find("\nend 90\n"), std::string::npos);

    // A replay's folder must be fresh: each gets its own.
    int folders = 0;
    auto fresh = [&] { return " --data-dir " + (dir.path() / ("replay" + std::to_string(++folders))).string(); };
    const vctest::GameRun again =
        vctest::run_game("--headless --replay " + rec.string() + fresh(), vctest::GameRunOptions().in(dir));
    EXPECT_EQ(again.code, 0) << again.err;
    // The same summary as the recorded run's, and the replay's own line.
    EXPECT_EQ(again.out.substr(0, again.out.find('\n') + 1), made.out);
    EXPECT_NE(again.out.find("frames_checked=90/90 every frame matched the recording"), std::string::npos) << again.out;

    struct Case {
        std::string name, text, args, message;
        int code;
    };
    const std::string bad = (dir.path() / "bad.rec").string();
    const Case cases[] = {
        {"version", replace_line(text, "\ngame 0.20\n", "\ngame 0.19\n"), "",
         "was recorded by version 0.19 of the game and this is version 0.20", 2},
        {"unknown scene", replace_line(text, "\nscene sandbox\n", "\nscene atlantis\n"), "",
         "was recorded in the scene \"atlantis\", which this version does not have", 2},
        {"other scene", text, " --scene first", "was recorded in the scene \"sandbox\", not \"first\"", 2},
        {"bad line", replace_line(text, "\nseed 5\n", "\nseed five\n"), "",
         "cannot replay " + bad + ": line 4: the seed must be a whole number", 2},
        {"changed input", replace_line(text, "\n40 digest ", "\n40 button 1 Jump\n40 digest "), "",
         "frame 40 (scene \"sandbox\"): the state differs from the recording", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(bad, c.text);
        const vctest::GameRun r =
            vctest::run_game("--headless --replay " + bad + c.args + fresh(), vctest::GameRunOptions().in(dir));
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    const vctest::GameRun missing = vctest::run_game(
        "--headless --replay " + (dir.path() / "none.rec").string() + fresh(), vctest::GameRunOptions().in(dir));
    // A folder that holds something is not the recording's start.
    const vctest::GameRun used =
        vctest::run_game("--headless --replay " + rec.string() + " --data-dir " + (dir.path() / "data").string(),
                         vctest::GameRunOptions().in(dir));
    EXPECT_EQ(used.code, 2);
    EXPECT_NE(used.err.find("must be empty or new"), std::string::npos) << used.err;
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("none.rec: no such file"), std::string::npos) << missing.err;
}

}  // namespace

namespace {

// The window's own loop records and replays too: a windowed recording (its screen size and the
// pointer) replays headless and in a window.
TEST(Replay, a_windowed_recording_replays_headless_and_in_a_window) {
    vctest::TempDir dir;
    const std::string rec = (dir.path() / "window.rec").string();
    const vctest::GameRun made = vctest::run_game("--scene sandbox --frames 90 --size 800x600 --record " + rec,
                                                  vctest::GameRunOptions().in(dir).on_display());
    ASSERT_EQ(made.code, 0) << made.err;
    const std::string text = vctest::read_file(rec);
    EXPECT_NE(text.find("\n0 screen 800 600\n"), std::string::npos);
    EXPECT_NE(text.find("\nscripts 0\n"), std::string::npos);
    int n = 0;
    for (const char* how : {"--headless", ""}) {
        SCOPED_TRACE(how);
        const std::string folder = (dir.path() / ("r" + std::to_string(++n))).string();
        const vctest::GameRun r = vctest::run_game(std::string(how) + " --replay " + rec + " --data-dir " + folder,
                                                   vctest::GameRunOptions().in(dir).on_display());
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("frames_checked=90/90 every frame matched the recording"), std::string::npos) << r.out;
    }
}

}  // namespace
