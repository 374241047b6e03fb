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
    // A seated driver's limbs sit inside its car's body.
    layers.ignore_layer_collision(kRagdoll, kCars);
    layers.ignore_layer_collision(kRagdoll, kFiveStarCop);
    // Path nodes are only ever found by queries; street-prop zones only feel the hero's sensor,
    // and that sensor feels nothing else.
    for (int other = 0; other < vc::kLayerCount; ++other) {
        for (int quiet : {kForwardNodes, kBackwardNodes, kHumanNodes}) layers.ignore_layer_collision(quiet, other);
        if (other != kPlayerSensor) layers.ignore_layer_collision(kPropZones, other);
        if (other != kPropZones) layers.ignore_layer_collision(kPlayerSensor, other);
    }
}

}  // namespace foundation::layers
