// The hero controller's guns: equipping (from the store's button and from the quick-selection
// panel), the clip and reserve arithmetic with the reload, the shot with its ray, damage,
// offences and effects, the eye laser, and the blood and muzzle-flash pools that the
// characters' shots share.
#include <string>

#include "combat/CarHealth.h"
#include "combat/CombatHooks.h"
#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "foundation/Save_Playerpref.h"
#include "hero/CrossHair.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/Player_Tps_ControllerParts.h"
#include "hero/WebSpwan.h"
#include "hero/camera_shake_effect_action.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/Tutorial_ingame.h"

namespace hero {

using controller_parts::show;

void Player_Tps_Controller::bind_gun_operations() {
    // Both equip operations take the gun's name as their argument, so they are wrapped to unpack
    // it; the other operations here take none.
    bind("Equipped", [this](const vc::OpArg& a) { Equipped(a.as_string()); });
    bind("Equipped_guns_for_instant_action",
         [this](const vc::OpArg& a) { Equipped_guns_for_instant_action(a.as_string()); });
    bind("Instant_action", &Player_Tps_Controller::Instant_action);
    bind("cross_instant_action_panel", &Player_Tps_Controller::cross_instant_action_panel);
    bind("Shoot_Event", &Player_Tps_Controller::Shoot_Event);
    bind("After_reload_bullets_added", &Player_Tps_Controller::After_reload_bullets_added);
    bind("ReloadSound", &Player_Tps_Controller::ReloadSound);
    bind("reload_sound", &Player_Tps_Controller::reload_sound);
    bind("Equip_Rifles", &Player_Tps_Controller::Equip_Rifles);
    bind("Equip_Pistols", &Player_Tps_Controller::Equip_Pistols);
    bind("gun_aim_recoil", &Player_Tps_Controller::gun_aim_recoil);
    bind("gun_aim_recoil_default", &Player_Tps_Controller::gun_aim_recoil_default);
    bind("Laser_Ray", &Player_Tps_Controller::Laser_Ray);
    bind("laser_oFF", &Player_Tps_Controller::laser_oFF);
}

// ---------------------------------------------------------------- pools

void Player_Tps_Controller::fill_effect_pools() {
    // Without a template the loop ends at once and the pool stays empty. take_from_pool() copes
    // with that by growing the pool or returning null.
    for (int i = 0; i < blood_impact_amount_for_pooling && blood_impact.build; ++i) {
        vc::GameObject& o = scene().instantiate(blood_impact, vc::Vec3{0.0f}, vc::kIdentity,
                                                parent_object_in_which_blood_impact_spawned.get());
        // Being switched off is what marks an entry as free, so each copy must enter the pool
        // inactive.
        o.set_active(false);
        all_blood_impacts_spawned.emplace_back(&o);
    }
    for (int i = 0; i < muzzle_flas_amount_for_pooling && Muzzle_Flashes1.build; ++i) {
        vc::GameObject& o = scene().instantiate(Muzzle_Flashes1, vc::Vec3{0.0f}, vc::kIdentity,
                                                parent_defined_for_taking_muzzle_flashes.get());
        o.set_active(false);
        all_muzzle_flash_spawned.emplace_back(&o);
    }
}

// Hands out the first live entry that is switched off, or adds a new one when all are in use: with
// 10 entries busy, the next request makes an 11th. The object comes back still inactive, and the
// caller has to activate it, or the next request gets the same one.
vc::GameObject* Player_Tps_Controller::take_from_pool(std::vector<vc::Weak<vc::GameObject>>& pool,
                                                      const vc::Prefab& templ, const vc::Weak<vc::GameObject>& parent) {
    for (const vc::Weak<vc::GameObject>& entry : pool) {
        // Entries are weak references, so one whose object has been destroyed is skipped here.
        if (entry && !entry->active_self()) return entry.get();
    }
    if (!templ.build) return nullptr;  // nothing to copy from
    vc::GameObject& grown = scene().instantiate(templ, vc::Vec3{0.0f}, vc::kIdentity, parent.get());
    grown.set_active(false);
    pool.emplace_back(&grown);
    return &grown;
}

void Player_Tps_Controller::blood_from_pool(const vc::Vec3& point, const vc::Prefab& templ) {
    // The template matters only when the pool has to grow. A free entry is used whatever template
    // it was built from.
    vc::GameObject* blood =
        take_from_pool(all_blood_impacts_spawned, templ, parent_object_in_which_blood_impact_spawned);
    if (!blood) return;
    blood->set_active(true);
    blood->transform().set_position(point);
    blood->transform().set_rotation(vc::kIdentity);
}

void Player_Tps_Controller::muzzle_flash_from_pool(vc::GameObject& place) {
    vc::GameObject* flash =
        take_from_pool(all_muzzle_flash_spawned, Muzzle_Flashes1, parent_defined_for_taking_muzzle_flashes);
    if (!flash) return;
    // Hangs the flash on the muzzle so that it moves with the gun, which takes it out of the
    // pool's usual parent. Position and rotation are then set to match the muzzle.
    flash->transform().set_parent(&place.transform(), false);
    flash->transform().set_position(place.transform().position());
    flash->transform().set_rotation(place.transform().rotation());
    // Switched on last, so the flash is first seen at the muzzle and not where it was used before.
    flash->set_active(true);
}

// ---------------------------------------------------------------- equipping

void Player_Tps_Controller::set_gun_bool(const std::string& name, bool on) {
    // A gun's name doubles as the name of its animator flag. The name is empty until a gun has
    // been taken up, and then there is no flag to set.
    if (m_Animator && !name.empty()) m_Animator->set_bool(name, on);
}

// Shows the clip and the reserve, for example "12" and " / 38". The labels do not follow the
// numbers by themselves, so call this after changing either.
void Player_Tps_Controller::refresh_ammunition_labels() {
    if (bullets_in_clip_remain) bullets_in_clip_remain->text = std::to_string(bullets_in_clip);
    if (total_bullets) total_bullets->text = " / " + std::to_string(total_bullets_selected);
}

void Player_Tps_Controller::Equipped(const std::string& name_of_weapon) {
    // Fills the clip from the gun's stock: 50 bullets and a clip of 12 give 12 loaded and 38 in
    // reserve.
    take_up_gun(name_of_weapon, true);
}

void Player_Tps_Controller::Equipped_guns_for_instant_action(const std::string& name) {
    // The tutorial's pistol step: the panel's marker gives way to the look marker.
    if (name == "Pistol")
        ui::Tutorial_ingame::guided_action_next_marker(instant_pistol_selection_guidence.get(),
                                                       overview_joystick_guide.get());
    // The clip is not filled: the new gun keeps the bullets left in the old one's clip.
    take_up_gun(name, false);
    // Runs even if no gun bears the name, so the slow motion ends and the touch controls return in
    // that case too.
    cross_instant_action_panel();
}

// Goes through all guns, hides those with another name and copies the matching one into the
// *_selected fields, which the shot, the reload and the labels work from. If no name matches, each
// gun is hidden and the *_selected fields keep their previous values.
void Player_Tps_Controller::take_up_gun(const std::string& name, bool fill_clip) {
    melee_attack = false;
    for (Guns& g : guns) {
        if (g.name() != name) {
            if (g.Gun) g.Gun->set_active(false);
            continue;
        }
        // Has to come before the next line, which overwrites the old gun's name; after that its
        // animator flag could no longer be found.
        if (!gun_name_selected.empty()) set_gun_bool(gun_name_selected, false);
        gun_name_selected = name;
        fire_sound_selected = g.fire_sound;
        reload_sound_selected = g.reload_sound;
        // This is a copy. A reload subtracts from total_bullets_selected, not from
        // g.total_bullets.
        total_bullets_selected = g.total_bullets;
        clip_size_selected = g.clip_size;
        damage_selected = g.damage;
        range_selected = g.gun_Range;
        gun_prize_selected = g.gun_prize;
        offset_X_selected = g.offsetX_for_spine;
        offset_y_selected = g.offsetY_for_spine;
        offset_Z_selected = g.offsetZ_for_spine;
        muzzle_effect_selected = g.muzzle_Effect;
        muzzle_effect_place_selected = g.muzzleEffectPlace;
        // Needs the total and clip size copied above. It also lowers total_bullets_selected, so
        // the save and the labels further down show the reserve after filling.
        if (fill_clip) bullet_clips_calculation_startup(total_bullets_selected, clip_size_selected);
        Gun_Selected = g.Gun;
        show(Gun_Selected, true);
        if (audio_source2 && pickup_sound_effect) audio_source2->play_one_shot(pickup_sound_effect);
        equipped_selected = g.equipped_gun_bool;
        // Needed even though filling the clip has already saved: that save ran before
        // equipped_selected held this gun's flag, and without filling there was no save at all.
        Save_ALL(name, gun_prize_selected, total_bullets_selected, clip_size_selected, damage_selected, range_selected,
                 equipped_selected);
        show(bullets_counter_object, true);
        refresh_ammunition_labels();
        // Lights the icon whose object name equals the gun's name and hides the others, so icon
        // names and gun names must match exactly.
        for (const vc::Weak<vc::GameObject>& icon : instant_selection_icons) show(icon, icon && icon->name() == name);
    }
}

// Splits a total into clip and reserve. With a clip of 12, a total of 50 gives 12 and 38, a total
// of 12 gives 12 and 0, and a total of 5 gives 5 and 0. A negative total counts as none.
void Player_Tps_Controller::bullet_clips_calculation_startup(int total, int clip) {
    // The bullets left in the clip are dropped, not returned to the reserve.
    if (total < clip) {
        bullets_in_clip = total < 0 ? 0 : total;
        total_bullets_selected = 0;
    } else {
        bullets_in_clip = clip;
        total_bullets_selected = total - clip;
    }
    Save_ALL(gun_name_selected, gun_prize_selected, total_bullets_selected, clip_size_selected, damage_selected,
             range_selected, equipped_selected);
    // Ends the reload state in the animator. Filling the clip while equipping comes through here
    // too, so a gun changed in mid-reload does not leave the flag set.
    if (m_Animator) m_Animator->set_bool("Reloading", false);
}

void Player_Tps_Controller::After_reload_bullets_added() {
    // A reload is the same split with the current reserve as the total. With 4 bullets loaded, 38
    // in reserve and a clip of 12, it leaves 12 and 26, and the 4 are gone.
    bullet_clips_calculation_startup(total_bullets_selected, clip_size_selected);
}

// ---------------------------------------------------------------- quick-selection panel

void Player_Tps_Controller::Instant_action() {
    ui::Tutorial_ingame::guided_action_next_marker(instant_selection_guidence.get(),
                                                   instant_pistol_selection_guidence.get());
    time().set_time_scale(0.1f);
    // Shrinks the physics step along with time, to 0.1 * 0.02 = 0.002, so physics still takes
    // about 50 steps per real second and stays smooth in slow motion. It reads the time scale, so
    // it must follow the line above.
    time().set_fixed_delta_time(time().time_scale() * 0.02f);
    show(instant_action_gun_combo_panel, true);
    // The on-screen sticks and buttons would sit over the panel's buttons while it is open.
    if (!panel_hid_touch_controls_) {
        scene().system<vc::TouchControls>().set_group_visible("foot", false);
        // Records that the panel did the hiding. Opening it twice hides the group once, and
        // closing shows the group again only if this flag is set.
        panel_hid_touch_controls_ = true;
    }
    // Button j belongs to gun j, so both lists must keep the same order. The shorter list sets the
    // limit, and a gun without a button is passed over.
    for (std::size_t j = 0; j < guns.size() && j < instant_gun_buttons.size(); ++j) {
        if (guns[j].equipped_gun_bool && instant_gun_buttons[j]) instant_gun_buttons[j]->interactable = true;
    }
    // A combo counts as owned when its save entry holds its own name.
    if (Save_Playerpref::Get_Save_string("Combo2") == "Combo2" && Combo_2_instant_btn)
        Combo_2_instant_btn->interactable = true;
    if (Save_Playerpref::Get_Save_string("Combo3") == "Combo3" && Combo_3_instant_btn)
        Combo_3_instant_btn->interactable = true;
}

void Player_Tps_Controller::cross_instant_action_panel() {
    time().set_time_scale(1.0f);
    // Puts back the normal step of 0.02, the same figure that Instant_action() scales down. Change
    // the two together.
    time().set_fixed_delta_time(0.02f);
    show(instant_action_gun_combo_panel, false);
    if (panel_hid_touch_controls_) {
        scene().system<vc::TouchControls>().set_group_visible("foot", true);
        panel_hid_touch_controls_ = false;
    }
}

// ---------------------------------------------------------------- the shot

void Player_Tps_Controller::Shoot_Event() {
    Shoot_Now_Ray();
}

void Player_Tps_Controller::car_hit(vc::GameObject& volume_object, const vc::Vec3& point, float damage) {
    if (car_collide_particle.build) scene().instantiate(car_collide_particle, point, vc::kIdentity);
    // The car component sits on the volume's parent's parent: the car's root.
    combat::CarHealth* car = combat::CarHealth::of_car_volume(volume_object);
    // With no car component found, the particle and the sound still play but there is no damage
    // and no report.
    if (car) car->set_Car_health(car->get_Car_health() - damage);
    if (audio_source2 && car_collide_sound) audio_source2->play_one_shot(car_collide_sound);
    // Health is read again after the damage, so the hit that brings it to zero or below is itself
    // reported.
    if (car && car->get_Car_health() <= 0.0f) scene().system<combat::CombatHooks>().report_offence();
}

void Player_Tps_Controller::Shoot_Now_Ray() {
    // Stands before everything else so that a dry trigger neither counts as a shot fired nor takes
    // the clip below zero.
    if (bullets_in_clip <= 0) return;  // an empty clip: no sound, no flash
    ++shots_fired;
    if (audio_source && fire_sound_selected) audio_source->play_one_shot(fire_sound_selected);
    if (muzzle_effect_place_selected) muzzle_flash_from_pool(*muzzle_effect_place_selected);
    if (crosshair_ui_anim) crosshair_ui_anim->play("crosshair_animation");
    gun_aim_recoil();

    // Without a camera or crosshair the shot hits nothing, yet it has already been heard and still
    // spends its bullet below.
    if (cam && crosshair) {
        const vc::Vec3 origin = cam->transform().position();
        // The ray starts at the camera and not at the muzzle, so the shot lands where the
        // crosshair points on screen. The gun's range is therefore measured from the camera.
        const vc::Vec3 direction = crosshair->transform().position() - origin;
        vc::RaycastHit hit;
        if (scene().system<vc::PhysicsWorld>().raycast(origin, direction, hit, static_cast<float>(range_selected),
                                                       layer_to_shoot)) {
            vc::GameObject& struck = hit.collider->game_object();
            const std::string& tag = struck.tag();
            // Matches any tag that contains "Enemy", not just that exact tag. Only these hits
            // raise shots_hit; hits on cars do not.
            if (tag.find("Enemy") != std::string::npos) {
                ++shots_hit;
                if (auto* anim = struck.get_component<vc::Animator>()) anim->set_bool("hit_impact", true);
                auto* health = struck.get_component<combat::Generic_Health_System>();
                if (health) health->health_system_ai_ragdoll(damage_selected);
                if (auto* brain = struck.get_component<combat::EnemySubscribe>())
                    brain->which_action_behaviour_should_perform_next(&game_object(), 30);
                blood_from_pool(hit.point, blood_impact);
                if (audio_source2 && blood_impact_sound) audio_source2->play_one_shot(blood_impact_sound);
                // Tested after the damage has been dealt, so a killing shot is reported at once. A
                // target without a health component is not reported.
                if (health && health->health <= 0) scene().system<combat::CombatHooks>().report_offence();
            }
            if (tag == "AI_Cars" || tag == "Five_Star") car_hit(struck, hit.point, static_cast<float>(damage_selected));
        }
    }
    bullets_in_clip -= 1;  // a miss spends a bullet too
    // Comes after the subtraction so that the label shows what is left: firing from 12 shows 11.
    refresh_ammunition_labels();
}

// ---------------------------------------------------------------- the eye laser

void Player_Tps_Controller::Laser_Ray() {
    if (!cam || !crosshair) return;
    const vc::Vec3 aim = crosshair->transform().position();
    if (render_laser_eye1) {
        // The visible beam runs from the eye, or from the hero's own position if no eye object is
        // set, to the crosshair. The ray that finds the target starts at the camera instead.
        render_laser_eye1->set_position(0, eye1_pos ? eye1_pos->transform().position() : transform().position());
        render_laser_eye1->set_position(1, aim);
    }
    if (crosshair_ui_anim) crosshair_ui_anim->play("crosshair_animation");
    const vc::Vec3 origin = cam->transform().position();
    vc::RaycastHit hit;
    // Unlike a gunshot, the laser has no range limit, spends no bullets and does not touch the
    // shot counters.
    if (!scene().system<vc::PhysicsWorld>().raycast(origin, aim - origin, hit, vc::kInfinity, layer_to_shoot)) return;
    vc::GameObject& struck = hit.collider->game_object();
    const std::string& tag = struck.tag();
    if (tag.find(must_have_enemy) != std::string::npos && web.build) scene().instantiate(web, hit.point, vc::kIdentity);
    // Each call takes a fixed 5 from a car's health, whatever gun is selected.
    if (tag == "AI_Cars" || tag == "Five_Star") car_hit(struck, hit.point, 5.0f);
    // Needs the whole tag to be equal, while the web effect above is content with a tag that
    // contains the text. A longer tag therefore gets the effect but no webb() call.
    if (tag == must_have_enemy) {
        if (auto* spawner = struck.get_component<WebSpwan>()) spawner->webb();
    }
}

void Player_Tps_Controller::laser_oFF() {
    show(lazer_object, false);
}

// ---------------------------------------------------------------- animation events

void Player_Tps_Controller::ReloadSound() {
    play_once(audio_source, reload_sound_selected);
}
void Player_Tps_Controller::reload_sound() {
    // Does the same as ReloadSound(). Both spellings are bound as operations, so both must stay
    // callable.
    play_once(audio_source, reload_sound_selected);
}

void Player_Tps_Controller::Equip_Rifles() {
    show(Gun_Selected, true);
    // The animator flag stays set until it is cleared, so it is dropped here once the gun is
    // shown. Equip_Pistols() does the same with its own flag.
    if (m_Animator) m_Animator->set_bool("Equip_Rifles", false);
}

void Player_Tps_Controller::Equip_Pistols() {
    show(Gun_Selected, true);
    if (m_Animator) m_Animator->set_bool("Equip_Pistols", false);
}

void Player_Tps_Controller::Fire_Sound_Method(const vc::AudioClipRef& clip) {
    play_once(audio_source, clip);
}
void Player_Tps_Controller::Fire_Sound_Method2(const vc::AudioClipRef& clip) {
    // Differs from Fire_Sound_Method() only in using the second audio source.
    play_once(audio_source2, clip);
}

void Player_Tps_Controller::gun_aim_recoil() {
    // The shake is a coroutine and is started on the shake component itself, so it belongs to that
    // component and not to the hero.
    if (shakeit) shakeit->start_routine(shakeit->shake(0.1f));
}

void Player_Tps_Controller::gun_aim_recoil_default() {
    if (crosshair) crosshair->resetpos_crosshair();
}

}  // namespace hero
