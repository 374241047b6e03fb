/*
 * Builds the parts the hero's powers need and binds them to the controller: the rolling football,
 * a thruster per hand and foot, the wall run and the web splash. Outfit textures are read from the
 * texture library, averaged and turned into football skins, which the controller and the library
 * then share by name. So the outfit textures, and the controller's clothes_texture, Player_render
 * and limbs, have to be set before build_hero_powers reads them. Walls get their web patch through
 * a separate call, which shares only the web texture's name with the rest.
 */
#include "content/hero/HeroPowers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/EffectPresets.h"
#include "content/hero/HeroValues.h"
#include "foundation/GameLayers.h"
#include "foundation/GameTags.h"
#include "hero/FootballRoll.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/WallRunning.h"
#include "hero/WebSpwan.h"
#include "hero/destroy.h"
#include "hero/football_front_sensor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"

namespace content::hero {

namespace {

using namespace foundation::layers;

constexpr int kSkinSize = 64;
// The one link between the painted web and the materials showing it: define_power_textures
// registers the image under this name and web_look asks for it.
constexpr const char* kWebTexture = "hero_web";

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

vc::Color mix(const vc::Color& a, const vc::Color& b, float t) {
    return vc::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Mean colour in 0..1, ignoring alpha. Expects four bytes per texel in rgba for the full width
// times height. An image without texels gives black, as the divisor falls back to 1.
vc::Color average(const vc::TextureImage& img) {
    double r = 0, g = 0, b = 0;
    const int n = img.width * img.height;
    for (int i = 0; i < n; ++i) {
        r += img.rgba[static_cast<std::size_t>(i * 4)];
        g += img.rgba[static_cast<std::size_t>(i * 4 + 1)];
        b += img.rgba[static_cast<std::size_t>(i * 4 + 2)];
    }
    const double d = n > 0 ? 255.0 * n : 1.0;
    return vc::Color{static_cast<float>(r / d), static_cast<float>(g / d), static_cast<float>(b / d), 1.0f};
}

// A football in the outfit's colour: dark patches on the outfit's average colour, in staggered
// rows as the sphere's texture wraps them, with a light seam round each patch.
vc::TextureImage football_skin(const vc::Color& outfit) {
    // Brightness weighted by channel picks patches that contrast with the ball: pure red gives
    // 0.3, under the 0.35 limit, so its patches are pale; pure green gives 0.59 and gets dark
    // ones.
    const float lum = 0.3f * outfit.r + 0.59f * outfit.g + 0.11f * outfit.b;
    const vc::Color patch = lum > 0.35f ? vc::Color{0.08f, 0.08f, 0.1f, 1.0f} : vc::Color{0.95f, 0.95f, 0.92f, 1.0f};
    // Just over halfway to white, so the seam is lighter than the outfit: a channel of 0.2 becomes
    // 0.2 + 0.8 * 0.55 = 0.64.
    const vc::Color seam = mix(outfit, vc::Color{1.0f, 1.0f, 1.0f, 1.0f}, 0.55f);
    vc::TextureImage img;
    img.width = img.height = kSkinSize;
    img.rgba.resize(static_cast<std::size_t>(kSkinSize * kSkinSize * 4));
    for (int y = 0; y < kSkinSize; ++y) {
        for (int x = 0; x < kSkinSize; ++x) {
            // Sampled at texel centres and scaled to a grid of five patches round the ball and
            // three rows, so distances below are in grid cells.
            const float u = (static_cast<float>(x) + 0.5f) / kSkinSize * 5.0f;
            const float v = (static_cast<float>(y) + 0.5f) / kSkinSize * 3.0f;
            const float row = std::floor(v);
            // Nearest patch centre in this row. Even rows have centres at 0.5, 1.5 and so on; the
            // odd row is shifted half a cell to whole numbers. At u = 2.7 that is 2.5 in row 0 and
            // 3 in row 1. The odd row's centres at 0 and 5 each paint half a patch, and the halves
            // meet where the texture wraps.
            const float cu = std::floor(u + 0.5f * std::fmod(row, 2.0f)) + 0.5f - 0.5f * std::fmod(row, 2.0f);
            const float du = u - cu, dv = v - (row + 0.5f);
            const float d = std::sqrt(du * du + dv * dv);
            vc::Color c = outfit;
            // Patch and seam together reach 0.36 of a cell, less than half, so neighbouring
            // patches cannot touch.
            if (d < 0.3f) {
                c = patch;
            } else if (d < 0.36f) {
                c = seam;
            }
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * kSkinSize + x) * 4)];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = 255;
        }
    }
    return img;
}

