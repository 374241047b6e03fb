#pragma once
// A small scene for the hero's tests: flat ground on the "Ground" layer, the hero from its
// prefab at the origin with the shipped designer values, its rig and HUD, and helpers to hold
// the controls.
#include <string>

#include "content/hero/HeroPrefab.h"
#include "content/hero/HeroValues.h"
#include "foundation/GameLayers.h"
#include "foundation/Pause_functionality.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/WallRunning.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestSupport.h"

namespace vctest {

inline vc::GameObject& add_block(vc::Scene& s, const std::string& name, const vc::Vec3& centre, const vc::Vec3& size,
                                 int layer = foundation::layers::kGround) {
    vc::GameObject& o = s.create_object(name);
    o.set_layer(layer);
    o.transform().set_position(centre);
    o.add_component<vc::BoxCollider>().set_size(size);
    return o;
}

struct HeroScene {
    explicit HeroScene(const std::string& scene_name = "hero_test", std::function<void(vc::Scene&)> extra = {})
        : world(scene_name, [this, extra](vc::Scene& s) {
              foundation::layers::register_game_layers(s);
              add_block(s, "Ground", vc::Vec3{0.0f, -0.5f, 0.0f}, vc::Vec3{200.0f, 1.0f, 200.0f});
              if (extra) extra(s);
              parts = content::hero::build_hero(s, values, vc::Vec3{0.0f});
          }) {}
    ~HeroScene() { reset_class_wide(); }

    // The class-wide flags live for the whole run: each test starts from their defaults.
    static void reset_class_wide() {
        using P = ::hero::Player_Tps_Controller;
        P::run_player = P::isflying = P::robot_ball = P::switch_camera_towards_car = P::retrieve_now = false;
        P::shooting_level = false;
        ::hero::WallRunning::isWallRunning = false;
        ui_pause(false);
    }
    static void ui_pause(bool on) { Pause_functionality::pause = on; }

    ::hero::Player_Tps_Controller& hero() { return *parts.controller; }
    vc::GameObject& hero_object() { return *parts.hero; }
    vc::Input& input() { return world.engine->input(); }
    void run(int frames) { world.run(frames); }

    content::hero::HeroValues values = content::hero::load_hero_values().values;
    content::hero::HeroParts parts;
    World world;
};

}  // namespace vctest
