#pragma once
// The engine: clocks, input, random generator, debug log, scene manager and the settings a
// running game asks of its platform (frame-rate target, graphics quality, outside links, quit).
// One Engine per process in the game; tests make as many as they like. Game code reaches it
// through its components (Component::engine()), never through a global.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace vc {

class KeyValueStore;

struct EngineConfig {
    std::filesystem::path data_dir;  // the per-application writable folder (saves, store)
    std::uint32_t seed = 1;
    bool echo_log = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    WallClock& wall_clock() { return wall_clock_; }
    Log& log() { return log_; }
    SceneManager& scenes() { return scenes_; }
    Scene* scene() const { return scenes_.current(); }
    const std::filesystem::path& data_dir() const { return config_.data_dir; }

    // The persistent progress store at store_path(), opened at its first read or write (or
    // store_error()). When it cannot be opened it stays closed (reads give defaults, writes fail
    // and are logged) and store_error() says why.
    // With no data folder set the store lives in memory for this engine only.
    KeyValueStore& store();
    const std::string& store_error();
    std::filesystem::path store_path() const;

    // One whole frame of `real_dt` seconds: clocks, the scene's loop, scene switches, input edges.
    void frame(float real_dt);
    // Runs `frames` frames of `real_dt` each (headless runs and tests).
    void run_frames(int frames, float real_dt = 1.0f / 60.0f);

    // Platform settings the game asks for.
    int target_frame_rate = -1;
    int quality_level = 2;
    bool keep_screen_awake = false;
    void open_url(const std::string& url);
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    std::function<void(const std::string&)> url_opener;  // set by the windowed game
    std::map<std::string, std::string> outside_links;    // by name (store_page, privacy_policy, ...)
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    bool paused_by_platform = false;  // window minimised: frames run with no game time

    // Called by the scene manager between the old scene's destruction and the new one's build.
    std::function<void()> scene_unloaded_hook;
    void on_scene_unloaded() {
        if (scene_unloaded_hook) scene_unloaded_hook();
    }

private:
    EngineConfig config_;
    // Declared before the scene manager so it outlives the scene's teardown.
    std::unique_ptr<KeyValueStore> store_;
    Time time_;
    Input input_;
    Random random_;
    WallClock wall_clock_;
    Log log_;
    SceneManager scenes_;
    std::vector<std::string> opened_urls_;
    bool quit_requested_ = false;
};

}  // namespace vc
