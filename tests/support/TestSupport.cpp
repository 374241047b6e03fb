#include "support/TestSupport.h"

#include <atomic>
#include <unistd.h>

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
    engine->scenes().register_scene(scene_name, std::move(build));
    engine->scenes().load_now(scene_name);
}

}  // namespace vctest