// A spider web: spokes from the centre and rings across them, white on clear.
vc::TextureImage web_image() {
    vc::TextureImage img;
    img.width = img.height = kSkinSize;
    img.rgba.resize(static_cast<std::size_t>(kSkinSize * kSkinSize * 4));
    for (int y = 0; y < kSkinSize; ++y) {
        for (int x = 0; x < kSkinSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSkinSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSkinSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float spokes = std::abs(std::sin(std::atan2(dy, dx) * 4.0f)) * r;  // 8 spokes
            // Distance from the middle between two rings, which lie at multiples of r = 0.2. With
            // the 0.44 limit below, r = 0.41 gives 0.45 and is thread, while r = 0.5 gives 0 and
            // is clear.
            const float rings = std::abs(std::fmod(r * 5.0f, 1.0f) - 0.5f);
            // The limit on r leaves the square's corners clear, so the web is round.
            const bool thread = r < 0.98f && (spokes < 0.035f || rings > 0.44f);
            std::uint8_t* p = &img.rgba[static_cast<std::size_t>((y * kSkinSize + x) * 4)];
            // Clear texels keep the thread's colour and differ in alpha alone, so blending between
            // neighbours does not darken the edges.
            p[0] = p[1] = p[2] = 245;
            p[3] = thread ? 235 : 0;
        }
    }
    return img;
}

// Shared by the splash and the wall patches. The texture is named, not passed, so
// define_power_textures has to have registered it for the web to show.
vc::MeshRenderer& web_look(vc::GameObject& o, vc::MeshKind kind) {
    auto& m = o.add_component<vc::MeshRenderer>(kind, vc::Color{1.0f, 1.0f, 1.0f, 0.98f});
    m.material.main_texture = kWebTexture;
    m.material.unlit = true;
    return m;
}

// Needs c.football_textures filled beforehand, as the first skin is put on here. The ball is a
// scene object of its own, not a child of the hero, and is switched off once fully assembled.
void build_football(vc::Scene& scene, const HeroValues& v, ::hero::Player_Tps_Controller& c, const vc::Vec3& position) {
    const auto& p = v.powers;
    vc::GameObject& ball = scene.create_object("PlayerFootball");
    ball.set_tag(foundation::tags::kPlayerFootball);
    ball.set_layer(kPlayer);
    // Raised by its radius so the ball's underside, not its centre, is at the given position;
    // football_lift below hands the controller the same distance.
    ball.transform().set_position(position + vc::Vec3{0.0f, p.football_radius, 0.0f});
    auto& body = ball.add_component<vc::Rigidbody>();
    body.set_mass(p.football_mass);
    body.set_angular_drag(0.4f);
    ball.add_component<vc::SphereCollider>().set_radius(p.football_radius);
    auto& roll = ball.add_component<::hero::FootballRoll>();
    roll.roll_torque = p.football_roll_torque;
    roll.push_force = p.football_push_force;
    roll.top_speed = p.football_top_speed;
    roll.run_top_speed = p.football_run_top_speed;
    roll.run_factor = p.football_run_factor;

    vc::GameObject& look = scene.create_object("FootballLook", &ball);
    look.set_layer(kPlayer);
    // The scale is the diameter, and sits on a child so that it does not also scale the ball's
    // collider or the sensor, whose radii are set directly.
    look.transform().set_local_scale(vc::Vec3{p.football_radius * 2.0f});
    auto& skin = look.add_component<vc::MeshRenderer>(vc::MeshKind::Sphere, vc::Color{1.0f, 1.0f, 1.0f, 1.0f});
    if (!c.football_textures.empty()) skin.material.main_texture = c.football_textures.front();
    c.Player_football_render.reset(&skin);

    // The sensor reaches a little past the ball all round, so a prop is loose before the ball hits it.
    vc::GameObject& sensor = scene.create_object("FootballFrontSensor", &ball);
    sensor.set_layer(kPlayer);
    auto& reach = sensor.add_component<vc::SphereCollider>();
    reach.set_radius(p.football_sensor_radius);
    // A trigger reports what it overlaps without pushing it, so the larger sphere does not change
    // how the ball collides.
    reach.set_is_trigger(true);
    sensor.add_component<::hero::football_front_sensor>();

    ball.set_active(false);  // until the hero turns into it
    c.robot_football.reset(&ball);
    c.football_lift = p.football_radius;
}

// A thruster under a hand or a foot, pointing down and out of the limb.
vc::GameObject* thruster(vc::Scene& scene, vc::GameObject* limb, const char* name) {
    // A missing limb yields null, which leaves that controller field empty instead of failing the
    // build.
    if (!limb) return nullptr;
    vc::GameObject& t = scene.create_object(name, limb);
    t.transform().set_local_position(vc::Vec3{0.0f});
    t.transform().set_rotation(vc::euler_degrees(90.0f, 0.0f, 0.0f));  // forward is down
    t.add_component<vc::ParticleSystem>(effect_settings(Effect::Thruster));
    t.set_active(false);
    return &t;
}

}  // namespace

