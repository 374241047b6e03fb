/*
 * Turns the program's arguments into either a filled set of options or a text to print with an
 * exit code. CLI11 checks single values while it parses and writes them into a local Options;
 * rules that involve empty values or several options together are then tested one by one, and the
 * first that fails decides the message. The options reach the result only after every test has
 * passed, so a caller must look at the exit code and output before it relies on them.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <limits>

namespace app {

namespace {

// A whole number from 0 to `max`, checked on the text so that messages stay short and say what is wanted.
CLI::Validator whole_number(unsigned long long max) {
    // The validator is kept by its option and runs later, inside cli.parse, so the lambda holds
    // its own copies of the limit and this message.
    std::string want = "expected a whole number from 0 to " + std::to_string(max);
    return CLI::Validator(
        [max, want](std::string& s) -> std::string {
            // Longer than the largest maximum (10 digits) is too large, and would not even convert.
            if (s.empty() || s.size() > 10) return want;
            // std::stoull alone would take "-1" and wrap it to a huge value, or read "12abc" as
            // 12; allowing digits only rules out both.
            for (char c : s) {
                if (c < '0' || c > '9') return want;
            }
            // Ten digits make at most 9999999999, which fits unsigned long long, so the conversion
            // cannot throw. For --seed, 4294967295 passes and 4294967296, also ten digits, is
            // refused here.
            if (std::stoull(s) > max) return want;
            return {};
        },
        "");
}

}  // namespace

ParseResult parse_command_line(int argc, char** argv, const std::vector<std::string>& scene_names) {
    // Each option below is bound by reference to a field of this object and cli.parse writes
    // through it, so it must stay in place until parsing is over.
    Options o;
    CLI::App cli{"Vigil City: an open-world action game.", "vigilcity"};
    std::string scenes;
    for (const std::string& n : scene_names) scenes += (scenes.empty() ? "" : ", ") + n;
    cli.footer("Scenes: " + scenes + (scene_names.empty() ? "" : " (the first is the default)"));
    cli.add_flag("--headless", o.headless, "Run without a window (same simulation, fixed frame time)");
    cli.add_option("--scene", o.scene, "Scene to load by name (see Scenes below)");
    cli.add_option("--frames", o.frames, "Quit after this many frames")
        ->check(whole_number(std::numeric_limits<int>::max()));
    cli.add_option("--seed", o.seed, "Seed of the shared random generator and the headless clock")
        ->check(whole_number(std::numeric_limits<std::uint32_t>::max()));
    cli.add_option("--data-dir", o.data_dir, "Folder for the progress store, save files and the debug log");
    cli.add_option("--size", o.size, "Window size WxH")->check([](const std::string& s) -> std::string {
        // For "1280x720" the x is at 4 and digits follow it. An empty text, "x720" and "1280x" are
        // refused at once; a second x fails the loop below, since only the first is skipped.
        const auto x = s.find('x');
        if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return "expected WxH, such as 1280x720";
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (i != x && (s[i] < '0' || s[i] > '9')) return "expected WxH, such as 1280x720";
        }
        return {};
    });
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to FILE, then quit");
    cli.add_flag("--dump-store", o.dump_store, "Print every key, type and value of the progress store");
    cli.add_option("--dump-save", o.dump_save, "Print a save file's record as JSON, or why it is refused");
    cli.add_option("--play", o.play,
                   "Let a scripted player play: \"bot\" (from the menu through the tutorial and the whole story, "
                   "with the player's controls only; ends with bot=done or bot=stuck and exit code 1), "
                   "\"missions\" (the city's next two missions), \"wanted\" "
                   "(three stars, then wait for them to clear), \"car\" (take a traffic car, then leave "
                   "the wheel to the player), \"menu\" (through the menu and the tutorial, as headless runs do), "
                   "\"spider\" (every level of the spider house, from the level the store restores), \"market\" "
                   "(open the city's market and go through its tabs), \"store\" (the hero's health and the "
                   "pistol's damage bought with the market's buttons) or \"powers\" (in the sandbox: the football "
                   "into the street props, then a flight and a landing)");
    cli.add_option("--record", o.record,
                   "Write every input of the run (keys, buttons, axes, touches, the screen, by frame), its seed, "
                   "scene and starting progress to FILE, at a fixed frame time, for --replay");
    cli.add_option("--replay", o.replay,
                   "Play the recording in FILE back (headless or windowed) in a fresh data folder, checking every "
                   "frame's state against it");
    // Zero and negative values are refused during parsing, so soak_minutes > 0 further down holds
    // whenever this option was given.
    cli.add_option("--soak", o.soak_minutes,
                   "Play the city headless in rounds (the play-through bot, plain) for MINUTES of wall time, sampling "
                   "memory and the population pools; fails on a pool over its size or memory growth of 5 % after "
                   "the warm-up (make soak runs it under the sanitizers)")
        ->check(CLI::PositiveNumber);
    cli.add_flag("--bench", o.bench,
                 "Run the scene headless (--frames, default 600) after a warm-up and print the median and p95 "
                 "frame cost");

    ParseResult result;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so it has to be caught first, or --help would be
        // reported as an error with exit code 2.
        result.output = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exit_code = 2;
        std::string what = e.what();
        // The message can quote what the user typed, so a very long argument is cut to its first
        // 200 characters.
        if (what.size() > 200) what = what.substr(0, 200) + "...";
        result.output = "vigilcity: " + what + "\nRun with --help for the options.";
        return result;
    }
    // An empty name or folder would otherwise silently mean the default one.
    auto refuse = [&](const std::string& why) {
        // Same exit code and closing line as a parse error, so both kinds of refusal look alike to
        // the caller.
        result.exit_code = 2;
        result.output = "vigilcity: " + why + "\nRun with --help for the options.";
        return result;
    };
    // count tells an option given as "" from one left out, which the empty string alone cannot. A
    // name missing from scene_names is not refused here.
    if (cli.count("--scene") && o.scene.empty()) return refuse("--scene needs a scene name (" + scenes + ")");
    if (cli.count("--data-dir") && o.data_dir.empty()) return refuse("--data-dir needs a folder");
    // A new mode has to be added to this test, to the message below and to the help text of
    // --play.
    if (cli.count("--play") && o.play != "bot" && o.play != "missions" && o.play != "wanted" && o.play != "car" &&
        o.play != "menu" && o.play != "spider" && o.play != "market" && o.play != "store" && o.play != "powers")
        return refuse(
            "--play takes \"bot\", \"missions\", \"wanted\", \"car\", \"menu\", \"spider\", \"market\", \"store\" or "
            "\"powers\", not \"" +
            o.play + "\"");
    if (o.bench && !o.screenshot.empty()) return refuse("--bench draws nothing, so it takes no --screenshot");
    if (cli.count("--record") && o.record.empty()) return refuse("--record needs a file");
    if (cli.count("--replay") && o.replay.empty()) return refuse("--replay needs a file");
    // Empty file names were refused just above, so from here a non-empty string is enough to show
    // that --record or --replay was given.
    if (!o.record.empty() && !o.replay.empty()) return refuse("--record and --replay cannot go together");
    if ((!o.record.empty() || !o.replay.empty()) && o.bench) return refuse("--bench cannot record or replay");
    if (o.soak_minutes > 0 && (o.bench || !o.record.empty() || !o.replay.empty() || !o.screenshot.empty()))
        return refuse("--soak runs alone: no --bench, --record, --replay or --screenshot");
    // count is needed for the seed because a typed value may equal the default.
    if (!o.replay.empty() && (cli.count("--seed") || cli.count("--play")))
        return refuse("--replay takes the seed and the scripted player from the recording");
    result.options = o;
    return result;
}

}  // namespace app
