#pragma once
// A model of one folder on a disk that loses power: the real files hold what the program wrote,
// and beside them this keeps what the disk has surely stored (the contents as of each file's last
// flush, the names as of the folder's last flush). The file layers under test (an SQLite file
// system and a save-folder file system) tell it every change they make and ask it first; from the
// cut on, every change fails, as if the machine had stopped. restore() then puts the folder in a
// state that a power loss can leave: strictly what was flushed, or (in the lenient mode) that plus
// some of the changes made since: any of the unflushed writes to each file, and the changes of
// names in the order they were made, up to some point.
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vctest {

class PowerLossDisk {
public:
    PowerLossDisk(std::filesystem::path folder, std::uint32_t seed, bool lenient);

    // Everything in the folder now counts as stored.
    void adopt_existing();

    // The `n`-th change from now (1 = the next) and every later one fail; 0: power never goes.
    void cut_at(long n) { cut_at_ = n; }
    // Asked before each change: false once the power is off.
    bool step();
    bool power_off() const { return off_; }
    long steps() const { return steps_; }

    // Changes, told after they were made on the real disk. Paths must be in the folder.
    void opened(const std::string& path);  // made if absent
    void wrote(const std::string& path, std::uint64_t offset, const void* data, std::size_t size);
    void truncated(const std::string& path, std::uint64_t size);
    void synced(const std::string& path);  // its contents are stored
    void renamed(const std::string& from, const std::string& to);
    void removed(const std::string& path);
    void folder_synced();  // its names are stored

    // After the cut: rewrites the real folder as the power loss leaves it.
    void restore();

private:
    struct Change {
        bool truncate = false;
        std::uint64_t offset = 0;
        std::vector<std::uint8_t> data;
    };
    struct File {
        std::vector<std::uint8_t> stored;
        std::vector<Change> since;  // unflushed, in order
    };
    struct NameChange {
        enum Kind { Make, Remove, Rename } kind;
        std::string name, to;
        int id = 0;
    };
    std::string name_of(const std::string& path) const;

    std::filesystem::path folder_;
    std::mt19937 random_;
    bool lenient_;
    long cut_at_ = 0;
    long steps_ = 0;
    bool off_ = false;
    int next_id_ = 1;
    std::map<int, File> files_;
    std::map<std::string, int> names_;         // as the program sees them
    std::map<std::string, int> stored_names_;  // as of the last folder flush
    std::vector<NameChange> name_changes_;     // since then
};

}  // namespace vctest
