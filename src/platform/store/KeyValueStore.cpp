#include "platform/store/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

namespace vc {

namespace {

// Marks the file as this game's store ("VCPS"); a file with another id is never touched.
constexpr std::int32_t kApplicationId = 0x56435053;
constexpr int kSchemaVersion = 1;
constexpr const char* kTable = "vc_progress";
constexpr int kTypeInt = 0;
constexpr int kTypeText = 1;

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Runs one statement that returns at most one row and reads its first column as an integer.
bool query_int(sqlite3* db, const char* sql, std::int64_t& out, std::string& error) {
    Statement s;
    if (sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    const int rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(s.stmt, 0);
        return true;
    }
    if (rc == SQLITE_DONE) {
        out = 0;
        return true;
    }
    error = sqlite3_errmsg(db);
    return false;
}

bool exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

void bind_text(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string column_text(sqlite3_stmt* s, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    const int n = sqlite3_column_bytes(s, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

bool set_wal(sqlite3* db) {
    Statement s;
    return sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &s.stmt, nullptr) == SQLITE_OK &&
           sqlite3_step(s.stmt) == SQLITE_ROW && column_text(s.stmt, 0) == "wal";
}

// Reads what the file is. Empty when it is this game's store (or `fresh`: a new, empty file),
// else the reason it is refused. `deep` also runs SQLite's consistency check.
std::string inspect(sqlite3* db, bool deep, bool& fresh) {
    std::string error;
    std::int64_t app_id = 0, version = 0, objects = 0;
    if (!query_int(db, "PRAGMA application_id", app_id, error) ||
        !query_int(db, "PRAGMA user_version", version, error) ||
        !query_int(db, "SELECT count(*) FROM sqlite_master", objects, error)) {
        return "cannot read: " + error + "; it was left untouched";
    }
    fresh = app_id == 0 && version == 0 && objects == 0;
    if (fresh) return {};
    if (app_id != kApplicationId) {
        return "is not a Vigil City progress store (application id " + std::to_string(app_id) +
               "); it was left untouched";
    }
    if (version != kSchemaVersion) {
        return "has schema version " + std::to_string(version) + ", this game reads version " +
               std::to_string(kSchemaVersion) + "; it was left untouched";
    }
    std::int64_t tables = 0;
    const std::string q =
        std::string("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") + kTable + "'";
    if (!query_int(db, q.c_str(), tables, error)) return "cannot read: " + error + "; it was left untouched";
    if (tables != 1) return "has lost its table; it was left untouched";
    if (deep) {
        // A damaged file is refused as it is, so nothing more is lost by writing over it.
        Statement s;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &s.stmt, nullptr) != SQLITE_OK) {
            return "cannot check: " + std::string(sqlite3_errmsg(db));
        }
        const int rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW) return "is damaged: " + std::string(sqlite3_errmsg(db)) + "; it was left untouched";
        if (const std::string verdict = column_text(s.stmt, 0); verdict != "ok") {
            return "is damaged (" + verdict + "); it was left untouched";
        }
    }
    return {};
}

const std::string kSchema = std::string("CREATE TABLE ") + kTable +
                            " (key TEXT PRIMARY KEY NOT NULL,"
                            " type INTEGER NOT NULL CHECK (type IN (0, 1)),"
                            " value NOT NULL) WITHOUT ROWID;"
                            "PRAGMA application_id = " +
                            std::to_string(kApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";

int fsync_path(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// Makes a new, empty store at `target` without ever exposing a half-made file there: the store
// is built (WAL journal, table, ids) in "<target>.new", closed, flushed, then linked into place
// (or renamed over an empty file). Leftovers of a build that was killed are removed first.
std::string make_store_file(const std::string& target, bool absent) {
    const std::string temp = target + ".new";
    for (const char* end : {"", "-wal", "-shm", "-journal"}) ::unlink((temp + end).c_str());
    sqlite3* db = nullptr;
    std::string error;
    bool ok = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK;
    ok = ok && set_wal(db) && exec(db, "PRAGMA synchronous = FULL", error) && exec(db, "BEGIN IMMEDIATE", error) &&
         exec(db, kSchema.c_str(), error) && exec(db, "COMMIT", error);
    if (!ok && error.empty()) error = db ? sqlite3_errmsg(db) : "out of memory";
    // Closing the last connection merges the journal into the file and removes it.
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        ok = false;
        error = "cannot close the new store";
    }
    if (ok) {
        if (const int rc = fsync_path(temp, O_RDONLY); rc != 0) {
            ok = false;
            error = std::strerror(rc);
        }
    }
    if (ok) {
        // link() never replaces: if another process made the store meanwhile, theirs stays.
        const int rc = absent ? ::link(temp.c_str(), target.c_str()) : ::rename(temp.c_str(), target.c_str());
        if (rc != 0 && errno != EEXIST) {
            ok = false;
            error = std::strerror(errno);
        }
    }
    for (const char* end : {"", "-wal", "-shm", "-journal"}) ::unlink((temp + end).c_str());
    if (!ok) return "cannot create: " + error;
    const std::string dir = std::filesystem::path(target).parent_path().string();
    fsync_path(dir.empty() ? "." : dir, O_RDONLY | O_DIRECTORY);
    return {};
}

// A kill between linking a new store into place and removing its build name leaves
// "<target>.new" as a second name of the store itself. Only that exact leftover (the same file,
// by device and inode) is removed: a "<target>.new" that is another file may be a build in
// progress elsewhere and is left to make_store_file.
void remove_linked_leftover(const std::string& target) {
    const std::string temp = target + ".new";
    struct stat made {
    }, placed{};
    if (::lstat(temp.c_str(), &made) != 0 || ::stat(target.c_str(), &placed) != 0) return;
    if (made.st_dev == placed.st_dev && made.st_ino == placed.st_ino) ::unlink(temp.c_str());
}

// Why the store at `file` (existing) could not take a write, or empty: a store that cannot keep
// money and progress is refused at open rather than losing each write later with a line on stderr.
std::string why_unwritable(const std::string& file) {
    const std::string dir = std::filesystem::path(file).parent_path().string();
    if (::access(file.c_str(), W_OK) != 0) return "cannot be written (" + std::string(std::strerror(errno)) + ")";
    // The write-ahead journal is a file beside the store.
    if (::access(dir.empty() ? "." : dir.c_str(), W_OK) != 0) {
        return "its folder cannot be written (" + std::string(std::strerror(errno)) + ")";
    }
    return {};
}

// A name for the true cause of an input/output failure: SQLite says "disk I/O error" when the
// journal's shared-memory file cannot be made on a full disk.
std::string io_cause(const std::string& file) {
    if (file.empty()) return {};
    const std::string dir = std::filesystem::path(file).parent_path().string();
    struct statvfs fs {};
    if (::statvfs(dir.empty() ? "." : dir.c_str(), &fs) == 0) {
        const auto free_blocks = ::geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
        if (free_blocks == 0) return "the disk is full";
    }
    return {};
}

bool in_memory_name(const std::string& name) {
    return name == ":memory:";
}

// "file:" URI of a path, for the read-only inspection connection.
std::string file_uri(const std::string& path) {
    std::string out = "file:";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c <= ' ' || c >= 0x7F) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* list = nullptr;

    ~Impl() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        sqlite3_finalize(list);
        if (db) sqlite3_close_v2(db);
    }
};

