#include "support/TestSupport.h"

#include <unistd.h>

#include <atomic>

#include "foundation/Save_Playerpref.h"

namespace vctest {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vctest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

World::World(const std::string& scene_name, vc::SceneBuilder build) {
    vc::EngineConfig config;
    config.data_dir = dir.path();
    engine = std::make_unique<vc::Engine>(config);
    previous_store_ = Save_Playerpref::attach(&engine->store());
    engine->scenes().register_scene(scene_name, std::move(build));
    engine->scenes().load_now(scene_name);
}

World::~World() {
    // The engine tears its scene down before its store, so components that save while being
    // destroyed still reach the store; then the facade goes back to the store bound before.
    engine.reset();
    Save_Playerpref::attach(previous_store_);
}

}  // namespace vctest
