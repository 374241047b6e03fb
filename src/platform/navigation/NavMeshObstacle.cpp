/*
 * Adds the obstacle to the scene's NavigationWorld on enable and removes it, if still attached, on
 * disable.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"

namespace vc {

void NavMeshObstacle::on_enable() {
    scene().system<NavigationWorld>().add_obstacle(*this);
}

void NavMeshObstacle::on_disable() {
    if (world_) world_->remove_obstacle(*this);
}

}  // namespace vc
