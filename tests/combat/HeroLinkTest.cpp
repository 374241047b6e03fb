// The characters with the real hero: what a death pays, whom a fight targets in football form,
// and a revive sending fighters away.
#include <gtest/gtest.h>

#include "combat/EnemySubscribe.h"
#include "combat/Generic_Health_System.h"
#include "combat/HeroLink.h"
#include "combat/RagdollHelper.h"
#include "content/characters/CharacterPrefabs.h"
#include "content/characters/CharacterValues.h"
#include "content/hero/HeroPrefab.h"
#include "content/hero/HeroValues.h"
#include "foundation/GameLayers.h"
#include "hero/Player_Tps_Controller.h"
#include "platform/data/DataFile.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestSupport.h"

namespace {

// A scene with the real hero at z = -10 and one gangster at the origin on flat ground. The world's
// builder fills parts and gangster, so tests reach the hero's controller and the fighter through
// them.
struct HeroCity {
    HeroCity()
        : values(content::characters::load_character_values(vc::game_data_root() / "characters.json").values),
          world("hero_city", [this](vc::Scene& s) { build(s); }) {
        // These flags are static and outlive the scene. They are cleared here and again in the
        // destructor so a test that sets one cannot change the next test.
        hero::Player_Tps_Controller::robot_ball = false;
        hero::Player_Tps_Controller::retrieve_now = false;
        world.run(2);
    }
    ~HeroCity() {
        hero::Player_Tps_Controller::robot_ball = false;
        hero::Player_Tps_Controller::retrieve_now = false;
    }
    void build(vc::Scene& s) {
        auto& nav = s.system<vc::NavigationWorld>();
        // The surface is built from the box given below instead of from the scene's colliders.
        // That box takes half sizes and the collider full sizes, so both describe the same slab
        // with its top at -0.5 + 0.5 = 0; change them together.
        nav.collect_scene_colliders = false;
        nav.extra_geometry().add_box({0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f});
        vc::GameObject& ground = s.create_object("Ground");
        ground.set_layer(foundation::layers::kGround);
        ground.transform().set_position({0.0f, -0.5f, 0.0f});
        ground.add_component<vc::BoxCollider>().set_size({200.0f, 1.0f, 200.0f});
        parts = content::hero::build_hero(s, content::hero::HeroValues{}, {0.0f, 0.0f, -10.0f});
        vc::GameObject& g =
            s.instantiate(content::characters::character_prefab(values, "gangster"), {0.0f, 0.0f, 0.0f});
        gangster = g.get_component<combat::EnemySubscribe>();
        // The pedestrian test below clears this flag again before it starts its fight.
        gangster->mission_enemy = true;
    }
    // The order of these members matters. The world comes last because its builder reads values
    // and writes parts and gangster; a member declared after it would be initialised after the
    // build and lose what the builder stored.
    content::characters::CharacterValues values;
    content::hero::HeroParts parts;
    combat::EnemySubscribe* gangster = nullptr;
    vctest::World world;
};

}  // namespace

TEST(HeroLink, ADeathSetsWhatTheHerosMoneyNoticeShows) {
    HeroCity c;
    ASSERT_NE(c.parts.controller, nullptr);
    // Starts from 0 so that the amount checked below can only come from the death.
    c.parts.controller->how_much_person_can_pay = 0;
    c.gangster->game_object().get_component<combat::Generic_Health_System>()->health_system_AI(1000);
    EXPECT_EQ(c.parts.controller->how_much_person_can_pay, c.values.kind("gangster")->how_much_it_can_pay);
}

