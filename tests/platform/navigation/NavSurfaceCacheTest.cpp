// The kept surface file: a surface read back is the one built, and a file that is not sound for
// this geometry is never used (the world builds afresh and keeps the new surface).
#include <DetourCommon.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "NavTestScenes.h"
#include "platform/navigation/NavSurface.h"
#include "platform/navigation/NavSurfaceCache.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Saves built surfaces to files, reads them back and checks that they match byte for byte, then
// damages the bytes in several ways and checks that they are refused. Damage is tried at two
// levels: the cache file, with its key and checksum, and the bare surface bytes, where a bad layer
// has to be found while reading. The last test goes through the navigation world, whose builds
// read, replace or leave alone the kept file. The sample geometry and settings are made anew by
// each call, so a test can change its copy without touching the others.
std::vector<unsigned char> read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives no bytes, just like an empty one, so callers that need
    // the file check for it first or compare its contents.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_all(const fs::path& file, const std::vector<unsigned char>& bytes) {
    // Truncating matters because one path is written repeatedly with contents of different
    // lengths, and a longer old file must leave no tail. Binary mode keeps the bytes from being
    // translated.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Floor, building and a wall with a gap: several tiles and two levels (floor and roof).
vc::NavGeometry sample_geometry() {
    vc::NavGeometry g;
    // These are half extents, unlike a collider's size: 20 means a floor 40 m across, and the
    // building below is 8 m wide and 10 m high.
    g.add_box({0.0f, -0.25f, 0.0f}, {20.0f, 0.25f, 20.0f});
    g.add_box({0.0f, 5.0f, 0.0f}, {4.0f, 5.0f, 4.0f});
    g.add_box({-10.75f, 1.5f, 10.0f}, {9.25f, 1.5f, 0.5f});
    return g;
}

vc::NavBuildSettings small_tiles() {
    vc::NavBuildSettings s;
    // Smaller tiles spread the sample over several of them, so the tests also cover tile order and
    // slots.
    s.tile_size = 32;
    return s;
}

TEST(NavSurfaceCache, a_surface_read_back_is_byte_for_byte_the_one_built) {
    vctest::TempDir dir;
    const vc::NavGeometry g = sample_geometry();
    const vc::NavBuildSettings s = small_tiles();
    vc::NavSurface built;
    ASSERT_TRUE(built.build(g, s));
    // The test does not create the folder "cache", so saving has to.
    const fs::path file = dir.path() / "cache" / "surface.bin";
    // Worked out from the geometry and settings alone, so it can be known before there is any
    // surface to compare.
    const std::uint64_t key = vc::NavSurfaceCache::key_of(g, s);
    std::string why;
    ASSERT_TRUE(vc::NavSurfaceCache::save(file, key, built, &why)) << why;

    vc::NavSurface loaded;
    ASSERT_TRUE(vc::NavSurfaceCache::load(file, key, loaded, &why)) << why;
    EXPECT_EQ(loaded.polygon_count(), built.polygon_count());
    EXPECT_EQ(loaded.to_bytes(), built.to_bytes());
    EXPECT_FLOAT_EQ(loaded.carve_margin(), built.carve_margin());
    // The mesh tiles come out in the same slots with the same polygons, so references agree.
    const dtNavMesh* a = built.mesh();
    const dtNavMesh* b = loaded.mesh();
    ASSERT_EQ(a->getMaxTiles(), b->getMaxTiles());
    for (int i = 0; i < a->getMaxTiles(); ++i) {
        const dtMeshTile* ta = a->getTile(i);
        const dtMeshTile* tb = b->getTile(i);
        // Detour marks an empty slot by a null header. Both meshes must have the same slots empty,
        // and after that checking one of them is enough to skip.
        ASSERT_EQ(ta->header != nullptr, tb->header != nullptr) << "tile " << i;
        if (!ta->header) continue;
        // A reference encodes the slot and its salt as well as the polygon, so polygon references
        // held from one mesh mean the same in the other.
        EXPECT_EQ(a->getTileRef(ta), b->getTileRef(tb));
        ASSERT_EQ(ta->dataSize, tb->dataSize);
        EXPECT_EQ(std::vector<unsigned char>(ta->data, ta->data + ta->dataSize),
                  std::vector<unsigned char>(tb->data, tb->data + tb->dataSize));
    }
    // Carving still works on a surface read back.
    EXPECT_NE(loaded.add_cylinder({10.0f, 0.0f, -10.0f}, 1.0f, 2.0f), 0u);
    EXPECT_TRUE(loaded.update());
}

