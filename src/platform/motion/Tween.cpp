/*
 * Wraps a named operation in a completion handler that keeps only a weak hold on its target
 * component.
 */
#include "platform/motion/Tween.h"

#include "platform/core/Component.h"

namespace vc {

Tween& Tween::set_on_complete(Component& target, std::string operation) {
    Weak<Component> weak(&target);
    on_complete_ = [weak, op = std::move(operation)] {
        if (Component* c = weak.get()) c->call(op);
    };
    return *this;
}

}  // namespace vc
