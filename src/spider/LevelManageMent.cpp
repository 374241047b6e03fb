/*
 * Keeps the level roots in step with the player's progress. awake reads the stored flags and
 * applies a row for each one that matches, using restore for the shared part; afterwards the bound
 * levelNEnd methods move on one level at a time. update separately watches the tutorial flag.
 */
#include "spider/LevelManageMent.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/motion/TweenSystem.h"
#include "spider/StoryHelpers.h"

namespace spider {

namespace keys = foundation::keys;

LevelManageMent::LevelManageMent() {
    // Wrapped in a lambda because level1End takes the text carried by the call, while the other
    // four take no argument.
    bind("level1End", [this](const vc::OpArg& arg) { level1End(arg.as_string()); });
    bind("level2End", &LevelManageMent::level2End);
    bind("level3End", &LevelManageMent::level3End);
    bind("level4end", &LevelManageMent::level4end);
    bind("level5end", &LevelManageMent::level5end);
}

void LevelManageMent::bars(float top, float bottom, float seconds) {
    auto& tweens = scene().system<vc::TweenSystem>();
    if (bl1) tweens.move_anchored(*bl1, vc::Vec2(0.0f, top), seconds);
    if (bl2) tweens.move_anchored(*bl2, vc::Vec2(0.0f, bottom), seconds);
}

// The part shared by the rows in awake. It leaves level3 to level5 and freemode alone, so each row
// has to set those itself.
void LevelManageMent::restore(bool level2_on) {
    bars(71.0f, -94.0f, 0.5f);
    set_active(cutscene, false);
    set_active(controls, true);
    set_active(player, true);
    set_active(Level1, false);
    set_active(Level2, level2_on);
}

void LevelManageMent::awake() {
    _level1 = Save_Playerpref::Get_Save_string(keys::kLevel2);
    _level2 = Save_Playerpref::Get_Save_string(keys::kLevel2End);
    _level3 = Save_Playerpref::Get_Save_string(keys::kLevel3End);
    _level4 = Save_Playerpref::Get_Save_string(keys::kLevel4End);
    _level5 = Save_Playerpref::Get_Save_string(keys::kLevel5End);
    // Each row that holds applies, in order: the last one standing is the furthest level.
    if (_level1 == kLevel2S) restore(true);
    if (_level2 == kEndLevel2) {
        restore(false);
        set_active(level3, true);
    }
    if (_level3 == kEndLevel3) {
        restore(false);
        // An earlier row may just have turned level3 on, so each later row switches off the roots
        // before its own. Without this, two levels would be active together.
        set_active(level3, false);
        set_active(level4, true);
    }
    if (_level4 == kEndLevel4) {
        restore(false);
        set_active(level3, false);
        set_active(level4, false);
        set_active(level5, true);
    }
    if (_level5 == kEndLevel5) {
        restore(false);
        set_active(level3, false);
        set_active(level4, false);
        set_active(level5, false);
        set_active(freemode, true);
    }
}

void LevelManageMent::update() {
    // Read again each frame, so the hint goes away soon after the flag is stored elsewhere. This
    // only hides `tuto`; another value does not bring it back.
    tutor = Save_Playerpref::Get_Save_string(keys::kStartTuts);
    if (tutor == kTutSave) set_active(tuto, false);
}

void LevelManageMent::level1End(const std::string& text) {
    vc::ads(scene()).show_interstitial();
    Save_Playerpref::Save_string(keys::kLvl1End, text);
    set_active(Level1, false);
    set_active(Level2, true);
    set_active(complete1, false);
}

// Stores no flag: the one awake reads for this step is written by Level2Manage at the finish
// volume, before this call. The same holds for levels 4 and 5, while Level3Manager writes the one
// for level 3.
void LevelManageMent::level2End() {
    vc::ads(scene()).show_interstitial();
    set_active(Level2, false);
    set_active(Level1, false);
    set_active(level3, true);
    set_active(complete2, false);
}

void LevelManageMent::level3End() {
    vc::ads(scene()).show_interstitial();
    set_active(Level1, false);
    set_active(Level2, false);
    set_active(level3, false);
    set_active(level4, true);
    set_active(complete3, false);
}

void LevelManageMent::level4end() {
    vc::ads(scene()).show_interstitial();
    set_active(Level1, false);
    set_active(Level2, false);
    set_active(level3, false);
    set_active(level4, false);
    set_active(level5, true);
    set_active(complete4, false);
}

void LevelManageMent::level5end() {
    vc::ads(scene()).show_interstitial();
    // The other roots are all switched off whatever their state, so the result does not depend on
    // which level was active before.
    set_active(Level1, false);
    set_active(Level2, false);
    set_active(level3, false);
    set_active(level4, false);
    set_active(level5, false);
    set_active(freemode, true);
    set_active(complete5, false);
}

}  // namespace spider
