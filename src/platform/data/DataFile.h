#pragma once
// Designer-value files (JSON under data/). Loading validates: every read names what it wants,
// and the first fault becomes one message naming the file and the fault, e.g.
//   data/hero.json: "player_health": expected a number, got a text
// Readers keep going after a fault (returning the fallback) so a caller can read everything
// and check ok() once.
// Unknown keys: every object read through a DataNode remembers which of its keys were read; a
// loader calls refuse_unread_keys() once it has read all it knows, and a key left unread (most
// likely a misspelt value) is the fault `"motor.m_JumpPowr": unknown key`. Keys starting with '_'
// are notes ("_help") and never read.
// Numbers: a value that does not fit the type asked for (a float beyond its range, a whole number
// beyond 32 bits, whatever its sign) or is not finite is refused, never wrapped or rounded to infinity.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace vc {

class DataFile;

// A view of one JSON object inside a file, with the path to it for messages.
class DataNode {
public:
    DataNode(DataFile& file, const nlohmann::json* node, std::string path);

    bool has(const std::string& key) const;
    float number(const std::string& key, float fallback = 0.0f, std::optional<float> min = {},
                 std::optional<float> max = {}) const;
    int integer(const std::string& key, int fallback = 0, std::optional<int> min = {},
                std::optional<int> max = {}) const;
    bool boolean(const std::string& key, bool fallback = false) const;
    std::string text(const std::string& key, const std::string& fallback = {}) const;
    Vec3 vec3(const std::string& key, Vec3 fallback = Vec3{0.0f}) const;
    std::vector<std::string> texts(const std::string& key) const;
    DataNode object(const std::string& key) const;
    std::vector<DataNode> objects(const std::string& key) const;  // an array of objects
    // Optional keys: absent gives the fallback without a fault.
    float number_or(const std::string& key, float fallback) const {
        return has(key) ? number(key, fallback) : fallback;
    }
    int integer_or(const std::string& key, int fallback) const { return has(key) ? integer(key, fallback) : fallback; }
    std::string text_or(const std::string& key, const std::string& fallback) const {
        return has(key) ? text(key, fallback) : fallback;
    }
    // The raw value of an optional key (marked read), or null when absent; for values of several kinds.
    const nlohmann::json* value(const std::string& key) const;
    // Marks `key` read without reading it (a loader that reads it by other means).
    void mark_read(const std::string& key) const;
    const nlohmann::json* raw() const { return node_; }

private:
    const nlohmann::json* get(const std::string& key, const char* want) const;
    bool finite_float(const nlohmann::json& j, const std::string& key, float& out) const;
    DataFile& file_;
    const nlohmann::json* node_;
    std::string path_;
};

class DataFile {
public:
    // Reads and parses the file; a missing file or bad JSON is the fault.
    static DataFile load(const std::filesystem::path& path);
    static DataFile parse(const std::string& text, const std::string& name);

    DataNode root();
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // "<file>: <fault>"
    const std::string& name() const { return name_; }
    void fault(const std::string& what);  // keeps the first fault only
    // Faults the first key, in the order the objects were taken, that no reader asked for.
    void refuse_unread_keys();

private:
    friend class DataNode;
    struct Visited {
        const nlohmann::json* node;
        std::string path;
        std::set<std::string> read;
    };
    void visit(const nlohmann::json* node, const std::string& path);
    void read(const nlohmann::json* node, const std::string& key);
    std::vector<Visited> visited_;
    std::map<const nlohmann::json*, std::size_t> visited_index_;
    std::string name_;
    nlohmann::json json_;
    std::string error_;
};

// The folder of the game's data files: $VIGILCITY_DATA_ROOT, else the one given at build time.
std::filesystem::path game_data_root();

}  // namespace vc
