// Cost of the wall-walking package per walker.
//
// BM_WalkerStep/<N>: N eight-legged walkers wandering in a closed room (floor, four walls,
//   ceiling, a table-sized block and a shelf board: 9 static boxes), each stepped once per
//   iteration with SurfaceWalker::step(0.02): movement with its edge probes, the legs' foothold
//   rays, stepping and IK, and the object's pose. Reported per walker ("per_walker").
// BM_WalkerFrame/<N>: the same walkers, each also carrying its wandering driver and its leg
//   figure (16 leg segments), through whole engine frames of 1/60 s: physics steps (the
//   physics world included), the figures' late update and the render list. Per walker per frame.
// The walkers start spread over the floor and walls, so edges are crossed during the run.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/legwalk/SurfaceWanderer.h"
#include "platform/legwalk/WalkerFigure.h"
#include "platform/physics/BoxCollider.h"

namespace {

void box(vc::Scene& scene, const vc::Vec3& centre, const vc::Vec3& size) {
    vc::GameObject& o = scene.create_object("Box");
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
}

struct Room {
    std::unique_ptr<vc::Engine> engine = std::make_unique<vc::Engine>();
    std::vector<vc::SurfaceWalker*> walkers;

    Room(int n, bool full) {
        engine->scenes().register_scene("room", [&](vc::Scene& s) {
            box(s, {0, -0.1f, 0}, {6.4f, 0.2f, 6.4f});
            box(s, {0, 2.5f, 0}, {6.4f, 0.2f, 6.4f});
            box(s, {0, 1.2f, 3.1f}, {6.4f, 2.4f, 0.2f});
            box(s, {0, 1.2f, -3.1f}, {6.4f, 2.4f, 0.2f});
            box(s, {3.1f, 1.2f, 0}, {0.2f, 2.4f, 6.4f});
            box(s, {-3.1f, 1.2f, 0}, {0.2f, 2.4f, 6.4f});
            box(s, {1.0f, 0.4f, 0.0f}, {1.0f, 0.8f, 0.6f});
            box(s, {-1.0f, 0.35f, 1.0f}, {0.8f, 0.7f, 0.8f});
            box(s, {-2.8f, 1.4f, 0.0f}, {0.4f, 0.08f, 1.6f});
            for (int i = 0; i < n; ++i) {
                vc::GameObject& o = s.create_object("Walker");
                const float a = static_cast<float>(i) * 2.399f;
                o.transform().set_position(vc::Vec3(std::cos(a) * 2.4f, 0.1f, std::sin(a) * 2.4f));
                o.transform().set_rotation(vc::angle_axis(static_cast<float>(i) * 47.0f, vc::kUp));
                walkers.push_back(&o.add_component<vc::SurfaceWalker>());
                if (full) {
                    o.add_component<vc::SurfaceWanderer>();
                    o.add_component<vc::WalkerFigure>();
                }
            }
        });
        engine->scenes().load_now("room");
        engine->run_frames(2);
    }
};

void BM_WalkerStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Room room(n, false);
    int i = 0;
    for (auto _ : state) {
        for (vc::SurfaceWalker* w : room.walkers) {
            // Walk ahead, veering a little, so that walls, the ceiling and the block are all met.
            const vc::Vec3 goal = vc::angle_axis(i % 200 < 100 ? 0.6f : -0.6f, w->up()) * w->forward();
            w->walk(goal);
            w->turn(goal);
            w->step(0.02f);
        }
        ++i;
    }
    // Seconds per walker (shown with an SI prefix: 3.5u is 3.5 microseconds).
    state.counters["per_walker"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkerStep)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_WalkerFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Room room(n, true);
    for (auto _ : state) room.engine->frame(1.0f / 60.0f);
    // Seconds per walker (shown with an SI prefix: 3.5u is 3.5 microseconds).
    state.counters["per_walker"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkerFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
