#pragma once
// A small scene for the story's tests: the game's layers, a main camera at the origin looking
// along +Z, a stand-in hero (an object tagged "Player" with a kinematic body and a capsule), the
// story's screens (MissionUi) and a chain of missions, each an empty object shown only while it
// is current. `extra` adds the pieces a test needs, inside the build.
#include <functional>
#include <string>
#include <vector>

#include "content/hero/HeroPrefab.h"
#include "content/hero/HeroValues.h"
#include "content/missions/MissionUi.h"
#include "foundation/GameLayers.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"
#include "support/TestSupport.h"

namespace missionstest {

struct MissionScene;
using Extra = std::function<void(vc::Scene&, MissionScene&)>;

struct MissionScene {
    explicit MissionScene(std::vector<std::string> names = {"M1", "M2", "M3"}, Extra extra = {},
                          std::vector<int> rewards = {}, bool real_hero = false)
        : names_(std::move(names)),
          rewards_(std::move(rewards)),
          extra_(std::move(extra)),
          with_hero(real_hero),
          world("mission_test", [this](vc::Scene& s) { build(s); }) {}
    ~MissionScene() { vc_reset(); }

    // Class-wide values live for the whole run: each test starts from their defaults.
    static void vc_reset() { ::missions::Mission_Generic_System::instance.reset(); }

    void build(vc::Scene& s) {
        vc::Scene::BuildScope scope(s);
        foundation::layers::register_game_layers(s);
        if (with_hero) {
            // The real hero with its camera rig, on flat ground.
            vc::GameObject& ground = s.create_object("Ground");
            ground.set_layer(foundation::layers::kGround);
            ground.transform().set_position(vc::Vec3{0.0f, -0.5f, 0.0f});
            ground.add_component<vc::BoxCollider>().set_size(vc::Vec3{200.0f, 1.0f, 200.0f});
            hero_parts = content::hero::build_hero(s, hero_values, vc::Vec3{0.0f, 0.0f, -50.0f});
            hero = hero_parts.hero;
            hero_volume = hero->get_component<vc::CapsuleCollider>();
            camera = vc::Camera::main(s);
        } else {
            vc::GameObject& cam = s.create_object("Main Camera");
            cam.set_tag("MainCamera");
            camera = &cam.add_component<vc::Camera>();
            hero = &s.create_object("Hero");
            hero->set_tag("Player");
            hero->set_layer(foundation::layers::kPlayer);
            hero->transform().set_position(vc::Vec3{0.0f, 0.0f, -50.0f});
            hero->add_component<vc::Rigidbody>().set_is_kinematic(true);
            hero_volume = &hero->add_component<vc::CapsuleCollider>();
        }
        ui = content::missions::build_mission_ui(s);
        mission_objects.clear();
        for (std::size_t i = 0; i < names_.size(); ++i) {
            vc::GameObject& o = s.create_object("Mission" + std::to_string(i));
            o.set_active(i == 0);
            mission_objects.push_back(&o);
        }
        for (std::size_t i = 0; i < names_.size(); ++i) {
            ::missions::Missions m;
            m.mission_name = names_[i];
            m.mission_number = static_cast<int>(i + 1);
            m.mission_clear_reward = i < rewards_.size() ? rewards_[i] : 100 * static_cast<int>(i + 1);
            m.current_misssion_gameobject = mission_objects[i];
            m.Next_misssion_gameobject = i + 1 < names_.size() ? mission_objects[i + 1] : nullptr;
            ui.system->missions.push_back(m);
        }
        if (extra_) extra_(s, *this);
    }

    ::missions::Mission_Generic_System& chain() { return *ui.system; }
    vc::Scene& scene() { return world.scene(); }
    vc::Engine& engine() { return *world.engine; }
    float time_scale() { return engine().time().time_scale(); }
    void run(int frames = 1) { world.run(frames); }
    void run_seconds(float s) { world.run(static_cast<int>(s * 60.0f + 0.5f)); }
    // Loads the scene again with the same data folder, as the next start of the game does.
    void restart() { engine().scenes().load_now("mission_test"); }
    std::string dialogue_line() { return chain().textmesh_display->text; }
    bool shown(vc::GameObject* o) { return o && o->active_in_hierarchy(); }

    std::vector<std::string> names_;
    std::vector<int> rewards_;
    Extra extra_;
    bool with_hero = false;
    content::hero::HeroValues hero_values = content::hero::load_hero_values().values;
    content::hero::HeroParts hero_parts;
    vc::Camera* camera = nullptr;
    vc::GameObject* hero = nullptr;
    vc::CapsuleCollider* hero_volume = nullptr;
    content::missions::MissionUi ui;
    std::vector<vc::GameObject*> mission_objects;
    vctest::World world;
};

}  // namespace missionstest
