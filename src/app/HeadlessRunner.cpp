/*
 * Steps the engine through a loaded scene at a constant frame time and prints one result line,
 * with errors on a separate stream and the outcome as an exit code. Both kinds of run share one
 * loading step, which fixes the clock first, and both stop early when the engine wants to quit.
 * The plain run can pass its frames through a session; the timed run calls the engine directly.
 */
#include "app/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlaySession.h"
#include "platform/engine/StateDigest.h"

namespace app {

namespace {

// The clock is fixed before the load so that objects reading the time while the scene is set up
// already get the seeded one.
bool load(vc::Engine& engine, const HeadlessRun& run, std::ostream& err) {
    fix_wall_clock(engine, run.seed);
    if (engine.scenes().load_now(run.scene)) return true;
    err << "vigilcity: unknown scene \"" << run.scene << "\"; known scenes:";
    for (const auto& n : engine.scenes().scene_names()) err << " \"" << n << "\"";
    err << "\n";
    return false;
}

}  // namespace

void fix_wall_clock(vc::Engine& engine, std::uint32_t seed) {
    vc::PlaySession::fix_wall_clock(engine, seed);
}

std::string state_digest(vc::Engine& engine) {
    return vc::state_digest(engine);
}

int run_headless(vc::Engine& engine, const HeadlessRun& run, std::ostream& out, std::ostream& err,
                 const SummaryProvider& summary) {
    // Runs ahead of both the clock change and the load, even if the scene then proves unknown.
    if (run.before_load) run.before_load();
    if (!load(engine, run, err)) return 2;
    int done = 0;
    // Counts completed frames only: a break below skips the increment. With zero frames the scene
    // is still loaded and summarised.
    for (; done < run.frames && !engine.quit_requested(); ++done) {
        if (!run.session) {
            engine.frame(run.frame_time);
        } else if (!run.session->frame(run.frame_time)) {
            // A false result also means the replay has simply ended, which is a normal finish, so
            // this is checked before reporting an error.
            if (run.session->replay_over()) break;
            err << "vigilcity: " << run.session->error() << "\n";
            return 1;
        }
    }
    if (run.session) run.session->finish();
    // Fetched after the loop, since frames may have changed the scene; it can be null.
    vc::Scene* s = engine.scene();
    // Only what the run decides goes here (no timings), so two runs can compare their lines whole.
    out << "scene=" << (s ? s->name() : std::string("none")) << " frames=" << done << std::fixed << std::setprecision(2)
        << " game_time=" << engine.time().time() << " objects=" << (s ? s->objects().size() : 0)
        << " digest=" << vc::state_digest(engine);
    if (summary) {
        const std::string extra = summary(engine);
        if (!extra.empty()) out << " " << extra;
    }
    out << "\n";
    return 0;
}

// Ignores the run's session and its hook before loading.
int run_bench(vc::Engine& engine, const HeadlessRun& run, int warmup, std::ostream& out, std::ostream& err) {
    if (!load(engine, run, err)) return 2;
    for (int i = 0; i < warmup && !engine.quit_requested(); ++i) engine.frame(run.frame_time);
    std::vector<double> ms;
    // A negative count would turn into a huge size without the clamp.
    ms.reserve(static_cast<std::size_t>(std::max(run.frames, 0)));
    for (int i = 0; i < run.frames && !engine.quit_requested(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.frame(run.frame_time);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    // Nearest-rank percentile on the sorted times; q must be above 0. With 5 samples the median is
    // ceil(2.5) - 1 = index 2, and the 95th percentile is ceil(4.75) - 1 = index 4.
    auto at = [&](double q) {
        if (ms.empty()) return 0.0;
        const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size()))) - 1;
        return ms[std::min(i, ms.size() - 1)];
    };
    vc::Scene* s = engine.scene();
    // The frame count is what was measured, which is lower than requested after an early quit.
    out << "bench scene=" << (s ? s->name() : std::string("none")) << " warmup=" << warmup << " frames=" << ms.size()
        << std::fixed << std::setprecision(3) << " median_ms=" << at(0.5) << " p95_ms=" << at(0.95)
        << " max_ms=" << (ms.empty() ? 0.0 : ms.back()) << " objects=" << (s ? s->objects().size() : 0) << "\n";
    return 0;
}

}  // namespace app