namespace {

bool prepare(KeyValueStore::Impl& impl) {
    const std::string t = kTable;
    const std::string get = "SELECT type, value FROM " + t + " WHERE key = ?1";
    const std::string put = "INSERT OR REPLACE INTO " + t + " (key, type, value) VALUES (?1, ?2, ?3)";
    const std::string del = "DELETE FROM " + t + " WHERE key = ?1";
    const std::string list = "SELECT key, type, value FROM " + t + " ORDER BY key";
    sqlite3* db = impl.db;
    return sqlite3_prepare_v3(db, get.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &impl.get, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db, put.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &impl.put, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db, del.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &impl.del, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db, list.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &impl.list, nullptr) == SQLITE_OK;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::is_open() const {
    return ready() != nullptr;
}

void KeyValueStore::close() {
    pending_.reset();
    impl_.reset();
}

void KeyValueStore::open_on_first_use(const std::filesystem::path& file) {
    close();
    pending_ = file;
}

const std::string& KeyValueStore::open_error() const {
    ready();
    return open_error_;
}

KeyValueStore::Impl* KeyValueStore::ready() const {
    if (pending_) {
        const std::filesystem::path file = *pending_;
        // The object itself is never const (its owner made it); only these reads are.
        const_cast<KeyValueStore*>(this)->open(file);
    }
    return impl_.get();
}

namespace {

bool prepare(KeyValueStore::Impl& impl);

// The connection string of a look that writes nothing: with no write-ahead log beside it the file
// holds the whole store and is opened as an immutable file (a read-only connection would
// otherwise make the journal's shared-memory file, which fails on a full disk or a read-only folder).
std::string look_target(const std::string& name, int& flags) {
    std::error_code wal_ec;
    const auto wal_size = std::filesystem::file_size(name + "-wal", wal_ec);
    flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX;
    if (!wal_ec && wal_size > 0) return name;
    flags |= SQLITE_OPEN_URI;
    return file_uri(name) + "?immutable=1";
}

}  // namespace

std::string KeyValueStore::open_for_reading(const std::filesystem::path& file) {
    close();
    const std::string name = file.string();
    path_.clear();
    auto fail = [&](const std::string& reason) {
        last_error_ = "progress store " + name + ": " + reason;
        open_error_ = last_error_;
        return last_error_;
    };
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return fail("does not exist");
    if (!std::filesystem::is_regular_file(status)) return fail("is not a regular file");
    if (std::filesystem::file_size(file, ec) == 0) return fail("is empty");
    auto impl = std::make_unique<Impl>();
    int flags = 0;
    const std::string target = look_target(name, flags);
    if (sqlite3_open_v2(target.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) {
        return fail(std::string("cannot open: ") + (impl->db ? sqlite3_errmsg(impl->db) : "out of memory"));
    }
    sqlite3_busy_timeout(impl->db, 5000);
    bool fresh = false;
    if (std::string why = inspect(impl->db, true, fresh); !why.empty()) return fail(why);
    if (fresh) return fail("is an empty database that is not a Vigil City progress store; it was left untouched");
    if (!prepare(*impl)) return fail(std::string("cannot prepare: ") + sqlite3_errmsg(impl->db));
    impl_ = std::move(impl);
    last_error_.clear();
    open_error_.clear();
    return {};
}

std::string KeyValueStore::open(const std::filesystem::path& file) {
    close();
    const std::string name = file.string();
    path_ = in_memory_name(name) ? std::string() : name;
    auto fail = [&](std::string reason) {
        if (const std::string cause = io_cause(path_); !cause.empty()) reason += " (" + cause + ")";
        last_error_ = "progress store " + name + ": " + reason;
        open_error_ = last_error_;
        return last_error_;
    };
    const bool in_memory = name == ":memory:";
    if (!in_memory) {
        std::error_code ec;
        const auto status = std::filesystem::status(file, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            return fail("is not a regular file");
        }
    }

    // A missing (or empty) file is made whole beside it and moved into place, so a kill while
    // the store is made never leaves a half-made one.
    if (!in_memory) {
        std::error_code ec;
        const bool absent = !std::filesystem::exists(file, ec);
        if (absent || std::filesystem::file_size(file, ec) == 0) {
            if (std::string why = make_store_file(name, absent); !why.empty()) return fail(why);
        } else {
            remove_linked_leftover(name);
        }
    }

    // An existing file is first looked at through a read-only connection, so a file that is not
    // ours is never written to (not even by a journal recovery or a checkpoint at close).
    std::error_code ec;
    if (!in_memory && std::filesystem::exists(file, ec) && std::filesystem::file_size(file, ec) > 0 && !ec) {
        int look_flags = 0;
        const std::string target = look_target(name, look_flags);
        sqlite3* ro = nullptr;
        const int rc = sqlite3_open_v2(target.c_str(), &ro, look_flags, nullptr);
        bool fresh = false;
        std::string why = rc == SQLITE_OK ? "" : std::string("cannot open: ") + (ro ? sqlite3_errmsg(ro) : "no memory");
        if (why.empty()) {
            sqlite3_busy_timeout(ro, 5000);
            why = inspect(ro, true, fresh);
        }
        sqlite3_close_v2(ro);
        if (!why.empty()) return fail(why);
        if (std::string why_not = why_unwritable(name); !why_not.empty()) {
            return fail(why_not + "; money and progress could not be saved, so it was left untouched");
        }
    }

    auto impl = std::make_unique<Impl>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(name.c_str(), &impl->db, flags, nullptr) != SQLITE_OK) {
        return fail(std::string("cannot open: ") + (impl->db ? sqlite3_errmsg(impl->db) : "out of memory"));
    }
    sqlite3* db = impl->db;
    // SQLite falls back to read-only when the file cannot be written; every write would then fail.
    if (!in_memory && sqlite3_db_readonly(db, "main") == 1) {
        return fail("cannot be written; money and progress could not be saved, so it was left untouched");
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);

    // Look again under the write lock (another process may have made the file meanwhile), and
    // make a new file ours in one transaction.
    std::string error;
    if (!exec(db, "BEGIN IMMEDIATE", error)) return fail("cannot start a write: " + error);
    bool fresh = false;
    if (std::string why = inspect(db, false, fresh); !why.empty()) {
        exec(db, "ROLLBACK", error);
        return fail(why);
    }
    if (fresh && !in_memory) {
        // Files are made whole elsewhere (make_store_file); an empty database found here is someone else's.
        exec(db, "ROLLBACK", error);
        return fail("is an empty database that is not a Vigil City progress store; it was left untouched");
    }
    if (fresh) {
        if (!exec(db, kSchema.c_str(), error) || !exec(db, "COMMIT", error)) {
            std::string ignored;
            exec(db, "ROLLBACK", ignored);
            return fail("cannot create: " + error);
        }
    } else {
        exec(db, "ROLLBACK", error);
    }

    if (!in_memory && !set_wal(db)) {
        return fail("cannot switch to the write-ahead journal: " + std::string(sqlite3_errmsg(db)));
    }
    if (!exec(db, "PRAGMA synchronous = FULL", error)) return fail(error);

    if (!prepare(*impl)) return fail(std::string("cannot prepare: ") + sqlite3_errmsg(db));
    impl_ = std::move(impl);
    last_error_.clear();
    open_error_.clear();
    return {};
}

namespace {
// SQLite's default limit on one text; longer ones would not bind.
constexpr std::size_t kMaxTextBytes = 1000000000;
}  // namespace

std::string KeyValueStore::write_failure(const char* what, const std::string& key, int code) const {
    std::string message = std::string("progress store: cannot ") + what + " \"" + key + "\": " + sqlite3_errstr(code);
    if (const std::string cause = io_cause(path_); !cause.empty()) message += " (" + cause + ")";
    return message;
}

bool KeyValueStore::report(const std::string& error) {
    last_error_ = error;
    if (on_error) on_error(error);
    return false;
}

bool KeyValueStore::set_int(const std::string& key, std::int32_t value) {
    if (!ready()) return report("progress store is not open; \"" + key + "\" was not saved");
    if (key.size() > kMaxTextBytes) return report("progress store: a key is too long to store");
    sqlite3_stmt* s = impl_->put;
    bind_text(s, 1, key);
    sqlite3_bind_int(s, 2, kTypeInt);
    sqlite3_bind_int(s, 3, value);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    return report(write_failure("write", key, rc));
}

bool KeyValueStore::set_text(const std::string& key, const std::string& value) {
    if (!ready()) return report("progress store is not open; \"" + key + "\" was not saved");
    if (key.size() > kMaxTextBytes || value.size() > kMaxTextBytes) {
        return report("progress store: the text for \"" + key.substr(0, 100) + "\" is too long to store");
    }
    sqlite3_stmt* s = impl_->put;
    bind_text(s, 1, key);
    sqlite3_bind_int(s, 2, kTypeText);
    bind_text(s, 3, value);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    return report(write_failure("write", key, rc));
}

bool KeyValueStore::remove(const std::string& key) {
    if (!ready()) return report("progress store is not open; \"" + key + "\" was not saved");
    sqlite3_stmt* s = impl_->del;
    bind_text(s, 1, key);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    return report(write_failure("delete", key, rc));
}

namespace {

// Reads one key's row; returns false when absent (or on a read error, which reads as absent).
template <class F>
bool read_row(sqlite3_stmt* s, const std::string& key, F&& on_row) {
    bind_text(s, 1, key);
    const bool found = sqlite3_step(s) == SQLITE_ROW;
    if (found) on_row(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return found;
}

}  // namespace

std::int32_t KeyValueStore::get_int(const std::string& key) const {
    if (!ready()) return 0;
    std::int32_t result = 0;
    read_row(impl_->get, key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) != kTypeInt) return;
        const std::int64_t v = sqlite3_column_int64(s, 1);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
            result = static_cast<std::int32_t>(v);
        }
    });
    return result;
}

