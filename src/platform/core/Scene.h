#pragma once
// A loaded scene: owns its objects, their components, its per-scene systems and the scheduler of
// timed calls and routines, and runs one frame of the loop in the order of docs/ARCHITECTURE.md.
// Objects are created through the scene; templates (prefabs) are builder functions run into a
// fresh root object, so references between a template's own parts are made by its builder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Scheduler.h"

namespace vc {

class Engine;
class Input;
class Random;
class Time;

// The parts of the engine a scene and its components reach. The engine that fills it outlives
// every scene it runs; core knows it only by name.
struct SceneContext {
    Engine& engine;
    Time& time;
    Input& input;
    Random& random;
};

// A template: its builder fills a new root object (components, children, designer values).
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class Scene {
public:
    Scene(const SceneContext& context, std::string name, int build_index);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return context_.engine; }
    Time& time() const { return context_.time; }
    Input& input() const { return context_.input; }
    Random& random() const { return context_.random; }
    const std::string& name() const { return name_; }
    int build_index() const { return build_index_; }
    Scheduler& scheduler() { return scheduler_; }

    // A new object at the origin under `parent` (or at the root).
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // Copies a template at a world position and rotation, under a parent.
    GameObject& instantiate(const Prefab& prefab, const Vec3& position = Vec3{0.0f}, const Quat& rotation = kIdentity,
                            GameObject* parent = nullptr);
    // Destroyed at the end of the frame (on_disable, on_destroy, then freed), children first.
    void destroy(GameObject& object);
    void destroy(Component& component);

    // Lifecycle calls are held back while a builder runs, then made for the whole tree at once, so
    // awake sees every designer value and sibling component. Scopes nest.
    class BuildScope {
    public:
        explicit BuildScope(Scene& s) : scene_(s) { ++scene_.building_; }
        ~BuildScope() {
            if (--scene_.building_ == 0) scene_.activate_pending();
        }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Scene& scene_;
    };
    bool building() const { return building_ > 0; }

    GameObject* find(std::string_view name) const;          // active objects only, first created first
    GameObject* find_with_tag(std::string_view tag) const;  // active objects only
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Counts the times destroyed objects and components were freed (end of a frame, unload): a
    // pointer to an object or component checked while this stays the same still points to it.
    std::uint64_t free_count() const { return free_count_; }
    template <class T>
    std::vector<T*> find_components(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || c->destroyed_) continue;
            if (!include_inactive && !c->is_active_and_enabled()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* find_component(bool include_inactive = false) const {
        for (Component* c : components_) {
            if (!c || c->destroyed_) continue;
            if (!include_inactive && !c->is_active_and_enabled()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }

    // The scene's instance of a system, created on first use.
    template <class T>
    T& system() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        add_system(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    template <class T>
    T* find_system() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // One frame: physics steps, update, timed calls and routines, animation, late update,
    // destruction. The engine has already advanced its clocks.
    void run_frame();
    // Destroys everything now (scene unload).
    void unload();

private:
    friend class GameObject;
    friend class Component;

    void register_component(Component& c);
    void activate_pending();
    void wake(Component& c);
    // Wakes now, or when the outermost build scope ends.
    void wake_or_defer(Component& c);
    void run_starts();
    // Calls `moment` on each started, live component of `list`.
    void visit(const std::vector<Component*>& list, void (Component::*moment)());
    void flush_destroyed();
    void destroy_now(GameObject& object);
    void tear_down(Component& component);
    void add_system(std::type_index type, std::unique_ptr<SceneSystem> system);
    void fixed_steps();

    SceneContext context_;
    std::string name_;
    int build_index_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    // Creation order too; only the components whose class overrides that moment.
    std::vector<Component*> update_list_;
    std::vector<Component*> late_update_list_;
    std::vector<Component*> fixed_update_list_;
    std::vector<Component*> start_queue_;  // live and not started yet
    std::uint32_t next_order_ = 0;
    std::uint64_t free_count_ = 0;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> ordered_systems_;
    std::vector<Component*> pending_wake_;
    std::vector<GameObject*> pending_destroy_objects_;
    std::vector<Component*> pending_destroy_components_;
    double fixed_accumulator_ = 0.0;
    int building_ = 0;
    bool unloading_ = false;
};

}  // namespace vc
