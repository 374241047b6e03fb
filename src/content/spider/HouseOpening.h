#pragma once
// The story house's opening and hints: the letterbox bars, the opening cut-scene (a camera that
// flies through the house, with its caption on the lower bar) with its two managers, and the
// first tutorial hint with the panel that closes the tutorial.
namespace vc {
class GameObject;
class Scene;
}  // namespace vc

namespace spider {
class LevelManageMent;
}

namespace content::spider {

struct HouseOpening {
    vc::GameObject* opening = nullptr;  // the cut-scene's root, put away by a restored level
};

// `level1` and `ui` come out when the cut-scene ends; `player` gets the tutorial hint's trigger.
HouseOpening build_house_opening(vc::Scene& scene, ::spider::LevelManageMent& lm, vc::GameObject& level1,
                                 vc::GameObject& ui, vc::GameObject& player);

}  // namespace content::spider
