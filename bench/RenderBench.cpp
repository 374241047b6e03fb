// Render benchmark: the renderer's collect-and-cull pass (no GL), as a city grows.
//
// BM_Collect/<N>: N textured boxes on a square grid 4 m apart (eight textures, a mix of sizes,
//   like a city's buildings, kerbs and props), seen by a street-level camera 2 m up looking
//   along a grid line, with a far clip of 300 m. Each iteration is one DrawList::collect of the
//   camera's view. Counters: drawn and culled meshes, batches (instanced draws) per view.
// Run pinned to one core, e.g.  taskset -c 1 build/release/bench/render_bench
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"

namespace {

const char* const kTextures[8] = {"bricks", "windows", "asphalt", "grass", "checker", "grid", "stripes", "noise"};

void BM_Collect(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    vc::Engine engine;
    engine.scenes().register_scene("bench", [n](vc::Scene& s) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        for (int i = 0; i < n; ++i) {
            vc::GameObject& o = s.create_object("box");
            const float x = static_cast<float>(i % side - side / 2) * 4.0f;
            const float z = static_cast<float>(i / side) * 4.0f;
            o.transform().set_position({x, 1.0f, z});
            o.transform().set_local_scale({1.0f + static_cast<float>(i % 3), 2.0f + static_cast<float>(i % 5), 1.0f});
            auto& m = o.add_component<vc::MeshRenderer>(vc::MeshKind::Box);
            m.material.main_texture = kTextures[i % 8];
        }
        vc::GameObject& cam = s.create_object("camera");
        cam.transform().set_position({2.0f, 2.0f, -5.0f});
        cam.add_component<vc::Camera>().far_clip_plane = 300.0f;
    });
    engine.scenes().load_now("bench");
    vc::Scene& scene = *engine.scene();
    engine.run_frames(1, 1.0f / 60.0f);
    vc::Camera* camera = vc::Camera::main(scene);
    vc::DrawList list;
    for (auto _ : state) {
        list.collect(scene, vc::RenderView::of(*camera));
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.counters["drawn"] = static_cast<double>(list.opaque.size());
    state.counters["culled"] = list.culled;
    state.counters["batches"] = static_cast<double>(list.opaque_batches.size());
}
BENCHMARK(BM_Collect)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace
