#pragma once
// A long headless play for finding leaks and slow growth (make soak runs it under the
// sanitizers): the city play in rounds, each a fresh load of the scene with the next scripted
// player for that player's own length of game time, for a given wall time. The rounds are the
// play-through bot's and the plain headless run's. The bot goes on from the saved mission (the
// first bot round of a fresh folder plays the tutorial first, with the menu's scripted player);
// a bot round ends early once the bot is done or stuck, and the bot round after a cleared chain
// sets the chain back to its first mission and plays it again. The bot's fights bring the police
// and the army. Every few seconds it samples the process's resident memory, the scene's objects
// and the population pools; it fails when a pool holds more members than it was made with or more
// are active than it holds, or when memory after the warm-up (the first fifth of the time, and at
// least the first round of every player) grows more than 5 % above the warm-up's highest. A stuck
// bot is reported, not a failure. One line per sample, one per round (the bot's: missions passed,
// stuck or not) and a summary go to `out`.
#include <ostream>
#include <string>
#include <vector>

namespace vc {
class Engine;
}

namespace app {

struct SoakRound {
    std::string script;     // the scripted player (content::missions::set_story_script): "" for the plain run
    double seconds = 60.0;  // game time before the scene is loaded afresh
    // Bot rounds only: once the bot is done or stuck, the round ends when it has played at least
    // this long (what is left is city play without the bot, which the other rounds have).
    double least_seconds = 60.0;
};

struct SoakRun {
    std::string scene = "first";
    double minutes = 1.0;
    double sample_seconds = 5.0;  // wall time between samples
    // The chain is about 800 s of the bot's play.
    std::vector<SoakRound> rounds = {{"bot", 900.0}, {"", 60.0}};
};

// The exit code: 0, 1 when a check failed, 2 for an unknown scene.
int run_soak(vc::Engine& engine, const SoakRun& run, std::ostream& out, std::ostream& err);

// The resident memory of this process in kilobytes (0 when it cannot be read).
long resident_kb();

}  // namespace app
