/*
 * Turns level triangles into a Detour tile cache and the navigation mesh made from it, and later
 * carves obstacles out of that mesh. build() sorts triangles into tiles, voxelises the tiles on
 * worker threads into compressed layers and adds those to the cache in a fixed order; from_bytes()
 * fills the cache from saved layers instead. Both end in finish(), which makes the mesh tiles and
 * counts their polygons. Adding or removing an obstacle queues a request and sets pending_; the
 * mesh changes when update() runs, or sooner if the queue fills up.
 */
#include "platform/navigation/NavSurface.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace vc {

namespace {

// Recast area codes: 0 is "nothing", so our area a is stored as a + 1 until the mesh is made.
unsigned char to_code(int area) {
    // Area 3 is stored as 4; MeshProcess::process takes the 1 off again.
    return static_cast<unsigned char>(area + 1);
}

// Layers are mostly long runs (flat areas, open connections), so a byte-run code shrinks them
// several times over at no real cost; a city keeps thousands of them in memory.
struct RunLength {
    // In the worst case no two neighbouring bytes are alike and each costs a count and a value, so
    // n bytes need 2n.
    static int max_size(int n) { return n * 2 + 16; }
    // Writes (count, value) pairs: 5 5 5 7 becomes 3 5 1 7. A count must fit one byte, so 300
    // equal bytes are split into runs of 255 and 45.
    static dtStatus pack(const unsigned char* in, int n, unsigned char* out, int cap, int* size) {
        int o = 0;
        for (int i = 0; i < n;) {
            int run = 1;
            while (i + run < n && run < 255 && in[i + run] == in[i]) ++run;
            if (o + 2 > cap) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            out[o++] = static_cast<unsigned char>(run);
            out[o++] = in[i];
            i += run;
        }
        *size = o;
        return DT_SUCCESS;
    }
    // Expands the pairs from pack(), checking the room left before each run is written.
    // from_bytes() relies on that check when it test-unpacks a layer.
    static dtStatus unpack(const unsigned char* in, int n, unsigned char* out, int cap, int* size) {
        int o = 0;
        for (int i = 0; i + 1 < n; i += 2) {
            const int run = in[i];
            if (o + run > cap) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
            std::memset(out + o, in[i + 1], static_cast<std::size_t>(run));
            o += run;
        }
        *size = o;
        return DT_SUCCESS;
    }
};

// Holds a plain pointer to Detour-allocated memory, so copies share one buffer. It has one owner
// at a time: build(), which frees it through free_layers, or the cache once addTile has accepted
// it.
struct Layer {
    unsigned char* data = nullptr;
    int size = 0;
    int order = 0;  // tile row, column and layer: the cache is filled in this order whatever the threads did
};

}  // namespace

// Plugs RunLength into the tile cache. It has no state, which lets the workers in build() share
// one instance.
struct NavSurface::Compressor : dtTileCacheCompressor {
    int maxCompressedSize(const int n) override { return RunLength::max_size(n); }
    dtStatus compress(const unsigned char* in, const int n, unsigned char* out, const int cap, int* size) override {
        return RunLength::pack(in, n, out, cap, size);
    }
    dtStatus decompress(const unsigned char* in, const int n, unsigned char* out, const int cap, int* size) override {
        return RunLength::unpack(in, n, out, cap, size);
    }
};

// Turns area codes back into areas and gives every polygon the flag of its area, which is what
// query filters (area masks) test.
struct NavSurface::MeshProcess : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            // Code 4 becomes area 3 with flag 8 (1 << 3). Code 0 also maps to area 0, and codes
            // that are too high are held at the last area.
            const int area = areas[i] == 0 ? 0 : std::min(areas[i] - 1, kNavMaxAreas - 1);
            areas[i] = static_cast<unsigned char>(area);
            flags[i] = static_cast<unsigned short>(1u << area);
        }
    }
};

