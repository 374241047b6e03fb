#pragma once
// The engine's debug log: plain lines, kept for tests to read (capture) and, in the game, written
// to a file in the data folder (`debug.log`, the previous run's kept as `debug.log.1`; a file that
// grows past its limit is rotated the same way). write() is the debug log proper: nothing depends on
// its lines and they never reach the terminal. warn() is for warnings and errors a player or a
// maintainer must see: they go to the file and, when echo is on, to standard error as well.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vc {

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(std::string_view line);
    void warn(std::string_view line);
    void set_echo(bool echo) { echo_ = echo; }
    // Starts the file at `path`, moving an earlier one aside first. Returns the reason it cannot
    // be written (the log then keeps no file), or an empty text.
    std::string open_file(const std::filesystem::path& path, std::uintmax_t rotate_at_bytes = 4u << 20);
    const std::filesystem::path& file_path() const { return path_; }

    // Keeps every line written from now on until stop_capture.
    void start_capture() {
        capturing_ = true;
        captured_.clear();
    }
    void stop_capture() { capturing_ = false; }
    const std::vector<std::string>& captured() const { return captured_; }
    bool contains(std::string_view line) const;
    std::size_t count(std::string_view line) const;

private:
    void to_file(std::string_view line);
    void rotate();
    std::vector<std::string> captured_;
    bool capturing_ = false;
    bool echo_ = false;
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::uintmax_t written_ = 0;
    std::uintmax_t rotate_at_ = 0;
};

}  // namespace vc
