// City benchmark: the simulation cost of the city "first", headless, one frame per sample.
//
// BM_CityDesignPopulation: the scene "first" from data/city.json at the best quality preset (the
//   design population: up to 10 traffic cars and 10 pedestrians, the parked cars, the hero), after
//   30 s of warm-up so the population manager has filled the streets; then 3000 frames of 1/60 s,
//   each timed. Counters: median_ms, p95_ms, and what was out at the end (cars, pedestrians).
// BM_CitySweep/<N>: the same city with the pools and caps raised to N members (half traffic cars,
//   half pedestrians), every member placed on its own node at once (as the manager places them)
//   and kept out (no despawn radius), 5 s of warm-up, then 600 timed frames. Counters: median_ms,
//   p95_ms, active, and agent_us = (median - median of the empty city, N = 0) / N.
// BM_CityLoad/<kept>: building the scene "first" and its first frame, as at the activation of the
//   loading screen, in a fresh engine each time. kept = 0: an empty data folder, so the navigation
//   surface is built (and written); kept = 1: the surface kept by an earlier load is read back.
// Run on one pinned core, e.g.  taskset -c 1 build/release/bench/city_bench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "city/AI_Manager.h"
#include "city/Path_maker.h"
#include "city/main_car_ai_script.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/Population_Shared.h"
#include "content/Scenes.h"
#include "content/city/CityScene.h"
#include "content/city/CityValues.h"
#include "foundation/GameLayers.h"
#include "foundation/Pause_functionality.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void reset_class_values() {
    combat::Population_Shared::count = 0;
    combat::Generic_Health_System::this_object_default_health_save = 0;
    ::Pause_functionality::pause = false;
    city::AI_Manager::once = false;
    city::AI_Manager::total_limit_best = 16;
    city::AI_Manager::total_limit_other = 10;
}

double percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

std::vector<double> timed_frames(vc::Engine& engine, int frames) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.frame(kFrame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

void BM_CityDesignPopulation(benchmark::State& state) {
    reset_class_values();
    vc::Engine engine;
    engine.quality_level = 0;
    engine.wall_clock().set_source([] { return 500; });
    content::register_scenes(engine);
    engine.scenes().load_now("first");
    engine.run_frames(60 * 30, kFrame);
    std::vector<double> ms;
    for (auto _ : state) ms = timed_frames(engine, 3000);
    auto* m = city::AI_Manager::ai_manager_singleton.get();
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["cars"] = m ? city::AI_Manager::active_count(m->all_cars_spawned) : 0;
    state.counters["pedestrians"] = m ? city::AI_Manager::active_count(m->all_ai_characters_spawned) : 0;
}

double g_empty_city_ms = 0.0;

void BM_CitySweep(benchmark::State& state) {
    reset_class_values();
    const int n = static_cast<int>(state.range(0));
    content::city::CityValues v = content::city::game_city_values().values;
    v.total_cars_pool_spawned = n / 2;
    v.total_human_pool_spawned = n - n / 2;
    v.Police_human = 0;
    for (auto& p : v.presets) p.cars = p.human = n + 1;
    city::AI_Manager::total_limit_best = city::AI_Manager::total_limit_other = 3 * n + 16;
    vc::Engine engine;
    engine.quality_level = 0;
    engine.wall_clock().set_source([] { return 500; });
    engine.scenes().register_scene("first", [v](vc::Scene& s) { content::city::build_city(s, v); });
    engine.scenes().load_now("first");
    engine.run_frames(2, kFrame);  // pools made and switched off
    city::main_car_ai_script::radius_to_destroy_vehicle = 100000;
    combat::EnemySubscribe::radius_to_destroy_human = 100000;

    // Every member on a node of its own, spread over the whole city.
    vc::Scene& scene = *engine.scene();
    std::vector<vc::Transform*> lane_nodes, walk_nodes;
    for (auto* path : scene.find_components<city::Path_maker>()) {
        const int layer = path->optimized_list_of_nodes.front()->game_object().layer();
        auto& list = layer == foundation::layers::kHumanNodes ? walk_nodes : lane_nodes;
        for (vc::Transform* node : path->optimized_list_of_nodes) list.push_back(node);
    }
    auto* m = city::AI_Manager::ai_manager_singleton.get();
    auto spread = [](const std::vector<vc::GameObject*>& pool, const std::vector<vc::Transform*>& nodes, auto&& set) {
        for (std::size_t i = 0; i < pool.size() && !nodes.empty(); ++i) {
            vc::Transform& node = *nodes[(i * nodes.size()) / pool.size()];
            pool[i]->transform().set_position(node.position());
            set(*pool[i], node);
            pool[i]->set_active(true);
            if (combat::Population_Shared::count >= 2) combat::Population_Shared::count = 0;
        }
    };
    spread(m->all_cars_spawned, lane_nodes, [](vc::GameObject& o, vc::Transform& node) {
        auto* car = o.get_component<city::main_car_ai_script>();
        car->path_ref = node.parent();
        car->currentnode = static_cast<int>(node.sibling_index());
    });
    spread(m->all_ai_characters_spawned, walk_nodes, [](vc::GameObject& o, vc::Transform& node) {
        auto* brain = o.get_component<combat::EnemySubscribe>();
        brain->path_ref = node.parent();
        brain->currentnode = static_cast<int>(node.sibling_index());
    });
    engine.run_frames(60 * 5, kFrame);
    std::vector<double> ms;
    for (auto _ : state) ms = timed_frames(engine, 600);
    const double median = percentile(ms, 0.5);
    if (n == 0) g_empty_city_ms = median;
    state.counters["median_ms"] = median;
    state.counters["p95_ms"] = percentile(ms, 0.95);
    const int active = city::AI_Manager::active_count(m->all_cars_spawned) +
                       city::AI_Manager::active_count(m->all_ai_characters_spawned);
    state.counters["active"] = active;
    state.counters["agent_us"] = n > 0 ? (median - g_empty_city_ms) * 1000.0 / n : 0.0;
    reset_class_values();
}

void BM_CityLoad(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vc-city-load-bench-" + std::to_string(::getpid()));
    auto load = [&] {
        reset_class_values();
        vc::EngineConfig config;
        config.data_dir = dir;
        vc::Engine engine(config);
        engine.quality_level = 0;
        engine.wall_clock().set_source([] { return 500; });
        content::register_scenes(engine);
        engine.scenes().load_now("first");
        engine.frame(kFrame);
        benchmark::DoNotOptimize(engine.scene());
    };
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (kept) load();  // leaves the surface in the folder
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            fs::remove_all(dir, ec);
            state.ResumeTiming();
        }
        load();
    }
    fs::remove_all(dir, ec);
    reset_class_values();
}

}  // namespace

BENCHMARK(BM_CityLoad)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CityDesignPopulation)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CitySweep)->Arg(0)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
