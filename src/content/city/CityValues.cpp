/*
 * Turns the city's JSON into range-checked `CityValues` plus one error text. Both ways in, from a
 * path and from a string, make a `DataFile` and hand it to `read`, which takes the values with
 * their defaults and limits and then tests the rules that span several of them. The game's own
 * copy is loaded on first use and kept for the rest of the run.
 */
#include "content/city/CityValues.h"

#include "platform/data/DataFile.h"

namespace content::city {

namespace {

CityValuesLoad read(vc::DataFile& file) {
    CityValuesLoad out;
    CityValues& v = out.values;
    if (file.ok()) {
        vc::DataNode r = file.root();
        // The second argument repeats the default set on the member in CityValues.h, which is what
        // stays when the file cannot be loaded, so the two are changed together.
        v.seed = static_cast<std::uint32_t>(r.integer("seed", 1, 0));
        v.blocks_x = r.integer("blocks_x", 8, 1, 64);
        v.blocks_z = r.integer("blocks_z", 8, 1, 64);
        v.block_size = r.number("block_size", 40.0f, 16.0f, 400.0f);
        v.street_width = r.number("street_width", 14.0f, 8.0f, 60.0f);
        // The range is not the whole rule: a check below asks `block_size` for twice this plus 8,
        // so a pavement of 10 needs a block of 28, while up to 4 the block's own minimum of 16 is
        // enough.
        v.pavement_width = r.number("pavement_width", 3.0f, 1.0f, 10.0f);
        v.building_height_min = r.number("building_height_min", 8.0f, 3.0f, 400.0f);
        v.building_height_max = r.number("building_height_max", 48.0f, 3.0f, 400.0f);
        v.lots_per_side_max = r.integer("lots_per_side_max", 2, 1, 4);
        v.lane_node_spacing = r.number("lane_node_spacing", 10.0f, 3.0f, 100.0f);
        v.pavement_node_spacing = r.number("pavement_node_spacing", 8.0f, 2.0f, 100.0f);
        v.props_per_block = r.integer("props_per_block", 6, 0, 64);
        v.parked_cars = r.integer("parked_cars", 24, 0, 1000);
        // Equal heights pass. `ok()` is asked first so that an earlier fault stays the one
        // reported.
        if (file.ok() && v.building_height_min > v.building_height_max)
            file.fault("\"building_height_min\" is above \"building_height_max\"");
        // Buildings stand inside the pavement ring; the block must leave room for them.
        if (file.ok() && v.block_size < 2.0f * v.pavement_width + 8.0f)
            file.fault("\"block_size\" leaves no room for buildings inside the pavements");

        vc::DataNode p = r.object("population");
        v.total_cars_pool_spawned = p.integer("total_cars_pool_spawned", 14, 0, 10000);
        v.total_human_pool_spawned = p.integer("total_human_pool_spawned", 14, 0, 10000);
        v.Police_human = p.integer("Police_human", 4, 0, 10000);
        v.radius_avoid_near_obstacle = p.number("radius_avoid_near_obstacle", 6.0f, 0.0f, 100.0f);
        v.radius_avoid_near_human = p.number("radius_avoid_near_human", 1.0f, 0.0f, 100.0f);
        const std::vector<vc::DataNode> presets = p.objects("quality_presets");
        if (file.ok() && presets.size() != v.presets.size())
            file.fault("\"population.quality_presets\": expected 4 presets (best quality first), got " +
                       std::to_string(presets.size()));
        for (std::size_t i = 0; i < presets.size() && i < v.presets.size() && file.ok(); ++i) {
            const vc::DataNode& q = presets[i];
            const std::string where = "population.quality_presets[" + std::to_string(i) + "]";
            PopulationPreset& pr = v.presets[i];
            pr.cars = q.integer("cars", 10, 0, 10000);
            pr.human = q.integer("human", 10, 0, 10000);
            pr.radius_for_creating_ai_cars = q.integer("radius_for_creating_ai_cars", 90, 31, 10000);
            pr.radius_for_creating_ai_humans = q.integer("radius_for_creating_ai_humans", 80, 1, 10000);
            pr.draw_distance = q.number("draw_distance", 220.0f, 50.0f, 5000.0f);
        }
        // Has to stay after the last read: a key nobody has asked for by now is refused.
        file.refuse_unread_keys();
    }
    // After a fault the values are a mix of defaults and what was read so far, so callers ask
    // `ok()` before using them.
    out.error = file.error();
    return out;
}

}  // namespace

CityValuesLoad load_city_values(const std::filesystem::path& path) {
    vc::DataFile file = vc::DataFile::load(path);
    return read(file);
}

CityValuesLoad parse_city_values(const std::string& text, const std::string& name) {
    vc::DataFile file = vc::DataFile::parse(text, name);
    return read(file);
}

const CityValuesLoad& game_city_values() {
    // A failed load is kept too, so a corrected file is only seen after a restart.
    static const CityValuesLoad loaded = load_city_values(vc::game_data_root() / "city.json");
    return loaded;
}

}  // namespace content::city
