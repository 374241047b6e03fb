/*
 * Enabling starts a delayed call by name, so "load" must be bound under exactly the name that
 * invoke uses.
 */
#include "content/spider/SceneLoader.h"

#include "platform/engine/Engine.h"

namespace content::spider {

SceneLoader::SceneLoader() {
    bind("load", &SceneLoader::load);
}

void SceneLoader::on_enable() {
    invoke("load", delay);
}

void SceneLoader::load() {
    engine().scenes().load(scene_name);
}

}  // namespace content::spider
