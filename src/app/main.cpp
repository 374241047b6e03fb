// vigilcity: the game. Windowed unless --headless; see --help.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/CommandLine.h"
#include "app/DebugScene.h"
#include "app/Dumps.h"
#include "app/HeadlessRunner.h"
#include "app/Soak.h"
#include "app/WindowedGame.h"
#include "content/HeadlessHero.h"
#include "content/Scenes.h"
#include "content/ScriptedCarTheft.h"
#include "content/ScriptedPowers.h"
#include "content/StoreAutopilot.h"
#include "content/city/CityScene.h"
#include "content/missions/PlayBot.h"
#include "content/missions/StoryAutopilot.h"
#include "content/spider/SpiderBot.h"
#include "content/ui/CityTutorial.h"
#include "content/ui/MarketAutopilot.h"
#include "content/ui/MenuAutopilot.h"
#include "content/ui/MenuScene.h"
#include "foundation/Save_Playerpref.h"
#include "platform/ads/LocalAds.h"
#include "platform/core/DataFolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlaySession.h"
#include "platform/input/InputRecording.h"
#include "platform/render/Settings.h"
#include "ui/UI_Manager.h"

namespace {

// A recording replays only in the version that made it; raise this with every change to what a frame does.
constexpr const char* kGameVersion = "0.20";

// A replay's own data folder, removed when the replay ends.
struct ReplayFolder {
    std::filesystem::path path;
    ~ReplayFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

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
    app::Options o = *parsed.options;
    if (!o.dump_save.empty()) return app::dump_save(o.dump_save, std::cout, std::cerr);

