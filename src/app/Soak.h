#pragma once
// A long headless play for finding leaks and slow growth (make soak runs it under the
// sanitizers): the city play in rounds, each a fresh load of the scene with the next scripted
// player (the plain headless run, "missions", "wanted"), for a given wall time. Every few seconds
// it samples the process's resident memory, the scene's objects and the population pools; it
// fails when a pool holds more members than it was made with or more are active than it holds,
// or when memory after the warm-up (the first fifth of the time, and at least the first round of
// every script) grows more than 5 % above the warm-up's highest. One line per sample and a summary go to `out`.
#include <ostream>
#include <string>
#include <vector>

namespace vc {
class Engine;
}

namespace app {

struct SoakRun {
    std::string scene = "first";
    double minutes = 1.0;
    double round_seconds = 60.0;  // game time of each round before the scene is loaded afresh
    double sample_seconds = 5.0;  // wall time between samples
    std::vector<std::string> scripts = {"", "missions", "wanted"};
};

// The exit code: 0, 1 when a check failed, 2 for an unknown scene.
int run_soak(vc::Engine& engine, const SoakRun& run, std::ostream& out, std::ostream& err);

// The resident memory of this process in kilobytes (0 when it cannot be read).
long resident_kb();

}  // namespace app
