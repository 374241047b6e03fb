/*
 * Keeps a built navigation surface on disk so that it need not be built again while its inputs
 * stay the same. key_of() hashes the geometry and settings; save() stores that key with the
 * surface's bytes and a checksum, and load() accepts the file only if key, size and checksum all
 * match. load() empties the surface first and leaves it empty on failure.
 */
#include "platform/navigation/NavSurfaceCache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <vector>

namespace vc {

namespace {

constexpr char kMagic[8] = {'V', 'C', 'N', 'A', 'V', 'C', '1', '\n'};
// 8 bytes of magic and three 64-bit numbers, 32 in all; load() finds the numbers at offsets 0, 8
// and 16 after the magic.
constexpr std::size_t kHeaderSize = sizeof kMagic + 3 * sizeof(std::uint64_t);  // key, size, checksum

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof v);
    }
    template <class T>
    void vec(const std::vector<T>& v) {
        // Hashing the length first keeps neighbouring arrays apart, so moving an element from the
        // end of one to the start of the next changes the input.
        value(v.size());
        if (!v.empty()) bytes(v.data(), v.size() * sizeof(T));
    }
};

std::uint64_t read_u64(const unsigned char* p) {
    std::uint64_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

// Covers the file magic too, so changing kMagic also changes the keys. A new build setting must be
// added to the lists below, or files made with its old value would still match.
std::uint64_t NavSurfaceCache::key_of(const NavGeometry& geometry, const NavBuildSettings& s) {
    Fnv f;
    f.bytes(kMagic, sizeof kMagic);
    f.vec(geometry.vertex_data());
    f.vec(geometry.indices());
    f.vec(geometry.areas());
    f.value(geometry.solids().size());
    for (const NavGeometry::Solid& solid : geometry.solids()) {
        // Hashed field by field, because the raw struct would bring in the vector's pointers,
        // which differ from run to run.
        f.vec(solid.footprint);
        f.value(solid.min_y);
        f.value(solid.max_y);
        f.value(solid.min_xz);
        f.value(solid.max_xz);
    }
    for (float v : {s.agent_radius, s.agent_height, s.max_climb, s.max_slope, s.cell_size, s.cell_height,
                    s.edge_max_error, s.max_agent_radius})
        f.value(v);
    for (int v : {s.tile_size, s.max_obstacles, s.max_agents}) f.value(v);
    return f.h;
}

bool NavSurfaceCache::load(const std::filesystem::path& file, std::uint64_t key, NavSurface& surface,
                           std::string* why) {
    surface.clear();
    auto fail = [&](const std::string& reason) {
        if (why) *why = reason;
        surface.clear();
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return fail("not a navigation cache");
    const unsigned char* p = bytes.data() + sizeof kMagic;
    if (read_u64(p) != key) return fail("made from other geometry or settings");
    const std::uint64_t size = read_u64(p + 8);
    // The size must match exactly, so extra bytes are refused as well.
    if (size != bytes.size() - kHeaderSize) return fail("truncated");
    const std::span<const unsigned char> payload(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
    Fnv sum;
    sum.bytes(payload.data(), payload.size());
    if (sum.h != read_u64(p + 16)) return fail("checksum does not match");
    std::string fault;
    if (!surface.from_bytes(payload, &fault)) return fail(fault);
    if (why) why->clear();
    return true;
}

bool NavSurfaceCache::save(const std::filesystem::path& file, std::uint64_t key, const NavSurface& surface,
                           std::string* why) {
    const std::vector<unsigned char> payload = surface.to_bytes();
    if (payload.empty()) {
        if (why) *why = "no surface to keep";
        return false;
    }
    Fnv sum;
    sum.bytes(payload.data(), payload.size());
    const std::uint64_t header[3] = {key, payload.size(), sum.h};
    // An error here needs no check of its own: without the folder, opening the temporary file
    // fails below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside the target and renamed over it, so a failed write leaves the old file as it
    // was.
    std::filesystem::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
        out.flush();
        // Stream errors stick, so this one test covers the opening, the writes and the flush. The
        // file is closed before removal because Windows will not delete an open one.
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            if (why) *why = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        if (why) *why = "cannot replace " + file.string();
        return false;
    }
    return true;
}

}  // namespace vc
