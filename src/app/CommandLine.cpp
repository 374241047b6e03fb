#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

ParseResult parse_command_line(int argc, char** argv) {
    Options o;
    CLI::App cli{"Vigil City: an open-world action game.", "vigilcity"};
    cli.add_flag("--headless", o.headless, "Run without a window (same simulation, fixed frame time)");
    cli.add_option("--scene", o.scene, "Scene to load by name");
    cli.add_option("--frames", o.frames, "Quit after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the shared random generator");
    cli.add_option("--data-dir", o.data_dir, "Folder for the progress store and save files");
    cli.add_option("--size", o.size, "Window size WxH")->check([](const std::string& s) -> std::string {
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
    cli.add_option("--bench", o.bench, "Run a named benchmark of the game and print its figures");

    ParseResult result;
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.output = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exit_code = 2;
        result.output = std::string("vigilcity: ") + e.what() + "\nRun with --help for the options.";
        return result;
    }
    result.options = o;
    return result;
}

}  // namespace app
