#include "foundation/GameLayers.h"

#include <iterator>

#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace foundation::layers {

void register_game_layers(vc::Scene& scene) {
    vc::PhysicsLayers& layers = scene.system<vc::PhysicsWorld>().layers();
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) layers.set_name(i, kNames[i]);
    // A limp body's limbs must not fight each other nor its own capsule, which stays on while it lies there.
    layers.ignore_layer_collision(kRagdoll, kRagdoll);
}

}  // namespace foundation::layers
