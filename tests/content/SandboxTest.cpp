// The sandbox scene as the game and the headless runner load it: what it holds, and the
// scripted headless run of the hero.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "content/Scenes.h"
#include "hero/CrossHair.h"
#include "hero/FreeLookCam.h"
#include "hero/Player_Tps_Controller.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/ThirdPersonUserControl.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidRig.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/BodyLook.h"
#include "platform/render/Camera.h"
#include "platform/render/HumanoidFigure.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "support/TestSupport.h"

namespace {

struct Sandbox {
    Sandbox() {
        content::register_scenes(*world.engine);
        EXPECT_TRUE(world.engine->scenes().load_now("sandbox"));
    }
    vc::Scene& scene() { return world.scene(); }
    vctest::World world;
};

TEST(Sandbox, comes_after_the_menu_and_names_the_collision_layers) {
    vc::Engine engine;
    content::register_scenes(engine);
    EXPECT_EQ(engine.scenes().name_of(0), "menu");  // the game starts there
    EXPECT_EQ(engine.scenes().name_of(1), "sandbox");

    Sandbox s;
    const vc::PhysicsLayers& layers = s.scene().system<vc::PhysicsWorld>().layers();
    for (const char* name : {"Player", "Enemy", "RagdollLayer", "five_star_cop"}) {
        EXPECT_GE(layers.name_to_layer(name), 0) << name;
    }
}

TEST(Sandbox, has_buildings_with_climbable_walls_a_low_ceiling_and_ramps_all_visible) {
    Sandbox s;
    const auto buildings = s.scene().find_all_with_tag("Buildings");
    EXPECT_GE(buildings.size(), 3u);
    for (vc::GameObject* b : buildings) {
        bool has_wall = false;
        for (vc::Transform* child : b->transform().children())
            has_wall = has_wall || child->game_object().compare_tag("wall");
        EXPECT_TRUE(has_wall) << b->name();
    }
    for (const char* name : {"Ground", "LowCeiling", "RampGentle", "RampSteep"}) {
        vc::GameObject* o = s.scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_NE(o->get_component<vc::Collider>(), nullptr) << name;
    }
    // Everything solid in the level that is not a character is drawn.
    for (vc::Collider* c : s.scene().find_components<vc::Collider>()) {
        vc::GameObject& o = c->game_object();
        if (c->is_trigger() || c->attached_rigidbody()) continue;
        if (o.tag().find("Enemy") != std::string::npos) continue;
        EXPECT_NE(o.get_component_in_children<vc::MeshRenderer>(), nullptr) << o.name();
    }
}

TEST(Sandbox, holds_the_hero_with_its_parts_rig_and_hud) {
    Sandbox s;
    s.world.run(1);
    vc::GameObject* hero = s.scene().find_with_tag("Player");
    ASSERT_NE(hero, nullptr);
    auto* c = hero->get_component<hero::Player_Tps_Controller>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(hero::Player_Tps_Controller::tps_controller.get(), c);
    EXPECT_NE(hero->get_component<hero::ThirdPersonCharacter>(), nullptr);
    EXPECT_NE(hero->get_component<hero::ThirdPersonUserControl>(), nullptr);
    EXPECT_NE(hero->get_component<vc::Rigidbody>(), nullptr);
    EXPECT_NE(hero->get_component<vc::CapsuleCollider>(), nullptr);
    EXPECT_NE(hero->get_component<vc::NavMeshObstacle>(), nullptr);
    auto* agent = hero->get_component<vc::NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->enabled());

    auto* animator = hero->get_component<vc::Animator>();
    ASSERT_TRUE(animator && animator->controller());
    const vc::AnimatorController& controller = *animator->controller();
    EXPECT_TRUE(controller.finalized());
    for (const char* state : {"Grounded", "GroundedWithBigGuns", "GroundedWithShortGuns"}) {
        EXPECT_GE(controller.layers[0].find_state(state), 0) << state;
    }
    for (const char* p : {"Forward", "Turn", "OnGround", "Jump", "JumpLeg", "Crouch", "Fly"}) {
        EXPECT_GE(controller.find_parameter(p), 0) << p;
    }

    for (const char* tag : {"near_player", "car_sit_trigger"}) {
        bool found = false;
        for (vc::Collider* v : hero->get_components_in_children<vc::Collider>(true)) {
            if (v->game_object().compare_tag(tag)) found = v->is_trigger();
        }
        EXPECT_TRUE(found) << tag;
    }

    // The rig's camera is the main camera; the aim point is 70 units in front of it.
    vc::Camera* main = vc::Camera::main(s.scene());
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->game_object().compare_tag("MainCamera"));
    EXPECT_EQ(c->main_cam.get(), main);
    ASSERT_TRUE(c->crosshair);
    EXPECT_NEAR(vc::distance(c->crosshair->transform().position(), main->transform().position()), 70.0f, 0.01f);
    EXPECT_NE(main->transform().root().game_object().get_component<hero::FreeLookCam>(), nullptr);

    // HUD pieces are bound to the controller's operations by name.
    struct Binding {
        const char* button;
        const char* operation;
    };
    for (const Binding& b :
         {Binding{"WatchHealth", "watch_reward_health"}, Binding{"CrossHealth", "cross_health"},
          Binding{"WatchStamina", "watch_reward_stamina"}, Binding{"CrossStamina", "cross_stamina"},
          Binding{"RetrieveMoney", "Retrieve_with_money"}, Binding{"RetrieveVideo", "Retrieve_With_Rewarded_video"}}) {
        SCOPED_TRACE(b.button);
        vc::GameObject* o = nullptr;
        for (const auto& obj : s.scene().objects()) {
            if (obj->name() == b.button) o = obj.get();  // the panels are hidden, so find() skips them
        }
        ASSERT_NE(o, nullptr);
        auto* button = o->get_component<vc::Button>();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->on_click.calls.size(), 1u);
        EXPECT_EQ(button->on_click.calls[0].operation, b.operation);
        EXPECT_EQ(button->on_click.calls[0].component.get(), c);
        EXPECT_TRUE(c->has_operation(b.operation));
    }
    EXPECT_TRUE(c->player_health_bar && c->player_stamina_bar && c->total_score_gameplay && c->lose_panel);
}

