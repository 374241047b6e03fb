#pragma once
// What a button (or slider, toggle) does when used: a list of calls that data can describe —
// a target component or object, an operation name and an optional argument — and code handlers.
// Calls on a destroyed target are skipped; a target without the operation is reported once to
// the debug log, since it is a broken binding in the data. Value controls pass their value as the
// argument of calls that were bound without one.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Operation.h"
#include "platform/core/Weak.h"

namespace vc {

class Component;
class GameObject;

struct UiCall {
    Weak<Component> component;  // set: call this component's operation
    Weak<GameObject> object;    // or: send the operation to every component of this object
    std::string operation;
    OpArg arg;
    mutable bool reported = false;
};

class UiEvent {
public:
    void add(Component& target, std::string operation, OpArg arg = {});
    void add(GameObject& target, std::string operation, OpArg arg = {});
    void add_listener(std::function<void()> handler);
    void add_value_listener(std::function<void(const OpArg&)> handler);
    void clear();
    bool empty() const { return calls.empty() && handlers_.empty(); }

    // Runs every call in order, then the handlers. `value` fills the argument of argument-less calls.
    void invoke(const OpArg& value = {}) const;

    std::vector<UiCall> calls;

private:
    std::vector<std::function<void(const OpArg&)>> handlers_;
};

}  // namespace vc
