#pragma once
// The scene-object tags that several subsystems share, exactly as the scenes spell them. Tags are
// compared case-sensitively; any tag that contains kEnemyMark marks a city character.
namespace foundation::tags {

inline constexpr const char* kPlayer = "Player";                   // the hero's volumes
inline constexpr const char* kPlayerFootball = "player_football";  // the hero in football form
inline constexpr const char* kNearPlayer = "near_player";          // near-miss volume around the hero
inline constexpr const char* kCarSitTrigger = "car_sit_trigger";   // volume around the seated hero
inline constexpr const char* kAiCars = "AI_Cars";                  // traffic cars
inline constexpr const char* kFiveStar = "Five_Star";              // police cars
inline constexpr const char* kEnemyCivilian = "Enemy_Civilian";    // city characters by kind
inline constexpr const char* kEnemyPolice = "Enemy_Police";
inline constexpr const char* kEnemyGangster = "Enemy_Gangster";
inline constexpr const char* kEnemyArmy = "Enemy_Army";
inline constexpr const char* kEnemyMark = "Enemy";  // part of every character's tag
inline constexpr const char* kBuildings = "Buildings";
inline constexpr const char* kProps = "props";  // loose street props
inline constexpr const char* kDynamicObjPlayer = "dynamic_obj_player";
inline constexpr const char* kWall = "wall";  // climbable walls
inline constexpr const char* kPickable = "Pickable";

}  // namespace foundation::tags
