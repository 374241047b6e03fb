/*
 * Keeps each object's active-in-hierarchy flag in step with its own switch, its parent's flag and
 * its destroyed state. A change made by set_active runs down the tree through
 * refresh_active_in_hierarchy, which wakes or quiets components on the way. Components joined by
 * attach read the same flag through a pointer.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace vc {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::set_layer_recursively(int layer) {
    layer_ = layer;
    for (Transform* c : transform_.children()) c->game_object().set_layer_recursively(layer);
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_active_in_hierarchy();
}

void GameObject::refresh_active_in_hierarchy() {
    const Transform* p = transform_.parent();
    const bool now = active_self_ && (p == nullptr || p->game_object().active_in_hierarchy_) && !destroyed_;
    // Children depend on this object only through this flag, so an unchanged flag ends the walk
    // here.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    // Components of this object first, then the children: parents wake and sleep before children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Indexed afresh each pass because a callback may add a component and reallocate the
        // vector.
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (now) {
            scene_.wake_or_defer(c);
        } else {
            if (c.was_live_) {
                c.was_live_ = false;
                c.on_disable();
            }
            // Reached by disabled components too, as set_enabled leaves their routines running.
            scene_.scheduler().stop_all(c);
        }
    }
    // Copied because callbacks may reparent children during the loop.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->game_object().refresh_active_in_hierarchy();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    ref.object_active_ = &active_in_hierarchy_;
    components_.push_back(std::move(c));
    scene_.register_component(ref);
    if (active_in_hierarchy_ && !scene_.building()) scene_.wake(ref);
}

bool GameObject::send(std::string_view operation, const OpArg& arg) {
    bool any = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroyed_ && c.call(operation, arg)) any = true;
    }
    return any;
}

}  // namespace vc
