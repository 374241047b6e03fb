/*
 * Rebuilds the list from the scene each frame instead of counting deaths; `LevelComplete`, once
 * shown, is not hidden here.
 */
#include "missions/EnemyCount.h"

#include "foundation/GameTags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace missions {

void EnemyCount::update() {
    enemies = scene().find_all_with_tag(foundation::tags::kEnemyArmy);
    if (enemies.empty() && LevelComplete) LevelComplete->set_active(true);
}

}  // namespace missions
