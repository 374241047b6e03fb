/*
 * Turns the fight buttons into calls on the hero's controller and parameters on its animator. Each
 * frame it first rules out states in which the hero cannot fight, then handles gun choice,
 * reloading and firing, and after them the laser, punch and kick. The ammunition and selection
 * live in the controller; only the tap timer and the previous reload and laser states are kept
 * here.
 */
#include "hero/PlayerFightInput.h"

#include <algorithm>
#include <string>

#include "combat/RagdollHelper.h"
#include "foundation/Pause_functionality.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hero {

void PlayerFightInput::start() {
    hero_.reset(game_object().get_component<Player_Tps_Controller>());
}

// Ignores an index outside the list or a gun not owned. It uses `hero_` unchecked, so callers must
// test it first, as update does.
void PlayerFightInput::equip(int index) {
    Player_Tps_Controller& h = *hero_;
    if (index < 0 || index >= static_cast<int>(h.guns.size()) ||
        !h.guns[static_cast<std::size_t>(index)].equipped_gun_bool)
        return;
    const Guns& g = h.guns[static_cast<std::size_t>(index)];
    h.Equipped(g.name());
    if (h.m_Animator) {
        h.m_Animator->set_bool(g.name(), true);
        h.m_Animator->set_bool("has_gun", true);
        // The gun's name decides the pose: names listed in `rifles` use the rifle one, all others
        // the pistol one.
        h.m_Animator->set_bool(
            std::find(rifles.begin(), rifles.end(), g.name()) != rifles.end() ? "Equip_Rifles" : "Equip_Pistols", true);
    }
}

void PlayerFightInput::update() {
    if (!hero_) return;
    Player_Tps_Controller& h = *hero_;
    vc::Animator* anim = h.m_Animator.get();
    const vc::Input& in = input();
    const bool limp = h.ragdoll_script_functionality && h.ragdoll_script_functionality->ragdolled();
    if (Pause_functionality::pause || limp || h.Drive) {
        // Returning early skips the firing decision below, so the flag is cleared here or the
        // firing loop would carry on.
        if (anim) anim->set_bool("Have_Bullets", false);
        return;
    }

    if (in.button_pressed("Guns")) {
        if (h.instant_action_gun_combo_panel && h.instant_action_gun_combo_panel->active_self())
            h.cross_instant_action_panel();
        else
            h.Instant_action();
    }
    if (in.button_pressed("Gun1")) equip(0);
    if (in.button_pressed("Gun2")) equip(1);
    if (in.button_pressed("Gun3")) equip(2);
    // A gun picked from the panel: its pose follows.
    if (anim && !h.gun_name_selected.empty()) anim->set_bool(h.gun_name_selected, true);
    // Recomputed each frame, so the flag drops as soon as the selection is emptied elsewhere.
    if (anim) anim->set_bool("has_gun", !h.gun_name_selected.empty());

    const bool armed = !h.gun_name_selected.empty() && !h.melee_attack;
    const bool reloading = anim && anim->get_bool("Reloading");
    // The clip fill leaves the ammunition display to the next shot; the player sees the
    // refilled clip as soon as the reload ends.
    if (was_reloading_ && !reloading) h.refresh_ammunition_labels();
    // Stored after the comparison above, so the end of a reload is noticed in exactly one frame.
    was_reloading_ = reloading;
    // A reload needs bullets in reserve and room in the clip: 10 of 10 loaded does nothing, 9 of
    // 10 starts one.
    if (armed && in.button_pressed("Reload") && !reloading && h.total_bullets_selected > 0 &&
        h.bullets_in_clip < h.clip_size_selected) {
        if (anim) anim->set_bool("Reloading", true);
    }
    // A tap fires one shot: the firing loop runs for at least its first event.
    if (in.button_pressed("Fire")) fire_tap_ = kFireTap;
    // Counts down to zero and no further. A tap keeps firing true for a short time after release,
    // while holding the button does not depend on the timer.
    fire_tap_ = std::max(0.0f, fire_tap_ - time().delta_time());
    // An empty clip or a running reload ends firing even with the button held.
    const bool firing = armed && (in.button("Fire") || fire_tap_ > 0.0f) && h.bullets_in_clip > 0 && !reloading;
    if (anim) anim->set_bool("Have_Bullets", firing);

    if (in.button("Laser")) {
        if (h.lazer_object) h.lazer_object->set_active(true);
        h.Laser_Ray();
        laser_on_ = true;
    } else if (laser_on_) {
        // `laser_on_` limits the switch-off to the first frame after release. It survives the
        // early return above, so a release during a pause is handled once play resumes.
        h.laser_oFF();
        laser_on_ = false;
    }

    if (in.button_pressed("Punch")) {
        // Selects the first combo if no melee attack is active, before the chosen combo is read
        // below.
        if (!h.melee_attack) h.fight_combo1_Equipped(combo1_icon.get());
        if (anim) {
            // Set before the trigger, so the attack starts with the right combo number already in
            // place.
            anim->set_integer("ComboSet", static_cast<int>(h.melee_combo_selected));
            anim->set_trigger("Attack");
        }
    }
    // The super kick is offered beside a traffic car.
    if (h.kick_btn && !h.kick_btn->active_self()) {
        // The physics query runs only while the button is hidden, and one tagged car is enough to
        // show it.
        for (vc::Collider* c : scene().system<vc::PhysicsWorld>().overlap_sphere(transform().position(), kick_reach)) {
            if (c->game_object().compare_tag("AI_Cars")) {
                h.kick_btn->set_active(true);
                break;
            }
        }
    }
    // Checked after the search, so a press counts in the same frame the button appears.
    if (in.button_pressed("Kick") && h.kick_btn && h.kick_btn->active_self()) h.super_kick();
}

}  // namespace hero
