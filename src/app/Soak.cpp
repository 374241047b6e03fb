#include "app/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>

#include "app/HeadlessRunner.h"
#include "city/AI_Manager.h"
#include "content/missions/StoryAutopilot.h"
#include "hero/Player_Tps_Controller.h"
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
    int made = -1;  // size when first seen this round
};

}  // namespace

int run_soak(vc::Engine& engine, const SoakRun& run, std::ostream& out, std::ostream& err) {
    if (!engine.scenes().has_scene(run.scene)) {
        err << "vigilcity: unknown scene \"" << run.scene << "\"\n";
        return 2;
    }
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    const double total_s = run.minutes * 60.0;
    const double warmup_s = total_s / 5.0;
    auto elapsed = [&] { return std::chrono::duration<double>(clock::now() - start).count(); };
    const float dt = 1.0f / 60.0f;
    const int round_frames = std::max(1, static_cast<int>(run.round_seconds / dt));

    long frames = 0, warmup_max_kb = 0, after_max_kb = 0, first_kb = 0, last_kb = 0;
    int rounds = 0;
    bool failed = false;
    double next_sample = 0.0;
    out << std::fixed << std::setprecision(1);
    while (elapsed() < total_s && !failed) {
        const std::string& script = run.scripts.empty() ? std::string() : run.scripts[rounds % run.scripts.size()];
        content::missions::set_story_script(script);
        fix_wall_clock(engine, static_cast<std::uint32_t>(rounds + 1));
        if (!engine.scenes().load_now(run.scene)) {
            err << "vigilcity: soak: cannot load \"" << run.scene << "\"\n";
            return 2;
        }
        ++rounds;
        std::vector<Pool> pools;
        for (int f = 0; f < round_frames && !failed; ++f) {
            engine.frame(dt);
            ++frames;
            if (engine.quit_requested()) break;
            const double now = elapsed();
            if (now < next_sample) continue;
            next_sample = now + run.sample_seconds;
            const long kb = resident_kb();
            if (!first_kb) first_kb = kb;
            last_kb = kb;
            // The warm-up: the first fifth of the time, and at least one round of every script.
            const bool warming = now < warmup_s || rounds <= static_cast<int>(run.scripts.size());
            if (warming)
                warmup_max_kb = std::max(warmup_max_kb, kb);
            else
                after_max_kb = std::max(after_max_kb, kb);
            vc::Scene* scene = engine.scene();
            out << "soak t=" << now << "s frames=" << frames << " round=" << rounds
                << " script=" << (script.empty() ? "plain" : script) << " scene=" << (scene ? scene->name() : "none")
                << " game_time=" << engine.time().time() << " objects=" << (scene ? scene->objects().size() : 0)
                << " rss_kb=" << kb;
            if (city::AI_Manager* m = city::AI_Manager::ai_manager_singleton.get()) {
                if (pools.empty())
                    pools = {{"cars", &m->all_cars_spawned},
                             {"people", &m->all_ai_characters_spawned},
                             {"police", &m->all_ai_police_characters_spawned}};
                for (Pool& p : pools) {
                    const int size = static_cast<int>(p.members->size());
                    const int active = city::AI_Manager::active_count(*p.members);
                    if (p.made < 0) p.made = size;
                    out << " " << p.name << "=" << active << "/" << size;
                    if (size > p.made || active > size) {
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
            out << "\n" << std::flush;
        }
    }
    const double growth = warmup_max_kb > 0 && after_max_kb > 0
                              ? 100.0 * (static_cast<double>(after_max_kb) / static_cast<double>(warmup_max_kb) - 1.0)
                              : 0.0;
    out << "soak done: minutes=" << elapsed() / 60.0 << " rounds=" << rounds << " frames=" << frames
        << " rss_first_kb=" << first_kb << " rss_warmup_max_kb=" << warmup_max_kb
        << " rss_after_warmup_max_kb=" << after_max_kb << " rss_last_kb=" << last_kb
        << " growth_after_warmup=" << growth << "%\n";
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
