#pragma once
// A closed test room for walker tests: floor top at y = 0, walls at x = ±2 and z = ±2, ceiling
// at y = 2.4, all 0.2 thick, and one box (a table-sized block) standing free on the floor.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace vctest {

inline vc::GameObject& room_box(vc::Scene& scene, const std::string& name, const vc::Vec3& centre,
                                const vc::Vec3& size) {
    vc::GameObject& o = scene.create_object(name);
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
    return o;
}

inline constexpr float kRoomHalf = 2.0f;
inline constexpr float kRoomHeight = 2.4f;

inline void build_walker_room(vc::Scene& scene, bool with_block = true) {
    const float t = 0.2f, w = kRoomHalf * 2.0f + 2.0f * t;
    room_box(scene, "Floor", {0.0f, -t * 0.5f, 0.0f}, {w, t, w});
    room_box(scene, "Ceiling", {0.0f, kRoomHeight + t * 0.5f, 0.0f}, {w, t, w});
    room_box(scene, "WallNorth", {0.0f, kRoomHeight * 0.5f, kRoomHalf + t * 0.5f}, {w, kRoomHeight, t});
    room_box(scene, "WallSouth", {0.0f, kRoomHeight * 0.5f, -kRoomHalf - t * 0.5f}, {w, kRoomHeight, t});
    room_box(scene, "WallEast", {kRoomHalf + t * 0.5f, kRoomHeight * 0.5f, 0.0f}, {t, kRoomHeight, w});
    room_box(scene, "WallWest", {-kRoomHalf - t * 0.5f, kRoomHeight * 0.5f, 0.0f}, {t, kRoomHeight, w});
    // A block 0.8 high, 1 wide, 0.6 deep, east of the middle: its top has four outer rims.
    if (with_block) room_box(scene, "Block", {1.0f, 0.4f, 0.0f}, {1.0f, 0.8f, 0.6f});
}

}  // namespace vctest
