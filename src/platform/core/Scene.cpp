/*
 * Runs a scene's frame and the life of its objects, from creation through waking and starting to
 * deferred destruction. A component enters the per-moment lists when registered, and once live it
 * waits in start_queue_ until run_starts reaches it; visit skips it before that. Destruction
 * requests only queue up, and flush_destroyed carries them out as the last step of run_frame, so
 * the raw pointers in the lists hold throughout the frame.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace vc {

namespace {
constexpr int kMaxPhysicsStepsPerFrame = 20;
}

Scene::Scene(const SceneContext& context, std::string name, int build_index)
    : context_(context), name_(std::move(name)), build_index_(build_index), scheduler_(context.time) {}

Scene::~Scene() {
    unload();
}

GameObject& Scene::create_object(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) {
        o.transform().set_parent(&parent->transform(), false);
    }
    return o;
}

GameObject& Scene::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, GameObject* parent) {
    // The scope closes only on return, after the placement is set, so awake sees the final
    // position and rotation.
    BuildScope scope(*this);
    GameObject& root = create_object(prefab.name, parent);
    if (prefab.build) prefab.build(root);
    root.transform().set_position(position);
    root.transform().set_rotation(rotation);
    return root;
}

void Scene::register_component(Component& c) {
    c.order_ = next_order_++;
    components_.push_back(&c);
    if (c.has_hook(Component::kHookUpdate)) update_list_.push_back(&c);
    if (c.has_hook(Component::kHookLateUpdate)) late_update_list_.push_back(&c);
    if (c.has_hook(Component::kHookFixedUpdate)) fixed_update_list_.push_back(&c);
    if (building()) pending_wake_.push_back(&c);
}

void Scene::wake(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Awake may have changed the component's state, so it is read again here. was_live_ is set
    // before on_enable so that a nested wake does not enable it twice.
    if (c.enabled_ && !c.was_live_ && !c.destroyed_ && c.object_->active_in_hierarchy()) {
        c.was_live_ = true;
        if (!c.started_) start_queue_.push_back(&c);
        c.on_enable();
    }
}

void Scene::wake_or_defer(Component& c) {
    if (building())
        pending_wake_.push_back(&c);
    else
        wake(c);
}

void Scene::activate_pending() {
    // Awake may build more objects, which refill pending_wake_; the swap keeps that from
    // disturbing this loop. A component listed twice still wakes once, because wake checks its
    // flags.
    std::vector<Component*> pending;
    pending.swap(pending_wake_);
    for (Component* c : pending) {
        if (!c->destroyed_ && c->object_->active_in_hierarchy()) wake(*c);
    }
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    // destroyed_ stays false until the flush, so the object can still be found this frame. A
    // repeated request is skipped by destroy_now.
    pending_destroy_objects_.push_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.destroyed_) return;
    pending_destroy_components_.push_back(&component);
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->active_in_hierarchy() && o->name() == name) return o.get();
    }
    return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->active_in_hierarchy() && o->tag() == tag) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->active_in_hierarchy() && o->tag() == tag) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->transform().parent() == nullptr) out.push_back(o.get());
    }
    return out;
}

void Scene::add_system(std::type_index type, std::unique_ptr<SceneSystem> system) {
    SceneSystem* raw = system.get();
    systems_.emplace(type, std::move(system));
    ordered_systems_.push_back(raw);
    // Systems of equal order keep their creation order.
    std::stable_sort(ordered_systems_.begin(), ordered_systems_.end(),
                     [](const SceneSystem* a, const SceneSystem* b) { return a->order() < b->order(); });
}

void Scene::run_starts() {
    // A start may make components live, which then start in the same pass. Each batch starts in
    // creation order; one that went off again before its turn is queued again when it comes back.
    std::vector<Component*> batch;
    while (!start_queue_.empty()) {
        batch.swap(start_queue_);
        std::sort(batch.begin(), batch.end(),
                  [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        for (Component* c : batch) {
            // A component switched off and on before its start can be queued twice; started_ lets
            // only one entry count.
            if (!c->started_ && c->is_active_and_enabled()) {
                c->started_ = true;
                c->start();
            }
        }
        batch.clear();
    }
}

void Scene::visit(const std::vector<Component*>& list, void (Component::*moment)()) {
    // Over the size at the start: components made during a pass wait for the next. With many
    // characters the components are far apart in memory, so the next ones are fetched early.
    constexpr std::size_t kAhead = 4;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Two stages: component i + 8 is fetched now, so that four steps later its object_active_
        // can be read and fetched in turn. At i = 4 that means component 12 and the object_active_
        // of component 8.
        if (i + 2 * kAhead < n) __builtin_prefetch(list[i + 2 * kAhead]);
        if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]->object_active_);
        Component* c = list[i];
        if (c->started_ && c->is_active_and_enabled()) (c->*moment)();
    }
}

void Scene::fixed_steps() {
    Time& time = context_.time;
    const double step = time.fixed_delta_time();
    fixed_accumulator_ += time.delta_time();
    int steps = 0;
    // The remainder carries over: with a step of 0.02 and a frame of 0.05, two steps run and 0.01
    // stays for the next frame. The small tolerance keeps rounding from delaying a step that is
    // due.
    while (fixed_accumulator_ + 1e-9 >= step) {
        fixed_accumulator_ -= step;
        // The check comes before the work, so 20 steps run and the 21st clears the backlog.
        if (++steps > kMaxPhysicsStepsPerFrame) {
            fixed_accumulator_ = 0.0;  // drop the backlog rather than spiral
            break;
        }
        time.set_in_fixed_step(true);
        visit(fixed_update_list_, &Component::fixed_update);
        // Index loop: an event delivered in the step may create a system (a sound switched on).
        for (std::size_t k = 0; k < ordered_systems_.size(); ++k)
            ordered_systems_[k]->fixed_step(static_cast<float>(step));
        time.set_in_fixed_step(false);
    }
}

void Scene::run_frame() {
    const float dt = context_.time.delta_time();
    run_starts();
    fixed_steps();
    // Physics steps may create components, and visit passes over those not started, so they start
    // here before their first update. Ones made later in the frame wait for the next frame.
    run_starts();

    visit(update_list_, &Component::update);
    for (std::size_t i = 0; i < ordered_systems_.size(); ++i) ordered_systems_[i]->update(dt);

    scheduler_.run_due();
    for (std::size_t i = 0; i < ordered_systems_.size(); ++i) ordered_systems_[i]->animate(dt);

    visit(late_update_list_, &Component::late_update);
    for (std::size_t i = 0; i < ordered_systems_.size(); ++i) ordered_systems_[i]->late_update(dt);

    flush_destroyed();
}

void Scene::tear_down(Component& c) {
    if (c.destroyed_) return;
    if (c.was_live_) {
        c.was_live_ = false;
        c.on_disable();
    }
    // Marked before on_destroy, so a destroy call for this component made from there is ignored.
    // The scheduler is cleared of the component afterwards, which also catches calls and routines
    // that on_destroy itself set up; the empty name cancels every operation.
    c.destroyed_ = true;
    c.on_destroy();
    scheduler_.stop_all(c);
    scheduler_.cancel(c, {});
    c.lifetime_.end();
}

void Scene::destroy_now(GameObject& object) {
    if (object.destroyed_) return;
    // Works on a copy because callbacks during the descent may change the child list. A parent's
    // own components are torn down after those of its children.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) destroy_now(child->game_object());
    for (auto& c : object.components_) tear_down(*c);
    object.destroyed_ = true;
    object.active_in_hierarchy_ = false;
    object.lifetime_.end();
}

void Scene::flush_destroyed() {
    if (pending_destroy_objects_.empty() && pending_destroy_components_.empty()) return;
    std::vector<Component*> comps;
    comps.swap(pending_destroy_components_);
    for (Component* c : comps) tear_down(*c);
    std::vector<GameObject*> objs;
    objs.swap(pending_destroy_objects_);
    for (GameObject* o : objs) destroy_now(*o);

    // Free what was destroyed: components first, then objects (detached from their parents).
    const auto gone = [](const Component* c) { return c->destroyed_; };
    // The lists of plain pointers are cleaned before the owners release anything, because gone
    // reads the component itself.
    std::erase_if(components_, gone);
    std::erase_if(update_list_, gone);
    std::erase_if(late_update_list_, gone);
    std::erase_if(fixed_update_list_, gone);
    std::erase_if(start_queue_, gone);
    for (auto& o : objects_) {
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    for (auto& o : objects_) {
        if (o->destroyed_ && o->transform().parent() && !o->transform().parent()->game_object().destroyed_) {
            // A surviving parent would otherwise keep a pointer to a freed child.
            std::erase(o->transform().parent()->children_, &o->transform());
            o->transform().parent_ = nullptr;
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    ++free_count_;
}

void Scene::unload() {
    // The destructor calls this again after an explicit unload, and that second call must do
    // nothing.
    if (unloading_) return;
    unloading_ = true;
    for (SceneSystem* s : ordered_systems_) s->shutdown();
    for (auto& o : objects_) {
        if (o->transform().parent() == nullptr) destroy_now(*o);
    }
    // Catches objects the walk from the roots did not reach; destroyed ones return at once.
    for (auto& o : objects_) destroy_now(*o);
    scheduler_.clear();
    components_.clear();
    ++free_count_;
    update_list_.clear();
    late_update_list_.clear();
    fixed_update_list_.clear();
    start_queue_.clear();
    objects_.clear();
    ordered_systems_.clear();
    systems_.clear();
}

}  // namespace vc
