#pragma once
// The shooting arena's judge: each frame it gathers the army men still standing (active objects
// tagged "Enemy_Army"); when there are none, `LevelComplete` is shown.
#include <vector>

#include "platform/core/Component.h"

namespace vc {
class GameObject;
}

namespace missions {

class EnemyCount : public vc::Component {
public:
    std::vector<vc::GameObject*> enemies;
    vc::GameObject* LevelComplete = nullptr;
    void update() override;
};

}  // namespace missions
