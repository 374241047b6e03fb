#pragma once
// The scene events and props of the story house: the television switch and the girl in front
// of the television, the fan with its switch, the uncle at the kitchen table, the car that
// brings the boy home with the garden gate, the chasing robot, the lamps and the idle people.
namespace content::spider {

struct HouseKit;
struct HouseRoots;

void build_house_events(const HouseRoots& roots, HouseKit& kit);

}  // namespace content::spider
