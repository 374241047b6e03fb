#pragma once
// The save folder's file system over the real one, telling a PowerLossDisk every change and
// asking it first: once its power is off every change fails with EIO. Flushes are only noted.
#include <map>

#include "PowerLossDisk.h"
#include "platform/serial/FileSystem.h"

namespace vctest {

class PowerLossFileSystem final : public vc::FileSystem {
public:
    explicit PowerLossFileSystem(PowerLossDisk& disk) : disk_(disk) {}

    int open_for_write(const std::string& path, int& fd) override;
    int write(int fd, const std::uint8_t* data, std::size_t size, std::size_t& written) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::string& from, const std::string& to) override;
    int remove(const std::string& path) override;
    int sync_folder(const std::string& dir) override;
    int read_file(const std::string& path, std::size_t max_size, std::vector<std::uint8_t>& out) override;
    bool exists(const std::string& path) override;

private:
    PowerLossDisk& disk_;
    vc::FileSystem& real_ = vc::real_file_system();
    std::map<int, std::string> paths_;
    std::map<int, std::uint64_t> offsets_;
};

}  // namespace vctest
