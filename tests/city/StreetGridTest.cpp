// Routes along the city's streets: every stretch of a route keeps off every block (a car driven
// along it meets no building), ends at the goal, and turns no more than the grid needs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "content/city/CityLayout.h"
#include "content/city/StreetGrid.h"

using namespace content::city;

namespace {

// The stretch from a to b passes over the block (its footprint, shrunk by the pavement's edge).
bool crosses_block(const vc::Vec3& a, const vc::Vec3& b, const BlockPlan& block) {
    const float half = block.size * 0.5f - 0.5f;
    for (int i = 0; i <= 100; ++i) {
        const vc::Vec3 p = a + (b - a) * (static_cast<float>(i) / 100.0f);
        if (std::abs(p.x - block.centre.x) < half && std::abs(p.z - block.centre.z) < half) return true;
    }
    return false;
}

}  // namespace

TEST(StreetGrid, routes_between_street_places_keep_off_every_block_and_end_at_the_goal) {
    CityValues v;
    v.street_width = 16.0f;
    const CityLayout city = lay_out_city(v);
    const StreetGrid grid(city);
    ASSERT_FALSE(grid.empty());
    // Places on the streets (where the story's cars, lot and checkpoints stand), from anywhere to anywhere.
    std::vector<vc::Vec3> places;
    for (const StreetPlan& s : city.streets) {
        places.push_back(s.centre);
        places.push_back(s.centre + (s.along_x ? vc::Vec3{s.length * 0.3f, 0.0f, 2.5f} : vc::Vec3{-3.0f, 0.0f, 11.0f}));
    }
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, places.size() - 1);
    for (int k = 0; k < 400; ++k) {
        const vc::Vec3 from = places[pick(random)], to = places[pick(random)];
        const std::vector<vc::Vec3> corners = grid.route(from, to);
        ASSERT_FALSE(corners.empty());
        EXPECT_LT(std::hypot(corners.back().x - to.x, corners.back().z - to.z), 0.01f);
        // Onto the street, two turns at most, off the street, to the goal.
        EXPECT_LE(corners.size(), 5u);
        vc::Vec3 at = from;
        for (const vc::Vec3& c : corners) {
            for (const BlockPlan& b : city.blocks)
                ASSERT_FALSE(crosses_block(at, c, b))
                    << "from " << from.x << "," << from.z << " to " << to.x << "," << to.z << ": over the block at "
                    << b.centre.x << "," << b.centre.z;
            at = c;
        }
    }
}

TEST(StreetGrid, a_place_further_along_the_same_street_is_driven_to_straight) {
    CityValues v;
    const StreetGrid grid(lay_out_city(v));
    const CityLayout city = lay_out_city(v);
    const StreetPlan& street = city.streets.front();  // along x
    const vc::Vec3 from = street.centre + vc::Vec3{-60.0f, 0.0f, 0.0f};
    const vc::Vec3 to = street.centre + vc::Vec3{90.0f, 0.0f, 0.0f};
    const std::vector<vc::Vec3> corners = grid.route(from, to);
    ASSERT_EQ(corners.size(), 1u);
    EXPECT_FLOAT_EQ(corners[0].x, to.x);
}

TEST(StreetGrid, a_city_without_streets_gives_no_route) {
    EXPECT_TRUE(StreetGrid{}.route(vc::Vec3{0.0f}, vc::Vec3{10.0f, 0.0f, 0.0f}).empty());
}