// The cache keeps plain pointers to these three helpers, so they are made once and outlive each
// cache built with them.
NavSurface::NavSurface()
    : alloc_(std::make_unique<dtTileCacheAlloc>()),
      compressor_(std::make_unique<Compressor>()),
      process_(std::make_unique<MeshProcess>()) {}

// The cache is freed while the helpers still exist, as members are destroyed only after this body.
// The destructor is defined here because Compressor and MeshProcess are incomplete types in the
// header.
NavSurface::~NavSurface() {
    clear();
}

// Also sets the starting state for build() and from_bytes(): finish() adds to polygon_count_, so
// it must be back at zero. Obstacle references handed out earlier mean nothing afterwards, since
// the cache that issued them is gone.
void NavSurface::clear() {
    dtFreeTileCache(cache_);
    dtFreeNavMesh(mesh_);
    cache_ = nullptr;
    mesh_ = nullptr;
    polygon_count_ = 0;
    pending_ = false;
}

// Works in stages: choose the grid, bucket triangles by tile, build layers in parallel, sort them,
// size the cache and mesh to the layer count, then hand over to finish(). The old surface is
// dropped first, so a failed build leaves an empty surface and not the previous one.
bool NavSurface::build(const NavGeometry& geometry, const NavBuildSettings& s, std::string* error) {
    clear();
    auto fail = [&](const char* why) {
        if (error) *error = why;
        clear();
        return false;
    };
    if (geometry.empty()) return fail("no geometry");

    // The lower limits keep the divisions below away from zero. The tile limit of 200 lets a
    // layer's width and height fit the unsigned char fields of its header.
    const float cs = std::max(s.cell_size, 0.01f);
    const float ch = std::max(s.cell_height, 0.01f);
    const int tile_cells = std::clamp(s.tile_size, 8, 200);
    // Height and radius round up and climb rounds down, so rounding errs towards the agent not
    // fitting. With cells of 0.25, an agent 1.8 high with climb 0.4 and radius 0.4 gets 8, 1 and 2
    // cells.
    const int walkable_height = static_cast<int>(std::ceil(s.agent_height / ch));
    const int walkable_climb = static_cast<int>(std::floor(s.max_climb / ch));
    const int walkable_radius = static_cast<int>(std::ceil(s.agent_radius / cs));
    // Extra cells voxelised on each side of a tile, so that erosion at its edge sees walls just
    // beyond it. A radius of 2 cells gives a border of 5.
    const int border = walkable_radius + 3;
    carve_margin_ = s.agent_radius;

    Bounds b = geometry.bounds();
    b.min -= Vec3{cs};  // keep geometry lying exactly on the bounds inside the grid
    b.max += Vec3{cs};
    const float tile_world = tile_cells * cs;
    const int tiles_x = std::max(1, static_cast<int>(std::ceil((b.max.x - b.min.x) / tile_world)));
    const int tiles_z = std::max(1, static_cast<int>(std::ceil((b.max.z - b.min.z) / tile_world)));
    // Multiplied in 64 bits so the test itself cannot overflow; past it, tiles_x * tiles_z is at
    // most 65536 and is fine as an int.
    if (static_cast<long long>(tiles_x) * tiles_z > (1 << 16)) return fail("geometry too large for the tile size");

    // Which triangles touch which tile (with its border), so each tile rasterizes only its own.
    const std::vector<float>& verts = geometry.vertex_data();
    const std::vector<int>& tris = geometry.indices();
    const std::vector<unsigned char>& tri_areas = geometry.areas();
    const int tri_count = static_cast<int>(geometry.triangle_count());
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tiles_x * tiles_z));
    const float pad = border * cs;
    // Slopes are compared by cosine: for a limit of 45 degrees, the unit normal's y must be above
    // about 0.707.
    const float cos_slope = std::cos(glm::radians(std::clamp(s.max_slope, 0.0f, 90.0f)));
    std::vector<unsigned char> codes(static_cast<std::size_t>(tri_count));
    for (int t = 0; t < tri_count; ++t) {
        const float* v0 = &verts[static_cast<std::size_t>(tris[t * 3]) * 3];
        const float* v1 = &verts[static_cast<std::size_t>(tris[t * 3 + 1]) * 3];
        const float* v2 = &verts[static_cast<std::size_t>(tris[t * 3 + 2]) * 3];
        float e0[3], e1[3], n[3];
        dtVsub(e0, v1, v0);
        dtVsub(e1, v2, v0);
        dtVcross(n, e0, e1);
        const float len = dtMathSqrtf(dtVdot(n, n));
        // The length test comes first so that a degenerate triangle never reaches the division.
        // Winding matters: a face whose normal points down has a negative y and fails. Unwalkable
        // triangles are still rasterized, with the null code, because they block the space they
        // fill.
        const bool walkable = len > 0.0f && n[1] / len > cos_slope && tri_areas[t] != kNavNotWalkableArea;
        codes[t] = walkable ? to_code(tri_areas[t]) : RC_NULL_AREA;
        // Growing the extent by pad also puts a triangle into tiles whose border it reaches. With
        // tiles 12 wide and a pad of 1.5, a triangle from 13 to 14 (measured from b.min.x) spans
        // 11.5 to 15.5 and goes into tiles 0 and 1.
        const float min_x = std::min({v0[0], v1[0], v2[0]}) - pad, max_x = std::max({v0[0], v1[0], v2[0]}) + pad;
        const float min_z = std::min({v0[2], v1[2], v2[2]}) - pad, max_z = std::max({v0[2], v1[2], v2[2]}) + pad;
        const int x0 = std::clamp(static_cast<int>(std::floor((min_x - b.min.x) / tile_world)), 0, tiles_x - 1);
        const int x1 = std::clamp(static_cast<int>(std::floor((max_x - b.min.x) / tile_world)), 0, tiles_x - 1);
        const int z0 = std::clamp(static_cast<int>(std::floor((min_z - b.min.z) / tile_world)), 0, tiles_z - 1);
        const int z1 = std::clamp(static_cast<int>(std::floor((max_z - b.min.z) / tile_world)), 0, tiles_z - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[static_cast<std::size_t>(z * tiles_x + x)].push_back(t);
    }

    std::vector<Layer> layers;
    auto free_layers = [&] {
        for (Layer& l : layers) dtFree(l.data);
        layers.clear();
    };
    const int grid = tile_cells + border * 2;
    Compressor* compressor = compressor_.get();

    // One tile: voxelise its triangles, filter, erode, mark solids, split into layers and pack
    // them for the tile cache. Tiles share nothing, so several are built at once.
    struct Scratch {
        // False turns off Recast's logging and timers. Each worker has its own Scratch, whose
        // vectors keep their capacity from tile to tile.
        rcContext ctx{false};
        std::vector<int> tris;
        std::vector<unsigned char> codes;
        std::vector<float> poly;
    };
    auto build_tile = [&](int tx, int tz, Scratch& sc, std::vector<Layer>& out_layers) -> bool {
        const std::vector<int>& bucket = buckets[static_cast<std::size_t>(tz * tiles_x + tx)];
        // A tile without triangles is no failure; it just adds no layers.
        if (bucket.empty()) return true;
        rcContext* ctx = &sc.ctx;
        // The tile's box grown by pad on its four sides, which matches a grid of tile_cells + 2 *
        // border cells. The height range is that of the whole geometry, so heights in different
        // tiles count from the same base.
        float bmin[3] = {b.min.x + tx * tile_world - pad, b.min.y, b.min.z + tz * tile_world - pad};
        float bmax[3] = {b.min.x + (tx + 1) * tile_world + pad, b.max.y, b.min.z + (tz + 1) * tile_world + pad};

        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
        // From here on, ok guards each stage, so a failure falls through to the frees at the end
        // instead of leaking on an early return.
        bool ok = hf && chf && lset && rcCreateHeightfield(ctx, *hf, grid, grid, bmin, bmax, cs, ch);
        if (ok) {
            sc.tris.clear();
            sc.codes.clear();
            // The indices still refer to the full vertex array, so only the triangles and their
            // codes are copied.
            for (int t : bucket) {
                sc.tris.insert(sc.tris.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
                sc.codes.push_back(codes[t]);
            }
            ok = rcRasterizeTriangles(ctx, verts.data(), static_cast<int>(verts.size() / 3), sc.tris.data(),
                                      sc.codes.data(), static_cast<int>(sc.codes.size()), *hf, walkable_climb);
        }
        if (ok) {
            // The order matters: this filter makes low steps such as kerbs walkable again, and run
            // after the ledge filter it could undo what that one removed.
            rcFilterLowHangingWalkableObstacles(ctx, walkable_climb, *hf);
            rcFilterLedgeSpans(ctx, walkable_height, walkable_climb, *hf);
            rcFilterWalkableLowHeightSpans(ctx, walkable_height, *hf);
            // Erosion pulls the surface back by the agent radius, so a path can treat the agent as
            // a point. It runs before the solids are marked, so the marks do not take a further
            // strip off the ground around them.
            ok = rcBuildCompactHeightfield(ctx, walkable_height, walkable_climb, *hf, *chf) &&
                 rcErodeWalkableArea(ctx, walkable_radius, *chf);
        }
        if (ok) {
            // Floors closed inside solids (the ground under a building) are not walkable;
            // the solid's roof stays walkable, so the marked band stops below it.
            for (const NavGeometry::Solid& solid : geometry.solids()) {
                if (solid.max_xz.x < bmin[0] || solid.min_xz.x > bmax[0] || solid.max_xz.y < bmin[2] ||
                    solid.min_xz.y > bmax[2])
                    continue;
                // A solid from 0 to 10 with max_climb 0.4 and ch 0.2 is marked up to 9.6, which
                // spares its roof. One only 0.3 high gets a top of -0.1 and is skipped.
                const float top = solid.max_y - std::max(s.max_climb, 2.0f * ch);
                if (top <= solid.min_y) continue;  // too low to hide a floor an agent fits on
                sc.poly.clear();
                for (const Vec2& p : solid.footprint) sc.poly.insert(sc.poly.end(), {p.x, 0.0f, p.y});
                // The band starts one cell below min_y so that a floor level with the solid's base
                // is caught despite height rounding.
                rcMarkConvexPolyArea(ctx, sc.poly.data(), static_cast<int>(solid.footprint.size()), solid.min_y - ch,
                                     top, RC_NULL_AREA, *chf);
            }
            // Splits floors that lie above each other, such as a bridge and the road under it,
            // into separate flat layers, and drops the border cells again.
            ok = rcBuildHeightfieldLayers(ctx, *chf, border, walkable_height, *lset);
        }
        for (int i = 0; ok && i < lset->nlayers && i < 255; ++i) {
            const rcHeightfieldLayer& l = lset->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = tz;
            header.tlayer = i;
            dtVcopy(header.bmin, l.bmin);
            dtVcopy(header.bmax, l.bmax);
            // Voxel tops round up to the next cell, so the surface sits up to a cell above the
            // ground; half a cell down centres that error (agents stand within ch/2 of it).
            header.bmin[1] -= ch * 0.5f;
            header.bmax[1] -= ch * 0.5f;
            header.width = static_cast<unsigned char>(l.width);
            header.height = static_cast<unsigned char>(l.height);
            header.minx = static_cast<unsigned char>(l.minx);
            header.maxx = static_cast<unsigned char>(l.maxx);
            header.miny = static_cast<unsigned char>(l.miny);
            header.maxy = static_cast<unsigned char>(l.maxy);
            header.hmin = static_cast<unsigned short>(l.hmin);
            header.hmax = static_cast<unsigned short>(l.hmax);
            Layer out;
            // Row-major tile index times 256 plus the layer: with 10 tiles per row, layer 1 of
            // tile (3, 2) gets 23 * 256 + 1 = 5889. The loop's limit of 255 keeps these numbers
            // from running into the next tile's.
            out.order = (tz * tiles_x + tx) * 256 + i;
            // If packing fails, layers already in out_layers stay there, and build() frees them
            // after the workers have joined.
            if (dtStatusFailed(
                    dtBuildTileCacheLayer(compressor, &header, l.heights, l.areas, l.cons, &out.data, &out.size))) {
                ok = false;
                break;
            }
            out_layers.push_back(out);
        }
        // Reached on success and failure alike; the free functions accept the null left by a
        // failed allocation.
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeHeightfieldLayerSet(lset);
        return ok;
    };

    const int tile_count = tiles_x * tiles_z;
    // Up to 8 workers, with at least four tiles for each when there is more than one: 20 tiles
    // allow 5 workers, 3 tiles only one. The lower limit also covers hardware_concurrency()
    // returning 0 for "unknown".
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, std::min(8, tile_count / 4)));
    // Each worker appends to its own vector, so no lock is needed.
    std::vector<std::vector<Layer>> per_worker(static_cast<std::size_t>(workers));
    std::atomic<bool> failed{false};
    auto work = [&](int w) {
        Scratch scratch;
        // Tiles are dealt out in turn: with 3 workers, worker 1 takes tiles 1, 4, 7 and so on,
        // which spreads a dense district over the threads. A failure in one worker stops the
        // others before their next tile.
        for (int i = w; i < tile_count && !failed; i += workers) {
            if (!build_tile(i % tiles_x, i / tiles_x, scratch, per_worker[static_cast<std::size_t>(w)])) failed = true;
        }
    };
    if (workers == 1) {
        work(0);
    } else {
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(workers));
        for (int w = 0; w < workers; ++w) threads.emplace_back(work, w);
        for (std::thread& t : threads) t.join();
    }
    // Gathered before failed is looked at, so that free_layers reaches the layers of every worker.
    for (std::vector<Layer>& part : per_worker) layers.insert(layers.end(), part.begin(), part.end());
    // The order values are unique, so the result does not depend on the number of workers. Slots
    // in the cache, and with them polygon references, then come out the same on any machine.
    std::sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    if (failed) {
        free_layers();
        return fail("voxelising the geometry failed");
    }
    if (layers.empty()) return fail("no walkable ground in the geometry");

    // Sizes of the tile cache and mesh follow the layers the geometry actually has.
    const int layer_count = static_cast<int>(layers.size());
    // Bits needed to number the layers, rounded up to a power of two: 100 layers give 128 slots
    // and 7 bits.
    const int tile_bits = std::max(1, static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(layer_count)))));
    if (tile_bits > 14) {
        free_layers();
        return fail("geometry too large for the tile size");
    }
    // Detour's 32-bit polygon references hold salt, tile and polygon, and it insists on at least
    // 10 bits of salt, which leaves 22 for the other two. 7 tile bits leave 15, or 32768 polygons
    // per tile; the limit of 14 tile bits still leaves 256.
    const int poly_bits = 22 - tile_bits;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, &b.min.x);
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = tile_cells;
    tcp.height = tile_cells;
    tcp.walkableHeight = s.agent_height;
    tcp.walkableRadius = s.agent_radius;
    tcp.walkableClimb = s.max_climb;
    tcp.maxSimplificationError = s.edge_max_error;
    // The cache and the mesh get the same number of tiles, since each layer becomes at most one
    // mesh tile. from_bytes() insists on this equality too.
    tcp.maxTiles = 1 << tile_bits;
    tcp.maxObstacles = std::max(1, s.max_obstacles);

    dtNavMeshParams nmp{};
    dtVcopy(nmp.orig, &b.min.x);
    nmp.tileWidth = tile_world;
    nmp.tileHeight = tile_world;
    nmp.maxTiles = 1 << tile_bits;
    nmp.maxPolys = 1 << poly_bits;

    cache_ = dtAllocTileCache();
    mesh_ = dtAllocNavMesh();
    if (!cache_ || !mesh_ || dtStatusFailed(cache_->init(&tcp, alloc_.get(), compressor_.get(), process_.get())) ||
        dtStatusFailed(mesh_->init(&nmp))) {
        free_layers();
        return fail("could not set up the navigation mesh");
    }
    for (Layer& l : layers) {
        // With this flag the cache frees the data itself. A refused layer keeps its pointer and is
        // released by free_layers below.
        if (dtStatusSucceed(cache_->addTile(l.data, l.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            l.data = nullptr;  // the cache owns it now
        }
    }
    free_layers();
    return finish(error);
}

// Makes the mesh tiles from the layers in the cache, row by row.
bool NavSurface::finish(std::string* error) {
    // The grid's extent is read back from the layer headers, because from_bytes() gets here
    // without the tiles_x and tiles_z that build() worked out.
    int tiles_x = 0, tiles_z = 0;
    for (int i = 0; i < cache_->getTileCount(); ++i) {
        const dtCompressedTile* tile = cache_->getTile(i);
        if (!tile->header) continue;
        tiles_x = std::max(tiles_x, tile->header->tx + 1);
        tiles_z = std::max(tiles_z, tile->header->ty + 1);
    }
    for (int tz = 0; tz < tiles_z; ++tz)
        for (int tx = 0; tx < tiles_x; ++tx) cache_->buildNavMeshTilesAt(tx, tz, mesh_);

    // The const pointer selects the public getTile overload; the non-const one is private to
    // dtNavMesh.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* tile = m->getTile(i);
        // Counts the surface as first made. update() does not recount, so carving leaves
        // polygon_count_ as it was.
        if (tile && tile->header) polygon_count_ += tile->header->polyCount;
    }
    if (polygon_count_ == 0) {
        if (error) *error = "no walkable ground in the geometry";
        clear();
        return false;
    }
    if (error) error->clear();
    return true;
}

