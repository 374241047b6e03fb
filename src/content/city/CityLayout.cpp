#include "content/city/CityLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace content::city {

namespace {

// Nodes around a rectangle whose corners are given in travel order; each corner is cut by
// `chamfer` so a car rounds it over two nodes instead of one sharp point.
std::vector<vc::Vec3> rectangle_loop(const vc::Vec3 (&corners)[4], float spacing, float chamfer) {
    std::vector<vc::Vec3> out;
    for (int e = 0; e < 4; ++e) {
        const vc::Vec3 a = corners[e];
        const vc::Vec3 b = corners[(e + 1) % 4];
        const float len = glm::length(b - a);
        const vc::Vec3 dir = (b - a) / len;
        const float c = std::min(chamfer, len * 0.25f);
        const float run = len - 2.0f * c;
        const int steps = std::max(1, static_cast<int>(std::ceil(run / spacing)));
        for (int k = 0; k <= steps; ++k) out.push_back(a + dir * (c + run * static_cast<float>(k) / steps));
    }
    return out;
}

}  // namespace

CityLayout lay_out_city(const CityValues& v) {
    CityLayout city;
    vc::Random rng(v.seed);
    const float sw = v.street_width;
    const float pw = v.pavement_width;
    const float p = v.pitch();
    const float x_origin = -v.width_x() * 0.5f;
    const float z_origin = -v.width_z() * 0.5f;
    city.extent = vc::Vec3{v.width_x(), 0.0f, v.width_z()};
    // Centre line of street i (0..blocks) along each axis.
    auto street_x = [&](int i) { return x_origin + sw * 0.5f + static_cast<float>(i) * p; };
    auto street_z = [&](int j) { return z_origin + sw * 0.5f + static_cast<float>(j) * p; };

    // Streets: those along x run the whole width; those along z are cut between the x streets.
    for (int j = 0; j <= v.blocks_z; ++j)
        city.streets.push_back({vc::Vec3{0.0f, 0.0f, street_z(j)}, v.width_x(), true});
    for (int i = 0; i <= v.blocks_x; ++i)
        for (int j = 0; j < v.blocks_z; ++j)
            city.streets.push_back(
                {vc::Vec3{street_x(i), 0.0f, (street_z(j) + street_z(j + 1)) * 0.5f}, v.block_size, false});

    const float lane = sw * 0.25f;  // lane centre, out from the kerb
    for (int i = 0; i < v.blocks_x; ++i) {
        for (int j = 0; j < v.blocks_z; ++j) {
            const float x0 = street_x(i) + sw * 0.5f, x1 = x0 + v.block_size;
            const float z0 = street_z(j) + sw * 0.5f, z1 = z0 + v.block_size;
            const vc::Vec3 centre{(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f};
            city.blocks.push_back({centre, v.block_size});

            // Lane loop, block on the driver's right: south side westwards, west side northwards, ...
            const vc::Vec3 lane_corners[4] = {{x1 + lane, 0.0f, z0 - lane},
                                              {x0 - lane, 0.0f, z0 - lane},
                                              {x0 - lane, 0.0f, z1 + lane},
                                              {x1 + lane, 0.0f, z1 + lane}};
            city.lanes.push_back({rectangle_loop(lane_corners, v.lane_node_spacing, 5.0f), (i + j) % 2 == 0});

            // Pavement loop along the middle of the pavement ring.
            const float m = pw * 0.5f;
            const vc::Vec3 walk_corners[4] = {{x1 - m, kKerbHeight, z0 + m},
                                              {x0 + m, kKerbHeight, z0 + m},
                                              {x0 + m, kKerbHeight, z1 - m},
                                              {x1 - m, kKerbHeight, z1 - m}};
            city.pavements.push_back({rectangle_loop(walk_corners, v.pavement_node_spacing, 0.0f), true});

            // Buildings: the block inside the pavements is cut into lots, one building each.
            const float inner = v.block_size - 2.0f * pw;
            const int nx = rng.range(1, v.lots_per_side_max + 1);
            const int nz = rng.range(1, v.lots_per_side_max + 1);
            const float lx = inner / static_cast<float>(nx), lz = inner / static_cast<float>(nz);
            for (int a = 0; a < nx; ++a) {
                for (int b = 0; b < nz; ++b) {
                    BuildingPlan bp;
                    const float h = std::round(rng.range(v.building_height_min, v.building_height_max));
                    bp.size = vc::Vec3{lx - 1.0f, h, lz - 1.0f};
                    bp.foot = vc::Vec3{x0 + pw + lx * (static_cast<float>(a) + 0.5f), kKerbHeight,
                                       z0 + pw + lz * (static_cast<float>(b) + 0.5f)};
                    bp.facade = rng.range(0, kFacades);
                    city.buildings.push_back(bp);
                }
            }

            // Street props along the pavement's outer edge, in the block's zone.
            PropZonePlan zone;
            zone.centre = centre + vc::Vec3{0.0f, 2.0f, 0.0f};
            zone.size = vc::Vec3{v.block_size + sw, 6.0f, v.block_size + sw};
            for (int k = 0; k < v.props_per_block; ++k) {
                const int side = rng.range(0, 4);
                const float t = rng.range(0.15f, 0.85f);
                const float edge = 0.6f;  // from the kerb, on the pavement
                vc::Vec3 at{0.0f, kKerbHeight, 0.0f};
                switch (side) {
                    case 0:
                        at.x = x0 + t * v.block_size;
                        at.z = z0 + edge;
                        break;
                    case 1:
                        at.x = x0 + t * v.block_size;
                        at.z = z1 - edge;
                        break;
                    case 2:
                        at.x = x0 + edge;
                        at.z = z0 + t * v.block_size;
                        break;
                    default:
                        at.x = x1 - edge;
                        at.z = z0 + t * v.block_size;
                        break;
                }
                zone.props.push_back({at, rng.range(0, 4)});
            }
            city.prop_zones.push_back(zone);
        }
    }

    // Crossings: on each street segment, next to the intersection at its lower end.
    for (int j = 0; j <= v.blocks_z; ++j)
        for (int i = 0; i < v.blocks_x; ++i)
            city.crossings.push_back({vc::Vec3{street_x(i) + sw * 0.5f + 2.0f, 0.0f, street_z(j)}, sw, true});
    for (int i = 0; i <= v.blocks_x; ++i)
        for (int j = 0; j < v.blocks_z; ++j)
            city.crossings.push_back({vc::Vec3{street_x(i), 0.0f, street_z(j) + sw * 0.5f + 2.0f}, sw, false});

    // Parked cars: along a kerb of a random block side, clear of the crossings and corners.
    for (int k = 0; k < v.parked_cars && !city.blocks.empty(); ++k) {
        const BlockPlan& b = city.blocks[static_cast<std::size_t>(rng.range(0, static_cast<int>(city.blocks.size())))];
        const int side = rng.range(0, 4);
        const float t = rng.range(-0.3f, 0.3f) * b.size;
        const float out = b.size * 0.5f + 1.3f;
        ParkedCarPlan car;
        switch (side) {
            case 0:
                car.position = b.centre + vc::Vec3{t, 0.0f, -out};
                car.yaw = 270.0f;
                break;
            case 1:
                car.position = b.centre + vc::Vec3{t, 0.0f, out};
                car.yaw = 90.0f;
                break;
            case 2:
                car.position = b.centre + vc::Vec3{-out, 0.0f, t};
                car.yaw = 0.0f;
                break;
            default:
                car.position = b.centre + vc::Vec3{out, 0.0f, t};
                car.yaw = 180.0f;
                break;
        }
        car.model = rng.range(0, kCarModels);
        city.parked_cars.push_back(car);
    }

    // The hero starts on the north pavement of the block nearest the middle of the city, facing the street.
    const BlockPlan& mid = city.blocks[static_cast<std::size_t>((v.blocks_x / 2) * v.blocks_z + v.blocks_z / 2)];
    city.hero_start = mid.centre + vc::Vec3{0.0f, kKerbHeight, mid.size * 0.5f - pw * 0.5f};
    return city;
}

}  // namespace content::city
