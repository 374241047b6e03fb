/*
 * Plays the dog's meal as a short timeline: the food's touch stops the dog and saves progress,
 * then two delayed calls, bound by name in the constructor, send it off and show the panel.
 */
#include "spider/Doggy.h"

#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/motion/SplineMover.h"
#include "platform/motion/TweenSystem.h"
#include "platform/physics/Collider.h"
#include "spider/SceneSteps.h"

namespace spider {

Doggy::Doggy() {
    bind("dogBack", &Doggy::dogBack);
    bind("COMPlevel", &Doggy::COMPlevel);
}

void Doggy::on_trigger_enter(vc::Collider& other) {
    if (!other.game_object().compare_tag("DFood")) return;
    engine().log().write("collide");
    play(anim, "Armature|Eating");
    if (dogwalk) dogwalk->set_enabled(false);
    if (dogmove) dogmove->pause(4.0f);
    // Switched off so that another food contact does not start the meal and its timers again.
    if (auto* own = game_object().get_component<vc::Collider>()) own->set_enabled(false);
    // Saved at the touch, so the progress is kept even if the scene ends before the panel appears.
    Save_Playerpref::Save_string(foundation::keys::kLevel2, level2);
    invoke("dogBack", 4.0f);
    // Both delays count from the touch, so the panel follows the dog's departure by 7 - 4 = 3
    // seconds.
    invoke("COMPlevel", 7.0f);
}

void Doggy::dogBack() {
    if (dogmove) dogmove->resume();
    play(anim, "Armature|Run");
}

void Doggy::COMPlevel() {
    if (Levelcomplete) scene().system<vc::TweenSystem>().pop_up(*Levelcomplete, 0.5f);
}

}  // namespace spider
