#pragma once
// One flat object as the MS-NRBF binary format ([MS-NRBF], .NET Remoting binary format) stores
// it: a class name, the library (assembly) name recorded with the class, and ordered members,
// each a name and a value of one of the primitive kinds the game's save files use. Typed
// mapping (which class, which members) is the caller's: it builds records with add_*() and
// checks what it read against an NrbfLayout before taking values out.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace vc {

enum class NrbfType { Boolean, Int32, Single, Double, String };
const char* to_string(NrbfType type);

using NrbfValue = std::variant<bool, std::int32_t, float, double, std::string>;

struct NrbfMember {
    std::string name;
    NrbfValue value;
    NrbfType type() const { return static_cast<NrbfType>(value.index()); }
};

// The member list a reader expects, in order.
struct NrbfLayout {
    NrbfLayout(std::string class_name_, std::vector<std::pair<std::string, NrbfType>> members_,
               std::string library_name_ = {})
        : class_name(std::move(class_name_)), members(std::move(members_)), library_name(std::move(library_name_)) {}
    std::string class_name;
    std::vector<std::pair<std::string, NrbfType>> members;
    std::string library_name;  // empty: any library
};

struct NrbfRecord {
    // The library name this game records with its classes.
    static constexpr const char* kGameLibrary = "VigilCity, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    std::string class_name;
    std::string library_name = kGameLibrary;
    std::vector<NrbfMember> members;

    NrbfRecord& add_bool(std::string name, bool v) {
        return add(std::move(name), NrbfValue(std::in_place_index<0>, v));
    }
    NrbfRecord& add_int32(std::string name, std::int32_t v) {
        return add(std::move(name), NrbfValue(std::in_place_index<1>, v));
    }
    NrbfRecord& add_single(std::string name, float v) {
        return add(std::move(name), NrbfValue(std::in_place_index<2>, v));
    }
    NrbfRecord& add_double(std::string name, double v) {
        return add(std::move(name), NrbfValue(std::in_place_index<3>, v));
    }
    NrbfRecord& add_string(std::string name, std::string v) {
        return add(std::move(name), NrbfValue(std::in_place_index<4>, std::move(v)));
    }

    const NrbfMember* find(const std::string& name) const;
    // Typed reads; a missing member or one of another type gives the fallback. Check the record
    // against its layout first, then these cannot miss.
    bool get_bool(const std::string& name, bool fallback = false) const;
    std::int32_t get_int32(const std::string& name, std::int32_t fallback = 0) const;
    float get_single(const std::string& name, float fallback = 0.0f) const;
    double get_double(const std::string& name, double fallback = 0.0) const;
    std::string get_string(const std::string& name, const std::string& fallback = {}) const;

    // Empty when the record has exactly the layout's class, library (if given) and members, in
    // order and with their types; else what differs.
    std::string check(const NrbfLayout& layout) const;

    // {"class": ..., "library": ..., "members": [{"name": ..., "type": "Int32", "value": 500}, ...]}
    nlohmann::json to_json() const;

private:
    NrbfRecord& add(std::string name, NrbfValue value) {
        members.push_back({std::move(name), std::move(value)});
        return *this;
    }
};

}  // namespace vc
