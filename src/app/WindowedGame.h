#pragma once
// The windowed game: settings, window, frame loop (input, engine frame, drawing), the optional
// screenshot of the last frame, and one summary line at the end. main.cpp decides between this
// and the headless runner.
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace vc {
class Engine;
class PlaySession;
}  // namespace vc

namespace app {

struct WindowedRun {
    std::string scene;
    int frames = -1;          // -1: until the window is closed
    std::string size;         // "WxH"; empty: the settings' resolution
    bool fullscreen = false;  // on top of the settings' choice
    std::string screenshot;   // PNG of the last frame; frames then run at a fixed 1/60 s
    std::filesystem::path settings_file;
    // Recording or replaying (fixed frame time; a replay feeds the recorded input instead of the
    // devices'); `before_load` runs after the settings are applied, before the scene is built.
    vc::PlaySession* session = nullptr;
    float frame_time = 1.0f / 60.0f;  // of screenshot runs, recordings and replays
    std::function<void()> before_load;
    // When the process started: the summary's start-up times count from here.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Returns the exit code: 0, 1 when no window can be opened or the screenshot fails, 2 for an unknown scene.
int run_windowed(vc::Engine& engine, const WindowedRun& run, std::ostream& out, std::ostream& err);

}  // namespace app
