#pragma once
// Shared test helpers: an engine with a temporary data folder and a scene to build into.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace vctest {

// A fresh, empty folder under the system's temporary folder, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The game executable run as a player would: in `dir` (a fresh folder when none is given) with
// `dir`/data as its data folder (unless `args` name one) and `dir`/config as its settings folder, no display unless
// `display` is set (then the one X server the window tests share, or a private one outside ctest). `env` is put before
// the command ("NAME=value ..."); `user` runs it as that user when the tests run as root.
struct GameRun {
    int code = -1;
    std::string out, err;
};
struct GameRunOptions {
    const TempDir* dir = nullptr;
    std::string env;
    bool display = false;
    std::string user;
    GameRunOptions& in(const TempDir& d) {
        dir = &d;
        return *this;
    }
    GameRunOptions& with_env(std::string e) {
        env = std::move(e);
        return *this;
    }
    GameRunOptions& on_display() {
        display = true;
        return *this;
    }
    GameRunOptions& as_user(std::string u) {
        user = std::move(u);
        return *this;
    }
};
GameRun run_game(const std::string& args, const GameRunOptions& options = {});
// The game executable's path (for tests that start it themselves).
std::string game_exe();
// The shared X server's display (":N"), or empty when none is running for this test run.
std::string shared_display();
std::string read_file(const std::filesystem::path& p);

// An engine whose current scene is an empty scene named `scene_name` (or one built by `build`).
// Its progress store (in the temporary folder) is bound to Save_Playerpref while the World lives.
struct World {
    explicit World(const std::string& scene_name = "test", vc::SceneBuilder build = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    TempDir dir;
    std::unique_ptr<vc::Engine> engine;
    vc::Scene& scene() { return *engine->scene(); }
    // Frames of 1/60 s by default.
    void run(int frames, float dt = 1.0f / 60.0f) { engine->run_frames(frames, dt); }

private:
    vc::KeyValueStore* previous_store_ = nullptr;
};

}  // namespace vctest
