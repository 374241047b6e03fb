#pragma once
// The city of the data file's look at its smallest: 2 x 2 blocks, two parked cars, `pool` cars and
// `pool` people in the pools and no police, so a test's city loads in a moment.
#include "content/city/CityValues.h"

namespace vctest {

inline content::city::CityValues small_city(int pool) {
    content::city::CityValues v;
    v.blocks_x = 2;
    v.blocks_z = 2;
    v.parked_cars = 2;
    v.total_cars_pool_spawned = pool;
    v.total_human_pool_spawned = pool;
    v.Police_human = 0;
    return v;
}

}  // namespace vctest