std::string KeyValueStore::get_text(const std::string& key) const {
    if (!ready()) return {};
    std::string result;
    read_row(impl_->get, key, [&](sqlite3_stmt* s) {
        if (sqlite3_column_int(s, 0) == kTypeText) result = column_text(s, 1);
    });
    return result;
}

bool KeyValueStore::contains(const std::string& key) const {
    if (!ready()) return false;
    return read_row(impl_->get, key, [](sqlite3_stmt*) {});
}

std::vector<StoreEntry> KeyValueStore::entries() const {
    std::vector<StoreEntry> out;
    if (!ready()) return out;
    sqlite3_stmt* s = impl_->list;
    while (sqlite3_step(s) == SQLITE_ROW) {
        StoreEntry e;
        e.key = column_text(s, 0);
        if (sqlite3_column_int(s, 1) == kTypeText) {
            e.type = StoreEntry::Type::Text;
            e.text_value = column_text(s, 2);
        } else {
            e.type = StoreEntry::Type::Int;
            e.int_value = static_cast<std::int32_t>(sqlite3_column_int64(s, 2));
        }
        out.push_back(std::move(e));
    }
    sqlite3_reset(s);
    return out;
}

std::string KeyValueStore::integrity_check() const {
    if (!ready()) return "progress store is not open";
    Statement s;
    if (sqlite3_prepare_v2(impl_->db, "PRAGMA integrity_check", -1, &s.stmt, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(impl_->db);
    }
    std::string result;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        if (!result.empty()) result += "\n";
        result += column_text(s.stmt, 0);
    }
    if (rc != SQLITE_DONE) return sqlite3_errmsg(impl_->db);
    return result;
}

}  // namespace vc
