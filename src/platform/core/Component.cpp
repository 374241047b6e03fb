#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace vc {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->scene().engine();
}
Time& Component::time() const {
    return object_->scene().time();
}
Input& Component::input() const {
    return object_->scene().input();
}
Random& Component::random() const {
    return object_->scene().random();
}

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || destroyed_ || !object_->active_in_hierarchy()) return;
    if (!enabled) {
        // Also inside a build scope: a live component switched off is told at once, so that it
        // is told again when it comes back on.
        if (was_live_) {
            was_live_ = false;
            on_disable();
        }
        return;
    }
    object_->scene().wake_or_defer(*this);
}

bool Component::call(std::string_view name, const OpArg& arg) {
    const OperationTable::Fn* fn = operations_.find(name);
    if (!fn) return false;
    (*fn)(arg);
    return true;
}

void Component::invoke(const std::string& operation, float delay) {
    scene().scheduler().invoke(*this, operation, delay);
}
void Component::cancel_invoke(const std::string& operation) {
    scene().scheduler().cancel(*this, operation);
}
bool Component::is_invoking(const std::string& operation) const {
    return object_->scene().scheduler().is_invoking(*this, operation);
}

RoutineId Component::start_routine(Routine routine) {
    // A routine cannot run on a switched-off object, as on the platform this mirrors.
    if (!object_->active_in_hierarchy()) return 0;
    return scene().scheduler().start(*this, std::move(routine));
}
void Component::stop_routine(RoutineId id) {
    scene().scheduler().stop(id);
}
void Component::stop_all_routines() {
    scene().scheduler().stop_all(*this);
}

}  // namespace vc
