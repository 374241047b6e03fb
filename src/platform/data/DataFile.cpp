/*
 * Reads typed values out of a JSON tree and turns the first problem into one message. The text
 * goes through parse, root wraps the top object in a DataNode, and object and objects make nodes
 * for nested ones. The typed getters share get, which reports a missing key and marks a present
 * one as read in the DataFile. Nodes hold a reference to that DataFile and pointers into its JSON,
 * so it must stay alive and in place while they are used. Unread keys are checked last, against
 * the recorded reads.
 */
#include "platform/data/DataFile.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vc {

namespace {
const char* kind_of(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a true/false value";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a text";
    if (j.is_array()) return "a list";
    return "an object";
}
// Path "motor" and key "speed" give "motor.speed"; at the top level the path is empty and the key
// stands alone.
std::string quoted(const std::string& path, const std::string& key) {
    return "\"" + (path.empty() ? key : path + "." + key) + "\"";
}
}  // namespace

DataNode::DataNode(DataFile& file, const nlohmann::json* node, std::string path)
    : file_(file), node_(node), path_(std::move(path)) {
    // Registering on construction means that an object from which nothing is read still has its
    // keys checked.
    file_.visit(node_, path_);
}

// A key holding null returns a pointer to a JSON null; a null pointer means that the key is
// absent.
const nlohmann::json* DataNode::value(const std::string& key) const {
    if (!has(key)) return nullptr;
    file_.read(node_, key);
    return &node_->at(key);
}

void DataNode::mark_read(const std::string& key) const {
    if (node_ && node_->is_object()) file_.read(node_, key);
}

// Numbers in a file are doubles (or 64-bit integers); a float field takes only what it can hold.
bool DataNode::finite_float(const nlohmann::json& j, const std::string& key, float& out) const {
    const double d = j.get<double>();
    // Compared as a double, before narrowing: 1e39 is finite as a double but exceeds FLT_MAX, and
    // converting it first would lose the value to report.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) {
        file_.fault(quoted(path_, key) + ": " + j.dump() + " is out of range (not a finite number of 32 bits)");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// A key whose value is null counts as present, so the optional readers report a wrong type for it
// instead of quietly using the fallback.
bool DataNode::has(const std::string& key) const {
    return node_ && node_->is_object() && node_->contains(key);
}

const nlohmann::json* DataNode::get(const std::string& key, const char* want) const {
    if (!node_ || !node_->is_object()) return nullptr;  // the fault was reported where the node was taken
    auto it = node_->find(key);
    if (it == node_->end()) {
        file_.fault(quoted(path_, key) + ": missing (expected " + want + ")");
        return nullptr;
    }
    // Marked before the caller checks the type, so a key with a wrong value is not also treated as
    // unknown.
    file_.read(node_, key);
    return &*it;
}

float DataNode::number(const std::string& key, float fallback, std::optional<float> min,
                       std::optional<float> max) const {
    const nlohmann::json* j = get(key, "a number");
    if (!j) return fallback;
    if (!j->is_number()) {
        file_.fault(quoted(path_, key) + ": expected a number, got " + kind_of(*j));
        return fallback;
    }
    float v = 0.0f;
    if (!finite_float(*j, key, v)) return fallback;
    // Both bounds are inclusive: with 0 to 1, 1 passes and 1.5 is refused. The fallback is
    // returned as given, without a range check.
    if ((min && v < *min) || (max && v > *max)) {
        std::ostringstream s;
        s << quoted(path_, key) << ": " << v << " is out of range";
        if (min) s << " (minimum " << *min << ")";
        if (max) s << " (maximum " << *max << ")";
        file_.fault(s.str());
        return fallback;
    }
    return v;
}

int DataNode::integer(const std::string& key, int fallback, std::optional<int> min, std::optional<int> max) const {
    const nlohmann::json* j = get(key, "a whole number");
    if (!j) return fallback;
    // The parser keeps 2.0 as a floating-point number, so it is refused here although its value is
    // whole.
    if (!j->is_number_integer()) {
        file_.fault(quoted(path_, key) + ": expected a whole number, got " + kind_of(*j));
        return fallback;
    }
    // Above the signed 64-bit range a number is held unsigned; reading it signed would wrap it.
    if (j->is_number_unsigned() && j->get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) {
        file_.fault(quoted(path_, key) + ": " + j->dump() + " is out of range");
        return fallback;
    }
    // Large unsigned values are gone by now, so the signed read is exact; -3000000000 arrives
    // intact and fails the INT_MIN test.
    const long long v = j->get<long long>();
    if (v < INT_MIN || v > INT_MAX || (min && v < *min) || (max && v > *max)) {
        file_.fault(quoted(path_, key) + ": " + std::to_string(v) + " is out of range");
        return fallback;
    }
    return static_cast<int>(v);
}

bool DataNode::boolean(const std::string& key, bool fallback) const {
    const nlohmann::json* j = get(key, "true or false");
    if (!j) return fallback;
    if (!j->is_boolean()) {
        file_.fault(quoted(path_, key) + ": expected true or false, got " + kind_of(*j));
        return fallback;
    }
    return j->get<bool>();
}

std::string DataNode::text(const std::string& key, const std::string& fallback) const {
    const nlohmann::json* j = get(key, "a text");
    if (!j) return fallback;
    if (!j->is_string()) {
        file_.fault(quoted(path_, key) + ": expected a text, got " + kind_of(*j));
        return fallback;
    }
    return j->get<std::string>();
}

Vec3 DataNode::vec3(const std::string& key, Vec3 fallback) const {
    const nlohmann::json* j = get(key, "a list of 3 numbers");
    if (!j) return fallback;
    if (!j->is_array() || j->size() != 3 || !(*j)[0].is_number() || !(*j)[1].is_number() || !(*j)[2].is_number()) {
        file_.fault(quoted(path_, key) + ": expected a list of 3 numbers");
        return fallback;
    }
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        // One bad component gives up the whole vector, so the result never mixes file values with
        // the fallback.
        if (!finite_float((*j)[static_cast<std::size_t>(i)], key + "[" + std::to_string(i) + "]", v[i]))
            return fallback;
    }
    return v;
}

