#pragma once
// The plan of the city "first", worked out from its designer values alone: where each block,
// building, lane loop, pavement loop, crossing, street-prop zone and parked car goes. Pure data,
// so the same values (and seed) always give the same plan; the scene builder turns it into objects.
//
// Streets run between the blocks and around the city. Every block has a lane loop in the lane
// next to its kerb, driven with the block on the driver's right, so each street carries two
// lanes of opposite directions, each from one of its two blocks. Lane loops of blocks whose
// column + row is even are "forward" lanes, the others "backward" lanes; their nodes sit on two
// layers. Cars only ever turn right, so the loops never cross each other.
#include <vector>

#include "content/city/CityValues.h"
#include "platform/core/Math.h"

namespace content::city {

struct BuildingPlan {
    vc::Vec3 foot{0.0f};  // centre of its footprint, at ground level
    vc::Vec3 size{1.0f};
    int facade = 0;  // index into the facade palette
};

struct LoopPlan {
    std::vector<vc::Vec3> nodes;  // in driving (or walking) order; closes back to node 0
    bool forward = true;          // lane loops: which of the two lane layers
};

struct CrossingPlan {
    vc::Vec3 centre{0.0f};
    float length = 0.0f;   // across the street
    bool along_x = false;  // the street runs along x (so people cross along z)
};

struct PropPlan {
    vc::Vec3 position{0.0f};
    int kind = 0;  // 0 bench, 1 bin, 2 hydrant, 3 bollard
};

struct PropZonePlan {
    vc::Vec3 centre{0.0f};
    vc::Vec3 size{1.0f};
    std::vector<PropPlan> props;
};

struct ParkedCarPlan {
    vc::Vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about the vertical
    int model = 0;     // car template index
};

struct BlockPlan {
    vc::Vec3 centre{0.0f};  // at ground level
    float size = 0.0f;
};

struct StreetPlan {
    vc::Vec3 centre{0.0f};
    float length = 0.0f;
    bool along_x = false;
};

struct CityLayout {
    std::vector<BlockPlan> blocks;
    std::vector<StreetPlan> streets;
    std::vector<BuildingPlan> buildings;
    std::vector<LoopPlan> lanes;
    std::vector<LoopPlan> pavements;
    std::vector<CrossingPlan> crossings;
    std::vector<PropZonePlan> prop_zones;
    std::vector<ParkedCarPlan> parked_cars;
    vc::Vec3 hero_start{0.0f};
    vc::Vec3 extent{0.0f};  // full size of the city (x, 0, z), centred on the origin
};

inline constexpr float kKerbHeight = 0.15f;
inline constexpr int kCarModels = 5;
inline constexpr int kFacades = 6;

CityLayout lay_out_city(const CityValues& values);

}  // namespace content::city
