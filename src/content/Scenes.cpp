#include "content/Scenes.h"

#include "content/GameSounds.h"
#include "content/SandboxScene.h"
#include "content/city/CityScene.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"

namespace content {

void register_scenes(vc::Engine& engine) {
    GameSounds::register_all();
    engine.scenes().register_scene("sandbox", build_sandbox);
    engine.scenes().register_scene("first", city::build_first);
}

}  // namespace content
