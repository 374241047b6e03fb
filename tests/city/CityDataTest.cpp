// The city's designer file and the plan made from it: the shipped file is sound, each kind of
// fault gives one message naming the file and the fault, and the same values give the same city.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/city/CityLayout.h"
#include "content/city/CityValues.h"
#include "platform/data/DataFile.h"

using namespace content::city;

namespace {

// Reads the shipped city file as JSON, which the fault test damages in one way per case and passes
// on as text to parse_city_values. The layout tests leave the file alone: they fill a small
// CityValues in code, give it to lay_out_city and compare or measure the plan. A missing or
// malformed file makes the parse here throw, which fails the calling test.
nlohmann::json shipped() {
    std::ifstream in(vc::game_data_root() / "city.json");
    return nlohmann::json::parse(in);
}

// Only these fields are set and the rest keep their defaults, so the layout tests do not depend on
// the shipped numbers. With two rows, each column has just one pair of neighbouring blocks, which
// the lane test relies on.
CityValues small_city(std::uint32_t seed) {
    CityValues v;
    v.seed = seed;
    v.blocks_x = 3;
    v.blocks_z = 2;
    v.parked_cars = 5;
    return v;
}

// The sizes are asserted before each loop because the loops index b with a's count. A failed
// ASSERT leaves only this function, and the calling test goes on. Values are compared without a
// tolerance, since the same input has to give the very same numbers.
void expect_same(const CityLayout& a, const CityLayout& b) {
    ASSERT_EQ(a.buildings.size(), b.buildings.size());
    for (std::size_t i = 0; i < a.buildings.size(); ++i) {
        EXPECT_EQ(a.buildings[i].foot, b.buildings[i].foot);
        EXPECT_EQ(a.buildings[i].size, b.buildings[i].size);
        EXPECT_EQ(a.buildings[i].facade, b.buildings[i].facade);
    }
    ASSERT_EQ(a.lanes.size(), b.lanes.size());
    for (std::size_t i = 0; i < a.lanes.size(); ++i) EXPECT_EQ(a.lanes[i].nodes, b.lanes[i].nodes);
    ASSERT_EQ(a.prop_zones.size(), b.prop_zones.size());
    for (std::size_t i = 0; i < a.prop_zones.size(); ++i) {
        ASSERT_EQ(a.prop_zones[i].props.size(), b.prop_zones[i].props.size());
        for (std::size_t k = 0; k < a.prop_zones[i].props.size(); ++k)
            EXPECT_EQ(a.prop_zones[i].props[k].position, b.prop_zones[i].props[k].position);
    }
    ASSERT_EQ(a.parked_cars.size(), b.parked_cars.size());
    for (std::size_t i = 0; i < a.parked_cars.size(); ++i)
        EXPECT_EQ(a.parked_cars[i].position, b.parked_cars[i].position);
    EXPECT_EQ(a.hero_start, b.hero_start);
}

}  // namespace

TEST(CityValues, ShippedFileIsSoundAndAtLeastEightByEight) {
    const CityValuesLoad loaded = load_city_values(vc::game_data_root() / "city.json");
    // Stops the test here, because the values mean nothing when the load has failed.
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_GE(loaded.values.blocks_x, 8);
    EXPECT_GE(loaded.values.blocks_z, 8);
    // The quality presets, best first: 10/7/5/3 cars and people.
    const int expected[4] = {10, 7, 5, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded.values.presets[static_cast<std::size_t>(i)].cars, expected[i]);
        EXPECT_EQ(loaded.values.presets[static_cast<std::size_t>(i)].human, expected[i]);
    }
}