TEST(NavSurfaceCache, the_key_follows_every_input_of_the_build) {
    const vc::NavGeometry g = sample_geometry();
    const std::uint64_t base = vc::NavSurfaceCache::key_of(g, small_tiles());
    // A second, separately made geometry gives the same key, so the key depends on the contents
    // and not on the object or its addresses.
    EXPECT_EQ(vc::NavSurfaceCache::key_of(sample_geometry(), small_tiles()), base);

    vc::NavGeometry moved = sample_geometry();
    moved.add_box({15.0f, 0.5f, 15.0f}, {0.5f, 0.5f, 0.5f});
    EXPECT_NE(vc::NavSurfaceCache::key_of(moved, small_tiles()), base);
    vc::NavGeometry other_area;
    // The boxes are the same as in the sample, in the same order. Only the floor's area differs,
    // which shows that the area is part of the key.
    other_area.add_box({0.0f, -0.25f, 0.0f}, {20.0f, 0.25f, 20.0f}, vc::kIdentity, vc::kNavJumpArea);
    other_area.add_box({0.0f, 5.0f, 0.0f}, {4.0f, 5.0f, 4.0f});
    other_area.add_box({-10.75f, 1.5f, 10.0f}, {9.25f, 1.5f, 0.5f});
    EXPECT_NE(vc::NavSurfaceCache::key_of(other_area, small_tiles()), base);

    // Each of the three settings differs from the base in one field, so a key that left that field
    // out would fail here.
    vc::NavBuildSettings radius = small_tiles();
    radius.agent_radius = 0.5f;
    vc::NavBuildSettings cell = small_tiles();
    cell.cell_size = 0.3f;
    vc::NavBuildSettings tile = small_tiles();
    tile.tile_size = 40;
    for (const vc::NavBuildSettings* s : {&radius, &cell, &tile}) EXPECT_NE(vc::NavSurfaceCache::key_of(g, *s), base);
}

TEST(NavSurfaceCache, a_file_that_is_not_sound_is_refused_with_a_reason) {
    vctest::TempDir dir;
    const vc::NavGeometry g = sample_geometry();
    const vc::NavBuildSettings s = small_tiles();
    vc::NavSurface built;
    ASSERT_TRUE(built.build(g, s));
    const std::uint64_t key = vc::NavSurfaceCache::key_of(g, s);
    const fs::path good = dir.path() / "good.bin";
    ASSERT_TRUE(vc::NavSurfaceCache::save(good, key, built, nullptr));
    const std::vector<unsigned char> bytes = read_all(good);
    // Makes sure there is enough to cut and to flip in the cases below, so that they damage a real
    // file and not a stub.
    ASSERT_GT(bytes.size(), 200u);

    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        std::uint64_t key;
    };
    std::vector<unsigned char> flipped = bytes;
    // Turns over a single bit in the middle and keeps the length, so a check of the size alone
    // would not notice.
    flipped[bytes.size() / 2] ^= 0x40;
    std::vector<unsigned char> longer = bytes;
    longer.push_back(0);
    const Case cases[] = {
        {"empty", {}, key},
        {"another key", bytes, key + 1},
        {"truncated", std::vector<unsigned char>(bytes.begin(), bytes.end() - 7), key},
        {"a byte more", longer, key},
        {"a flipped bit", flipped, key},
        {"not a cache", std::vector<unsigned char>(bytes.size(), 'x'), key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "case.bin";
        write_all(file, c.bytes);
        vc::NavSurface surface;
        std::string why;
        EXPECT_FALSE(vc::NavSurfaceCache::load(file, c.key, surface, &why));
        EXPECT_FALSE(why.empty());
        // A refused load must not leave a half-read surface behind, which a caller could take for
        // a usable one.
        EXPECT_EQ(surface.mesh(), nullptr);
    }
    // A folder in the file's place, and no file at all.
    fs::create_directories(dir.path() / "folder.bin");
    vc::NavSurface surface;
    // Starts non-empty so that the last check means something: a missing file has to leave the
    // reason empty. That sets it apart from the refused files above, which all give one.
    std::string why = "x";
    EXPECT_FALSE(vc::NavSurfaceCache::load(dir.path() / "folder.bin", key, surface, &why));
    EXPECT_FALSE(vc::NavSurfaceCache::load(dir.path() / "missing.bin", key, surface, &why));
    EXPECT_TRUE(why.empty());
}

