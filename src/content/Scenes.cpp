#include "content/Scenes.h"

#include "content/SandboxScene.h"
#include "content/spider/SpiderRoomScene.h"
#include "content/spider/SpiderSelectionScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace content {

void register_scenes(vc::Engine& engine) {
    engine.scenes().register_scene("sandbox", build_sandbox);
    engine.scenes().register_scene("spider_room", spider::build_spider_room);
    engine.scenes().register_scene("spider_room_wall", spider::build_spider_room_wall);
    engine.scenes().register_scene("SpiderSelection 1", spider::build_spider_selection);
}

}  // namespace content
