// The game's sound recipes: every clip is audible, bounded and made once; loops join cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/GameSounds.h"
#include "platform/audio/ClipSynth.h"

using content::GameSounds;

TEST(GameSounds, every_clip_is_audible_bounded_and_made_once) {
    const std::vector<std::string> names = GameSounds::names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        vc::AudioClipRef clip = GameSounds::get(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.01f);
        EXPECT_LT(clip->length(), 3.0f);
        float peak = 0.0f;
        for (float v : clip->samples()) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_EQ(GameSounds::get(name), clip);
        EXPECT_EQ(vc::ClipSynth::builtin(name), clip) << "components that play a clip by name get the same one";
    }
    EXPECT_EQ(GameSounds::get("no_such_sound"), nullptr);
}

TEST(GameSounds, loop_clips_join_without_a_jump) {
    for (const char* name : {"engine_hum", "siren"}) {
        SCOPED_TRACE(name);
        vc::AudioClipRef clip = GameSounds::get(name);
        ASSERT_TRUE(clip);
        const auto& s = clip->samples();
        // The step from the last sample back to the first is no bigger than a normal step.
        float biggest = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), biggest * 1.5f);
    }
}