    // A replay takes its scene, seed and scripted players from the recording, and runs in a fresh
    // data folder that starts with the recording's progress, so the player's own is never touched.
    std::optional<vc::InputRecording> recording;
    ReplayFolder replay_folder;
    if (o.soak_minutes > 0) o.headless = true;
    bool scripts = o.headless || o.bench;  // the headless runs' scripted players
    if (!o.replay.empty()) {
        recording.emplace();
        if (const std::string why = vc::InputRecording::load(o.replay, *recording); !why.empty()) {
            std::cerr << "vigilcity: cannot replay " << why << "\n";
            return 2;
        }
        const vc::InputRecording& r = *recording;
        if (r.game_version != kGameVersion) {
            std::cerr << "vigilcity: " << o.replay << " was recorded by version " << r.game_version
                      << " of the game and this is version " << kGameVersion
                      << ": a recording replays only in the version that made it\n";
            return 2;
        }
        if (std::find(scene_names.begin(), scene_names.end(), r.scene) == scene_names.end()) {
            std::cerr << "vigilcity: " << o.replay << " was recorded in the scene \"" << r.scene
                      << "\", which this version does not have\n";
            return 2;
        }
        if (!o.scene.empty() && o.scene != r.scene) {
            std::cerr << "vigilcity: " << o.replay << " was recorded in the scene \"" << r.scene << "\", not \""
                      << o.scene << "\"\n";
            return 2;
        }
        if (!o.data_dir.empty()) {
            std::error_code ec;
            if (std::filesystem::exists(o.data_dir, ec) && !std::filesystem::is_empty(o.data_dir, ec)) {
                std::cerr << "vigilcity: a replay starts from the recording's progress, so its --data-dir must be "
                             "empty or new, and "
                          << o.data_dir << " is not\n";
                return 2;
            }
        } else {
            std::string pattern = (std::filesystem::temp_directory_path() / "vigilcity-replay-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::cerr << "vigilcity: cannot make a folder for the replay in "
                          << std::filesystem::temp_directory_path() << "\n";
                return 1;
            }
            replay_folder.path = pattern;
            o.data_dir = pattern;
        }
        o.scene = r.scene;
        o.seed = r.seed;
        o.play = r.play;
        scripts = r.scripts;
    }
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
    if (recording) {
        if (const std::string why = vc::PlaySession::restore_progress(engine, *recording); !why.empty()) {
            std::cerr << "vigilcity: cannot replay " << o.replay << ": " << why << "\n";
            return 1;
        }
    }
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
    content::spider::SpiderBot::enabled_for_run = o.play == "spider";
    content::ui::MarketAutopilot::enabled_for_run = o.play == "market";
    if (o.play == "car") {
        content::ScriptedCarTheft::hand_over = true;
    } else if (o.play == "powers") {
        content::ScriptedPowers::enabled = true;
    } else if (o.play == "store") {
        content::StoreAutopilot::enabled_for_run = true;
    } else if (o.play != "menu" && o.play != "spider" && o.play != "market") {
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

    // Recording and replaying go through one play session; both fix the wall clock to the seed.
    std::ofstream record_file;
    std::optional<vc::InputRecorder> recorder;
    std::optional<vc::InputPlayer> player;
    vc::PlaySession session(engine);
    vc::InputRecording header;
    if (!o.record.empty()) {
        record_file.open(o.record, std::ios::binary | std::ios::trunc);
        if (!record_file) {
            std::cerr << "vigilcity: cannot write the recording " << o.record << "\n";
            return 1;
        }
        recorder.emplace(record_file);
        header.game_version = kGameVersion;
        header.scene = scene;
        header.seed = o.seed;
        header.play = o.play;
        header.scripts = scripts;
        header.frame_time = 1.0f / 60.0f;
    } else if (recording) {
        player.emplace(*recording);
        session.replay(*player);
    }
    const bool in_session = recorder || player;
    const float frame_time = recording ? recording->frame_time : 1.0f / 60.0f;
    auto before_load = [&] {
        if (recording) {
            // The recording's quality, not the player's; and a replay never writes the player's settings.
            engine.quality_level = recording->quality;
            ui::UI_Manager::keep_quality = nullptr;
        }
        if (recorder) session.record(*recorder, header);
        if (in_session) vc::PlaySession::fix_wall_clock(engine, o.seed);
    };
    auto report = [&](int code) {
        if (recorder) {
            record_file.flush();
            if (!record_file) {
                std::cerr << "vigilcity: the recording " << o.record << " could not be written whole\n";
                return code == 0 ? 1 : code;
            }
        }
        if (player && code == 0)
            std::cout << "replay=" << o.replay << " frames_checked=" << player->frame() << "/" << player->frames()
                      << " every frame matched the recording\n";
        return code;
    };
    if (recording) engine.quality_level = recording->quality;

    // Outside links: the player's settings file in windowed runs, the defaults headless.
    engine.outside_links = vc::Settings::defaults().links;
    app::SummaryProvider hero_run;
    if (scripts) {
        // Nobody can click a headless menu: a scripted player goes through it to the city.
        content::ui::MenuAutopilot::enabled_for_run = true;
        hero_run = content::headless_hero_run();
    }
    if (o.soak_minutes > 0) {
        app::SoakRun soak;
        if (!o.scene.empty()) soak.scene = o.scene;
        soak.minutes = o.soak_minutes;
        return app::run_soak(engine, soak, std::cout, std::cerr);
    }
    if (o.headless || o.bench) {
        app::HeadlessRun run;
        run.scene = scene;
        run.frames = o.frames >= 0 ? o.frames : (player ? player->frames() : 600);
        run.seed = o.seed;
        run.frame_time = frame_time;
        if (in_session) {
            run.session = &session;
            run.before_load = before_load;
        }
        const app::SummaryProvider summary = [hero_run](vc::Engine& e) {
            std::string line = hero_run ? hero_run(e) : std::string();
            const std::string story = content::missions::StoryAutopilot::summary(e);
            if (!story.empty()) line += (line.empty() ? "" : " ") + story;
            const std::string tutorial = content::ui::tutorial_summary(e);
            if (!tutorial.empty()) line += (line.empty() ? "" : " ") + tutorial;
            if (content::ui::MarketAutopilot::enabled_for_run) {
                const std::string market = content::ui::MarketAutopilot::summary(e);
                if (!market.empty()) line += (line.empty() ? "" : " ") + market;
            }
            const std::string store = content::StoreAutopilot::summary(e);
            if (!store.empty()) line += (line.empty() ? "" : " ") + store;
            const std::string bot = content::missions::PlayBot::summary(e);
            if (!bot.empty()) line += (line.empty() ? "" : " ") + bot;
            return line;
        };
        if (o.bench) return app::run_bench(engine, run, 120, std::cout, std::cerr);
        const int code = report(app::run_headless(engine, run, std::cout, std::cerr, summary));
        if (code == 0 && content::missions::PlayBot::exit_code() != 0) {
            std::cerr << "vigilcity: the bot is stuck: " << content::missions::PlayBot::record().stuck << "\n";
            return content::missions::PlayBot::exit_code();
        }
        return code;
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
    run.frame_time = frame_time;
    if (in_session) {
        run.session = &session;
        run.before_load = before_load;
    }
    return report(app::run_windowed(engine, run, std::cout, std::cerr));
}
