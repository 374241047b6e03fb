#pragma once
// Every collision layer the game uses, by number and by its exact name, in one place. The
// physics world is told the names and which layers collide at scene start.
namespace vc {
class Scene;
}

namespace foundation::layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUi = 5;
inline constexpr int kPlayer = 8;          // "Player": the standing hero
inline constexpr int kEnemy = 9;           // "Enemy": standing characters
inline constexpr int kRagdoll = 10;        // "RagdollLayer": limp bodies
inline constexpr int kFiveStarCop = 11;    // "five_star_cop": police car bodies
inline constexpr int kCars = 12;           // traffic car bodies
inline constexpr int kBuildings = 13;      // buildings and walls
inline constexpr int kGround = 14;         // roads, pavements, floors
inline constexpr int kProps = 15;          // loose street props
inline constexpr int kForwardNodes = 16;   // nodes of the forward lane loops
inline constexpr int kBackwardNodes = 17;  // nodes of the backward lane loops
inline constexpr int kHumanNodes = 18;     // nodes of the pavement loops
inline constexpr int kPropZones = 19;      // street-prop zone volumes
inline constexpr int kPlayerSensor = 20;   // the hero's "dynamic_obj_player" volume

// clang-format off
inline constexpr const char* kNames[] = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Player", "Enemy", "RagdollLayer", "five_star_cop", "Cars", "Buildings", "Ground", "Props",
    "ForwardNodes", "BackwardNodes", "HumanNodes", "PropZones", "PlayerSensor",
};
// clang-format on

// Names the layers in the scene's physics world; every game scene calls this first.
void register_game_layers(vc::Scene& scene);

}  // namespace foundation::layers
