#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/ClipSynth.h"

using namespace vc;

TEST(ClipSynth, every_builtin_clip_is_audible_bounded_and_made_once) {
    const std::vector<std::string> names = ClipSynth::builtin_names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        AudioClipRef clip = ClipSynth::builtin(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_LT(clip->length(), 3.0f);
        float peak = 0.0f;
        for (float v : clip->samples()) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_EQ(ClipSynth::builtin(name), clip);
    }
    EXPECT_EQ(ClipSynth::builtin("no_such_sound"), nullptr);
}

TEST(ClipSynth, loop_clips_join_without_a_jump) {
    for (const char* name : {"engine_hum", "siren"}) {
        SCOPED_TRACE(name);
        AudioClipRef clip = ClipSynth::builtin(name);
        ASSERT_TRUE(clip);
        const auto& s = clip->samples();
        // The step from the last sample back to the first is no bigger than a normal step.
        float biggest = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), biggest * 1.5f);
    }
}
