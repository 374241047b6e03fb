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

namespace app {

namespace {

bool load(vc::Engine& engine, const HeadlessRun& run, std::ostream& err) {
    fix_wall_clock(engine, run.seed);
    if (engine.scenes().load_now(run.scene)) return true;
    err << "vigilcity: unknown scene \"" << run.scene << "\"; known scenes:";
    for (const auto& n : engine.scenes().scene_names()) err << " \"" << n << "\"";
    err << "\n";
    return false;
}

// FNV-1a over raw bytes: floats are hashed bit for bit, so the smallest drift shows.
struct Hash {
    std::uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void f(float v) {
        if (v == 0.0f) v = 0.0f;  // -0 and 0 are the same state
        bytes(&v, sizeof v);
    }
};

}  // namespace

void fix_wall_clock(vc::Engine& engine, std::uint32_t seed) {
    // Each frame's real time moves the clock, so the milliseconds still change from frame to frame.
    const std::uint64_t start_ms = (static_cast<std::uint64_t>(seed) * 2654435761u) % 1000;
    vc::Time& time = engine.time();
    engine.wall_clock().set_source([start_ms, &time] {
        const auto ms = static_cast<std::uint64_t>(std::llround(time.real_time() * 1000.0));
        return static_cast<int>((start_ms + ms) % 1000);
    });
}

std::string state_digest(vc::Engine& engine) {
    Hash hash;
    const double t = engine.time().time();
    hash.bytes(&t, sizeof t);
    if (vc::Scene* s = engine.scene()) {
        for (const auto& o : s->objects()) {
            hash.bytes(o->name().data(), o->name().size());
            const bool active = o->active_self();
            hash.bytes(&active, sizeof active);
            const vc::Vec3 p = o->transform().position();
            const vc::Quat q = o->transform().rotation();
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash.f(v);
        }
    }
    std::ostringstream o;
    o << std::hex << std::setw(16) << std::setfill('0') << hash.h;
    return o.str();
}

int run_headless(vc::Engine& engine, const HeadlessRun& run, std::ostream& out, std::ostream& err,
                 const SummaryProvider& summary) {
    if (!load(engine, run, err)) return 2;
    int done = 0;
    for (; done < run.frames && !engine.quit_requested(); ++done) engine.frame(run.frame_time);
    vc::Scene* s = engine.scene();
    // Only what the run decides goes here (no timings), so two runs can compare their lines whole.
    out << "scene=" << (s ? s->name() : std::string("none")) << " frames=" << done << std::fixed << std::setprecision(2)
        << " game_time=" << engine.time().time() << " objects=" << (s ? s->objects().size() : 0)
        << " digest=" << state_digest(engine);
    if (summary) {
        const std::string extra = summary(engine);
        if (!extra.empty()) out << " " << extra;
    }
    out << "\n";
    return 0;
}

int run_bench(vc::Engine& engine, const HeadlessRun& run, int warmup, std::ostream& out, std::ostream& err) {
    if (!load(engine, run, err)) return 2;
    for (int i = 0; i < warmup && !engine.quit_requested(); ++i) engine.frame(run.frame_time);
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(std::max(run.frames, 0)));
    for (int i = 0; i < run.frames && !engine.quit_requested(); ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.frame(run.frame_time);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        if (ms.empty()) return 0.0;
        const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(ms.size()))) - 1;
        return ms[std::min(i, ms.size() - 1)];
    };
    vc::Scene* s = engine.scene();
    out << "bench scene=" << (s ? s->name() : std::string("none")) << " warmup=" << warmup << " frames=" << ms.size()
        << std::fixed << std::setprecision(3) << " median_ms=" << at(0.5) << " p95_ms=" << at(0.95)
        << " max_ms=" << (ms.empty() ? 0.0 : ms.back()) << " objects=" << (s ? s->objects().size() : 0) << "\n";
    return 0;
}

}  // namespace app
