#pragma once
// The engine's debug log: one sink of plain lines, no levels. Lines go to standard error when
// echo is on (the game), and are kept for tests to read (capture).
#include <string>
#include <string_view>
#include <vector>

namespace vc {

class Log {
public:
    void write(std::string_view line);
    void set_echo(bool echo) { echo_ = echo; }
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
    std::vector<std::string> captured_;
    bool capturing_ = false;
    bool echo_ = false;
};

}  // namespace vc
