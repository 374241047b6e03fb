/*
 * Starts both bars sliding, then compares the saved start text and swaps the cut-scene's objects
 * for the shop's on an exact match.
 */
#include "spider/CutSceneManager.h"

#include <string>

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/Scene.h"
#include "spider/StoryHelpers.h"

namespace spider {

void CutSceneManager::awake() {
    slide(scene(), bl1, vc::Vec2(0.0f, -9.0f), 1.0f);
    slide(scene(), bl2, vc::Vec2(0.0f, 12.0f), 1.0f);
    // The slides have already started here, so the skip path has to hide b11 and b22 as well.
    if (Save_Playerpref::Get_Save_string(foundation::keys::kStartG) != kGameStarted) return;
    set_active(spidershop, true);
    set_active(spiderui, true);
    set_active(cutscene, false);
    set_active(b11, false);
    set_active(b22, false);
}

}  // namespace spider