namespace {

constexpr std::uint32_t kBytesMagic = 0x5643'4e53u;  // "VCNS"
constexpr std::uint32_t kBytesVersion = 1;

// Appends the raw bytes of a value, in this machine's byte order and layout, so T must be
// trivially copyable.
template <class T>
void put(std::vector<unsigned char>& out, const T& value) {
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

struct Reader {
    std::span<const unsigned char> bytes;
    std::size_t at = 0;
    template <class T>
    bool get(T& value) {
        // The subtraction cannot wrap, because at moves forward only after a check that the bytes
        // are there. On failure both value and at stay unchanged.
        if (bytes.size() - at < sizeof(T)) return false;
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
};

}  // namespace

// Writes magic, version, the two struct sizes, both parameter structs, the carve margin and the
// tile count, then each layer as size and data. from_bytes() reads in exactly this order, so the
// two must change together, along with kBytesVersion. Obstacles are not written. Without a surface
// the result is empty.
std::vector<unsigned char> NavSurface::to_bytes() const {
    std::vector<unsigned char> out;
    if (!cache_ || !mesh_) return out;
    put(out, kBytesMagic);
    put(out, kBytesVersion);
    // The struct sizes let from_bytes() refuse data whose parameter structs have another size.
    put(out, static_cast<std::uint32_t>(sizeof(dtTileCacheParams)));
    put(out, static_cast<std::uint32_t>(sizeof(dtNavMeshParams)));
    put(out, *cache_->getParams());
    put(out, *mesh_->getParams());
    put(out, carve_margin_);
    std::uint32_t count = 0;
    for (int i = 0; i < cache_->getTileCount(); ++i)
        if (cache_->getTile(i)->header) ++count;
    put(out, count);
    // Tiles in slot order, which is the order build() added them in.
    for (int i = 0; i < cache_->getTileCount(); ++i) {
        const dtCompressedTile* tile = cache_->getTile(i);
        if (!tile->header) continue;
        put(out, static_cast<std::uint32_t>(tile->dataSize));
        const std::size_t at = out.size();
        out.resize(at + static_cast<std::size_t>(tile->dataSize));
        std::memcpy(out.data() + at, tile->data, static_cast<std::size_t>(tile->dataSize));
    }
    return out;
}

// Checks the parameters before anything is allocated from them and each layer before the cache
// gets it. A failure at any point goes through fail(), which also drops the tiles added so far.
bool NavSurface::from_bytes(std::span<const unsigned char> bytes, std::string* error) {
    clear();
    auto fail = [&](const char* why) {
        if (error) *error = why;
        clear();
        return false;
    };
    Reader in{bytes};
    std::uint32_t magic = 0, version = 0, tcp_size = 0, nmp_size = 0, count = 0;
    dtTileCacheParams tcp{};
    dtNavMeshParams nmp{};
    float margin = 0.0f;
    if (!in.get(magic) || magic != kBytesMagic || !in.get(version) || version != kBytesVersion)
        return fail("not a navigation surface of this version");
    if (!in.get(tcp_size) || tcp_size != sizeof tcp || !in.get(nmp_size) || nmp_size != sizeof nmp || !in.get(tcp) ||
        !in.get(nmp) || !in.get(margin) || !in.get(count))
        return fail("truncated or foreign surface parameters");
    // Written as !(x > 0) so that NaN is refused as well. Width and height stop at 255 because
    // layer headers keep them in one byte, and 1 << 14 is the most tiles build() makes.
    if (!(tcp.cs > 0.0f) || !(tcp.ch > 0.0f) || tcp.width <= 0 || tcp.height <= 0 || tcp.width > 255 ||
        tcp.height > 255 || tcp.maxTiles <= 0 || tcp.maxTiles > (1 << 14) || nmp.maxTiles != tcp.maxTiles ||
        nmp.maxPolys <= 0 || nmp.maxPolys > (1 << 22) || count > static_cast<std::uint32_t>(tcp.maxTiles) ||
        !std::isfinite(margin))
        return fail("surface parameters out of range");
    cache_ = dtAllocTileCache();
    mesh_ = dtAllocNavMesh();
    if (!cache_ || !mesh_ || dtStatusFailed(cache_->init(&tcp, alloc_.get(), compressor_.get(), process_.get())) ||
        dtStatusFailed(mesh_->init(&nmp)))
        return fail("could not set up the navigation mesh");
    carve_margin_ = margin;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        if (!in.get(size) || size < sizeof(dtTileCacheLayerHeader) || bytes.size() - in.at < size)
            return fail("truncated surface layer");
        // Copied out rather than cast in place, since a layer can start at any byte offset and the
        // header needs alignment.
        dtTileCacheLayerHeader header;
        std::memcpy(&header, bytes.data() + in.at, sizeof header);
        if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION || header.tx < 0 ||
            header.ty < 0 || header.tlayer < 0 || header.width != tcp.width || header.height != tcp.height ||
            header.tx >= (1 << 16) || header.ty >= (1 << 16))
            return fail("bad surface layer header");
        // Each layer must unpack to exactly its grid, or the mesh builder would read past it.
        const int cells = tcp.width * tcp.height;
        // A layer is three planes of one byte per cell: heights, areas and connections. At 48 by
        // 48 that is 2304 cells, so exactly 6912 bytes must come out; the buffer of 9216 leaves
        // room to notice a longer result.
        std::vector<unsigned char> grid(static_cast<std::size_t>(cells) * 4);
        int unpacked = 0;
        const auto header_size = static_cast<std::uint32_t>(dtAlign4(static_cast<int>(sizeof(dtTileCacheLayerHeader))));
        if (size < header_size ||
            dtStatusFailed(RunLength::unpack(bytes.data() + in.at + header_size, static_cast<int>(size - header_size),
                                             grid.data(), static_cast<int>(grid.size()), &unpacked)) ||
            unpacked != cells * 3)
            return fail("bad surface layer data");
        // The cache will release the layer with dtFree, so it needs a copy of its own from dtAlloc
        // and not a pointer into the caller's bytes.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        if (!data) return fail("out of memory");
        std::memcpy(data, bytes.data() + in.at, size);
        in.at += size;
        if (dtStatusFailed(cache_->addTile(data, static_cast<int>(size), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // A refused tile has not passed to the cache, so it is still ours to free.
            dtFree(data);
            return fail("surface layer refused");
        }
    }
    if (in.at != bytes.size()) return fail("trailing bytes after the surface");
    return finish(error);
}

// Only the radius grows, not the height: radius 0.5 with a margin of 0.4 carves 0.9. Besides a
// missing surface, running out of the max_obstacles slots given to build() also returns 0.
dtObstacleRef NavSurface::add_cylinder(const Vec3& base, float radius, float height) {
    if (!cache_) return 0;
    const float pos[3] = {base.x, base.y, base.z};
    dtObstacleRef ref = 0;
    dtStatus st = cache_->addObstacle(pos, radius + carve_margin_, height, &ref);
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {  // request queue full: drain it and retry once
        apply_pending();
        st = cache_->addObstacle(pos, radius + carve_margin_, height, &ref);
    }
    if (dtStatusFailed(st)) return 0;
    pending_ = true;
    return ref;
}

dtObstacleRef NavSurface::add_box(const Vec3& center, const Vec3& half_extents, float yaw_radians) {
    if (!cache_) return 0;
    const float c[3] = {center.x, center.y, center.z};
    // The margin is added along the box's own horizontal axes, before the yaw turns it; the
    // vertical extent stays as given.
    const float h[3] = {half_extents.x + carve_margin_, half_extents.y, half_extents.z + carve_margin_};
    dtObstacleRef ref = 0;
    dtStatus st = cache_->addBoxObstacle(c, h, yaw_radians, &ref);
    // A full request queue is drained and the call retried once, as in add_cylinder.
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        apply_pending();
        st = cache_->addBoxObstacle(c, h, yaw_radians, &ref);
    }
    if (dtStatusFailed(st)) return 0;
    pending_ = true;
    return ref;
}

void NavSurface::remove(dtObstacleRef ref) {
    // Zero is what a refused add returns, so callers can pass it back here without checking.
    if (!cache_ || ref == 0) return;
    dtStatus st = cache_->removeObstacle(ref);
    if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
        apply_pending();
        st = cache_->removeObstacle(ref);
    }
    // Keeps a flag set by earlier changes even when this request fails.
    pending_ = pending_ || dtStatusSucceed(st);
}

// Also called by the add and remove methods to empty a full queue. It leaves pending_ alone;
// update() clears it before calling.
bool NavSurface::apply_pending() {
    if (!cache_ || !mesh_) return false;
    // The tile cache rebuilds one tile per call; run it until every request is done so the
    // surface agents plan on this frame already shows the change.
    bool up_to_date = false;
    for (int i = 0; i < 4096 && !up_to_date; ++i) {
        if (dtStatusFailed(cache_->update(0.0f, mesh_, &up_to_date))) break;
    }
    return true;
}

bool NavSurface::update() {
    // With nothing queued, a call costs only this test, so it can be made every frame.
    if (!pending_) return false;
    pending_ = false;
    return apply_pending();
}

}  // namespace vc
