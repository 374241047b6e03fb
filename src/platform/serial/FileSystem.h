#pragma once
// The few file operations that save files need, behind an interface so tests can make any step
// fail (open, a write that stops half-way, a full disk, flush, rename). Every operation returns
// 0 or an errno value. real_file_system() is the POSIX implementation the game uses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vc {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Creates `path` for writing; fails (EEXIST) when something is already there.
    virtual int open_for_write(const std::string& path, int& fd) = 0;
    // Writes up to `size` bytes; `written` tells how many went out (a short write is not an error).
    virtual int write(int fd, const std::uint8_t* data, std::size_t size, std::size_t& written) = 0;
    virtual int sync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int remove(const std::string& path) = 0;
    // Makes a rename inside `dir` durable.
    virtual int sync_folder(const std::string& dir) = 0;
    // ENOENT when absent; a path that is not a regular file gives EISDIR or EINVAL; a file over
    // `max_size` bytes gives EFBIG (nothing beyond max_size + 1 bytes is read).
    virtual int read_file(const std::string& path, std::size_t max_size, std::vector<std::uint8_t>& out) = 0;
    virtual bool exists(const std::string& path) = 0;
};

FileSystem& real_file_system();

}  // namespace vc