TEST(HeroLink, FightersTargetTheFootballInFootballForm) {
    // In human form the target is the controller's robot_player when it has one, otherwise the
    // hero object itself.
    HeroCity c;
    EXPECT_EQ(combat::hero_link::hero_target_body(c.world.scene()),
              c.parts.controller->robot_player.get() ? c.parts.controller->robot_player.get() : c.parts.hero);
    hero::Player_Tps_Controller::robot_ball = true;
    vc::GameObject* ball = c.parts.controller->robot_football.get();
    if (!ball) {  // the hero's football form is not built yet: give it a body
        ball = &c.world.scene().create_object("Football");
        ball->set_tag("player_football");
        // The substitute gets both the tag and the controller's link, as the look-up may go by
        // either.
        c.parts.controller->robot_football.reset(ball);
    }
    EXPECT_EQ(combat::hero_link::hero_target_body(c.world.scene()), ball);
}

TEST(HeroLink, AReviveSendsPedestrianFightersAway) {
    HeroCity c;
    c.gangster->mission_enemy = false;
    c.gangster->can_fight = true;
    // Starts a fight with the hero. The check two frames later that the gangster is still active
    // shows that its disappearance comes from the flag and not from the fight.
    c.gangster->which_action_behaviour_should_perform_next(c.parts.hero, 30);
    c.world.run(2);
    EXPECT_TRUE(c.gangster->game_object().active_self());
    hero::Player_Tps_Controller::retrieve_now = true;
    // One frame is enough for the fighter to notice the flag and switch itself off.
    c.world.run(1);
    EXPECT_FALSE(c.gangster->game_object().active_self());
}

TEST(HeroLink, HeroDamageGoesThroughItsController) {
    HeroCity c;
    const float before = c.parts.controller->player_health;
    // Both the returned value and the controller's own field must show the loss; a result computed
    // without storing it would fail the second check.
    const float left = combat::hero_link::player_health_functionality(*c.parts.hero, 5);
    EXPECT_FLOAT_EQ(left, before - 5.0f);
    EXPECT_FLOAT_EQ(c.parts.controller->player_health, before - 5.0f);
}

// The hero's own fall rule with its real controller and ragdoll: a fast car knocks it down, costs
// 5 health and it gets up 3 seconds later; a fast character does not.
TEST(HeroLink, HeroFallsForAFastCarAndGetsUp) {
    struct Case {
        const char* tag;
        bool falls;
    };
    for (const Case& c : {Case{"AI_Cars", true}, Case{"Enemy_Gangster", false}}) {
        SCOPED_TRACE(c.tag);
        HeroCity city;
        auto* ragdoll = city.parts.hero->get_component<combat::RagdollHelper>();
        ASSERT_NE(ragdoll, nullptr);
        const float before = city.parts.controller->player_health;
        vc::GameObject& car = city.world.scene().create_object("Car");
        car.set_tag(c.tag);
        auto& body = car.add_component<vc::Rigidbody>();
        // Without gravity the car does not gather fall speed during the frame before the contact.
        body.set_use_gravity(false);
        auto& box = car.add_component<vc::BoxCollider>();
        box.set_size({1.8f, 1.2f, 4.0f});
        city.world.run(1);
        body.set_velocity({10.0f, 0.0f, 0.0f});
        // The contact is filled in by hand and passed straight to the handler, so no real
        // collision is needed. The car's speed of 10 comes with its body.
        vc::Collision hit;
        hit.collider = &box;
        hit.rigidbody = &body;
        hit.game_object = &car;
        ragdoll->on_collision_enter(hit);
        EXPECT_EQ(ragdoll->ragdolled(), c.falls);
        if (!c.falls) continue;
        // The hero pays at once, with no frame run since the contact.
        EXPECT_FLOAT_EQ(city.parts.controller->player_health, before - 5.0f);
        // 3 * 60 + 6 = 186 frames, or 3.1 seconds, just past the 3 seconds on the ground.
        city.world.run(3 * 60 + 6);
        EXPECT_EQ(ragdoll->state, combat::RagdollHelper::RagdollState::blendToAnim);
        // 40 frames are about 0.67 seconds, enough for the blend back to finish and the hero's own
        // layer to return.
        city.world.run(40);
        EXPECT_EQ(ragdoll->state, combat::RagdollHelper::RagdollState::animated);
        EXPECT_EQ(city.parts.hero->layer(), foundation::layers::kPlayer);
    }
}
