/*
 * Sends each line to an optional file and, while capturing, to a list in memory that contains and
 * count search. A warning may be echoed first and then takes the same path as any other line.
 * Opening and outgrowing a file both go through rotate, and a null file_ means file output is off.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vc {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::write(std::string_view line) {
    to_file(line);
    if (capturing_) captured_.emplace_back(line);
}

void Log::warn(std::string_view line) {
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    write(line);
}

std::string Log::open_file(const std::filesystem::path& path, std::uintmax_t rotate_at_bytes) {
    if (file_) std::fclose(file_);
    // Cleared because rotate closes any non-null file_, and a stream must not be closed twice.
    file_ = nullptr;
    path_ = path;
    rotate_at_ = rotate_at_bytes;
    rotate();
    if (!file_) return "cannot write the debug log " + path.string() + ": " + std::strerror(errno);
    return {};
}

void Log::rotate() {
    if (file_) std::fclose(file_);
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) std::filesystem::rename(path_, path_.string() + ".1", ec);
    file_ = std::fopen(path_.c_str(), "w");
    written_ = 0;
}

void Log::to_file(std::string_view line) {
    if (!file_) return;
    // The extra 1 is the newline: with a limit of 100 and 95 written, a 5-byte line makes 101 and
    // rotates first. A limit of 0 turns rotation off.
    if (rotate_at_ > 0 && written_ + line.size() + 1 > rotate_at_) {
        rotate();
        if (!file_) return;
    }
    std::fprintf(file_, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Flushed per line so the last lines before a crash are there to read.
    std::fflush(file_);
    written_ += line.size() + 1;
}

bool Log::contains(std::string_view line) const {
    return std::find(captured_.begin(), captured_.end(), line) != captured_.end();
}

std::size_t Log::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(captured_.begin(), captured_.end(), line));
}

}  // namespace vc
