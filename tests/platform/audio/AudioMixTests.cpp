#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "support/TestSupport.h"

using namespace vc;

namespace {

constexpr int kRate = 1000;  // small numbers make frame counts easy to read

// A clip holding one value for `frames` frames.
AudioClipRef flat(const std::string& name, float value, std::size_t frames) {
    return std::make_shared<const AudioClip>(name, kRate, 1, std::vector<float>(frames, value));
}

class Mixer : public testing::Test {
protected:
    AudioSource& source(const std::string& name, AudioClipRef clip = nullptr, bool play_on_awake = false) {
        GameObject& o = world.scene().create_object(name);
        auto& s = o.add_component<AudioSource>();
        s.play_on_awake = play_on_awake;
        s.clip = std::move(clip);
        if (play_on_awake) {
            // play_on_awake acts on enabling; re-enable now that the clip is set.
            s.set_enabled(false);
            s.set_enabled(true);
        }
        return s;
    }
    std::vector<float> mix(std::size_t frames) {
        std::vector<float> out(frames * 2);
        audio().mix(out.data(), frames, kRate);
        return out;
    }
    AudioSystem& audio() { return world.scene().system<AudioSystem>(); }

    vctest::World world;
};

}  // namespace

TEST_F(Mixer, null_back_end_records_what_played_with_pitch_and_volume) {
    AudioSource& hero = source("hero", flat("walk", 0.1f, 10));
    hero.volume = 0.5f;
    hero.pitch = 1.25f;
    hero.play();
    hero.play_one_shot(flat("gunshot", 0.2f, 10), 0.8f);
    ClipSynth::add_recipe("test_mix_punch", [] { return ClipSynth::tone(140.0f, 55.0f, 0.16f, 0.9f, 22.0f); });
    hero.play_one_shot("test_mix_punch", 1.0f);

    const auto& plays = audio().null_output().plays;
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clip, "walk");
    EXPECT_FALSE(plays[0].one_shot);
    EXPECT_EQ(plays[1].clip, "gunshot");
    EXPECT_TRUE(plays[1].one_shot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(plays[1].pitch, 1.25f);
    EXPECT_EQ(plays[1].source, "hero");
    EXPECT_EQ(plays[2].clip, "test_mix_punch");

    // One-shots overlap the clip and each other.
    EXPECT_TRUE(hero.is_playing());
    EXPECT_EQ(hero.one_shots_playing(), 2u);

    // A long run keeps the latest records only.
    audio().null_output().max_plays = 4;
    for (int i = 0; i < 10; ++i) hero.play_one_shot(flat("step" + std::to_string(i), 0.1f, 10));
    EXPECT_LE(plays.size(), 4u);
    EXPECT_EQ(plays.back().clip, "step9");
}