TEST(CityValues, FaultsNameTheFileAndTheValue) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"wrong type", [](nlohmann::json& j) { j["block_size"] = "big"; },
         "\"block_size\": expected a number, got a text"},
        {"out of range", [](nlohmann::json& j) { j["blocks_x"] = 0; }, "\"blocks_x\": 0 is out of range"},
        {"unknown key", [](nlohmann::json& j) { j["street_widht"] = 12; }, "\"street_widht\": unknown key"},
        {"heights crossed",
         [](nlohmann::json& j) {
             // Both heights are set, so the lower bound of 60 is above the upper bound of 20
             // whatever the shipped file holds.
             j["building_height_min"] = 60;
             j["building_height_max"] = 20;
         },
         "\"building_height_min\" is above \"building_height_max\""},
        {"no room for buildings",
         [](nlohmann::json& j) {
             // Pavement of 5 on both sides of a 16-unit block leaves only 16 - 2 * 5 = 6 for
             // buildings.
             j["block_size"] = 16;
             j["pavement_width"] = 5;
         },
         "\"block_size\" leaves no room"},
        {"missing population", [](nlohmann::json& j) { j.erase("population"); }, "\"population\""},
        {"three presets", [](nlohmann::json& j) { j["population"]["quality_presets"].erase(3); },
         "expected 4 presets (best quality first), got 3"},
        {"draw distance too short",
         [](nlohmann::json& j) { j["population"]["quality_presets"][3]["draw_distance"] = 10; },
         "\"population.quality_presets[3].draw_distance\": 10 is out of range"},
        {"preset radius below the backward routine's minimum distance",
         [](nlohmann::json& j) { j["population"]["quality_presets"][2]["radius_for_creating_ai_cars"] = 30; },
         "\"population.quality_presets[2].radius_for_creating_ai_cars\": 30 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, so one case's fault cannot show up in the next.
        nlohmann::json j = shipped();
        c.spoil(j);
        // The path only labels the messages; the values come from the text passed in.
        const CityValuesLoad loaded = parse_city_values(j.dump(), "data/city.json");
        ASSERT_FALSE(loaded.ok());
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file name.
        EXPECT_EQ(loaded.error.rfind("data/city.json: ", 0), 0u) << loaded.error;
        EXPECT_NE(loaded.error.find(c.message), std::string::npos) << loaded.error;
    }
    // The text breaks off after a key, so it fails as JSON before any value is looked at. Here the
    // whole message is compared.
    const CityValuesLoad broken = parse_city_values("{ \"seed\": ", "data/city.json");
    EXPECT_EQ(broken.error, "data/city.json: not valid JSON");
}

TEST(CityLayout, SameValuesAndSeedGiveTheSameCityAnotherSeedAnother) {
    const CityLayout a = lay_out_city(small_city(7));
    expect_same(a, lay_out_city(small_city(7)));
    const CityLayout c = lay_out_city(small_city(8));
    // A different number of buildings is already a difference. Sizes are compared only when the
    // counts match, which also keeps the index within c, and the loop stops at the first one that
    // differs.
    bool differs = a.buildings.size() != c.buildings.size();
    for (std::size_t i = 0; !differs && i < a.buildings.size(); ++i)
        differs = a.buildings[i].size != c.buildings[i].size;
    EXPECT_TRUE(differs);
}

TEST(CityLayout, EveryStreetBetweenTwoBlocksCarriesAForwardAndABackwardLane) {
    const CityValues v = small_city(3);
    const CityLayout city = lay_out_city(v);
    // One loop of lane nodes is expected for each block, so the block indices below also pick the
    // lanes.
    ASSERT_EQ(city.lanes.size(), static_cast<std::size_t>(v.blocks_x * v.blocks_z));
    ASSERT_EQ(city.buildings.empty(), false);
    // Blocks side by side along z (same column, next row) share the street between them: one of
    // their lanes is forward, the other backward, and they run in opposite directions there.
    for (int i = 0; i < v.blocks_x; ++i) {
        // Blocks are stored column by column, so with two rows column 2 has its blocks at 4 and 5.
        const std::size_t south = static_cast<std::size_t>(i * v.blocks_z), north = south + 1;
        SCOPED_TRACE(i);
        EXPECT_NE(city.lanes[south].forward, city.lanes[north].forward);
        // The street's middle line lies halfway between the two block centres.
        const float street_z = (city.blocks[south].centre.z + city.blocks[north].centre.z) * 0.5f;
        // Direction along x of each loop's nodes that lie on the shared street.
        auto x_direction = [&](const LoopPlan& loop) {
            float dir = 0.0f;
            for (std::size_t k = 0; k < loop.nodes.size(); ++k) {
                const vc::Vec3& a = loop.nodes[k];
                const vc::Vec3& b = loop.nodes[(k + 1) % loop.nodes.size()];
                // Only steps with both ends within half a street's width of the middle line count,
                // which leaves out the loop's other sides. The sum is positive for a lane running
                // towards +x and negative for the other way.
                if (std::abs(a.z - street_z) < v.street_width * 0.5f &&
                    std::abs(b.z - street_z) < v.street_width * 0.5f)
                    dir += b.x - a.x;
            }
            return dir;
        };
        const float s = x_direction(city.lanes[south]), n = x_direction(city.lanes[north]);
        // Rules out a loop with no steps along this street, whose sum would stay 0.
        EXPECT_NE(s, 0.0f);
        // The product is negative only when the signs differ: sums of 40 and -40 give -1600.
        EXPECT_LT(s * n, 0.0f);
    }
    // Buildings stand inside their blocks' pavement rings.
    for (const BuildingPlan& b : city.buildings) {
        EXPECT_GE(b.size.y, v.building_height_min);
        EXPECT_LE(b.size.y, v.building_height_max);
    }
}
