/*
 * One routine runs the whole opening, so each wait holds back all the steps after it.
 */
#include "spider/startGame.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/Scene.h"
#include "spider/StoryHelpers.h"

namespace spider {

void startGame::awake() {
    start_routine(opening());
}

vc::Routine startGame::opening() {
    co_await vc::wait_seconds(2.0f);
    set_active(cutScene, false);
    co_await vc::wait_seconds(1.0f);
    // The slides are not awaited: the steps below run at once, while the bars are still moving.
    slide(scene(), bl1, vc::Vec2(0.0f, 71.0f), 0.5f);
    slide(scene(), bl2, vc::Vec2(0.0f, -94.0f), 0.5f);
    set_active(black, false);
    set_active(level1, true);
    set_active(ui, true);
    // Saved last, so an opening stopped during either wait is not marked as played.
    Save_Playerpref::Save_string(foundation::keys::kStartG, start);
}

}  // namespace spider
