// The game's particle effects: each shows at once, ends by itself, and is pulled the way it should be.
#include <gtest/gtest.h>

#include "content/EffectPresets.h"
#include "platform/core/GameObject.h"
#include "support/TestSupport.h"

namespace {

TEST(EffectPresets, EachShowsAtOnceEndsByItselfAndFallsOrRises) {
    using content::Effect;
    struct Case {
        Effect effect;
        const char* name;
        int rises;  // +1 rises, -1 falls, 0 either
    };
    const Case cases[] = {{Effect::Blood, "blood", -1},
                          {Effect::MuzzleFlash, "muzzle flash", 0},
                          {Effect::Smoke, "smoke", +1},
                          {Effect::Sparks, "sparks", -1},
                          {Effect::Explosion, "explosion", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vctest::World w;
        vc::GameObject& o = w.scene().create_object("fx");
        o.transform().set_euler_angles({-90, 0, 0});  // pointing up, as effects are placed
        auto& fx = o.add_component<vc::ParticleSystem>(content::effect_settings(c.effect));
        w.run(1);
        ASSERT_FALSE(fx.particles().empty());
        EXPECT_FALSE(fx.loop);
        if (c.rises != 0) {
            EXPECT_EQ(fx.gravity<0.0f, c.rises> 0);  // gravity pulls down, lift is negative
        }
        w.run(6 * 60);
        EXPECT_FALSE(fx.is_alive()) << "still showing after six seconds";
    }
}

}  // namespace
