/*
 * Carries out the save file operations with plain POSIX calls and turns their results into 0 or an
 * errno value. The object holds no state: descriptors belong to the caller between open_for_write
 * and close, while read_file and sync_folder open and close their own.
 */
#include "platform/serial/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace vc {

namespace {

class PosixFileSystem final : public FileSystem {
public:
    int open_for_write(const std::string& path, int& fd) override {
        do {
            // O_EXCL makes an existing file, or a link of that name, an error instead of
            // overwriting it. A signal can interrupt the open, so EINTR tries again.
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        } while (fd < 0 && errno == EINTR);
        return fd < 0 ? errno : 0;
    }
    int write(int fd, const std::uint8_t* data, std::size_t size, std::size_t& written) override {
        ssize_t n;
        do {
            n = ::write(fd, data, size);
        } while (n < 0 && errno == EINTR);
        // On an error written is 0, not -1 cast to a huge size. A short count is passed on, and
        // the caller has to write the rest.
        written = n < 0 ? 0 : static_cast<std::size_t>(n);
        return n < 0 ? errno : 0;
    }
    int sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
    // Not retried on EINTR: Linux has already released the descriptor, and its number may belong
    // to another file by then.
    int close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }
    int rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }
    int remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
    int sync_folder(const std::string& dir) override {
        const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // The result is saved before close, which could change errno.
        const int rc = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        return rc;
    }
    int read_file(const std::string& path, std::size_t max_size, std::vector<std::uint8_t>& out) override {
        out.clear();
        // Non-blocking so a FIFO in place of a save file cannot hang the game; refused below.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return errno;
        struct stat st {};
        int rc = 0;
        // Asks about the open descriptor rather than the path, so the checks hold for the very
        // file that is read.
        if (::fstat(fd, &st) != 0) {
            rc = errno;
        } else if (S_ISDIR(st.st_mode)) {
            rc = EISDIR;
        } else if (!S_ISREG(st.st_mode)) {
            rc = EINVAL;
        } else if (static_cast<std::uint64_t>(st.st_size) > max_size) {
            rc = EFBIG;
        }
        // Read up to one byte past the limit, in case the file grew after fstat.
        if (rc == 0) {
            // With a limit of 100 the buffer holds 101 bytes; if the last one gets filled, the
            // file is too big.
            out.resize(max_size + 1);
            std::size_t got = 0;
            while (got < out.size()) {
                const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) {
                    rc = errno;
                    break;
                }
                if (n == 0) break;
                got += static_cast<std::size_t>(n);
            }
            out.resize(got);
            if (rc == 0 && got > max_size) rc = EFBIG;
        }
        ::close(fd);
        // A failed read leaves no partial data behind.
        if (rc != 0) out.clear();
        return rc;
    }
    bool exists(const std::string& path) override {
        struct stat st {};
        // lstat does not follow links, so a dangling link counts as existing, just as it blocks
        // open_for_write.
        return ::lstat(path.c_str(), &st) == 0;
    }
};

}  // namespace

FileSystem& real_file_system() {
    static PosixFileSystem fs;
    return fs;
}

}  // namespace vc
