#pragma once
// Runs a scene for a number of frames at a fixed frame time, with no window, and prints one
// summary line. The base of bots, smoke tests and benchmarks.
// A headless run repeats exactly: its wall clock is a fixed clock that starts at a time given by
// the seed and moves with the run's frames, so two runs with the same seed and scene end in the
// same state. The summary's `digest` is a hash of that state (every object's name, activity,
// position and rotation, and the game time) that two runs can compare.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace vc {
class Engine;
class PlaySession;
}  // namespace vc

namespace app {

struct HeadlessRun {
    std::string scene;
    int frames = 600;
    float frame_time = 1.0f / 60.0f;
    std::uint32_t seed = 1;
    // Recording or replaying: the frames go through the session, and a replay that goes out of step
    // ends the run with exit code 1. `before_load` starts a recording.
    vc::PlaySession* session = nullptr;
    std::function<void()> before_load;
};

// Extra text for the summary line, supplied by the scene's content (the hero's position, ...).
using SummaryProvider = std::function<std::string(vc::Engine&)>;

// Returns the process exit code: 0, 1 for a replay gone out of step, or 2 for an unknown scene.
int run_headless(vc::Engine& engine, const HeadlessRun& run, std::ostream& out, std::ostream& err,
                 const SummaryProvider& summary = {});

// The same run timed: `warmup` frames first, then `run.frames` frames whose cost is measured one
// by one; prints the median, the 95th percentile and the worst frame in milliseconds.
int run_bench(vc::Engine& engine, const HeadlessRun& run, int warmup, std::ostream& out, std::ostream& err);

// The state digest of the current scene (16 hex digits).
std::string state_digest(vc::Engine& engine);

// Makes the engine's wall clock the fixed, seeded clock of a headless run.
void fix_wall_clock(vc::Engine& engine, std::uint32_t seed);

}  // namespace app
