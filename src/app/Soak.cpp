#include "app/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "city/AI_Manager.h"
#include "content/missions/PlayBot.h"
#include "content/missions/StoryAutopilot.h"
#include "content/ui/MenuAutopilot.h"
#include "hero/Player_Tps_Controller.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace app {

long resident_kb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

namespace {

struct Pool {
    const char* name;
    const std::vector<vc::GameObject*>* members;
    int made = -1;  // size when first seen filled in this scene
};

// The bot's own switch, set for the soak and put back after it.
struct BotPlaysOn {
    bool was = content::missions::PlayBot::quit_when_over;
    BotPlaysOn() { content::missions::PlayBot::quit_when_over = false; }
    ~BotPlaysOn() { content::missions::PlayBot::quit_when_over = was; }
};

// Missions of the chain cleared in the scene now, or -1 without a chain (the market).
int cleared_missions() {
    const ::missions::Mission_Generic_System* chain = ::missions::Mission_Generic_System::instance.get();
    if (!chain) return -1;
    int cleared = 0;
    for (const auto& m : chain->missions) cleared += m.mission_cleared ? 1 : 0;
    return cleared;
}

// Sets the mission chain's saved progress back to its first mission once the whole chain is
// cleared, so the next city load plays it again; true when it did. The chain of the scene still
// loaded writes its own save files.
bool restart_cleared_chain() {
    ::missions::Mission_Generic_System* chain = ::missions::Mission_Generic_System::instance.get();
    if (!chain || chain->missions.empty() || chain->current_mission() >= 0) return false;
    for (const auto& m : chain->missions) chain->Save_ALL(m.mission_name, false);
    return true;
}

}  // namespace

