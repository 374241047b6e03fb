#include "app/HeadlessRunner.h"

#include <chrono>
#include <iomanip>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace app {

int run_headless(vc::Engine& engine, const HeadlessRun& run, std::ostream& out, std::ostream& err,
                 const SummaryProvider& summary) {
    if (!engine.scenes().load_now(run.scene)) {
        err << "vigilcity: unknown scene \"" << run.scene << "\"; known scenes:";
        for (const auto& n : engine.scenes().scene_names()) err << " \"" << n << "\"";
        err << "\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    int done = 0;
    for (; done < run.frames && !engine.quit_requested(); ++done) engine.frame(run.frame_time);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    vc::Scene* s = engine.scene();
    out << "scene=" << (s ? s->name() : std::string("none")) << " frames=" << done << std::fixed << std::setprecision(2)
        << " game_time=" << engine.time().time() << " objects=" << (s ? s->objects().size() : 0) << std::setprecision(1)
        << " ms_per_frame=" << (done > 0 ? seconds * 1000.0 / done : 0.0);
    if (summary) {
        const std::string extra = summary(engine);
        if (!extra.empty()) out << " " << extra;
    }
    out << "\n";
    return 0;
}

}  // namespace app
