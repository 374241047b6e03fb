/*
 * Saves, loads and sets aside record files in one folder, with file contents and renames going
 * through the FileSystem passed in. The calls that take a name run check_name() before building a
 * path from it. write() encodes the record and hands the bytes to write_bytes(), which does the
 * replacement; read() hands over to read_path(), which turns error codes, decoding failures and
 * layout mismatches into one status and a message. Failures come back as text, built from
 * errno-style codes by describe().
 */
#include "platform/serial/SaveFolder.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace vc {

namespace {

std::string describe(int err) {
    if (err == ENOSPC) return "the disk is full";
    return std::strerror(err);
}

}  // namespace

SaveFolder::SaveFolder(std::filesystem::path dir, FileSystem& fs) : dir_(std::move(dir)), fs_(&fs) {}

// The empty test comes first because front() below needs at least one character.
std::string SaveFolder::check_name(const std::string& name) {
    if (name.empty()) return "a save file name is empty";
    if (name == "." || name == "..") return "save file name \"" + name + "\" is not a file name";
    if (name.find('\0') != std::string::npos) return "a save file name holds a NUL character";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        return "save file name \"" + name + "\" holds a folder separator";
    }
    if (name.front() == '.') return "save file name \"" + name + "\" starts with \".\"";
    // The limit leaves room for what is added later: a 200-byte name grows to 205 bytes as a
    // temporary and to at most 212 with ".refused-100", under the usual 255-byte limit on a file
    // name.
    if (name.size() > kMaxNameBytes)
        return "a save file name is longer than " + std::to_string(kMaxNameBytes) + " bytes";
    return {};
}

// An unusable name counts as absent, and the file system is not asked.
bool SaveFolder::exists(const std::string& name) const {
    return check_name(name).empty() && fs_->exists(path_of(name).string());
}

std::string SaveFolder::write(const std::string& name, const NrbfRecord& record) {
    if (std::string bad = check_name(name); !bad.empty()) return bad;
    std::vector<std::uint8_t> bytes;
    // Encoding finishes in memory before anything on disk changes, so a record that cannot be
    // encoded leaves the old file alone.
    if (std::string bad = NrbfFormat::encode(record, bytes); !bad.empty()) return path_of(name).string() + ": " + bad;
    return write_bytes(name, bytes);
}

std::string SaveFolder::write_bytes(const std::string& name, std::span<const std::uint8_t> bytes) {
    if (std::string bad = check_name(name); !bad.empty()) return bad;
    const std::string target = path_of(name).string();
    const std::string temp = (dir_ / ("." + name + ".tmp")).string();
    auto fail = [&](const char* step, int err) { return target + ": cannot save (" + step + "): " + describe(err); };

    // A temporary left by a crash (whatever it is now) goes first, so the create makes a new file.
    fs_->remove(temp);
    int fd = -1;
    if (int rc = fs_->open_for_write(temp, fd); rc != 0) return fail("create", rc);
    // From here on a failure removes the temporary; the old file was never touched.
    auto abandon = [&](const char* step, int err, bool close_it) {
        // close_it is false once close() has been tried: the descriptor may already be released
        // even if that call failed, and its number could be in use again.
        if (close_it) fs_->close(fd);
        fs_->remove(temp);
        return fail(step, err);
    };
    std::size_t done = 0;
    // A write may take only part of the bytes: if 4 of 10 are accepted, the next call starts at
    // offset 4 with 6 left.
    while (done < bytes.size()) {
        std::size_t n = 0;
        int rc = fs_->write(fd, bytes.data() + done, bytes.size() - done, n);
        if (rc == 0 && n == 0) rc = EIO;  // no progress: give up rather than spin
        if (rc != 0) return abandon("write", rc, true);
        done += n;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on a file with missing contents.
    if (int rc = fs_->sync(fd); rc != 0) return abandon("flush", rc, true);
    if (int rc = fs_->close(fd); rc != 0) return abandon("close", rc, false);
    if (int rc = fs_->rename(temp, target); rc != 0) return abandon("replace", rc, false);
    // The new file is in place; only its durability across a power cut is in doubt.
    if (int rc = fs_->sync_folder(dir_.string()); rc != 0) return fail("flush folder", rc);
    return {};
}

std::string SaveFolder::set_aside(const std::string& name, std::string& new_name) {
    if (std::string bad = check_name(name); !bad.empty()) return bad;
    constexpr int kMaxTries = 100;
    // For "a" the names tried are "a.refused", "a.refused-2" and so on up to "a.refused-100".
    for (int i = 1; i <= kMaxTries; ++i) {
        std::string candidate = name;
        candidate += ".refused";
        if (i > 1) {
            candidate += '-';
            candidate += std::to_string(i);
        }
        // A rename can replace an existing target, so taken names are skipped to keep earlier
        // copies.
        if (fs_->exists(path_of(candidate).string())) continue;
        if (int rc = fs_->rename(path_of(name).string(), path_of(candidate).string()); rc != 0)
            return path_of(name).string() + ": cannot set aside: " + describe(rc);
        // The result is not used: the move has already happened, so the caller still gets the new
        // name.
        fs_->sync_folder(dir_.string());
        new_name = candidate;
        return {};
    }
    return path_of(name).string() + ": cannot set aside: " + std::to_string(kMaxTries) +
           " earlier copies are in the way";
}

SaveFolder::ReadResult SaveFolder::read(const std::string& name, const NrbfLayout* layout) const {
    if (std::string bad = check_name(name); !bad.empty()) {
        ReadResult r;
        // A bad name is Refused, not Missing, so a caller does not take it for a save that has yet
        // to be made.
        r.status = ReadResult::Status::Refused;
        r.error = bad;
        return r;
    }
    return read_path(path_of(name), *fs_, layout);
}

SaveFolder::ReadResult SaveFolder::read_path(const std::filesystem::path& file, FileSystem& fs,
                                             const NrbfLayout* layout) {
    ReadResult r;
    std::vector<std::uint8_t> bytes;
    const int rc = fs.read_file(file.string(), kMaxFileBytes, bytes);
    if (rc == ENOENT) return r;  // Missing
    // Set ahead of the checks, so each early return below reports Refused; only passing them all
    // changes it to Loaded.
    r.status = ReadResult::Status::Refused;
    if (rc == EFBIG) {
        r.error = file.string() + ": larger than " + std::to_string(kMaxFileBytes) + " bytes, not a save file";
        return r;
    }
    if (rc == EISDIR || rc == EINVAL) {
        r.error = file.string() + ": not a regular file";
        return r;
    }
    if (rc != 0) {
        r.error = file.string() + ": cannot read: " + describe(rc);
        return r;
    }
    NrbfReadResult decoded = NrbfFormat::decode(bytes);
    if (!decoded.ok()) {
        r.error = file.string() + ": " + decoded.error;
        return r;
    }
    // Without a layout, any record that decodes is accepted.
    if (layout) {
        if (std::string bad = decoded.record->check(*layout); !bad.empty()) {
            r.error = file.string() + ": " + bad;
            return r;
        }
    }
    r.status = ReadResult::Status::Loaded;
    // Moved in last, so a refused result carries a default record and not the rejected values.
    r.record = std::move(*decoded.record);
    return r;
}

}  // namespace vc
