#pragma once
// The persistent progress store: 32-bit integers and texts under exact, case-sensitive keys, in
// one SQLite file in the data folder. Every write is committed before it returns (WAL journal,
// synchronous=FULL), so a process killed at any moment keeps every write that returned.
// A key holds one value of one type; writing the other type replaces it. Reads of an absent key,
// or of a key holding the other type, give 0 or the empty text.
// A file that cannot be opened, is not a store of this game or is damaged is reported by open()
// and left untouched; the store then stays closed: reads give the defaults and writes report failure.
// So is a file that cannot be written (read-only file or folder): every write would fail later.
// A failed write names the true cause where SQLite's own words hide it (a full disk).
// One connection per process: open it in the process that uses it (never across fork()).
// Not thread-safe; the game uses it from its logic thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vc {

struct StoreEntry {
    enum class Type { Int, Text };
    std::string key;
    Type type = Type::Int;
    std::int32_t int_value = 0;
    std::string text_value;
};

class KeyValueStore {
public:
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates) the store at `file`; ":memory:" gives a store that lives in memory.
    // Returns an empty text on success, else the reason (the store stays closed).
    std::string open(const std::filesystem::path& file);
    // Opens an existing store only to read it (inspection tools): nothing is created or written,
    // so a read-only store, folder or disk can still be looked at. Writes then fail.
    std::string open_for_reading(const std::filesystem::path& file);
    // Remembers `file` and opens it at the first read, write or is_open()/open_error(), so an
    // engine that never touches its store never makes one.
    void open_on_first_use(const std::filesystem::path& file);
    void close();
    bool is_open() const;
    // Why the last open failed (empty after a good open).
    const std::string& open_error() const;
    // The reason of the last failed open or write, for messages.
    const std::string& last_error() const { return last_error_; }

    // Called with the reason whenever a write fails (the engine sends it to its log).
    std::function<void(const std::string&)> on_error;

    // Writes return false (and set last_error, and call on_error) when the value was not committed.
    bool set_int(const std::string& key, std::int32_t value);
    bool set_text(const std::string& key, const std::string& value);
    bool remove(const std::string& key);

    std::int32_t get_int(const std::string& key) const;
    std::string get_text(const std::string& key) const;
    bool contains(const std::string& key) const;

    // Every entry, in byte order of the keys.
    std::vector<StoreEntry> entries() const;
    // SQLite's own check of the file: "ok", or the problems found.
    std::string integrity_check() const;

    struct Impl;

private:
    bool report(const std::string& error);
    std::string write_failure(const char* what, const std::string& key, int code) const;
    Impl* ready() const;  // opens a pending file first
    mutable std::unique_ptr<Impl> impl_;
    mutable std::optional<std::filesystem::path> pending_;
    mutable std::string open_error_;
    mutable std::string last_error_;
    std::string path_;  // the open file, empty in memory
};

}  // namespace vc
