#pragma once
// Shared test helpers: an engine with a temporary data folder and a scene to build into.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace vctest {

// A fresh, empty folder under the system's temporary folder, removed when the object dies.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An engine whose current scene is an empty scene named `scene_name` (or one built by `build`).
// Its progress store (in the temporary folder) is bound to Save_Playerpref while the World lives.
struct World {
    explicit World(const std::string& scene_name = "test", vc::SceneBuilder build = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    TempDir dir;
    std::unique_ptr<vc::Engine> engine;
    vc::Scene& scene() { return *engine->scene(); }
    // Frames of 1/60 s by default.
    void run(int frames, float dt = 1.0f / 60.0f) { engine->run_frames(frames, dt); }

private:
    vc::KeyValueStore* previous_store_ = nullptr;
};

}  // namespace vctest