TEST_F(Mixer, sums_sources_and_clamps_the_result) {
    source("a", flat("a", 0.4f, 100), true);
    source("b", flat("b", 0.3f, 100), true);
    std::vector<float> out = mix(10);
    EXPECT_NEAR(out[0], 0.7f, 1e-5f);
    EXPECT_NEAR(out[1], 0.7f, 1e-5f);

    source("c", flat("c", 0.6f, 100), true);
    audio().master_volume = 1.0f;
    out = mix(10);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    source("d", flat("d", -1.0f, 100), true).volume = 3.0f;
    out = mix(10);
    EXPECT_FLOAT_EQ(out[0], -1.0f);

    audio().master_volume = 0.0f;
    out = mix(10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    audio().master_volume = 1.0f;

    // Paused (or minimised) mixes silence and holds the sources where they are.
    AudioSource& a = *world.scene().find("a")->get_component<AudioSource>();
    const float at = a.playback_time();
    world.engine->paused_by_platform = true;
    EXPECT_FLOAT_EQ(mix(10)[0], 0.0f);
    EXPECT_FLOAT_EQ(a.playback_time(), at);
    world.engine->paused_by_platform = false;
    EXPECT_FLOAT_EQ(mix(10)[0], -1.0f);  // a, b, c and the loud negative d again
}

TEST_F(Mixer, a_looping_source_loops_and_a_plain_one_ends) {
    AudioSource& looped = source("engine", flat("hum", 0.5f, 100), false);
    looped.loop = true;
    looped.play();
    AudioSource& once = source("door", flat("door", 0.25f, 100), false);
    once.play();

    std::vector<float> out = mix(250);
    EXPECT_TRUE(looped.is_playing());
    EXPECT_FALSE(once.is_playing());
    EXPECT_NEAR(out[2 * 99], 0.75f, 1e-5f);             // both sound in the first 100 frames
    EXPECT_NEAR(out[2 * 249], 0.5f, 1e-5f);             // only the loop after that
    EXPECT_NEAR(looped.playback_time(), 0.05f, 1e-4f);  // 250 frames into a 100-frame loop

    // Pitch 2 runs through the clip twice as fast.
    once.pitch = 2.0f;
    once.play();
    mix(49);
    EXPECT_TRUE(once.is_playing());
    mix(2);
    EXPECT_FALSE(once.is_playing());
}

TEST_F(Mixer, a_disabled_source_is_silent) {
    AudioSource& s = source("radio", flat("song", 0.5f, 1000), true);
    ASSERT_TRUE(s.is_playing());
    s.play_one_shot(flat("shot", 0.5f, 1000));
    s.set_enabled(false);
    EXPECT_FALSE(s.is_audible());
    EXPECT_FLOAT_EQ(mix(10)[0], 0.0f);
    s.play();  // ignored while switched off
    s.play_one_shot(flat("shot", 0.5f, 1000));
    EXPECT_FLOAT_EQ(mix(10)[0], 0.0f);

    // Switching it back on plays its clip again (play on awake); switching its object off stops it.
    s.set_enabled(true);
    EXPECT_NEAR(mix(10)[0], 0.5f, 1e-5f);
    s.game_object().set_active(false);
    EXPECT_FLOAT_EQ(mix(10)[0], 0.0f);

    AudioSource& muted = source("muted", flat("m", 0.5f, 1000), true);
    muted.mute = true;
    EXPECT_FLOAT_EQ(mix(10)[0], 0.0f);

    // A source destroyed while it plays leaves the mix (and the mixer keeps working).
    AudioSource& doomed = source("doomed", flat("d", 0.5f, 100000), true);
    doomed.loop = true;
    world.scene().destroy(doomed.game_object());
    world.run(2);
    EXPECT_FLOAT_EQ(mix(10)[0], 0.0f);
}

TEST_F(Mixer, three_d_sources_fall_off_with_distance_and_pan_to_their_side) {
    GameObject& cam = world.scene().create_object("camera");
    cam.add_component<AudioListener>();
    struct Case {
        AudioRolloff rolloff;
        float distance;
        float gain;
    };
    const Case cases[] = {
        {AudioRolloff::Logarithmic, 0.5f, 1.0f},   {AudioRolloff::Logarithmic, 4.0f, 0.25f},
        {AudioRolloff::Logarithmic, 100.0f, 0.1f},  // held from max distance on
        {AudioRolloff::Linear, 5.5f, 0.5f},        {AudioRolloff::Linear, 20.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        AudioSource& s = source("siren", flat("siren", 0.5f, 1000), true);
        s.spatial_blend = 1.0f;
        s.min_distance = 1.0f;
        s.max_distance = 10.0f;
        s.rolloff = c.rolloff;
        s.transform().set_position(Vec3{0.0f, 0.0f, c.distance});  // straight ahead: centred
        const std::vector<float> out = mix(1);
        EXPECT_NEAR(out[0], 0.5f * c.gain, 1e-4f);
        EXPECT_NEAR(out[1], 0.5f * c.gain, 1e-4f);
        s.game_object().set_active(false);
    }

    AudioSource& right = source("right", flat("r", 0.5f, 1000), true);
    right.spatial_blend = 1.0f;
    right.transform().set_position(Vec3{1.0f, 0.0f, 0.0f});
    const std::vector<float> out = mix(1);
    EXPECT_NEAR(out[0], 0.0f, 1e-4f);
    EXPECT_GT(out[1], 0.5f);
}

TEST(AudioSystemFrames, keeps_mixing_in_real_time_while_the_game_is_frozen) {
    vctest::World world;
    GameObject& o = world.scene().create_object("ui");
    auto& s = o.add_component<AudioSource>();
    s.play_on_awake = false;
    s.clip = std::make_shared<const AudioClip>("click", 44100, 1, std::vector<float>(4410, 0.5f));  // 0.1 s
    world.engine->time().set_time_scale(0.0f);
    s.play();
    world.run(3, 0.02f);
    EXPECT_TRUE(s.is_playing());
    world.run(3, 0.02f);
    EXPECT_FALSE(s.is_playing());
    const NullAudioOutput& out = world.scene().system<AudioSystem>().null_output();
    // 0.12 s of frames, give or take the rounding of the float frame times.
    EXPECT_NEAR(static_cast<double>(out.frames_written), 6.0 * 882.0, 1.0);
    EXPECT_NEAR(out.peak, 0.5f, 1e-5f);
}

// The mixer only keeps sources that have something to play: one that fell silent (ended,
// stopped or paused) and plays again must be heard again.
TEST_F(Mixer, a_source_that_fell_silent_is_heard_again_when_it_plays) {
    AudioSource& s = source("voice", flat("line", 0.5f, 20));
    s.play();
    EXPECT_NEAR(mix(30)[0], 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(mix(10)[0], 0.0f) << "ended";
    s.play();
    EXPECT_NEAR(mix(5)[0], 0.5f, 1e-5f);
    s.pause();
    EXPECT_FLOAT_EQ(mix(5)[0], 0.0f) << "paused";
    EXPECT_FLOAT_EQ(mix(5)[0], 0.0f);
    s.unpause();
    EXPECT_NEAR(mix(5)[0], 0.5f, 1e-5f) << "goes on where it was";
    s.stop();
    EXPECT_FLOAT_EQ(mix(5)[0], 0.0f);
    s.play_one_shot(flat("shot", 0.25f, 5));
    EXPECT_NEAR(mix(5)[0], 0.25f, 1e-5f);
}

// A source beyond its distance is not mixed, but its voices go on: a loop comes back in at the
// sample it reached, and a one-shot that ended out of earshot is over.
TEST_F(Mixer, a_voice_out_of_earshot_keeps_its_place) {
    GameObject& cam = world.scene().create_object("camera");
    cam.add_component<AudioListener>();
    std::vector<float> ramp(100);
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 200.0f;
    AudioSource& s = source("engine", std::make_shared<const AudioClip>("ramp", kRate, 1, ramp), true);
    s.loop = true;
    s.spatial_blend = 1.0f;
    s.rolloff = AudioRolloff::Linear;
    s.max_distance = 10.0f;
    s.transform().set_position(Vec3{0.0f, 0.0f, 50.0f});
    s.play_one_shot(flat("bang", 0.25f, 30));
    EXPECT_FLOAT_EQ(mix(130)[0], 0.0f);
    s.transform().set_position(Vec3{0.0f, 0.0f, 0.5f});
    EXPECT_NEAR(mix(1)[0], 30.0f / 200.0f, 1e-5f) << "the loop went round once and on to sample 30; the bang is over";
}
