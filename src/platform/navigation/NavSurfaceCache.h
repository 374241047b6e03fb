#pragma once
// Internal to the navigation service: a built surface kept in a file so the next load of the same
// scene skips the voxel build. The file is keyed by a hash of everything the build reads (the
// geometry and the settings); a file with another key, a bad checksum or any fault in its layers is
// not used, and the caller builds the surface and writes the file again.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavTypes.h"

namespace vc {

class NavSurfaceCache {
public:
    static std::uint64_t key_of(const NavGeometry& geometry, const NavBuildSettings& settings);
    // Fills `surface` from `file` when it holds a sound surface made for `key`. Otherwise the
    // surface is left empty and `why` says what was wrong (empty when there is no file).
    static bool load(const std::filesystem::path& file, std::uint64_t key, NavSurface& surface, std::string* why);
    // Writes through a temporary file and a rename, so a reader never sees half a file.
    static bool save(const std::filesystem::path& file, std::uint64_t key, const NavSurface& surface, std::string* why);
};

}  // namespace vc