TEST(Sandbox, every_person_is_drawn_one_way_and_casts_a_shadow_sized_for_their_height) {
    Sandbox s;
    s.world.run(1);
    const auto& rigs = s.scene().system<vc::AnimationSystem>().rigs();
    ASSERT_GE(rigs.size(), 2u);  // the hero and the characters
    for (vc::HumanoidRig* rig : rigs) {
        SCOPED_TRACE(rig->game_object().name());
        // One skinned body, dressed by the hero's stand-in body or by the character's look; no limb
        // meshes on the bones to draw a second body over it.
        const bool look = rig->game_object().get_component<vc::BodyLook>() != nullptr;
        EXPECT_NE(vc::humanoid_skin(*rig) != nullptr, look);
        EXPECT_FALSE(vc::humanoid_dressed_by_bones(*rig));
        auto* shadow = rig->game_object().get_component<vc::BlobShadow>();
        ASSERT_NE(shadow, nullptr);
        EXPECT_NEAR(shadow->radius, 0.25f * rig->height, 0.02f);
    }
}

TEST(SandboxHeadless, the_runner_walks_and_runs_the_hero_for_600_frames_and_reports_where_it_stopped) {
    const vctest::GameRun r = vctest::run_game("--headless --scene sandbox --frames 600");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string& out = r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        out, m,
        std::regex(
            R"(scene=sandbox frames=600 .*hero_pos=\(([-0-9.]+),([-0-9.]+),([-0-9.]+)\) hero_stamina=([-0-9.]+))")))
        << out;
    const float x = std::stof(m[1]), y = std::stof(m[2]), z = std::stof(m[3]), stamina = std::stof(m[4]);
    // Three seconds of walking, three of running, a jump and more walking, all roughly forward.
    EXPECT_GT(z, 20.0f);
    EXPECT_LT(std::abs(x), z);
    EXPECT_NEAR(y, 0.0f, 0.5f);
    // Three seconds of running cost 9; the regain while walking gives some of it back, never all.
    EXPECT_LT(stamina, 100.0f - 9.0f + 4.0f);
    EXPECT_GT(stamina, 100.0f - 9.0f);
}

// After the walk, the scripted player fights: it equips "Pistol" and shoots the gangster dead (its
// money drops, the hero earns, the body is switched off 5 s later), reloads, is shot at by the
// police officer it provoked, and knocks that officer down with a combo.
TEST(SandboxHeadless, the_scripted_fight_shoots_a_gangster_dead_takes_fire_and_knocks_a_fighter_down) {
    const vctest::GameRun r = vctest::run_game("--headless --scene sandbox --frames 1500");
    ASSERT_EQ(r.code, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m,
                                  std::regex(R"(hero_health=([0-9.-]+) shots=(\d+) hits=(\d+) kills=(\d+) )"
                                             R"(bodies_off=(\d+) money_pickups=(\d+) earned=(\d+) knockdowns=(\d+))")))
        << r.out;
    const float health = std::stof(m[1]);
    const int shots = std::stoi(m[2]), hits = std::stoi(m[3]), kills = std::stoi(m[4]), off = std::stoi(m[5]),
              pickups = std::stoi(m[6]), earned = std::stoi(m[7]), knockdowns = std::stoi(m[8]);
    EXPECT_GE(shots, 3);  // 60 health against 25 a shot, and one at the officer
    EXPECT_EQ(hits, shots) << "every shot of the aimed script strikes";
    EXPECT_GE(kills, 1);
    EXPECT_GE(off, 1) << "the gangster's body is switched off 5 s after its death";
    EXPECT_GE(pickups, 1);
    EXPECT_GT(earned, 0);
    EXPECT_EQ(knockdowns, 1);
    EXPECT_LT(health, 100.0f) << "the officer's shots hurt the hero";
    EXPECT_GT(health, 0.0f);
}

// The characters re-seed their random draws from the wall clock; in a headless run that clock is
// fixed by the seed, so the whole run repeats. 900 frames take in the scripted attack at 8 s.
TEST(SandboxHeadless, two_runs_with_the_same_seed_end_in_the_same_state) {
    const vctest::GameRun a = vctest::run_game("--headless --scene sandbox --frames 900 --seed 11");
    const vctest::GameRun b = vctest::run_game("--headless --scene sandbox --frames 900 --seed 11");
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_NE(a.out.find(" digest="), std::string::npos) << a.out;
    EXPECT_EQ(a.out, b.out);
    const vctest::GameRun other = vctest::run_game("--headless --scene sandbox --frames 900 --seed 12");
    EXPECT_NE(a.out, other.out) << "the digest does not see what the seed changes";
}

}  // namespace
