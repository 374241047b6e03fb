// The shooting arena "third": five stars two seconds in that never clear, and waves that follow
// one another once no army man stands, ending on the cleared panel.
#include <gtest/gtest.h>

#include "city/AI_Manager.h"
#include "city/Police_Five_Stars.h"
#include "combat/Generic_Health_System.h"
#include "content/missions/ThirdScene.h"
#include "hero/Player_Tps_Controller.h"
#include "missions/Mission_Generic_System.h"
#include "platform/core/GameObject.h"
#include "support/TestSupport.h"

namespace {

using Star = five_star_police;

struct Third {
    Third() : world("third", content::missions::build_third) {}
    ~Third() {
        city::Police_Five_Stars::instance.reset();
        missions::Mission_Generic_System::instance.reset();
    }
    vc::GameObject* find(const std::string& name) {
        for (const auto& o : world.scene().objects())
            if (o->name() == name) return o.get();
        return nullptr;
    }
    // Every army man standing goes down, as the hero's gun would put them.
    void shoot_all() {
        for (vc::GameObject* man : world.scene().find_all_with_tag("Enemy_Army")) {
            auto* health = man->get_component<combat::Generic_Health_System>();
            if (health && health->health > 0) health->health_system_AI(100000);
        }
    }
    vctest::World world;
};

TEST(Third, five_stars_two_seconds_in_that_never_clear) {
    Third t;
    t.world.run(100);
    EXPECT_EQ(city::AI_Manager::police_star, Star::zero_star);
    t.world.run(30);
    EXPECT_EQ(city::AI_Manager::police_star, Star::fifth_star);
    t.world.run(240, 1.0f / 3.0f);  // 80 s
    EXPECT_EQ(city::AI_Manager::police_star, Star::fifth_star);
}

TEST(Third, each_wave_down_brings_the_next_and_the_last_clears_the_yard) {
    Third t;
    vc::GameObject* wave2 = t.find("Wave2");
    vc::GameObject* wave3 = t.find("Wave3");
    vc::GameObject* cleared = t.find("MissionPassedPanel");
    ASSERT_TRUE(wave2 && wave3 && cleared);
    t.world.run(30);
    // The army men shoot back; this test is about the waves, so the hero outlasts them.
    ASSERT_NE(hero::Player_Tps_Controller::tps_controller.get(), nullptr);
    hero::Player_Tps_Controller::tps_controller->player_health = 1.0e6f;
    EXPECT_TRUE(t.find("Wave1")->active_self());
    EXPECT_FALSE(wave2->active_self());
    EXPECT_FALSE(cleared->active_self());
    bool saw2 = false, saw3 = false;
    for (int i = 0; i < 240 && !cleared->active_self(); ++i) {
        t.shoot_all();
        t.world.run(15);  // a quarter of a second
        saw2 = saw2 || wave2->active_self();
        saw3 = saw3 || wave3->active_self();
        if (!saw2) {
            EXPECT_FALSE(wave3->active_self()) << "the waves come in order";
        }
    }
    EXPECT_TRUE(saw2);
    EXPECT_TRUE(saw3);
    EXPECT_TRUE(cleared->active_self());
    // Each wave's dead are switched off 5 seconds after they fall, and only then does the next come.
    EXPECT_GT(t.world.engine->time().time(), 15.0);
}

}  // namespace
