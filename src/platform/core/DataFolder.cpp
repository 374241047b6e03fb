/*
 * Chooses the writable data folder from the environment and creates it on request, handing back a
 * reason as text when that fails.
 */
#include "platform/core/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace vc {

std::filesystem::path default_data_dir() {
    // A variable that is set but empty counts as unset, here and in the two lookups below.
    if (const char* v = std::getenv("VIGILCITY_DATA_DIR"); v && *v) return v;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "vigilcity";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/vigilcity";
    // Used when none of the three variables has a value.
    return std::filesystem::current_path() / "vigilcity-data";
}

std::string ensure_data_dir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot create data folder " + dir.string() + ": " + ec.message();
    if (!std::filesystem::is_directory(dir, ec)) return "data folder " + dir.string() + " is not a folder";
    return {};
}

}  // namespace vc
