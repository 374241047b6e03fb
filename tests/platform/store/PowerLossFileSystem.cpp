/*
 * Each change first asks the disk model for leave, then goes to the real file system, and is
 * reported to the model only if it succeeded. Reads and closes pass straight through, even after
 * the cut.
 */
#include "PowerLossFileSystem.h"

#include <cerrno>

namespace vctest {

int PowerLossFileSystem::open_for_write(const std::string& path, int& fd) {
    if (!disk_.step()) return EIO;
    const int rc = real_.open_for_write(path, fd);
    if (rc == 0) {
        disk_.opened(path);
        paths_[fd] = path;
        // write() is given no position, so the offset is counted here from the start of the file.
        offsets_[fd] = 0;
    }
    return rc;
}

int PowerLossFileSystem::write(int fd, const std::uint8_t* data, std::size_t size, std::size_t& written) {
    written = 0;
    if (!disk_.step()) return EIO;
    const int rc = real_.write(fd, data, size, written);
    // A short write is recorded with the bytes really written, and the offset moves by the same
    // amount.
    if (rc == 0 && written > 0) {
        disk_.wrote(paths_.at(fd), offsets_[fd], data, written);
        offsets_[fd] += written;
    }
    return rc;
}

int PowerLossFileSystem::sync(int fd) {
    if (!disk_.step()) return EIO;
    disk_.synced(paths_.at(fd));
    return 0;
}

int PowerLossFileSystem::close(int fd) {
    // Forgotten before the real close, because the system may hand the same number to the next
    // file opened.
    paths_.erase(fd);
    offsets_.erase(fd);
    return real_.close(fd);
}

int PowerLossFileSystem::rename(const std::string& from, const std::string& to) {
    if (!disk_.step()) return EIO;
    const int rc = real_.rename(from, to);
    if (rc == 0) disk_.renamed(from, to);
    return rc;
}

int PowerLossFileSystem::remove(const std::string& path) {
    if (!disk_.step()) return EIO;
    const int rc = real_.remove(path);
    if (rc == 0) disk_.removed(path);
    return rc;
}

int PowerLossFileSystem::sync_folder(const std::string&) {
    if (!disk_.step()) return EIO;
    disk_.folder_synced();
    return 0;
}

int PowerLossFileSystem::read_file(const std::string& path, std::size_t max_size, std::vector<std::uint8_t>& out) {
    return real_.read_file(path, max_size, out);
}

bool PowerLossFileSystem::exists(const std::string& path) {
    return real_.exists(path);
}

}  // namespace vctest
