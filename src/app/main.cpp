// vigilcity: the game. Windowed unless --headless; see --help.
#include <chrono>
#include <iostream>

#include "app/CommandLine.h"
#include "app/DebugScene.h"
#include "app/Dumps.h"
#include "app/HeadlessRunner.h"
#include "app/WindowedGame.h"
#include "content/HeadlessHero.h"
#include "content/Scenes.h"
#include "content/ScriptedCarTheft.h"
#include "content/city/CityScene.h"
#include "content/missions/StoryAutopilot.h"
#include "content/ui/CityTutorial.h"
#include "content/ui/MenuAutopilot.h"
#include "content/ui/MenuScene.h"
#include "foundation/Save_Playerpref.h"
#include "platform/ads/LocalAds.h"
#include "platform/core/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/render/Settings.h"

namespace {

void register_all_scenes(vc::Engine& engine) {
    content::register_scenes(engine);
    app::register_debug_scenes(engine);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();  // start-up times are measured from here
    std::vector<std::string> scene_names;
    {
        vc::Engine names;  // registering builds nothing; it only gives --help the list
        register_all_scenes(names);
        scene_names = names.scenes().scene_names();
    }
    app::ParseResult parsed = app::parse_command_line(argc, argv, scene_names);
    if (!parsed.options) {
        (parsed.exit_code == 0 ? std::cout : std::cerr) << parsed.output << "\n";
        return parsed.exit_code;
    }
    const app::Options& o = *parsed.options;
    if (!o.dump_save.empty()) return app::dump_save(o.dump_save, std::cout, std::cerr);
    // A screenshot is of a window's last frame: refuse what cannot give one rather than end without it.
    if (!o.screenshot.empty() && (o.headless || o.frames == 0)) {
        std::cerr << "vigilcity: --screenshot needs a window and at least one frame"
                  << (o.headless ? " (not --headless)" : " (not --frames 0)") << "\n";
        return 2;
    }

    vc::EngineConfig config;
    config.data_dir = o.data_dir.empty() ? vc::default_data_dir() : std::filesystem::path(o.data_dir);
    config.seed = o.seed;
    config.echo_log = true;
    if (const std::string problem = vc::ensure_data_dir(config.data_dir); !problem.empty()) {
        std::cerr << "vigilcity: " << problem << "\n";
        return 1;
    }
    vc::Engine engine(config);
    if (o.dump_store) return app::dump_store(engine, std::cout, std::cerr);
    // The debug log is for maintainers: the terminal shows only warnings and errors.
    if (const std::string problem = engine.log().open_file(config.data_dir / "debug.log"); !problem.empty())
        std::cerr << "vigilcity: " << problem << "\n";
    // The progress store: a file that cannot be opened or is not ours stops the game, untouched.
    if (const std::string& problem = engine.store_error(); !problem.empty()) {
        std::cerr << "vigilcity: " << problem << "\n";
        return 1;
    }
    Save_Playerpref::attach(&engine.store());
    content::ui::MenuAutopilot::enabled_for_run = o.play == "menu";
    if (o.play == "car") {
        content::ScriptedCarTheft::hand_over = true;
    } else if (o.play != "menu") {
        content::missions::set_story_script(o.play);
    }
    register_all_scenes(engine);
    const std::string scene = o.scene.empty() ? engine.scenes().name_of(0) : o.scene;
    // A broken city file stops the game before anything is loaded or written (the menu leads there).
    if (scene == "first" || scene == content::ui::kMenuScene) {
        if (const std::string problem = content::city::city_data_problem(); !problem.empty()) {
            std::cerr << "vigilcity: " << problem << "\n";
            return 2;
        }
    }

    // Outside links: the player's settings file in windowed runs, the defaults headless.
    engine.outside_links = vc::Settings::defaults().links;
    if (o.headless || o.bench) {
        // Nobody can click a headless menu: a scripted player goes through it to the city.
        content::ui::MenuAutopilot::enabled_for_run = true;
        app::HeadlessRun run;
        run.scene = scene;
        run.frames = o.frames >= 0 ? o.frames : 600;
        run.seed = o.seed;
        const app::SummaryProvider hero_run = content::headless_hero_run();
        const app::SummaryProvider summary = [hero_run](vc::Engine& e) {
            std::string line = hero_run(e);
            const std::string story = content::missions::StoryAutopilot::summary(e);
            if (!story.empty()) line += (line.empty() ? "" : " ") + story;
            const std::string tutorial = content::ui::tutorial_summary(e);
            if (!tutorial.empty()) line += (line.empty() ? "" : " ") + tutorial;
            return line;
        };
        if (o.bench) return app::run_bench(engine, run, 120, std::cout, std::cerr);
        return app::run_headless(engine, run, std::cout, std::cerr, summary);
    }
    // The advertising stand-in shows its short full-screen panel only where someone can see it.
    vc::LocalAds::presentation = vc::AdPresentation::Overlay;
    app::WindowedRun run;
    run.scene = scene;
    run.frames = o.frames;
    run.size = o.size;
    run.fullscreen = o.fullscreen;
    run.screenshot = o.screenshot;
    run.settings_file = vc::default_settings_path();
    run.started = started;
    if (!run.screenshot.empty() && run.frames < 0) run.frames = 60;  // let the scene settle first
    return app::run_windowed(engine, run, std::cout, std::cerr);
}
