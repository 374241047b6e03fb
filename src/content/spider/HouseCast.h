#pragma once
// The people and animals of the story house and the player spider's story parts: the dog's
// look and moves, the father, mother, boy and uncle of the levels with their paths, the free
// play walkers, the warning and safe zones, the briefing panels and cut-scene cameras of the
// player spider, its death and the pause and loss panels. Then the scene events and props (see
// HouseEvents.h), and the navigation surface the walkers chase over.
namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace spider {
class Doggy;
class Level2Manage;
class Spooder;
}  // namespace spider

namespace content::spider {

struct PlayerSpider;

// What the house already has: the level roots, the player spider and its story components.
struct HouseRoots {
    vc::GameObject* level1 = nullptr;
    vc::GameObject* level2 = nullptr;
    vc::GameObject* level3 = nullptr;
    vc::GameObject* level4 = nullptr;
    vc::GameObject* level5 = nullptr;
    vc::GameObject* freemode = nullptr;
    PlayerSpider* player = nullptr;
    vc::GameObject* dog = nullptr;
    ::spider::Doggy* doggy = nullptr;
    ::spider::Spooder* spooder = nullptr;
    ::spider::Level2Manage* carrier = nullptr;
};

void build_house_cast(vc::Scene& scene, const HouseRoots& roots);

}  // namespace content::spider
