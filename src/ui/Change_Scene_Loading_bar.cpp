/*
 * Each enabling empties the bar and starts a new loading routine, which polls the background load
 * once per frame.
 */
#include "ui/Change_Scene_Loading_bar.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "ui/menu_manager.h"

namespace ui {

void Change_Scene_Loading_bar::on_enable() {
    if (loadingProgbar) loadingProgbar->set_fill_amount(0.0f);
    start_routine(LoadingSceneRealProgress(scene_to_load.empty() ? menu_manager::scene_name : scene_to_load));
}

// The name is taken by value, so the routine has its own copy after on_enable has returned and the
// wait is over.
vc::Routine Change_Scene_Loading_bar::LoadingSceneRealProgress(std::string sceneName) {
    co_await vc::wait_seconds(kWaitSeconds);
    sceneAO = engine().scenes().load_async(sceneName);
    if (!sceneAO) {
        engine().log().warn("loading bar: no scene named \"" + sceneName + "\"");
        co_return;
    }
    sceneAO->allow_scene_activation = false;
    while (!sceneAO->is_done()) {
        const float progress = sceneAO->progress();
        // The bar reaches full at the ready mark: a progress of 0.45 gives 0.45 / 0.9 = 0.5.
        if (loadingProgbar) loadingProgbar->set_fill_amount(std::clamp(progress / LOAD_READY_PERCENTAGE, 0.0f, 1.0f));
        if (progress >= LOAD_READY_PERCENTAGE) {
            // The loop goes on after this, until the load reports that it is done.
            sceneAO->allow_scene_activation = true;
            if (loadingProgbar) loadingProgbar->set_fill_amount(1.0f);
        }
        co_await vc::next_frame();
    }
}

}  // namespace ui
