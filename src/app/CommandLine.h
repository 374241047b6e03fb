#pragma once
// The executable's options. Parsing never exits: it reports what to do and with which code.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene;  // empty: the game's first scene
    int frames = -1;    // quit after this many frames; -1: run until closed (headless: 600)
    std::uint32_t seed = 1;
    std::string data_dir;  // empty: the default per-application folder
    std::string size;      // "WxH"; empty: the settings file's resolution
    bool fullscreen = false;
    std::string screenshot;  // write a PNG of the last frame, then quit
    bool dump_store = false;
    std::string dump_save;      // a save file to print as JSON
    bool bench = false;         // time the scene's frames headless and print the figures
    std::string play;           // a scripted player: "missions", "wanted", "car" or "menu"
    std::string record;         // write every input of the run to this file
    std::string replay;         // play a recording back instead of the devices
    double soak_minutes = 0.0;  // a long headless play that samples memory and the pools
};

struct ParseResult {
    std::optional<Options> options;  // empty when the process should exit now
    int exit_code = 0;
    std::string output;  // text for stdout (help) or stderr (errors)
};

// `scene_names` are listed by --help.
ParseResult parse_command_line(int argc, char** argv, const std::vector<std::string>& scene_names = {});

}  // namespace app
