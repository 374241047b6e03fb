/*
 * Looks up, reads, verifies and prints the members of a flat record. The typed getters share one
 * template that goes through find(), so a missing member and one of another type both end in the
 * caller's fallback. check() compares the record with an expected layout and stops at the first
 * difference; a caller that runs it first can tell stored values from fallbacks. Nothing here
 * changes the record.
 */
#include "platform/serial/NrbfRecord.h"

namespace vc {

const char* to_string(NrbfType type) {
    switch (type) {
        case NrbfType::Boolean:
            return "Boolean";
        case NrbfType::Int32:
            return "Int32";
        case NrbfType::Single:
            return "Single";
        case NrbfType::Double:
            return "Double";
        case NrbfType::String:
            return "String";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

// Scans in order, so the first of two equal names wins. The pointer goes into members and dangles
// once an added member makes the vector reallocate.
const NrbfMember* NrbfRecord::find(const std::string& name) const {
    for (const NrbfMember& m : members) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

namespace {
// The held type must be exactly T, with no numeric conversion: get_double() on an Int32 member
// holding 500 gives the fallback, not 500.0.
template <class T>
T get(const NrbfRecord& r, const std::string& name, T fallback) {
    const NrbfMember* m = r.find(name);
    if (!m) return fallback;
    const T* v = std::get_if<T>(&m->value);
    return v ? *v : fallback;
}
}  // namespace

bool NrbfRecord::get_bool(const std::string& name, bool fallback) const {
    return get(*this, name, fallback);
}
std::int32_t NrbfRecord::get_int32(const std::string& name, std::int32_t fallback) const {
    return get(*this, name, fallback);
}
float NrbfRecord::get_single(const std::string& name, float fallback) const {
    return get(*this, name, fallback);
}
double NrbfRecord::get_double(const std::string& name, double fallback) const {
    return get(*this, name, fallback);
}
std::string NrbfRecord::get_string(const std::string& name, const std::string& fallback) const {
    return get(*this, name, fallback);
}

std::string NrbfRecord::check(const NrbfLayout& layout) const {
    if (class_name != layout.class_name) {
        return "holds class \"" + class_name + "\", expected \"" + layout.class_name + "\"";
    }
    if (!layout.library_name.empty() && library_name != layout.library_name) {
        return "class \"" + class_name + "\" comes from library \"" + library_name + "\", expected \"" +
               layout.library_name + "\"";
    }
    // Equal counts keep layout.members[i] in range in the loop below.
    if (members.size() != layout.members.size()) {
        return "class \"" + class_name + "\" has " + std::to_string(members.size()) + " members, expected " +
               std::to_string(layout.members.size());
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& [name, type] = layout.members[i];
        if (members[i].name != name) {
            return "member " + std::to_string(i + 1) + " is \"" + members[i].name + "\", expected \"" + name + "\"";
        }
        if (members[i].type() != type) {
            return "member \"" + name + "\" is " + to_string(members[i].type()) + ", expected " + to_string(type);
        }
    }
    return {};
}

nlohmann::json NrbfRecord::to_json() const {
    nlohmann::json members_json = nlohmann::json::array();
    for (const NrbfMember& m : members) {
        nlohmann::json value;
        // Assigns whichever alternative is held, so a bool stays a JSON boolean and a float is
        // widened to double.
        std::visit([&](const auto& v) { value = v; }, m.value);
        members_json.push_back({{"name", m.name}, {"type", to_string(m.type())}, {"value", value}});
    }
    return {{"class", class_name}, {"library", library_name}, {"members", members_json}};
}

}  // namespace vc
