#include "content/SandboxScene.h"

#include "content/characters/SandboxCharacters.h"
#include "platform/core/Scene.h"

namespace content {

void build_sandbox(vc::Scene& scene) {
    scene.create_object("Ground");
    characters::populate_sandbox(scene);
}

}  // namespace content
