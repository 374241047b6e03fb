// The named-recipe registry: a clip is made once from its recipe, unknown names give null, and
// registering a name again replaces the recipe without breaking clips already handed out.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/ClipSynth.h"

using namespace vc;

TEST(ClipSynth, a_registered_recipe_makes_its_clip_once) {
    int made = 0;
    ClipSynth::add_recipe("test_registry_tone", [&made] {
        ++made;
        return ClipSynth::tone(440.0f, 440.0f, 0.1f, 0.5f, 0.0f);
    });
    const std::vector<std::string> names = ClipSynth::builtin_names();
    EXPECT_NE(std::find(names.begin(), names.end(), "test_registry_tone"), names.end());
    AudioClipRef first = ClipSynth::builtin("test_registry_tone");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "test_registry_tone");
    EXPECT_EQ(first->sample_rate(), ClipSynth::kSampleRate);
    EXPECT_EQ(first->frames(), ClipSynth::frames_for(0.1f));
    EXPECT_EQ(ClipSynth::builtin("test_registry_tone"), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(ClipSynth::builtin("test_registry_no_such_sound"), nullptr);

    ClipSynth::add_recipe("test_registry_tone", [] { return ClipSynth::square(220.0f, 0.2f, 0.5f, 0.0f); });
    AudioClipRef second = ClipSynth::builtin("test_registry_tone");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->frames(), ClipSynth::frames_for(0.2f));
    EXPECT_EQ(first->frames(), ClipSynth::frames_for(0.1f)) << "a clip handed out before stays as it was";
    const std::vector<std::string> after = ClipSynth::builtin_names();
    EXPECT_EQ(std::count(after.begin(), after.end(), "test_registry_tone"), 1) << "registered once, replaced in place";
}

// Every clip starts and ends near silence (attack and fade), so none clicks when it starts or stops.
TEST(ClipSynth, building_blocks_start_and_end_quietly) {
    const std::vector<std::vector<float>> clips = {ClipSynth::tone(440.0f, 220.0f, 0.2f, 0.9f, 5.0f),
                                                   ClipSynth::square(300.0f, 0.2f, 0.9f, 0.0f),
                                                   ClipSynth::noise(0.2f, 0.9f, 0.0f, 0.3f, 7u)};
    for (std::size_t k = 0; k < clips.size(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<float>& c = clips[k];
        ASSERT_EQ(c.size(), ClipSynth::frames_for(0.2f));
        EXPECT_LT(std::abs(c.front()), 0.01f);
        EXPECT_LT(std::abs(c.back()), 0.01f);
        float peak = 0.0f;
        for (float v : c) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.5f);
        EXPECT_LE(peak, 1.0f);
    }
}
