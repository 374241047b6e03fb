/*
 * Arms the hero from his value table: build_hero_weapons looks up the limbs in his rig, makes one
 * hidden model per gun in the right hand and fills the controller's gun list, sounds, hit layers
 * and effect templates. What the controller receives are handles and prefabs, while the models,
 * the melee splash and the laser beam live in the scene. The rig must therefore exist first, and
 * the gun list must be filled before the store is built, since the store walks it.
 */
#include "content/hero/HeroWeapons.h"

#include <string>

#include "content/GameSounds.h"
#include "content/hero/HeroValues.h"
#include "foundation/GameLayers.h"
#include "hero/PlayerFightInput.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/destroy.h"
#include "hero/movethis_towardstarget.h"
#include "hero/muzzleparticle_off.h"
#include "hero/wait_and_off.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace content::hero {

namespace {

using namespace foundation::layers;

// Unlit, so the colour shows at full strength by night or in shadow. Every effect built here with
// a mesh goes through this helper; the gun bodies don't, and so take the scene's light.
vc::MeshRenderer& glowing(vc::GameObject& o, vc::MeshKind kind, vc::Color color) {
    auto& m = o.add_component<vc::MeshRenderer>(kind, color);
    m.material.unlit = true;
    return m;
}

// A tracer: a thin bright streak flying at the aim point.
const vc::Prefab& tracer_prefab() {
    // A function-local static: the prefab is made on the first call and every later call returns
    // the same one.
    static const vc::Prefab prefab{"HeroTracer", [](vc::GameObject& root) {
                                       // The mesh sits on a child so that its stretched scale
                                       // stays off the root, which carries the movement. The long
                                       // side, 1.6, lies along the child's Z, the same axis the
                                       // gun models use for their barrel.
                                       vc::GameObject& look = root.scene().create_object("Streak", &root);
                                       look.transform().set_local_scale(vc::Vec3{0.06f, 0.06f, 1.6f});
                                       glowing(look, vc::MeshKind::Box, vc::Color{1.0f, 0.95f, 0.6f, 1.0f});
                                       root.add_component<::hero::movethis_towardstarget>();
                                   }};
    return prefab;
}

::hero::Guns make_gun(vc::Scene& scene, vc::GameObject& hand, const HeroValues::Gun& g) {
    // The model takes the gun's name from the values. The same string goes into the rifle list in
    // build_hero_weapons, so a renamed gun must change in the data and not here.
    vc::GameObject& model = scene.create_object(g.name, &hand);
    // Along the fingers: the hand's -Y runs down the arm, so the barrel (the model's +Z) turns onto it.
    model.transform().set_local_position(vc::Vec3{0.0f, -0.06f, 0.0f});
    model.transform().set_local_euler_angles(vc::Vec3{90.0f, 0.0f, 0.0f});
    vc::GameObject& look = scene.create_object(g.name + "Look", &model);
    // One length drives body and muzzle, so the two stay in step. For a rifle, 0.75 puts the
    // body's centre at 0.3 and its front face at 0.3 + 0.375 = 0.675, which is also 0.9 * 0.75,
    // the muzzle's place. For other guns, 0.25 gives 0.1, 0.225 and 0.225. Changing one factor
    // alone would move the muzzle off the barrel's end.
    const float length = g.rifle ? 0.75f : 0.25f;
    look.transform().set_local_position(vc::Vec3{0.0f, 0.0f, length * 0.4f});
    look.transform().set_local_scale(vc::Vec3{0.05f, 0.09f, length});
    look.add_component<vc::MeshRenderer>(vc::MeshKind::Box, vc::Color{0.1f, 0.1f, 0.12f, 1.0f});
    vc::GameObject& muzzle = scene.create_object("Muzzle", &model);
    muzzle.transform().set_local_position(vc::Vec3{0.0f, 0.0f, length * 0.9f});
    // Each gun starts out of sight, even an owned one; ownership is carried separately by
    // equipped_gun_bool below.
    model.set_active(false);

    ::hero::Guns gun;
    // The Guns entry is returned by value, but the model and muzzle it points to stay in the scene
    // under the hand.
    gun.Gun.reset(&model);
    gun.gun_prize = g.gun_prize;
    gun.total_bullets = g.total_bullets;
    gun.clip_size = g.clip_size;
    gun.damage = g.damage;
    gun.gun_Range = g.gun_Range;
    gun.equipped_gun_bool = g.owned;
    // Bullets take a step and a cost but no cap, unlike damage, clip size and range. The store
    // panel matches this by giving the bullets row no cap label.
    gun.how_much_bullets_add = g.bullets_upgrade.step;
    gun.bullets_gain_cost = g.bullets_upgrade.cost;
    gun.how_much_damage_add = g.damage_upgrade.step;
    gun.max_damage_reach = g.damage_upgrade.cap;
    gun.damage_gain_cost = g.damage_upgrade.cost;
    gun.how_much_clipsize_add = g.clip_size_upgrade.step;
    gun.max_clipsize_reach = g.clip_size_upgrade.cap;
    gun.clipsize_gain_cost = g.clip_size_upgrade.cost;
    gun.how_much_range_add = g.range_upgrade.step;
    gun.max_gunrange_reach = g.range_upgrade.cap;
    gun.range_gain_cost = g.range_upgrade.cost;
    gun.fire_sound = GameSounds::get(g.fire_sound);
    gun.reload_sound = GameSounds::get(g.reload_sound);
    gun.muzzleEffectPlace.reset(&muzzle);
    return gun;
}

}  // namespace

