/*
 * Assembles spiders as object trees in the scene and returns structs of plain pointers to the
 * parts a room still has to wire up. The player's and the wandering spider both start from
 * build_walking_spider, which places the walker, its legs and its skins; the two callers then hang
 * a camera target, a follow camera and their own components on that root. Links between parts are
 * set here by hand, so an object is made before the component that has to point at it. The
 * returned pointers own nothing.
 */
#include "content/spider/SpiderPrefab.h"

#include "content/spider/SpiderSkins.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/legwalk/SmoothFollowCamera.h"
#include "platform/legwalk/SurfaceWalker.h"
#include "platform/legwalk/SurfaceWanderer.h"
#include "platform/legwalk/WalkerFigure.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "spider/Glint_Laser.h"
#include "spider/SkinChanger.h"
#include "spider/SpiderController.h"
#include "spider/WebShooting.h"

namespace content::spider {

namespace {

// Puts the camera on an object of its own, not under the spider, so it moves by following the
// target and does not inherit each tilt of the body. `follow` is an optional out-parameter: null
// means the caller does not want the follower.
vc::Camera& follow_camera(vc::Scene& scene, const std::string& name, vc::GameObject& target,
                          vc::SmoothFollowCamera** follow) {
    vc::GameObject& cam = scene.create_object(name);
    auto& c = cam.add_component<vc::Camera>();
    // The spider is tiny (its trigger radius is 0.16), so the camera comes very near; a larger
    // near plane would slice the body open.
    c.near_clip_plane = 0.02f;
    c.far_clip_plane = 60.0f;
    c.field_of_view = 62.0f;
    c.background = vc::Color{0.10f, 0.09f, 0.08f, 1.0f};
    auto& f = cam.add_component<vc::SmoothFollowCamera>();
    f.camera_target.reset(&target);
    if (follow) *follow = &f;
    return c;
}

}  // namespace

// `skins` in the result stays null when a fixed skin is asked for, so a caller must check it
// before use. The list of looks must hold at least one entry, since index 0 is the fallback.
WalkingSpider build_walking_spider(vc::Scene& scene, const std::string& name, const vc::Vec3& position,
                                   const vc::Vec3& up, const vc::Vec3& forward, int fixed_skin) {
    WalkingSpider s;
    vc::GameObject& root = scene.create_object(name);
    root.transform().set_position(position);
    // `forward` must not run parallel to `up`, or no heading can be worked out. To stand on the
    // north wall, up is (0, 0, -1) and forward may be (0, 1, 0).
    root.transform().set_rotation(vc::look_rotation(forward, up));
    s.root = &root;
    s.walker = &root.add_component<vc::SurfaceWalker>();
    // The walker holds on to the house, never to characters or the player's own volumes.
    s.walker->surface_mask = vc::layer_bit(foundation::layers::kDefault) |
                             vc::layer_bit(foundation::layers::kBuildings) |
                             vc::layer_bit(foundation::layers::kGround) | vc::layer_bit(foundation::layers::kProps);
    auto& figure = root.add_component<vc::WalkerFigure>();
    const auto& looks = skin_looks();
    // Legs in a dark shade of the body's colour: the shown skin's, or the stored choice's.
    int leg_skin = fixed_skin;
    if (leg_skin < 0) leg_skin = Save_Playerpref::Get_Save_int(foundation::keys::kSelectedSP);
    // The index can come from storage, so it is checked before it reads the list: with 5 looks, -1
    // or 5 becomes 0.
    if (leg_skin < 0 || leg_skin >= static_cast<int>(looks.size())) leg_skin = 0;
    const vc::Color base = looks[static_cast<std::size_t>(leg_skin)].base;
    // Each channel is scaled to 0.4, so a body red of 0.5 gives a leg red of 0.2. The colour is
    // worked out once, at build time.
    figure.leg_material.color = vc::Color{base.r * 0.4f, base.g * 0.4f, base.b * 0.4f, 1.0f};
    if (fixed_skin >= 0) {
        build_skin(scene, root, looks[static_cast<std::size_t>(fixed_skin) % looks.size()]);
        return s;
    }
    s.skins = &root.add_component<::spider::SkinChanger>();
    // The skins are added in the order of skin_looks(), so a position means the same look in both
    // lists. Keep them in step, as the saved choice is a bare index.
    for (const SkinLook& look : looks) s.skins->skins.emplace_back(&build_skin(scene, root, look));
    return s;
}

PlayerSpider build_player_spider(vc::Scene& scene, const vc::Vec3& position, const vc::Vec3& up,
                                 const vc::Vec3& forward) {
    PlayerSpider p;
    p.body = build_walking_spider(scene, "PlayerSpider", position, up, forward);
    vc::GameObject& root = *p.body.root;
    root.set_tag(foundation::tags::kPlayer);
    root.set_layer(foundation::layers::kPlayer);
    // A kinematic body with a trigger volume: money points report to the controller.
    root.add_component<vc::Rigidbody>().set_is_kinematic(true);
    // The radii add up: with a money point's 0.09 sphere, contact begins when the centres are less
    // than 0.25 apart.
    auto& trigger = root.add_component<vc::SphereCollider>();
    trigger.set_radius(0.16f);
    trigger.set_is_trigger(true);
    auto& sound = root.add_component<vc::AudioSource>();
    sound.clip = vc::ClipSynth::builtin("coin");
    sound.set_enabled(false);

    vc::GameObject& target = scene.create_object("CameraTarget", &root);
    // The offset is local, so it follows the spider's own up: on the ceiling the target hangs 0.06
    // below the root in the world.
    target.transform().set_local_position(vc::Vec3(0.0f, 0.06f, 0.0f));
    // This call also fills p.follow, which the controller is given further down, so the camera has
    // to come first.
    p.camera = &follow_camera(scene, "PlayerCamera", target, &p.follow);
    p.camera->game_object().set_tag("MainCamera");

    p.controller = &root.add_component<::spider::SpiderController>();
    p.controller->spider.reset(p.body.walker);
    p.controller->smoothCam.reset(p.follow);
    p.controller->pickup.reset(&sound);

    // The web shooter at the front of the head, looking ahead; switched on while shooting.
    vc::GameObject& shooter = scene.create_object("WebShooter", &root);
    shooter.transform().set_local_position(vc::Vec3(0.0f, 0.02f, 0.1f));
    auto& line = shooter.add_component<vc::LineRenderer>();
    line.material.main_texture = "beam";
    line.material.color = vc::Color{0.95f, 0.97f, 1.0f, 0.9f};
    line.material.unlit = true;
    line.noise_texture = "noise";
    line.set_width(0.012f);
    // The hit mark rides under the shooter, so it shows only while the beam does.
    vc::GameObject& hit = scene.create_object("WebHit", &shooter);
    hit.transform().set_local_scale(vc::Vec3(0.04f));
    hit.add_component<vc::MeshRenderer>(vc::MeshKind::Sphere, vc::Color{0.95f, 0.97f, 1.0f, 1.0f}).material.unlit =
        true;
    p.beam = &shooter.add_component<::spider::Glint_Laser>();
    p.beam->MaxLength = 4.0f;
    p.beam->speed = 1.6f;
    p.beam->HitOffset = 0.02f;
    p.beam->player.reset(&root);
    p.beam->webs.reset(&shooter);
    p.beam->HitEffect.reset(&hit);
    // Switched off only after the beam and its mark are wired. WebShooting goes on the root
    // instead, which stays active while the shooter is off.
    shooter.set_active(false);
    p.web_shooter = &shooter;
    p.web = &root.add_component<::spider::WebShooting>();
    p.web->weblaser.reset(&shooter);
    return p;
}

WanderingSpider build_wandering_spider(vc::Scene& scene, const vc::Vec3& position, const vc::Vec3& up,
                                       const vc::Vec3& forward) {
    WanderingSpider w;
    // Fixed skin 2 is the third look, so this spider has no SkinChanger and ignores the player's
    // saved choice.
    w.body = build_walking_spider(scene, "WanderingSpider", position, up, forward, 2);
    w.wanderer = &w.body.root->add_component<vc::SurfaceWanderer>();
    vc::GameObject& target = scene.create_object("CameraTarget", w.body.root);
    target.transform().set_local_position(vc::Vec3(0.0f, 0.06f, 0.0f));
    vc::SmoothFollowCamera* follow = nullptr;
    w.camera = &follow_camera(scene, "WanderCamera", target, &follow);
    // Only the camera and the wanderer are switched off; the walker and its legs are left as
    // built. This keeps a second camera from drawing over the player's at the start.
    w.camera->set_enabled(false);
    w.wanderer->set_enabled(false);
    return w;
}

}  // namespace content::spider
