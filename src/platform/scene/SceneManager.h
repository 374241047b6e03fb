#pragma once
// Scenes registered by name with a build index (their order of registration), and loading:
// a load by name or index happens at the end of the current frame; a background load reports
// progress and may hold its activation: progress stops at 0.9 ("ready") until activation is
// allowed, then the new scene replaces the current one at the end of that frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vc {

class Engine;
class Scene;

// Builds a scene's objects; runs inside a build scope, so awake comes after the whole scene exists.
using SceneBuilder = std::function<void(Scene&)>;

class AsyncSceneLoad {
public:
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool allow_scene_activation = true;

private:
    friend class SceneManager;
    int scene_index_ = -1;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    // Returns the build index. A name registered twice replaces the builder and keeps its index.
    int register_scene(const std::string& name, SceneBuilder builder);
    bool has_scene(const std::string& name) const { return index_of(name) >= 0; }
    int index_of(const std::string& name) const;
    int scene_count() const { return static_cast<int>(entries_.size()); }
    const std::string& name_of(int index) const { return entries_.at(static_cast<std::size_t>(index)).name; }
    std::vector<std::string> scene_names() const;

    // Requests; false (and nothing happens) for an unknown name or index.
    bool load(const std::string& name);
    bool load(int index);
    bool reload();
    std::shared_ptr<AsyncSceneLoad> load_async(const std::string& name);

    // Loads now (start-up, tests). False for an unknown name.
    bool load_now(const std::string& name);

    Scene* current() const { return current_.get(); }

    // Engine side, at the end of each frame: advances background loads and swaps scenes.
    void end_of_frame();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    void switch_to(int index);

    Engine& engine_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> current_;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
};

}  // namespace vc
