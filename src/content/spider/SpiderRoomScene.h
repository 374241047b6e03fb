#pragma once
// "spider_room": a test room of the house for the spider mode: floor, four walls and a
// ceiling, a table and a shelf, money points on every kind of surface, the player's spider with
// its camera, screen and web line, and the self-wandering spider that Tab hands control to.
// "spider_room_wall" is the same room with the player's spider starting on the north wall
// (for looking at a spider on a wall). Headless runs add a scripted player and a report of the
// time spent on each surface.
namespace vc {
class Scene;
}

namespace content::spider {

inline constexpr float kRoomHalf = 2.5f;    // floor from -2.5 to 2.5 in x and z
inline constexpr float kRoomHeight = 2.6f;  // ceiling's underside

void build_spider_room(vc::Scene& scene);
void build_spider_room_wall(vc::Scene& scene);

}  // namespace content::spider
