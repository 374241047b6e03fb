#pragma once
// Designer values of the city "first", read from data/city.json and validated at load: the grid
// of blocks and streets, building heights, street furniture, parked cars, the population manager's
// pools and radii per graphics quality preset, and the seed that lays the city out. The same file
// gives the same city. A bad file gives one message naming the file and its first fault.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace content::city {

// What one graphics quality preset gives the population manager and the view (0 = best quality).
struct PopulationPreset {
    int cars = 10;
    int human = 10;
    int radius_for_creating_ai_cars = 90;
    int radius_for_creating_ai_humans = 80;
    float draw_distance = 220.0f;  // metres drawn around the camera; the fog closes there
};

struct CityValues {
    std::uint32_t seed = 1;
    int blocks_x = 8;
    int blocks_z = 8;
    float block_size = 40.0f;     // side of a block, kerb to kerb
    float street_width = 14.0f;   // kerb to kerb; two lanes
    float pavement_width = 3.0f;  // inside each block's kerb
    float building_height_min = 8.0f;
    float building_height_max = 48.0f;
    int lots_per_side_max = 2;  // a block is cut into up to this many lots along each side
    float lane_node_spacing = 10.0f;
    float pavement_node_spacing = 8.0f;
    int props_per_block = 6;
    int parked_cars = 24;

    // The population manager.
    int total_cars_pool_spawned = 14;
    int total_human_pool_spawned = 14;
    int Police_human = 4;
    float radius_avoid_near_obstacle = 6.0f;
    float radius_avoid_near_human = 1.0f;
    std::array<PopulationPreset, 4> presets{};

    // Derived sizes.
    float pitch() const { return block_size + street_width; }
    float width_x() const { return static_cast<float>(blocks_x) * pitch() + street_width; }
    float width_z() const { return static_cast<float>(blocks_z) * pitch() + street_width; }
};

struct CityValuesLoad {
    CityValues values;
    std::string error;  // empty when the file is sound
    bool ok() const { return error.empty(); }
};

CityValuesLoad load_city_values(const std::filesystem::path& file);
CityValuesLoad parse_city_values(const std::string& text, const std::string& name);
// data/city.json of the game's data folder, read once.
const CityValuesLoad& game_city_values();

}  // namespace content::city
