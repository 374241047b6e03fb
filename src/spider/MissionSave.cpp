/*
 * Copies five progress strings from the store at creation, then turns them into a set of
 * switched-on and switched-off objects when Menu runs. Menu tests those copies, so a flag saved
 * after awake goes unnoticed until awake runs again. Its blocks are separate tests run in order,
 * and the state left at the end is the sum of every block that matched. The two link buttons share
 * open_link, which looks the address up by name in the engine's table.
 */
#include "spider/MissionSave.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "spider/StoryHelpers.h"

namespace spider {

namespace keys = foundation::keys;

MissionSave::MissionSave() {
    bind("Menu", &MissionSave::Menu);
    bind("_controls", &MissionSave::_controls);
    bind("rateUS", &MissionSave::rateUS);
    bind("MoreApps", &MissionSave::MoreApps);
    bind("Exit", &MissionSave::Exit);
}

void MissionSave::awake() {
    set_active(env, true);
    first = Save_Playerpref::Get_Save_string(keys::kFirstScene);
    seconds = Save_Playerpref::Get_Save_string(keys::kSecondScene);
    third = Save_Playerpref::Get_Save_string(keys::kThirdScene);
    fourth = Save_Playerpref::Get_Save_string(keys::kFourthScene);
    fifth = Save_Playerpref::Get_Save_string(keys::kFifthScene);
}

void MissionSave::Menu() {
    if (first == kFirst) {
        set_active(_first, false);
        set_active(second, true);
        set_active(menuPanel, false);
    } else {
        set_active(_startDia, true);
        set_active(menuPanel, false);
        set_active(_first, true);
    }
    if (seconds == kSecond) {
        set_active(_first, false);
        set_active(second, false);
        set_active(level1, true);
        set_active(menuPanel, false);
        // Each matching block schedules its own call. With the second to fifth flags all set,
        // calls fall due after 5, 3, 2 and 2 seconds: the earliest brings the controls out and the
        // rest repeat it.
        invoke("_controls", 5.0f);
    }
    if (third == kThird) {
        set_active(_first, false);
        set_active(second, false);
        set_active(level1, false);
        set_active(level2, true);
        set_active(menuPanel, false);
        invoke("_controls", 3.0f);
    }
    if (fourth == kFourth) {
        set_active(_first, false);
        set_active(second, false);
        for (auto* l : {&level1, &level2, &level3, &level4}) set_active(*l, false);
        set_active(level5, true);
        set_active(menuPanel, false);
        invoke("_controls", 2.0f);
    }
    if (fifth == kFifth) {
        set_active(_first, false);
        set_active(second, false);
        // level5 belongs in this list because the block above may have switched it on a moment ago
        // in the same call.
        for (auto* l : {&level1, &level2, &level3, &level4, &level5, &lastscene, &points, &menuPanel}) {
            set_active(*l, false);
        }
        set_active(enjoyfree, true);
        invoke("_controls", 2.0f);
    }
}

void MissionSave::_controls() {
    set_active(controls, true);
}

void MissionSave::open_link(const char* name) {
    const auto it = engine().outside_links.find(name);
    // The end test must come first, since it->second is not valid for a missing name. A missing
    // entry and an empty one are treated alike: logged, with nothing opened.
    if (it == engine().outside_links.end() || it->second.empty()) {
        engine().log().write(std::string("no outside link set for ") + name);
        return;
    }
    engine().open_url(it->second);
}

void MissionSave::rateUS() {
    open_link(kStorePageLink);
}

void MissionSave::MoreApps() {
    open_link(kOtherAppsLink);
}

void MissionSave::Exit() {
    engine().quit();
}

}  // namespace spider
