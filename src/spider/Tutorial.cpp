/*
 * Turns a wall touch, arriving as a trigger or as a collision, into a delayed change to the second
 * hint, and stores the tutorial's end when cross closes it.
 */
#include "spider/Tutorial.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/ads/AdService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "spider/StoryHelpers.h"

namespace spider {

Tutorial::Tutorial() {
    bind("falling", &Tutorial::falling);
    bind("cross", &Tutorial::cross);
}

void Tutorial::touched(const vc::GameObject& other) {
    if (!other.compare_tag("wall")) return;
    // Where tutorial refers to this component, falling has to fire while the component is
    // disabled.
    switch_on(tutorial, false);
    invoke("falling", 2.0f);
}

void Tutorial::on_trigger_enter(vc::Collider& other) {
    touched(other.game_object());
}

void Tutorial::on_collision_enter(const vc::Collision& collision) {
    if (collision.collider) touched(collision.collider->game_object());
}

void Tutorial::falling() {
    set_active(tutspanel, true);
    set_active(tut1, false);
    set_active(tut2, true);
}

void Tutorial::cross() {
    vc::ads(scene()).show_interstitial();
    // The text itself is the stored mark, so changing tuts also changes what a reader must compare
    // with.
    Save_Playerpref::Save_string(foundation::keys::kStartTuts, tuts);
    set_active(tutspanel, false);
    set_active(tut1, false);
    set_active(tut2, false);
}

}  // namespace spider
