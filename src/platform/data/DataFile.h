#pragma once
// Designer-value files (JSON under data/). Loading validates: every read names what it wants,
// and the first fault becomes one message naming the file and the fault, e.g.
//   data/hero.json: "player_health": expected a number, got a text
// Readers keep going after a fault (returning the fallback) so a caller can read everything
// and check ok() once.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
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
    const nlohmann::json* raw() const { return node_; }

private:
    const nlohmann::json* get(const std::string& key, const char* want) const;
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

private:
    std::string name_;
    nlohmann::json json_;
    std::string error_;
};

// The folder of the game's data files: $VIGILCITY_DATA_ROOT, else the one given at build time.
std::filesystem::path game_data_root();

}  // namespace vc
