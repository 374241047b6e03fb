/*
 * Fills one hand-placed test scene in code and registers the function that does so under a scene
 * name. Most meshes come from one helper that returns the new renderer, so the caller can set
 * texture tiling on the result. Parents are created before their children, because a child
 * receives its parent at creation. After the build, the main camera is moved by a small component
 * defined here, while the figures, particles and images rely on platform components.
 */
#include "app/DebugScene.h"

#include "content/EffectPresets.h"
#include "foundation/GameTags.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiElement.h"

namespace app {

namespace {

// Circles the camera slowly around the figure so motion and culling show.
class Orbit : public vc::Component {
public:
    // About the middle of the hero, whose feet are at the origin and whose head is at 1.65.
    vc::Vec3 centre{0.0f, 1.0f, 0.0f};
    // Horizontal distance only; the camera also sits 3 above the centre, so it is about 9.5 away
    // from it.
    float radius = 9.0f;
    // At 12 degrees a second a full circle takes 30 seconds.
    float speed = 12.0f;  // degrees per second
    // Adds to the angle by elapsed time, so the speed does not depend on the frame rate. At angle
    // 0 the camera is at (0, 4, -9), on the negative z side of the figure; at 90 degrees it is at
    // (9, 4, 0).
    void late_update() override {
        angle_ += speed * time().delta_time();
        const float a = glm::radians(angle_);
        transform().set_position(centre + vc::Vec3(std::sin(a) * radius, 3.0f, -std::cos(a) * radius));
        // Aimed after the move, since the direction to the centre depends on the new position.
        transform().look_at(centre);
    }

private:
    float angle_ = 0.0f;
};

// Position and scale are local: with a parent they are relative to it, without one they place the
// object in the world. The returned reference is how callers reach material settings that have no
// parameter here.
vc::MeshRenderer& add_mesh(vc::Scene& s, const char* name, vc::MeshKind kind, vc::Vec3 pos, vc::Vec3 scale, vc::Color c,
                           const char* texture = "", vc::GameObject* parent = nullptr) {
    vc::GameObject& o = s.create_object(name, parent);
    o.transform().set_local_position(pos);
    o.transform().set_local_scale(scale);
    auto& m = o.add_component<vc::MeshRenderer>(kind, c);
    m.material.main_texture = texture;
    return m;
}

void build(vc::Scene& s) {
    vc::GameObject& sun = s.create_object("Sun");
    sun.transform().set_euler_angles({50.0f, 30.0f, 0.0f});
    sun.add_component<vc::Light>();

    auto& ground = add_mesh(s, "Ground", vc::MeshKind::Plane, {0, 0, 0}, {200, 1, 200}, {1, 1, 1, 1}, "grass");
    // 40 repeats over a scale of 200 make each grass tile cover 5 units of scale.
    ground.material.texture_scale = {40, 40};
    // Raised by 0.01 because two planes at the same height would flicker against each other in the
    // depth test.
    auto& road = add_mesh(s, "Road", vc::MeshKind::Plane, {0, 0.01f, 12}, {8, 1, 200}, {1, 1, 1, 1}, "road");
    // One repeat across 8 and 25 along 200 keep the road tile square, 8 by 8.
    road.material.texture_scale = {1, 25};
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 12, from -60 to 72. The boxes are scaled to 10 deep, so neighbours do
        // not touch.
        const float z = -60.0f + i * 12.0f;
        // Varied but repeatable heights: the remainder runs 0, 2, 4, 1, 3, giving 8, 16, 24, 12,
        // 20, then starts over.
        const float h = 8.0f + static_cast<float>((i * 7) % 5) * 4.0f;
        // A box is placed by its centre, so half the height puts its base on the ground.
        auto& b = add_mesh(s, "Building", vc::MeshKind::Box, {-14, h / 2, z}, {10, h, 10}, {1, 1, 1, 1},
                           i % 2 ? "windows" : "bricks");
        // Vertical tiling follows the height, one repeat per 4 units: a building of 8 gets 2 and
        // one of 24 gets 6, so the pattern is not stretched on tall ones.
        b.material.texture_scale = {3, h / 4};
        // The opposite row is shifted by 6, half the spacing, so its buildings face the gaps of
        // the first row.
        add_mesh(s, "Building", vc::MeshKind::Box, {26, h / 2, z + 6}, {10, h, 10}, {0.9f, 0.9f, 0.95f, 1}, "windows")
            .material.texture_scale = {3, h / 4};
    }
    add_mesh(s, "Ball", vc::MeshKind::Sphere, {3, 0.5f, 2}, {1, 1, 1}, {1, 1, 1, 1}, "checker");
    add_mesh(s, "Drum", vc::MeshKind::Cylinder, {-3, 0.5f, 2}, {1, 0.5f, 1}, {0.8f, 0.3f, 0.1f, 1});
    // The alpha of 0.4 makes this the one mesh here that needs blending.
    add_mesh(s, "Glass", vc::MeshKind::Box, {0, 1, 5}, {3, 2, 0.2f}, {0.4f, 0.7f, 1.0f, 0.4f});

    // A figure of the hero's proportions, pivot at the feet.
    vc::GameObject& hero = s.create_object("Hero");
    hero.set_tag(foundation::tags::kPlayer);
    // Body and head are children with offsets measured from the feet, so moving the hero object
    // moves both.
    add_mesh(s, "Body", vc::MeshKind::Capsule, {0, 0.9f, 0}, {0.5f, 0.45f, 0.35f}, {1, 1, 1, 1}, "Outfit_red", &hero);
    add_mesh(s, "Head", vc::MeshKind::Sphere, {0, 1.65f, 0}, {0.3f, 0.3f, 0.3f}, {0.95f, 0.8f, 0.7f, 1}, "", &hero);

