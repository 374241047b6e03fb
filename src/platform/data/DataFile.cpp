#include "platform/data/DataFile.h"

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
std::string quoted(const std::string& path, const std::string& key) {
    return "\"" + (path.empty() ? key : path + "." + key) + "\"";
}
}  // namespace

DataNode::DataNode(DataFile& file, const nlohmann::json* node, std::string path)
    : file_(file), node_(node), path_(std::move(path)) {}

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
    const float v = j->get<float>();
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
    if (!j->is_number_integer()) {
        file_.fault(quoted(path_, key) + ": expected a whole number, got " + kind_of(*j));
        return fallback;
    }
    const long long v = j->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX || (min && v < *min) || (max && v > *max)) {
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
    return {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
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
            return {};
        }
        out.push_back((*j)[i].get<std::string>());
    }
    return out;
}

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

std::filesystem::path game_data_root() {
    if (const char* v = std::getenv("VIGILCITY_DATA_ROOT"); v && *v) return v;
#ifdef VC_DATA_ROOT
    return VC_DATA_ROOT;
#else
    return "data";
#endif
}

}  // namespace vc
