// The blast of an exploding car on the hero, with the hero's own controller and ragdoll: with more
// than 100 health it is thrown, loses 100 and stands again; with 100 or less it stays limp.
#include <gtest/gtest.h>

#include "../hero/HeroTestScene.h"
#include "city/main_car_ai_script.h"
#include "combat/RagdollHelper.h"
#include "content/city/CarPrefabs.h"
#include "platform/core/Time.h"

TEST(CarBlast, HeroAboveAHundredStandsAgainAndAtAHundredOrLessStaysDown) {
    struct Case {
        float health;
        combat::RagdollHelper::RagdollState after;
    };
    using State = combat::RagdollHelper::RagdollState;
    // Thrown limp, then either straight into the get-up or left lying for the hero's death.
    for (const Case k : {Case{250.0f, State::blendToAnim}, Case{100.0f, State::ragdolled}}) {
        SCOPED_TRACE(k.health);
        vctest::HeroScene s;
        s.run(2);
        vc::GameObject& o =
            s.world.scene().instantiate(content::city::parked_car_prefab(1), vc::Vec3{0.0f, 0.0f, 10.0f});
        auto& car = *o.get_component<city::main_car_ai_script>();
        s.run(5);
        auto* ragdoll = s.hero_object().get_component<combat::RagdollHelper>();
        ASSERT_NE(ragdoll, nullptr);
        ASSERT_FALSE(ragdoll->ragdolled());
        s.hero().player_health = k.health;
        car.Car_health = -1.0f;
        car.car_health_smoke_bool = false;
        s.run(1);
        ASSERT_EQ(car.explode_once, false);
        EXPECT_FLOAT_EQ(s.hero().player_health, k.health - 100.0f);
        EXPECT_EQ(ragdoll->state, k.after);
        s.world.engine->time().set_time_scale(1.0f);
        s.world.engine->time().set_fixed_delta_time(0.02f);
    }
}
