/*
 * Names the scene's physics layers from kNames; an entry's index is its layer number, so the order
 * there matters.
 */
#include "content/GameLayers.h"

#include <iterator>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace content::layers {

void register_game_layers(vc::Scene& scene) {
    vc::PhysicsLayers& layers = scene.system<vc::PhysicsWorld>().layers();
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) layers.set_name(i, kNames[i]);
}

}  // namespace content::layers
