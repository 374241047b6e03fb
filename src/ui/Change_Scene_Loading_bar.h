#pragma once
// On the loading panel: when the panel is switched on it waits a second, then loads the scene
// named by menu_manager::scene_name (or `scene_to_load`, when a designer set one) in the
// background with its activation held back, filling `loadingProgbar` with progress / 0.9. At 0.9
// the load is ready: the bar shows full and the new scene is let in.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Weak.h"

namespace vc {
class AsyncSceneLoad;
class Image;
}  // namespace vc

namespace ui {

class Change_Scene_Loading_bar : public vc::Component {
public:
    static constexpr float LOAD_READY_PERCENTAGE = 0.9f;
    static constexpr float kWaitSeconds = 1.0f;

    vc::Weak<vc::Image> loadingProgbar;
    std::string scene_to_load;  // empty: menu_manager::scene_name

    std::shared_ptr<vc::AsyncSceneLoad> sceneAO;

    void on_enable() override;
    vc::Routine LoadingSceneRealProgress(std::string sceneName);
};

}  // namespace ui
