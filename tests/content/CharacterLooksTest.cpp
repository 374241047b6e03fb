// What the city's characters wear: kinds keep their uniform, seeds vary the person.
#include <gtest/gtest.h>

#include "content/characters/CharacterLooks.h"
#include "foundation/GameTags.h"

namespace {

using content::characters::character_look;

bool same_colour(const vc::Color& a, const vc::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Headwear is not compared, only the colours. One differing colour is enough to make two styles
// count as different.
bool same_colours(const vc::BodyStyle& a, const vc::BodyStyle& b) {
    return same_colour(a.skin, b.skin) && same_colour(a.top, b.top) && same_colour(a.bottom, b.bottom) &&
           same_colour(a.hair, b.hair) && same_colour(a.hat, b.hat);
}

// Compares neighbouring seeds, 1 with 2 up to 39 with 40, so a generator that gives close seeds
// the same colours fails here.
TEST(CharacterLooks, two_of_a_kind_with_different_seeds_differ_in_colour_and_a_seed_repeats_its_look) {
    struct Case {
        AI_Types kind;
        vc::Headwear headwear;  // what every one of the kind wears on the head
    };
    const Case cases[] = {{AI_Types::Civilian_AI, vc::Headwear::None}, {AI_Types::Police_AI, vc::Headwear::Cap},
                          {AI_Types::Army_AI, vc::Headwear::Helmet},   {AI_Types::Gangster_AI, vc::Headwear::None},
                          {AI_Types::Thugs_AI, vc::Headwear::None},    {AI_Types::Sit_in_car, vc::Headwear::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        for (std::uint32_t seed = 1; seed < 40; ++seed) {
            const auto a = character_look(c.kind, "", seed);
            const auto b = character_look(c.kind, "", seed + 1);
            EXPECT_FALSE(same_colours(a.style, b.style)) << seed;
            // The look is asked for again after another seed was used in between, so it must
            // depend on the arguments and not on the order of calls.
            EXPECT_TRUE(same_colours(a.style, character_look(c.kind, "", seed).style)) << seed;
            EXPECT_GE(a.height, 0.9f);
            EXPECT_LE(a.height, 1.1f);
            // None in the table means that no headwear is demanded of the kind, so nothing is
            // checked for it.
            if (c.headwear != vc::Headwear::None) {
                EXPECT_EQ(a.style.headwear, c.headwear);
            }
        }
    }
}

// The tag, not the kind, puts the driver in uniform: the same kind with an empty tag has no fixed
// headwear above. Both looks use one seed because skin and hair must match too.
TEST(CharacterLooks, a_uniformed_driver_wears_the_uniform_of_its_passengers) {
    for (std::uint32_t seed : {3u, 9u}) {
        const auto driver = character_look(AI_Types::Sit_in_car, foundation::tags::kEnemyPolice, seed);
        const auto officer = character_look(AI_Types::Police_AI, "", seed);
        EXPECT_TRUE(same_colours(driver.style, officer.style));
        EXPECT_EQ(driver.style.headwear, vc::Headwear::Cap);
    }
}

}  // namespace