std::vector<std::string> DataNode::texts(const std::string& key) const {
    std::vector<std::string> out;
    const nlohmann::json* j = get(key, "a list of texts");
    if (!j) return out;
    if (!j->is_array()) {
        file_.fault(quoted(path_, key) + ": expected a list of texts, got " + kind_of(*j));
        return out;
    }
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_string()) {
            file_.fault(quoted(path_, key + "[" + std::to_string(i) + "]") + ": expected a text");
            // A single bad item empties the result, so a caller never works with a partial list.
            // An empty list in the file looks the same; ok() tells them apart.
            return {};
        }
        out.push_back((*j)[i].get<std::string>());
    }
    return out;
}

// After a missing or mistyped value the node returned has no JSON behind it. Reads on it give
// fallbacks without further faults, so callers need no check before going deeper.
DataNode DataNode::object(const std::string& key) const {
    const nlohmann::json* j = get(key, "an object");
    const std::string path = path_.empty() ? key : path_ + "." + key;
    if (j && !j->is_object()) {
        file_.fault("\"" + path + "\": expected an object, got " + kind_of(*j));
        j = nullptr;
    }
    return DataNode(file_, j, path);
}

std::vector<DataNode> DataNode::objects(const std::string& key) const {
    std::vector<DataNode> out;
    const nlohmann::json* j = get(key, "a list of objects");
    const std::string path = path_.empty() ? key : path_ + "." + key;
    if (!j) return out;
    if (!j->is_array()) {
        file_.fault("\"" + path + "\": expected a list of objects, got " + kind_of(*j));
        return out;
    }
    for (std::size_t i = 0; i < j->size(); ++i) {
        const std::string item = path + "[" + std::to_string(i) + "]";
        if (!(*j)[i].is_object()) {
            file_.fault("\"" + item + "\": expected an object, got " + kind_of((*j)[i]));
            return {};
        }
        // The index becomes part of the path, so a fault in the second entry of "waves" names
        // "waves[1].count".
        out.emplace_back(file_, &(*j)[i], item);
    }
    return out;
}

DataFile DataFile::load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DataFile f;
        f.name_ = path.string();
        f.fault("cannot be read");
        return f;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return parse(s.str(), path.string());
}

DataFile DataFile::parse(const std::string& text, const std::string& name) {
    DataFile f;
    f.name_ = name;
    // The last argument turns exceptions off; bad text gives a discarded value, which is replaced
    // by null below so that root hands out an empty node.
    f.json_ = nlohmann::json::parse(text, nullptr, false);
    if (f.json_.is_discarded()) {
        f.json_ = nullptr;
        f.fault("not valid JSON");
    } else if (!f.json_.is_object()) {
        f.fault("expected an object at the top");
    }
    return f;
}

DataNode DataFile::root() {
    return DataNode(*this, json_.is_object() ? &json_ : nullptr, "");
}

void DataFile::fault(const std::string& what) {
    if (error_.empty()) error_ = name_ + ": " + what;
}

void DataFile::visit(const nlohmann::json* node, const std::string& path) {
    // An object taken twice keeps its first entry, so reads made through either node add up.
    if (!node || !node->is_object() || visited_index_.count(node)) return;
    visited_index_[node] = visited_.size();
    visited_.push_back({node, path, {}});
}

void DataFile::read(const nlohmann::json* node, const std::string& key) {
    auto it = visited_index_.find(node);
    if (it != visited_index_.end()) visited_[it->second].read.insert(key);
}

// A nested object that nobody took has no entry here, but its own key is then unread in the parent
// and is reported there. For a value fetched raw or only marked read, inner keys go unchecked
// unless a DataNode is made for it.
void DataFile::refuse_unread_keys() {
    for (const Visited& v : visited_) {
        for (auto it = v.node->begin(); it != v.node->end(); ++it) {
            const std::string& key = it.key();
            if (!key.empty() && key[0] == '_') continue;
            if (!v.read.count(key)) fault(quoted(v.path, key) + ": unknown key");
        }
    }
}

std::filesystem::path game_data_root() {
    // A variable that is set but empty is treated as unset.
    if (const char* v = std::getenv("VIGILCITY_DATA_ROOT"); v && *v) return v;
#ifdef VC_DATA_ROOT
    return VC_DATA_ROOT;
#else
    return "data";
#endif
}

}  // namespace vc
