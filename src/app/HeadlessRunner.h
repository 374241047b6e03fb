#pragma once
// Runs a scene for a number of frames at a fixed frame time, with no window, and prints one
// summary line. The base of bots, smoke tests and benchmarks.
#include <functional>
#include <ostream>
#include <string>

namespace vc {
class Engine;
}

namespace app {

struct HeadlessRun {
    std::string scene;
    int frames = 600;
    float frame_time = 1.0f / 60.0f;
};

// Extra text for the summary line, supplied by the scene's content (the hero's position, ...).
using SummaryProvider = std::function<std::string(vc::Engine&)>;

// Returns the process exit code: 0, or 2 for an unknown scene.
int run_headless(vc::Engine& engine, const HeadlessRun& run, std::ostream& out, std::ostream& err,
                 const SummaryProvider& summary = {});

}  // namespace app