// Keeps the order and count of the outfits, so skin i belongs to outfit i: "hero_suit_red" becomes
// "football_hero_suit_red". Both the library entries and the controller's list come from here,
// which keeps their names equal.
std::vector<std::string> football_skin_names(const std::vector<std::string>& outfit_textures) {
    std::vector<std::string> names;
    names.reserve(outfit_textures.size());
    for (const std::string& t : outfit_textures) names.push_back("football_" + t);
    return names;
}

void define_power_textures(vc::Scene& scene, const std::vector<std::string>& outfit_textures, const vc::Color& tint) {
    vc::TextureLibrary& lib = scene.system<vc::RenderSystem>().textures();
    const std::vector<std::string> skins = football_skin_names(outfit_textures);
    for (std::size_t i = 0; i < outfit_textures.size(); ++i) {
        // The tint multiplies each channel, as it does on the body: an average red of 0.8 under a
        // tint of 0.5 gives 0.4. An outfit not yet defined would be averaged from the library's
        // fallback look.
        const vc::Color a = average(lib.get(outfit_textures[i]));
        lib.define(skins[i], football_skin(vc::Color{a.r * tint.r, a.g * tint.g, a.b * tint.b, 1.0f}));
    }
    lib.define(kWebTexture, web_image());
}

// The order matters: textures are defined, then their names listed, then the ball built with the
// first of them. Without a Player_render the tint is white, which leaves the averages unchanged.
void build_hero_powers(vc::Scene& scene, vc::GameObject& hero, const HeroValues& v, ::hero::Player_Tps_Controller& c) {
    // The body's material tints its outfit texture: the ball takes the colour the outfit shows.
    define_power_textures(scene, c.clothes_texture,
                          c.Player_render ? c.Player_render->material.color : vc::Color{1.0f, 1.0f, 1.0f, 1.0f});
    c.football_textures = football_skin_names(c.clothes_texture);
    build_football(scene, v, c, hero.transform().position());

    c.fly_particle_lefthand.reset(thruster(scene, c.Left_hand.get(), "ThrusterLeftHand"));
    c.fly_particle_righthand.reset(thruster(scene, c.Right_hand.get(), "ThrusterRightHand"));
    c.fly_particle_leftfoot.reset(thruster(scene, c.Left_foot.get(), "ThrusterLeftFoot"));
    c.fly_particle_rightfoot.reset(thruster(scene, c.Right_foot.get(), "ThrusterRightFoot"));

    vc::GameObject& head = scene.create_object("WallRunHead", &hero);
    head.transform().set_local_position(vc::Vec3{0.0f, v.powers.wall_run_head_height, 0.0f});
    auto& run = hero.add_component<::hero::WallRunning>();
    run._wallRunUpForce = v.powers.wall_run_up_force;
    run._wallRunPushForce = v.powers.wall_run_push_force;
    run.head.reset(&head);

    // The eye laser's splash where it strikes: gone again a second later.
    c.web = vc::Prefab{"web", [](vc::GameObject& root) {
                           vc::GameObject& splash = root.scene().create_object("WebSplash", &root);
                           splash.transform().set_local_scale(vc::Vec3{0.45f, 0.45f, 0.45f});
                           web_look(splash, vc::MeshKind::Sphere);
                           root.add_component<::hero::destroy>().delay = 1.0f;
                       }};
}

// `outward` should be a unit vector along one of the wall's own axes, since position and scale are
// both local to the wall.
void add_web_spawner(vc::Scene& scene, vc::GameObject& wall, const vc::Vec3& centre, const vc::Vec3& outward) {
    vc::GameObject& patch = scene.create_object(wall.name() + "Web", &wall);
    // Lifted slightly off the face so the web does not coincide with the wall's surface and
    // flicker.
    patch.transform().set_local_position(centre + outward * 0.02f);
    // A thin box across the face: 3 by 3 along the two axes other than `outward`.
    const vc::Vec3 a{std::abs(outward.x), std::abs(outward.y), std::abs(outward.z)};
    // For outward (0, 0, -1), a is (0, 0, 1) and the scale is (3, 3, 0.02). Taking absolute values
    // keeps the thickness positive for faces that look along a negative axis.
    patch.transform().set_local_scale(vc::Vec3{3.0f} * (vc::Vec3{1.0f} - a) + a * 0.02f);
    web_look(patch, vc::MeshKind::Box);
    patch.set_active(false);
    // The spawner goes on the wall because the patch is inactive, and components on a hidden
    // object never start.
    wall.add_component<::hero::WebSpwan>().web.reset(&patch);
}

}  // namespace content::hero