    // A walker beside it, drawn from its animated bones (the stand-in capsule is its skin).
    vc::GameObject& walker = s.create_object("Walker");
    walker.transform().set_position({-1.5f, 0, 1});
    add_mesh(s, "Skin", vc::MeshKind::Capsule, {0, 0.9f, 0}, {0.5f, 0.9f, 0.5f}, {0.2f, 0.5f, 0.9f, 1}, "stripes",
             &walker);
    walker.add_component<vc::HumanoidRig>();
    walker.add_component<vc::BlobShadow>(0.45f);
    auto& animator = walker.add_component<vc::Animator>();
    // Forward starts at 1 and nothing in this function changes it, so the locomotion pose gets a
    // constant input and the walker needs no controlling script. It walks on the spot unless
    // something else moves it.
    animator.set_controller(vc::AnimatorControllerBuilder("walker")
                                .float_param("Forward", 1.0f)
                                .layer("Base")
                                .state("Walk")
                                .length(1.0f)
                                .pose(vc::PoseKind::Locomotion, "Forward")
                                .build());

    vc::GameObject& laser = s.create_object("Laser");
    auto& line = laser.add_component<vc::LineRenderer>();
    // Starts at the height of the hero's head. The laser object is left at the origin, so these
    // points are the same in local and world space.
    line.positions = {{0, 1.65f, 0}, {6, 1.2f, 20}};
    line.set_width(0.15f);
    line.material.color = {1.0f, 0.3f, 0.3f, 0.9f};
    line.material.main_texture = "beam";
    line.noise_texture = "noise";
    line.noise_scale = {8.0f, 1.0f};

    vc::GameObject& smoke = s.create_object("Smoke");
    smoke.transform().set_position({-3, 1, 2});
    // Turns the emitter's forward axis from +z to straight up.
    smoke.transform().set_euler_angles({-90, 0, 0});
    auto& ps = smoke.add_component<vc::ParticleSystem>(content::effect_settings(content::Effect::Smoke));
    // Set over the preset so that the effect keeps going for as long as the scene is watched.
    ps.loop = true;
    vc::GameObject& sparks = s.create_object("Sparks");
    sparks.transform().set_position({3, 1, 2});
    sparks.transform().set_euler_angles({-90, 0, 0});
    auto& sp = sparks.add_component<vc::ParticleSystem>(content::effect_settings(content::Effect::Sparks));
    sp.loop = true;

    // A HUD corner: a money label, a health bar that drains and a radial cool-down.
    vc::GameObject& hud = s.create_object("HUD");
    hud.add_component<vc::Canvas>();
    // The root fills the canvas, so the anchors of its children refer to the corners of the
    // screen.
    hud.add_component<vc::UiElement>().stretch();
    vc::GameObject& money = s.create_object("Money", &hud);
    money.add_component<vc::UiElement>().set_fixed({0.0f, 1.0f}, {300, 50}, {170, -40});
    auto& label = money.add_component<vc::RichLabel>();
    label.text = "<b>$</b>80000 <color=#ffcc00><i>+500$</i></color>";
    label.font_size = 30;
    label.alignment = vc::TextAlign::MiddleLeft;
    vc::GameObject& bar_back = s.create_object("HealthBack", &hud);
    bar_back.add_component<vc::UiElement>().set_fixed({0.0f, 1.0f}, {300, 24}, {170, -90});
    bar_back.add_component<vc::Image>().color = {0, 0, 0, 0.5f};
    vc::GameObject& bar = s.create_object("Health", &hud);
    // Same rectangle as the back, so the dark back shows wherever the fill leaves off.
    bar.add_component<vc::UiElement>().set_fixed({0.0f, 1.0f}, {300, 24}, {170, -90});
    auto& fill = bar.add_component<vc::Image>();
    fill.color = {0.9f, 0.15f, 0.1f, 1};
    fill.type = vc::ImageType::Filled;
    fill.set_fill_amount(0.7f);
    vc::GameObject& radial = s.create_object("Cooldown", &hud);
    radial.add_component<vc::UiElement>().set_fixed({1.0f, 1.0f}, {80, 80}, {-70, -70});
    auto& r = radial.add_component<vc::Image>();
    r.sprite = "dots";
    r.type = vc::ImageType::Filled;
    r.fill_method = vc::FillMethod::Radial360;
    // 0.6 of a full turn is 216 degrees.
    r.set_fill_amount(0.6f);

    vc::GameObject& cam = s.create_object("Main Camera");
    cam.set_tag("MainCamera");
    auto& c = cam.add_component<vc::Camera>();
    c.field_of_view = 65.0f;
    c.far_clip_plane = 300.0f;
    // No position is set for this camera because the orbit places it on every late update.
    cam.add_component<Orbit>();

    // A minimap: a top-down orthographic camera over the figure, in a corner, drawn after the main one.
    vc::GameObject& map = s.create_object("Minimap Camera");
    // Height 80 clears the tallest building, 24, and the far plane of 200 still reaches the
    // ground.
    map.transform().set_position({0, 80, 0});
    map.transform().set_euler_angles({90, 0, 0});
    auto& m = map.add_component<vc::Camera>();
    m.orthographic = true;
    m.orthographic_size = 25.0f;
    // Fractions of the screen: 0.2 wide and 0.3 high, leaving a margin of 0.02 at the right.
    m.rect = {0.78f, 0.5f, 0.2f, 0.3f};
    m.depth = 1.0f;
    m.far_clip_plane = 200.0f;
    m.background = {0.1f, 0.1f, 0.12f, 1.0f};
}

}  // namespace

// Must be called before the scene is asked for by this name.
void register_debug_scenes(vc::Engine& engine) {
    engine.scenes().register_scene("render_debug", build);
}

}  // namespace app
