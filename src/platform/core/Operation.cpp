/*
 * Converts a loosely typed argument into the type a receiver asks for, and keeps the list in which
 * operations are looked up by name. An argument of an unfit kind gives 0, an empty string or null.
 * Names stay unique in a table because adding one again replaces its function.
 */
#include "platform/core/Operation.h"

#include <charconv>

namespace vc {

int OpArg::as_int() const {
    if (auto* i = std::get_if<int>(&value)) return *i;
    if (auto* f = std::get_if<float>(&value)) return static_cast<int>(*f);
    if (auto* s = std::get_if<std::string>(&value)) {
        int out = 0;
        // Reads a leading number and ignores the rest, so "2.7" gives 2; text without one leaves
        // out at 0.
        std::from_chars(s->data(), s->data() + s->size(), out);
        return out;
    }
    return 0;
}

float OpArg::as_float() const {
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
    if (auto* s = std::get_if<std::string>(&value)) {
        float out = 0.0f;
        std::from_chars(s->data(), s->data() + s->size(), out);
        return out;
    }
    return 0.0f;
}

std::string OpArg::as_string() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return std::to_string(*f);
    return {};
}

GameObject* OpArg::as_object() const {
    if (auto* o = std::get_if<GameObject*>(&value)) return *o;
    return nullptr;
}

void OperationTable::add(std::string name, Fn fn) {
    for (auto& [n, f] : entries_) {
        if (n == name) {
            f = std::move(fn);
            return;
        }
    }
    entries_.emplace_back(std::move(name), std::move(fn));
}

const OperationTable::Fn* OperationTable::find(std::string_view name) const {
    for (const auto& [n, f] : entries_) {
        // The pointer leads into entries_, so it holds only until a later add grows the vector.
        if (n == name) return &f;
    }
    return nullptr;
}

std::vector<std::string> OperationTable::names() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

}  // namespace vc