// Call once per hero: a second call would append the guns again and add another PlayerFightInput.
// The rig is searched by exact path, so renaming a bone in the rig means changing the paths here
// too.
void build_hero_weapons(vc::Scene& scene, vc::GameObject& hero, const HeroValues& v, ::hero::Player_Tps_Controller& c) {
    vc::Transform* chest = hero.transform().find("Rig/Hips/Spine/Chest");
    vc::Transform* hips = hero.transform().find("Rig/Hips");
    // A missing start or a missing bone gives null instead of a crash, and that null is what the
    // controller's limb field is then reset to. Paths are relative to `from`, so the arms and head
    // start at the chest and the legs at the hips.
    auto limb = [&](vc::Transform* from, const char* path) -> vc::GameObject* {
        vc::Transform* t = from ? from->find(path) : nullptr;
        return t ? &t->game_object() : nullptr;
    };
    vc::GameObject* right_hand = limb(chest, "RightUpperArm/RightLowerArm/RightHand");
    c.Left_hand.reset(limb(chest, "LeftUpperArm/LeftLowerArm/LeftHand"));
    c.Right_hand.reset(right_hand);
    c.Left_foot.reset(limb(hips, "LeftUpperLeg/LeftLowerLeg/LeftFoot"));
    c.Right_foot.reset(limb(hips, "RightUpperLeg/RightLowerLeg/RightFoot"));

    auto& input = hero.add_component<::hero::PlayerFightInput>();
    for (const HeroValues::Gun& g : v.guns) {
        // make_gun needs a real parent, so without a right hand the guns hang from the hero
        // himself. The order of v.guns becomes the order of c.guns, and from there the order of
        // the store's list.
        c.guns.push_back(make_gun(scene, right_hand ? *right_hand : hero, g));
        // Rifles are told apart by name, not by index, so the names in the values must be unique.
        if (g.rifle) input.rifles.push_back(g.name);
    }

    // Shots hit characters, cars and the city; never the hero's own volumes or limp bodies.
    c.layer_to_shoot = vc::layer_bit(kDefault) | vc::layer_bit(kEnemy) | vc::layer_bit(kCars) |
                       vc::layer_bit(kFiveStarCop) | vc::layer_bit(kBuildings) | vc::layer_bit(kGround) |
                       vc::layer_bit(kProps);

    c.pickup_sound_effect = GameSounds::get("pickup");
    c.blood_impact_sound = GameSounds::get("impact");
    c.car_collide_sound = GameSounds::get("car_crash");
    // Left and right share one clip, here and for the kicks; both the punch and kick misses below
    // use the same swing.
    c.left_punch_hit_audio = c.right_punch_hit_audio = GameSounds::get("punch");
    c.left_kick_hit_audio = c.right_kick_hit_audio = GameSounds::get("kick");
    c.left_punch_idle_audio = c.right_punch_idle_audio = GameSounds::get("swing");
    c.left_kick_idle_audio = c.right_kick_idle_audio = GameSounds::get("swing");
    c.Slowmotion_soundeffect = GameSounds::get("slowmo");

    // The effect templates the shots draw from; the pools are filled at the hero's start-up.
    c.blood_impact = vc::Prefab{"blood_impact", [](vc::GameObject& root) {
                                    root.transform().set_local_scale(vc::Vec3{0.18f});
                                    glowing(root, vc::MeshKind::Sphere, vc::Color{0.75f, 0.02f, 0.02f, 1.0f});
                                    root.add_component<::hero::wait_and_off>().off_val = 0.4f;
                                }};
    c.Muzzle_Flashes1 =
        vc::Prefab{"Muzzle_Flashes1", [](vc::GameObject& root) {
                       // As with the tracer, the flash's uneven scale is kept on a child. The root
                       // stays at scale one, so whatever is attached to it isn't squashed.
                       vc::GameObject& core = root.scene().create_object("Flash", &root);
                       core.transform().set_local_scale(vc::Vec3{0.22f, 0.22f, 0.4f});
                       glowing(core, vc::MeshKind::Sphere, vc::Color{1.0f, 0.85f, 0.3f, 1.0f});
                       auto& off = root.add_component<::hero::muzzleparticle_off>();
                       // Assigned while a flash is being built, so each flash made from this
                       // template carries the one shared tracer prefab.
                       off.sniperbullet = tracer_prefab();
                       off.time_off = 0.13f;  // a little past the rifle's shot interval: held fire always shows one
                   }};
    c.car_collide_particle = vc::Prefab{"car_collide_particle", [](vc::GameObject& root) {
                                            root.transform().set_local_scale(vc::Vec3{0.12f});
                                            glowing(root, vc::MeshKind::Sphere, vc::Color{1.0f, 0.7f, 0.2f, 1.0f});
                                            root.add_component<::hero::destroy>();
                                        }};
    // Both holders are made without a parent, at the top of the scene and not under the hero, so
    // effects put in them don't move along with him.
    c.parent_object_in_which_blood_impact_spawned.reset(&scene.create_object("BloodImpacts"));
    c.parent_defined_for_taking_muzzle_flashes.reset(&scene.create_object("MuzzleFlashes"));

    // The melee blood: a splash at the striking limb.
    vc::GameObject& splash = scene.create_object("MeleeBlood");
    splash.transform().set_local_scale(vc::Vec3{0.14f});
    glowing(splash, vc::MeshKind::Sphere, vc::Color{0.75f, 0.02f, 0.02f, 1.0f});
    splash.add_component<::hero::wait_and_off>().off_val = 0.3f;
    splash.set_active(false);
    c.melee_blood.reset(&splash);

    // The eye laser: a red beam from the head to the aim point while "Laser" is held.
    vc::GameObject& laser = scene.create_object("EyeLaser");
    // The controller gets both the object and its LineRenderer: one to switch the beam on and off,
    // the other to set its points. The width and unlit red are set once, here.
    auto& beam = laser.add_component<vc::LineRenderer>();
    beam.set_width(0.07f);
    beam.material.color = vc::Color{1.0f, 0.1f, 0.05f, 1.0f};
    beam.material.unlit = true;
    laser.set_active(false);
    c.lazer_object.reset(&laser);
    c.render_laser_eye1.reset(&beam);
    // The beam starts from the head bone itself, as the rig path names no separate eyes. Without
    // that bone the field is null.
    c.eye1_pos.reset(limb(chest, "Neck/Head"));
}

}  // namespace content::hero
