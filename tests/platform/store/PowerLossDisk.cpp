/*
 * Keeps names and contents apart: a name maps to a numeric id, and the id maps to the flushed
 * bytes plus the writes made since. Callers adopt the folder first, ask step() before each change,
 * and report the change once the real file system has made it. restore() then joins the two halves
 * again, taking the stored names, perhaps some later name changes, and for each surviving id its
 * stored bytes with perhaps some later writes.
 */
#include "PowerLossDisk.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace vctest {

namespace {

// Opening at the end makes tellg() give the size. A file that cannot be opened gives -1, which is
// raised to 0 and yields an empty result.
std::vector<std::uint8_t> read_all(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

void apply(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& data, std::uint64_t offset) {
    // A write past the end fills the gap with zeros: 4 bytes at offset 10 of a 6-byte file give 14
    // bytes, with 6 to 9 zero.
    if (bytes.size() < offset + data.size()) bytes.resize(offset + data.size());
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

PowerLossDisk::PowerLossDisk(std::filesystem::path folder, std::uint32_t seed, bool lenient)
    : folder_(std::move(folder)), random_(seed), lenient_(lenient) {}

std::string PowerLossDisk::name_of(const std::string& path) const {
    const std::filesystem::path p(path);
    // Only direct children pass, and the parent is compared as spelled, so callers must use the
    // same form of the folder's path.
    if (p.parent_path() != folder_) throw std::logic_error("outside the modelled folder: " + path);
    return p.filename().string();
}

void PowerLossDisk::adopt_existing() {
    for (const auto& e : std::filesystem::directory_iterator(folder_)) {
        if (!e.is_regular_file()) continue;
        const int id = next_id_++;
        files_[id].stored = read_all(e.path());
        names_[e.path().filename().string()] = id;
    }
    stored_names_ = names_;
}

bool PowerLossDisk::step() {
    if (off_) return false;
    ++steps_;
    // With a cut at 3 on a fresh disk, two calls return true and the third returns false. Later
    // calls are refused without being counted.
    if (cut_at_ > 0 && steps_ >= cut_at_) off_ = true;
    return !off_;
}

void PowerLossDisk::opened(const std::string& path) {
    const std::string name = name_of(path);
    if (names_.count(name)) return;
    const int id = next_id_++;
    // Creates the entry with no stored bytes, so a file whose name survives but which was never
    // flushed can come back empty.
    files_[id];
    names_[name] = id;
    name_changes_.push_back({NameChange::Make, name, {}, id});
}

void PowerLossDisk::wrote(const std::string& path, std::uint64_t offset, const void* data, std::size_t size) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    // The bytes are copied, since the caller may reuse its buffer before restore(). A name never
    // reported as opened makes at() throw.
    files_[names_.at(name_of(path))].since.push_back({false, offset, std::vector<std::uint8_t>(b, b + size)});
}

void PowerLossDisk::truncated(const std::string& path, std::uint64_t size) {
    files_[names_.at(name_of(path))].since.push_back({true, size, {}});
}

void PowerLossDisk::synced(const std::string& path) {
    File& f = files_[names_.at(name_of(path))];
    // The real file already holds every write so far, so reading it replaces replaying the list.
    f.stored = read_all(path);
    f.since.clear();
}

void PowerLossDisk::renamed(const std::string& from, const std::string& to) {
    const std::string a = name_of(from), b = name_of(to);
    const int id = names_.at(a);
    names_.erase(a);
    // A file replaced here loses its name but keeps its entry in files_. The stored names may
    // still point to it, and then restore() brings the old file back.
    names_[b] = id;
    name_changes_.push_back({NameChange::Rename, a, b, id});
}

void PowerLossDisk::removed(const std::string& path) {
    const std::string name = name_of(path);
    if (!names_.erase(name)) return;
    name_changes_.push_back({NameChange::Remove, name, {}, 0});
}

void PowerLossDisk::folder_synced() {
    stored_names_ = names_;
    name_changes_.clear();
}

void PowerLossDisk::restore() {
    // Names: those stored, then (lenient) the later changes in their order up to a random point.
    std::map<std::string, int> names = stored_names_;
    std::size_t kept = 0;
    // Both ends are included: with three changes, anything from none to all three may be kept.
    if (lenient_ && !name_changes_.empty())
        kept = std::uniform_int_distribution<std::size_t>(0, name_changes_.size())(random_);
    for (std::size_t i = 0; i < kept; ++i) {
        const NameChange& c = name_changes_[i];
        if (c.kind == NameChange::Make) names[c.name] = c.id;
        if (c.kind == NameChange::Remove) names.erase(c.name);
        if (c.kind == NameChange::Rename) {
            names.erase(c.name);
            names[c.to] = c.id;
        }
    }
    for (const auto& e : std::filesystem::directory_iterator(folder_)) std::filesystem::remove(e.path());
    std::bernoulli_distribution coin(0.5);
    for (const auto& [name, id] : names) {
        const File& f = files_[id];
        std::vector<std::uint8_t> bytes = f.stored;
        // Contents: the stored bytes and (lenient) any of the later writes, each or not.
        for (const Change& c : f.since) {
            // Strict mode skips every change. In lenient mode a dropped write can leave a hole:
            // with 10 stored bytes and 4-byte writes at 10 and 14, keeping only the second gives
            // 18 bytes with zeros at 10 to 13.
            if (!lenient_ || !coin(random_)) continue;
            if (c.truncate)
                bytes.resize(c.offset);
            else
                apply(bytes, c.data, c.offset);
        }
        std::ofstream(folder_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace vctest
