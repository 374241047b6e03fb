/*
 * Schedules show() at creation, which brings out the cut-scene and saves the mark.
 */
#include "spider/FirstScene.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/GameObject.h"
#include "spider/StoryHelpers.h"

namespace spider {

FirstScene::FirstScene() {
    bind("show", &FirstScene::show);
}

void FirstScene::awake() {
    invoke("show", 6.0f);
}

void FirstScene::show() {
    set_active(cut, true);
    Save_Playerpref::Save_string(foundation::keys::kFirstScene, first);
    // Comes last because it switches off the object this component sits on.
    game_object().set_active(false);
}

}  // namespace spider
