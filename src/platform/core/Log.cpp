#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace vc {

void Log::write(std::string_view line) {
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (capturing_) captured_.emplace_back(line);
}

bool Log::contains(std::string_view line) const {
    return std::find(captured_.begin(), captured_.end(), line) != captured_.end();
}

std::size_t Log::count(std::string_view line) const {
    return static_cast<std::size_t>(std::count(captured_.begin(), captured_.end(), line));
}

}  // namespace vc
