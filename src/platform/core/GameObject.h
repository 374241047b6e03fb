#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Objects belong to
// their scene (Scene::create_object / instantiate); nothing else deletes them. Pooled objects are
// switched off and on with set_active, never destroyed during play.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/Weak.h"

namespace vc {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }
    void set_layer_recursively(int layer);

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Switches the object; components below it get on_enable / on_disable as their state changes.
    void set_active(bool active);
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        static_cast<Component&>(ref).hooks_ = Component::hooks_of<T>();
        attach(std::move(c));
        return ref;
    }

    template <class T>
    T* get_component() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // This object first, then its children depth-first in order; inactive ones only if asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (Transform* c : transform_.children()) {
            if (T* t = c->game_object().get_component_in_children<T>(include_inactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) {
        std::vector<T*> out;
        collect_in_children(out, include_inactive);
        return out;
    }
    // This object first, then its parents up to the root.
    template <class T>
    T* get_component_in_parent() {
        for (Transform* t = &transform_; t; t = t->parent()) {
            if (T* c = t->game_object().get_component<T>()) return c;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Calls the named operation on every component of this object that offers it.
    bool send(std::string_view operation, const OpArg& arg = {});

    Lifetime& lifetime() { return lifetime_; }
    const Lifetime& lifetime() const { return lifetime_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (T* t : get_components<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->game_object().collect_in_children(out, include_inactive);
    }

    void attach(std::unique_ptr<Component> c);
    void refresh_active_in_hierarchy();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime lifetime_;
};

}  // namespace vc