TEST(NavSurfaceCache, surface_bytes_with_bad_layers_are_refused) {
    vc::NavSurface built;
    ASSERT_TRUE(built.build(sample_geometry(), small_tiles()));
    const std::vector<unsigned char> bytes = built.to_bytes();
    // The bytes carry no checksum of their own, so each layer is checked as it is read.
    const std::size_t layer = 4 * 4 + sizeof(dtTileCacheParams) + sizeof(dtNavMeshParams) + 4 + 4 + 4;
    // The layer's packed data follows its header, whose size is rounded up to a multiple of 4, as
    // 54 would become 56.
    const std::size_t packed = layer + static_cast<std::size_t>(dtAlign4(sizeof(dtTileCacheLayerHeader)));
    auto changed = [&](std::size_t at, unsigned char mask) {
        // Works on a copy, so each case has exactly one change. The mask must not be 0, or nothing
        // would change.
        std::vector<unsigned char> b = bytes;
        b[at] ^= mask;
        return b;
    };
    std::vector<unsigned char> extra = bytes;
    extra.push_back(1);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        // Compared word for word, so a case passes only when the intended check refused it, and
        // rewording a message means changing it here too.
        const char* reason;
    };
    const Case cases[] = {
        {"cut in half",
         {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)},
         "truncated surface layer"},
        {"magic", changed(0, 1), "not a navigation surface of this version"},
        {"the first layer's own magic", changed(layer, 1), "bad surface layer header"},
        {"a run length, so the layer no longer fills its grid", changed(packed, 0x7f), "bad surface layer data"},
        {"a byte more", extra, "trailing bytes after the surface"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vc::NavSurface s;
        std::string why;
        EXPECT_FALSE(s.from_bytes(c.bytes, &why));
        EXPECT_EQ(why, c.reason);
        EXPECT_FALSE(s.has_polygons());
        EXPECT_EQ(s.mesh(), nullptr);
    }
}

TEST(NavSurfaceCache, the_world_keeps_its_surface_and_rebuilds_over_a_bad_file) {
    vctest::World world;
    auto& nav = world.scene().system<vc::NavigationWorld>();
    navtest::build_block(nav);
    ASSERT_TRUE(nav.has_surface());
    const fs::path file = world.dir.path() / "cache" / "navigation-test.bin";
    ASSERT_TRUE(fs::is_regular_file(file));
    // Kept as the reference for the later comparisons with what the world writes.
    const std::vector<unsigned char> kept = read_all(file);

    vc::NavPath first;
    ASSERT_TRUE(nav.calculate_path({-15.0f, 0.0f, -15.0f}, {15.0f, 0.0f, 15.0f}, first));

    // Read back: the same paths.
    ASSERT_TRUE(nav.build());
    vc::NavPath again;
    ASSERT_TRUE(nav.calculate_path({-15.0f, 0.0f, -15.0f}, {15.0f, 0.0f, 15.0f}, again));
    // Fatal, because the loop below indexes both lists by the length of the first.
    ASSERT_EQ(again.corners.size(), first.corners.size());
    for (std::size_t i = 0; i < first.corners.size(); ++i) EXPECT_EQ(again.corners[i], first.corners[i]);

    // A spoilt file is built over and written anew.
    std::vector<unsigned char> spoilt = kept;
    // Spoils one byte near the end and leaves the length as it was, so it is the checksum that has
    // to find it.
    spoilt[kept.size() - 3] ^= 0xff;
    write_all(file, spoilt);
    // Capturing has to begin before the build, as the message is logged while the build tries the
    // file.
    world.engine->log().start_capture();
    ASSERT_TRUE(nav.build());
    bool reported = false;
    for (const std::string& line : world.engine->log().captured())
        reported = reported || line.find("checksum does not match") != std::string::npos;
    EXPECT_TRUE(reported);
    // The build gives the same bytes for the same input, so the file written anew equals the first
    // one exactly.
    EXPECT_EQ(read_all(file), kept);

    // Other geometry: the old file is not used for it.
    nav.extra_geometry().add_box({12.0f, 1.0f, -12.0f}, {1.0f, 1.0f, 1.0f});
    ASSERT_TRUE(nav.build());
    // The file differs now, so the new surface was not only built but also written over the old
    // one at the same path.
    EXPECT_NE(read_all(file), kept);

    // Switched off, nothing is read or written.
    nav.keep_surface = false;
    fs::remove(file);
    ASSERT_TRUE(nav.build());
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
