#include "content/Scenes.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace content {

void register_scenes(vc::Engine& engine) {
    // An empty world with a ground object; replaced by the real scenes as they arrive.
    engine.scenes().register_scene("empty", [](vc::Scene& scene) { scene.create_object("Ground"); });
}

}  // namespace content
