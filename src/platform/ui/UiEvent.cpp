/*
 * Holds two kinds of reaction to a UI event: named operations on a component or object, and plain
 * callbacks. invoke() runs the named calls in order and then the callbacks, skipping targets that
 * no longer exist.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace vc {

void UiEvent::add(Component& target, std::string operation, OpArg arg) {
    UiCall c;
    c.component.reset(&target);
    c.operation = std::move(operation);
    c.arg = std::move(arg);
    calls.push_back(std::move(c));
}

void UiEvent::add(GameObject& target, std::string operation, OpArg arg) {
    UiCall c;
    c.object.reset(&target);
    c.operation = std::move(operation);
    c.arg = std::move(arg);
    calls.push_back(std::move(c));
}

void UiEvent::add_listener(std::function<void()> handler) {
    // An empty std::function would throw when called, so it is never stored. The wrapper drops the
    // event's value for handlers that take none.
    if (!handler) return;
    handlers_.push_back([h = std::move(handler)](const OpArg&) { h(); });
}

void UiEvent::add_value_listener(std::function<void(const OpArg&)> handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

void UiEvent::clear() {
    calls.clear();
    handlers_.clear();
}

void UiEvent::invoke(const OpArg& value) const {
    // Copies: a handler may rebind this very event (a button that swaps its own action).
    const std::vector<UiCall> calls_now = calls;
    const auto handlers_now = handlers_;
    for (std::size_t i = 0; i < calls_now.size(); ++i) {
        const UiCall& c = calls_now[i];
        // An argument bound with the call wins; an empty one is replaced by the event's value,
        // such as a slider's new position.
        const OpArg& arg = c.arg.empty() ? value : c.arg;
        bool done = false;
        Scene* scene = nullptr;
        std::string target_name;
        if (Component* comp = c.component.get()) {
            done = comp->call(c.operation, arg);
            scene = &comp->scene();
            target_name = comp->game_object().name();
        } else if (GameObject* obj = c.object.get()) {
            done = obj->send(c.operation, arg);
            scene = &obj->scene();
            target_name = obj->name();
        } else {
            continue;  // the target is gone
        }
        // The flag is set on the live list, as the copy is discarded, so a missing operation is
        // not logged on every press. The bounds check covers a handler that has shortened the
        // list.
        if (!done && i < calls.size() && !calls[i].reported) {
            calls[i].reported = true;
            scene->engine().log().warn("UI call to missing operation " + c.operation + " on " + target_name);
        }
    }
    for (const auto& h : handlers_now) h(value);
}

}  // namespace vc
