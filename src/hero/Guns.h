#pragma once
// One gun the hero may carry: a designer record in the controller's `guns` list. The name of
// its `Gun` object names the gun everywhere: its save file, the animation boolean of its pose
// and its icon in the quick-selection panel. The five figures and the owned flag are replaced
// from the gun's save file at start-up.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Weak.h"

namespace vc {
class Button;
class Label;
}  // namespace vc

namespace hero {

struct Guns {
    vc::Weak<vc::GameObject> Gun;  // the model the hero holds
    int gun_prize = 0;
    int total_bullets = 0;  // the reserve, without the bullets in the clip
    int clip_size = 0;
    int damage = 0;
    int gun_Range = 0;
    // Upgrade steps, caps and prices (the gun store).
    int how_much_bullets_add = 0, how_much_damage_add = 0, how_much_clipsize_add = 0, how_much_range_add = 0;
    int max_damage_reach = 0, max_clipsize_reach = 0, max_gunrange_reach = 0;
    int bullets_gain_cost = 0, damage_gain_cost = 0, clipsize_gain_cost = 0, range_gain_cost = 0;
    // Spine aiming offsets: copied on equipping, not used further.
    int offsetX_for_spine = 0, offsetY_for_spine = 0, offsetZ_for_spine = 0;
    vc::AudioClipRef fire_sound, reload_sound;
    vc::Weak<vc::GameObject> muzzleEffectPlace;  // the muzzle, where flashes appear
    vc::Weak<vc::GameObject> muzzle_Effect;      // copied on equipping, not used further
    // Store labels and buttons (the gun store).
    vc::Weak<vc::Label> gun_price_text, gun_damage_text_store, gun_max_damage_text_store,
        damage_increment_cost_text_store, gun_clipsize_text_store, gun_max_clipsize_text_store,
        clipsize_increment_cost_text_store, gun_bullets_text_store, bullets_increment_cost_text_store,
        gun_range_text_store, gun_max_range_text_store, range_increment_cost_text_store;
    vc::Weak<vc::Button> damage_increment_btn, clipsize_increment_btn, bullets_increment_btn, range_increment_btn,
        buy_btn;
    vc::Weak<vc::GameObject> Eqp_btn;
    bool equipped_gun_bool = false;  // owned

    std::string name() const { return Gun ? Gun->name() : std::string(); }
};

}  // namespace hero