int run_soak(vc::Engine& engine, const SoakRun& run, std::ostream& out, std::ostream& err) {
    if (!engine.scenes().has_scene(run.scene)) {
        err << "vigilcity: unknown scene \"" << run.scene << "\"\n";
        return 2;
    }
    using content::missions::PlayBot;
    const BotPlaysOn bot_plays_on;  // a soak round's end, not the bot's, ends its play
    // A fresh folder starts with the tutorial, which the menu's scripted player plays for the bot.
    content::ui::MenuAutopilot::enabled_for_run = true;
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const double total_s = run.minutes * 60.0;
    const double warmup_s = total_s / 5.0;
    auto elapsed = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
    const float dt = 1.0f / 60.0f;
    const std::vector<SoakRound> rounds_of = run.rounds.empty() ? std::vector<SoakRound>{SoakRound{}} : run.rounds;

    long frames = 0, warmup_max_kb = 0, after_max_kb = 0, first_kb = 0, last_kb = 0;
    int rounds = 0, bot_rounds = 0, bot_stuck = 0, bot_passed = 0, chains_restarted = 0;
    std::ostringstream bot_per_round;  // missions passed in each bot round, "s" after a stuck one's
    bool failed = false;
    double next_sample = 0.0;
    out << std::fixed << std::setprecision(1);
    while (elapsed() < total_s && !failed) {
        const SoakRound& round = rounds_of[static_cast<std::size_t>(rounds) % rounds_of.size()];
        const bool bot = round.script == "bot";
        const std::string label = round.script.empty() ? "plain" : round.script;
        content::missions::set_story_script(round.script);
        // The bot goes on from the saved mission; a cleared chain is played again from its start.
        const bool restarted = bot && restart_cleared_chain();
        chains_restarted += restarted ? 1 : 0;
        if (bot) PlayBot::reset_record();
        fix_wall_clock(engine, static_cast<std::uint32_t>(rounds + 1));
        if (!engine.scenes().load_now(run.scene)) {
            err << "vigilcity: soak: cannot load \"" << run.scene << "\"\n";
            return 2;
        }
        ++rounds;
        const int round_frames = std::max(1, static_cast<int>(std::lround(round.seconds / dt)));
        const int least_frames = std::max(1, static_cast<int>(std::lround(round.least_seconds / dt)));
        std::vector<Pool> pools;
        const city::AI_Manager* pools_of = nullptr;  // the bot's market trip loads the city afresh
        int most_stars = 0;
        int cleared_first = -1, cleared_last = -1;  // the chain's cleared missions at the round's start and now
        int played = 0;                             // frames of this round
        while (played < round_frames && !failed) {
            engine.frame(dt);
            ++frames;
            ++played;
            most_stars = std::max(most_stars, static_cast<int>(city::AI_Manager::police_star));
            if (const int cleared = cleared_missions(); cleared >= 0) {
                if (cleared_first < 0) cleared_first = cleared;
                cleared_last = cleared;
            }
            if (engine.quit_requested()) break;
            if (bot && played >= least_frames && (PlayBot::record().done || !PlayBot::record().stuck.empty())) break;
            const double now = elapsed();
            if (now < next_sample) continue;
            if (now >= total_s) break;  // the time is up, in the middle of a round or not
            next_sample = now + run.sample_seconds;
            const long kb = resident_kb();
            if (!first_kb) first_kb = kb;
            last_kb = kb;
            // The warm-up: the first fifth of the time, and at least one round of every player.
            const bool warming = now < warmup_s || rounds <= static_cast<int>(rounds_of.size());
            if (warming)
                warmup_max_kb = std::max(warmup_max_kb, kb);
            else
                after_max_kb = std::max(after_max_kb, kb);
            vc::Scene* scene = engine.scene();
            out << "soak t=" << now << "s frames=" << frames << " round=" << rounds << " script=" << label
                << " scene=" << (scene ? scene->name() : "none") << " game_time=" << engine.time().time()
                << " objects=" << (scene ? scene->objects().size() : 0) << " rss_kb=" << kb
                << " stars=" << static_cast<int>(city::AI_Manager::police_star);
            city::AI_Manager* m = city::AI_Manager::ai_manager_singleton.get();
            if (m != pools_of) {
                pools.clear();
                pools_of = m;
            }
            if (m) {
                if (pools.empty())
                    pools = {{"cars", &m->all_cars_spawned},
                             {"people", &m->all_ai_characters_spawned},
                             {"police", &m->all_ai_police_characters_spawned}};
                for (Pool& p : pools) {
                    const int size = static_cast<int>(p.members->size());
                    const int active = city::AI_Manager::active_count(*p.members);
                    // Filled at once when the manager starts: a scene loaded at the end of the
                    // last frame has not started yet.
                    if (p.made < 0 && size > 0) p.made = size;
                    out << " " << p.name << "=" << active << "/" << size;
                    if ((p.made >= 0 && size > p.made) || active > size) {
                        err << "vigilcity: soak: the " << p.name << " pool was made with " << p.made
                            << " members and now has " << size << ", " << active << " active\n";
                        failed = true;
                    }
                }
            }
            // The shared effect pools grow by design while every entry is in use; their sizes show
            // whether effects are ever given back.
            if (hero::Player_Tps_Controller* h = hero::Player_Tps_Controller::tps_controller.get())
                out << " blood_pool=" << h->all_blood_impacts_spawned.size()
                    << " muzzle_pool=" << h->all_muzzle_flash_spawned.size();
            if (bot) out << " bot_doing=" << PlayBot::record().doing;
            out << "\n" << std::flush;
        }
        out << "soak round=" << rounds << " script=" << label << " frames=" << played << " most_stars=" << most_stars;
        if (bot) {
            const PlayBot::Record& r = PlayBot::record();
            const int passed = cleared_first >= 0 ? cleared_last - cleared_first : 0;
            ++bot_rounds;
            bot_passed += passed;
            bot_stuck += r.stuck.empty() ? 0 : 1;
            bot_per_round << (bot_rounds > 1 ? "," : "") << passed << (r.stuck.empty() ? "" : "s");
            out << " passed=" << passed << " chain_restarted=" << (restarted ? 1 : 0) << " "
                << PlayBot::summary(engine);
        }
        out << "\n" << std::flush;
    }
    const double growth = warmup_max_kb > 0 && after_max_kb > 0
                              ? 100.0 * (static_cast<double>(after_max_kb) / static_cast<double>(warmup_max_kb) - 1.0)
                              : 0.0;
    out << "soak done: minutes=" << elapsed() / 60.0 << " rounds=" << rounds << " frames=" << frames
        << " rss_first_kb=" << first_kb << " rss_warmup_max_kb=" << warmup_max_kb
        << " rss_after_warmup_max_kb=" << after_max_kb << " rss_last_kb=" << last_kb
        << " growth_after_warmup=" << growth << "% bot_rounds=" << bot_rounds << " bot_missions_passed=" << bot_passed
        << " bot_passed_per_round=" << (bot_rounds ? bot_per_round.str() : "none") << " bot_stuck_rounds=" << bot_stuck
        << " chains_restarted=" << chains_restarted << "\n";
    if (after_max_kb == 0) {
        err << "vigilcity: soak: too short to measure anything after the warm-up\n";
        return 1;
    }
    if (growth >= 5.0) {
        err << "vigilcity: soak: memory grew " << growth << " % after the warm-up (limit 5 %)\n";
        failed = true;
    }
    return failed ? 1 : 0;
}

}  // namespace app
