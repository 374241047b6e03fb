/*
 * Assembles the player object, its camera rig and the references that tie them to the controller,
 * from one HeroValues. build_hero runs the steps in a fixed order: the skeleton comes first so
 * that it is the hero's first child, then the controller, because the body, weapon and power steps
 * write into it. The camera rig is a tree of its own, not a child of the hero, and is wired to the
 * controller once it stands. The HUD canvas is made at the start but filled at the end, when the
 * controller has those references. The returned HeroParts holds plain pointers to objects created
 * in the scene.
 */
#include "content/hero/HeroPrefab.h"

#include "combat/RagdollHelper.h"
#include "content/CharacterShadow.h"
#include "content/GameSounds.h"
#include "content/hero/HeroAnimator.h"
#include "content/hero/HeroHud.h"
#include "content/hero/HeroOutfits.h"
#include "content/hero/HeroPowers.h"
#include "content/hero/HeroRig.h"
#include "content/hero/HeroValues.h"
#include "content/hero/HeroWeapons.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "hero/CameraClearance.h"
#include "hero/CrossHair.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/ThirdPersonUserControl.h"
#include "hero/camera_shake_effect_action.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace content::hero {

namespace {

using namespace foundation::layers;

// What the hero stands on and bumps its head on: level geometry, not people or itself.
constexpr vc::LayerMask kHeadRoomLayers = vc::layer_bit(kDefault) | vc::layer_bit(kBuildings) | vc::layer_bit(kGround) |
                                          vc::layer_bit(kProps) | vc::layer_bit(kCars) | vc::layer_bit(kFiveStarCop);

void build_body(vc::Scene& scene, vc::GameObject& hero, const HeroValues& v, ::hero::Player_Tps_Controller& c) {
    auto& body = hero.add_component<vc::Rigidbody>();
    body.set_mass(v.body.mass);
    // Without this, contacts could tip the upright capsule over.
    body.set_freeze_rotation(true);

    auto& capsule = hero.add_component<vc::CapsuleCollider>();
    capsule.set_height(v.body.capsule_height);
    capsule.set_radius(v.body.capsule_radius);
    // The hero's origin is at its feet, so the centre is lifted by half the height: at 1.8 high it
    // sits at 0.9 and the capsule spans 0 to 1.8.
    capsule.set_center(vc::Vec3{0.0f, v.body.capsule_height * 0.5f, 0.0f});

    // The stand-in body: the unit capsule is 2 high and 1 across. The figure drawn from the rig's
    // bones wears its material (the outfit).
    vc::GameObject& model = scene.create_object("Body", &hero);
    model.transform().set_local_position(vc::Vec3{0.0f, v.body.capsule_height * 0.5f, 0.0f});
    // Matches the drawn capsule to the collider. With radius 0.3 and height 1.8 the scale is 0.6,
    // 0.9, 0.6, which makes the 1 by 2 mesh 0.6 across and 1.8 high.
    model.transform().set_local_scale(
        vc::Vec3{v.body.capsule_radius * 2.0f, v.body.capsule_height * 0.5f, v.body.capsule_radius * 2.0f});
    model.set_layer(kPlayer);
    // White: the outfit texture alone gives the suit its colours.
    auto& look = model.add_component<vc::MeshRenderer>(vc::MeshKind::Capsule, vc::Color{1.0f, 1.0f, 1.0f, 1.0f});
    look.material.main_texture = v.outfits.front().texture;
    c.Player_render.reset(&look);
    // Both lists are filled in the same order, so one index means the same outfit in each. Keep
    // them in step when adding or skipping entries.
    for (const HeroValues::Outfit& o : v.outfits) {
        c.clothes_texture.push_back(o.texture);
        ::hero::clothes_store_system entry;
        entry.texture = o.texture;
        entry.amount_to_buy_this_dress = o.price;
        c.clothes_system.push_back(entry);
    }
    // Has to follow the loop, which fills the list of names passed here.
    define_outfit_textures(scene.system<vc::RenderSystem>().textures(), c.clothes_texture);
    c.SPlayer.reset(&model);
    c.robot_player.reset(&hero);

    // Near-miss volume (shots that pass close play a sound) and the seat volume used in cars.
    vc::GameObject& near = scene.create_object("near_player", &hero);
    near.set_tag(foundation::tags::kNearPlayer);
    near.set_layer(kPlayer);
    near.transform().set_local_position(vc::Vec3{0.0f, v.body.capsule_height * 0.5f, 0.0f});
    auto& near_volume = near.add_component<vc::SphereCollider>();
    // Wider than the body on purpose: around a centre at 0.9 it reaches 1.5 every way, against a
    // capsule radius of 0.3. As a trigger it reports overlaps without blocking anything.
    near_volume.set_radius(1.5f);
    near_volume.set_is_trigger(true);

    c.near_bullet_sound.reset(&near);

    vc::GameObject& seat = scene.create_object("car_sit_trigger", &hero);
    seat.set_tag(foundation::tags::kCarSitTrigger);
    seat.set_layer(kPlayer);
    seat.transform().set_local_position(vc::Vec3{0.0f, v.body.capsule_height * 0.5f, 0.0f});
    auto& seat_volume = seat.add_component<vc::BoxCollider>();
    // Around a centre at 0.9 the box spans heights 0.3 to 1.5, inside the standing capsule's
    // height.
    seat_volume.set_size(vc::Vec3{0.8f, 1.2f, 0.8f});
    seat_volume.set_is_trigger(true);
    seat.set_active(false);  // only while the hero sits in a car
}

// Adds the motor and the input component that goes with it. The tuning is copied whole, and the
// layer mask leaves out kPlayer, so the hero's own colliders do not count as ground.
void build_motor(vc::GameObject& hero, const HeroValues& v) {
    auto& m = hero.add_component<::hero::ThirdPersonCharacter>();
    m.m_Tuning = v.motor;
    m.ground_layer = kHeadRoomLayers;
    hero.add_component<::hero::ThirdPersonUserControl>();
}

// What build_rig hands back so that build_hero can wire the controller and fill HeroParts. The
// pointers own nothing, and the camera arm is left out because build_hero has no use for it.
struct Rig {
    vc::GameObject* rig;
    vc::GameObject* pivot;
    vc::GameObject* camera;
    vc::GameObject* aim;
};

// Builds the chain rig, pivot, arm, camera, aim point, each the child of the one before. With the
// default offsets the camera starts at (0.5, 1.9, -3.5) in the rig's space, the sum of the pivot's
// and the arm's; the half turn of the rig makes that (-0.5, 1.9, 3.5) from `position` in the
// world.
Rig build_rig(vc::Scene& scene, const HeroValues& v, const vc::Vec3& position) {
    const auto& r = v.camera_rig;
    vc::GameObject& rig = scene.create_object("FreeLookCameraRig");
    rig.transform().set_position(position);
    // Built facing back: the aim point turns its topmost parent half round at start.
    rig.transform().set_rotation(vc::euler_degrees(0.0f, 180.0f, 0.0f));
    auto& look = rig.add_component<::hero::FreeLookCam>();
    look.m_MoveSpeed = r.m_MoveSpeed;
    look.m_TurnSpeed = r.m_TurnSpeed;
    look.m_TurnSmoothing = r.m_TurnSmoothing;
    look.m_TiltMax = r.m_TiltMax;
    look.m_TiltMin = r.m_TiltMin;
    look.m_VerticalAutoReturn = r.m_VerticalAutoReturn;
    look.smooth = r.smooth;
    look.distance = r.distance;
    look.height = r.height;
    look.Angle = r.Angle;
    // Narrower than the arm's clip_layers below: props, cars and people are not in this mask.
    look.lineOfSightMask = vc::layer_bit(kBuildings) | vc::layer_bit(kGround);

    vc::GameObject& pivot = scene.create_object("Pivot", &rig);
    pivot.transform().set_local_position(r.pivot_offset);

    // The arm carries the camera at its designed offset and pulls it in before walls and people;
    // the camera's shake moves the camera below it.
    vc::GameObject& arm = scene.create_object("CameraArm", &pivot);
    arm.transform().set_local_position(r.camera_offset);
    auto& clearance = arm.add_component<::hero::CameraClearance>();
    clearance.rig.reset(&look);
    clearance.clearance_radius = r.clearance_radius;
    clearance.return_speed = r.clearance_return_speed;
    // kPlayer is missing here because the hero stands right in front of the camera, and its own
    // colliders would otherwise pull the arm in.
    clearance.clip_layers = vc::layer_bit(kDefault) | vc::layer_bit(kBuildings) | vc::layer_bit(kGround) |
                            vc::layer_bit(kProps) | vc::layer_bit(kCars) | vc::layer_bit(kFiveStarCop) |
                            vc::layer_bit(kEnemy);

    vc::GameObject& camera = scene.create_object("MainCamera", &arm);
    camera.set_tag("MainCamera");
    auto& cam = camera.add_component<vc::Camera>();
    cam.field_of_view = r.field_of_view;
    cam.far_clip_plane = r.far_clip;
    camera.add_component<::hero::camera_shake_effect_action>();
    camera.add_component<vc::AudioListener>();

    vc::GameObject& aim = scene.create_object("CrossHair", &camera);
    aim.add_component<::hero::CrossHair>();
    return Rig{&rig, &pivot, &camera, &aim};
}

}  // namespace

