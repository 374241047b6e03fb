#pragma once
// Named operations: the way data (animation events, buttons, timed calls, scene events) calls
// into components without knowing their classes. A component binds each operation it offers by
// name once, at construction.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vc {

class GameObject;

// The optional argument an event or button passes along.
struct OpArg {
    std::variant<std::monostate, int, float, std::string, GameObject*> value;

    OpArg() = default;
    OpArg(int v) : value(v) {}
    OpArg(float v) : value(v) {}
    OpArg(std::string v) : value(std::move(v)) {}
    OpArg(const char* v) : value(std::string(v)) {}
    OpArg(GameObject* v) : value(v) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value); }
    int as_int() const;
    float as_float() const;
    std::string as_string() const;
    GameObject* as_object() const;
};

class OperationTable {
public:
    using Fn = std::function<void(const OpArg&)>;
    void add(std::string name, Fn fn);
    const Fn* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::pair<std::string, Fn>> entries_;
};

}  // namespace vc
