#pragma once
// Small helpers shared by the hero controller's source files (and only by them).
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Weak.h"

namespace hero::controller_parts {

// `before`, the number and `after`, e.g. "-250$". Appended piece by piece: GCC 12 warns falsely
// about `"-" + std::to_string(n)` at -O2.
inline std::string framed(const char* before, int number, const char* after) {
    std::string text = before;
    text += std::to_string(number);
    text += after;
    return text;
}
inline bool shown(const vc::Weak<vc::GameObject>& o) {
    return o && o->active_self();
}
inline void show(const vc::Weak<vc::GameObject>& o, bool on) {
    if (o) o->set_active(on);
}

}  // namespace hero::controller_parts