// `position` goes to both the hero and the camera rig, so the two start at the same point although
// neither is the other's parent.
HeroParts build_hero(vc::Scene& scene, const HeroValues& v, const vc::Vec3& position) {
    vc::GameObject& hud = build_hud_canvas(scene);
    vc::GameObject& hero = scene.create_object("Player");
    hero.set_tag(foundation::tags::kPlayer);
    hero.set_layer(kPlayer);
    hero.transform().set_position(position);

    build_hero_rig(hero, v.body.capsule_height);  // the first child: the ragdoll's limbs
    // The reference `c` is used down to the end of the function, while many more components are
    // added to the same object, so adding a component must not move the existing ones.
    auto& c = hero.add_component<::hero::Player_Tps_Controller>();
    build_body(scene, hero, v, c);
    auto& animator = hero.add_component<vc::Animator>();
    animator.set_controller(hero_animator_controller(v));
    hero.add_component<vc::HumanoidRig>().height = v.body.capsule_height;
    add_character_shadow(hero, v.body.capsule_height);
    hero.add_component<combat::RagdollHelper>();
    auto& agent = hero.add_component<vc::NavMeshAgent>();
    agent.radius = v.body.capsule_radius;
    agent.height = v.body.capsule_height;
    agent.set_enabled(false);  // only while walking to a car door
    hero.add_component<vc::NavMeshObstacle>();
    build_motor(hero, v);
    // Three separate sources let footsteps, voice and car doors sound at once without one
    // replacing another's clip. They share a type, so a lookup by type could not tell them apart;
    // the controller therefore keeps a reference to each. Clearing play_on_awake keeps them silent
    // until asked.
    auto& steps = hero.add_component<vc::AudioSource>();
    steps.play_on_awake = false;
    auto& voice = hero.add_component<vc::AudioSource>();
    voice.play_on_awake = false;
    auto& doors = hero.add_component<vc::AudioSource>();
    doors.play_on_awake = false;
    c.car_door_audio_source.reset(&doors);
    // The door clips are fixed here by name, while the clips below come from HeroValues and can be
    // changed in the data file.
    c.car_door_open_sound = vc::ClipSynth::builtin("door_open");
    c.car_door_close_sound = vc::ClipSynth::builtin("door_close");
    c.audio_source.reset(&steps);
    c.audio_source2.reset(&voice);
    // The reader only accepts names listed by GameSounds::names(), so names loaded from a file
    // have been checked before they get here.
    c.walk_sound = GameSounds::get(v.sounds.walk_sound);
    c.walk_sound2 = GameSounds::get(v.sounds.walk_sound2);
    c.jump_start_sound = GameSounds::get(v.sounds.jump_start_sound);
    c.button_sound_1 = GameSounds::get(v.sounds.button_sound_1);
    c.button_sound_2 = GameSounds::get(v.sounds.button_sound_2);
    c.button_sound_3 = GameSounds::get(v.sounds.button_sound_3);

    const auto& hc = v.controller;
    // These are copies of the starting figures; changing `v` afterwards does not reach the
    // controller.
    c.player_health = hc.player_health;
    c.player_stamina = hc.player_stamina;
    c.buy_price_health_storething = hc.buy_price_health_storething;
    c.buy_price_stamina_storething = hc.buy_price_stamina_storething;
    c.player_health_increment_storething = hc.player_health_increment_storething;
    c.player_stamina_increment_storething = hc.player_stamina_increment_storething;
    c.price_combo_2 = hc.price_combo_2;
    c.price_combo_3 = hc.price_combo_3;
    c.hitRange = hc.hitRange;
    c.blood_impact_amount_for_pooling = hc.blood_impact_amount_for_pooling;
    c.muzzle_flas_amount_for_pooling = hc.muzzle_flas_amount_for_pooling;
    c.store_page_url = hc.store_page_url;
    build_hero_weapons(scene, hero, v, c);
    build_hero_powers(scene, hero, v, c);

    const Rig rig = build_rig(scene, v, position);
    c.camera_pivot.reset(rig.pivot);
    // These lookups rely on build_rig having put exactly these components on the camera and aim
    // objects. If one moves to another object there, change the lookup here too.
    c.main_cam.reset(rig.camera->get_component<vc::Camera>());
    c.crosshair.reset(rig.aim->get_component<::hero::CrossHair>());
    c.shakeit.reset(rig.camera->get_component<::hero::camera_shake_effect_action>());

    HeroParts parts;
    parts.hero = &hero;
    parts.controller = &c;
    parts.rig = rig.rig;
    parts.pivot = rig.pivot;
    parts.camera = rig.camera;
    parts.aim_point = rig.aim;
    build_hero_hud(scene, hud, c);
    parts.hud = &hud;
    return parts;
}

}  // namespace content::hero
