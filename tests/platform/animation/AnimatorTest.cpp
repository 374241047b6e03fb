/*
 * Plays small controllers built in code, frame by frame, and checks the state, time, events,
 * parameters and root motion that result. A typical test chains calls on the builder, turns them
 * into a controller with build(), and hands that to a Fixture, whose world holds one character
 * with an EventSink and an Animator. Running the world advances both components, so the sink can
 * tell in which frame an event arrived. Other tests check that unsound controllers are refused, by
 * the builder or when they are set on an Animator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestSupport.h"

namespace {

using vc::Animator;
using vc::AnimatorControllerBuilder;

// Frames of exactly 1/8 s keep normalised times exact, so "which frame" checks are not fuzzy.
constexpr float kDt = 0.125f;

// Records every animation event that reaches the object, with the frame it arrived in.
struct EventSink : vc::Component {
    struct Call {
        int frame;
        std::string name;
        vc::OpArg arg;
    };
    std::vector<Call> calls;
    // Counts this component's updates. Events arrive after the update of the same frame, so one
    // fired in the third frame is stamped 3.
    int frame = 0;
    EventSink() {
        // Only these three names are recorded, so an event that a test wants to count has to use
        // one of them.
        for (const char* n : {"step", "mid", "hit"}) {
            std::string name = n;
            bind(name, [this, name](const vc::OpArg& a) { calls.push_back({frame, name, a}); });
        }
    }
    void update() override { ++frame; }
    // Counts from the creation of the sink, as calls is never cleared; the expected numbers in the
    // tests are therefore running totals.
    int count(const std::string& name) const {
        int c = 0;
        for (const Call& k : calls) c += k.name == name ? 1 : 0;
        return c;
    }
};

// The scene owns the object and its components, and the pointers only refer to them. They are good
// while the world lives and until a test destroys the object.
struct Fixture {
    vctest::World world;
    vc::GameObject* object = nullptr;
    Animator* animator = nullptr;
    EventSink* sink = nullptr;

    explicit Fixture(std::shared_ptr<const vc::AnimatorController> c) {
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(c);
        object = &world.scene().create_object("character");
        sink = &object->add_component<EventSink>();
        animator = &object->add_component<Animator>(std::move(c));
    }
    void run(int frames, float dt = kDt) { world.run(frames, dt); }
};

// On a fault the builder's message becomes the test failure and the null controller is still
// returned, so the caller goes on.
std::shared_ptr<const vc::AnimatorController> build(AnimatorControllerBuilder& b) {
    std::string error;
    auto c = b.build(&error);
    EXPECT_TRUE(c) << error;
    return c;
}

TEST(AnimatorEvents, fire_in_the_frame_their_time_is_crossed_once_per_loop_with_their_argument) {
    AnimatorControllerBuilder b("events");
    b.layer("Base")
        .state("Walk")
        .length(1.0f)
        .loop()
        .event(0.3f, "step", 1)
        .event(0.8f, "step", "right")
        .event_at_seconds(0.55f, "mid", 2.5f);
    Fixture f(build(b));
    f.run(2);
    EXPECT_TRUE(f.sink->calls.empty());
    f.run(6);  // to 1.0: [0.25,0.375) has 0.3, [0.5,0.625) has 0.55, [0.75,0.875) has 0.8
    ASSERT_EQ(f.sink->calls.size(), 3u);
    EXPECT_EQ(f.sink->calls[0].frame, 3);
    EXPECT_EQ(f.sink->calls[0].arg.as_int(), 1);
    // "mid" was declared last but comes second: events arrive in the order of their times, 0.3,
    // 0.55 and 0.8, not in the order they were added. The 0.55 s equals 0.55 of the clip here
    // because the clip lasts 1 s.
    EXPECT_EQ(f.sink->calls[1].name, "mid");
    EXPECT_EQ(f.sink->calls[1].frame, 5);
    EXPECT_FLOAT_EQ(f.sink->calls[1].arg.as_float(), 2.5f);
    EXPECT_EQ(f.sink->calls[2].frame, 7);
    EXPECT_EQ(f.sink->calls[2].arg.as_string(), "right");
    f.run(8);  // the second loop
    EXPECT_EQ(f.sink->count("step"), 4);
    EXPECT_EQ(f.sink->count("mid"), 2);
    // The first event of the second loop comes eight frames, one whole clip, after frame 3.
    EXPECT_EQ(f.sink->calls[3].frame, 11);
}

TEST(AnimatorEvents, a_frame_that_wraps_the_loop_fires_both_ends_and_zero_time_fires_nothing) {
    AnimatorControllerBuilder b("wrap");
    // Nothing here asks for a loop, yet the state wraps: looping is the default, and no_loop()
    // turns it off.
    b.layer("Base").state("Loop").length(1.0f).event(0.05f, "step").event(0.95f, "hit");
    Fixture f(build(b));
    f.run(3, 0.3f);  // [0, 0.9)
    EXPECT_EQ(f.sink->count("step"), 1);
    EXPECT_EQ(f.sink->count("hit"), 0);
    f.run(1, 0.3f);  // [0.9, 1.2): the end of this loop and the start of the next
    EXPECT_EQ(f.sink->count("hit"), 1);
    EXPECT_EQ(f.sink->count("step"), 2);

    // Hours into a loop, whole loops are dropped from its time but the events keep their beat.
    Fixture g(f.animator->shared_controller());
    // Starts a quarter of a loop short of 8192, so four frames of 0.125 end at 8192.25, whose
    // fraction is the 0.25 expected below. At this size neighbouring floats are about 0.0005 to
    // 0.001 apart, hence the wide tolerance.
    g.animator->play("Loop", 0, 8191.75f);
    g.run(4, 0.125f);  // crosses 8191.95 and 8192.05
    EXPECT_EQ(g.sink->count("hit"), 1);
    EXPECT_EQ(g.sink->count("step"), 1);
    EXPECT_NEAR(g.animator->normalized_time() - std::floor(g.animator->normalized_time()), 0.25f, 1e-3f);
    // A time still counted from the start would be 8192.25, so a smaller one shows that whole
    // loops were dropped.
    EXPECT_LT(g.animator->normalized_time(), 8192.0f);

    const float before = f.animator->normalized_time();
    // Two ways for no time to pass: a frame of zero length, then ordinary frames under a time
    // scale of 0. The three calls expected are the two steps and one hit from before.
    f.run(5, 0.0f);
    f.world.engine->time().set_time_scale(0.0f);
    f.run(5, 0.3f);
    EXPECT_EQ(f.sink->calls.size(), 3u);
    EXPECT_FLOAT_EQ(f.animator->normalized_time(), before);
}

TEST(AnimatorEvents, one_shot_state_fires_its_end_event_once_and_keeps_its_last_frame) {
    AnimatorControllerBuilder b("oneshot");
    b.layer("Base").state("Kick").length(0.5f).no_loop().event(1.0f, "hit", 20).event(0.0f, "step");
    Fixture f(build(b));
    // Twelve frames are 1.5 s, three times the length of the clip. The events sit on its very
    // edges, 0.0 and 1.0, and still fire once each, while the normalised time runs on past 1.
    f.run(12);
    EXPECT_EQ(f.sink->count("hit"), 1);
    EXPECT_EQ(f.sink->count("step"), 1);
    EXPECT_GT(f.animator->normalized_time(), 1.0f);
}

// One controller with a transition out of "Idle" per kind of condition.
std::shared_ptr<const vc::AnimatorController> transitions_controller() {
    AnimatorControllerBuilder b("conditions");
    // Health starts at 100 so that the "less than 50" transition does not hold before a test
    // lowers it.
    b.float_param("Speed").bool_param("Crouch").int_param("Health", 100).int_param("Mode").trigger_param("Punch");
    // All durations are 0, so a transition that holds is complete within a single frame and the
    // tests can read the new state straight away.
    b.layer("Base")
        .state("Idle")
        .state("Walk")
        .state("Crouched")
        .state("Hurt")
        .state("Special")
        .state("Punch")
        .transition("Idle", "Walk")
        .when_greater("Speed", 0.5f)
        .duration(0.0f)
        .transition("Idle", "Crouched")
        .when_true("Crouch")
        .duration(0.0f)
        .transition("Crouched", "Idle")
        .when_false("Crouch")
        .duration(0.0f)
        .transition("Idle", "Hurt")
        .when_less("Health", 50)
        .duration(0.0f)
        .transition("Idle", "Special")
        .when_equals("Mode", 3)
        .duration(0.0f)
        .any_state_transition("Punch")
        .when_trigger("Punch")
        .duration(0.0f);
    return build(b);
}

TEST(AnimatorTransitions, each_kind_of_condition_takes_its_transition_only_when_it_holds) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // Comparisons are strict: 0.5 is not greater than 0.5, and 50 is not less than 50. A setter of
    // the wrong type leaves the parameter as it was, so set_bool on "Speed" does not lead to Walk.
    const std::vector<Case> cases = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"float above", [](Animator& a) { a.set_float("Speed", 0.6f); }, "Walk"},
        {"float at threshold", [](Animator& a) { a.set_float("Speed", 0.5f); }, "Idle"},
        {"bool true", [](Animator& a) { a.set_bool("Crouch", true); }, "Crouched"},
        {"int below", [](Animator& a) { a.set_integer("Health", 49); }, "Hurt"},
        {"int at threshold", [](Animator& a) { a.set_integer("Health", 50); }, "Idle"},
        {"int equal", [](Animator& a) { a.set_integer("Mode", 3); }, "Special"},
        {"int not equal", [](Animator& a) { a.set_integer("Mode", 2); }, "Idle"},
        {"trigger", [](Animator& a) { a.set_trigger("Punch"); }, "Punch"},
        {"trigger reset",
         [](Animator& a) {
             a.set_trigger("Punch");
             a.reset_trigger("Punch");
         },
         "Idle"},
        {"wrong type ignored",
         [](Animator& a) {
             a.set_bool("Speed", true);
             a.set_float("Crouch", 1.0f);
         },
         "Idle"},
    };
    // Set on the first frame, and after standing still a while (when nothing has changed for
    // frames the animator stops looking until a tested parameter or its state changes).
    for (const int still_frames : {0, 6}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " after " + std::to_string(still_frames) + " still frames");
            // A new world for each case, so no parameter set by one case can lead the next one
            // away from Idle.
            Fixture f(transitions_controller());
            f.run(still_frames);
            c.set(*f.animator);
            f.run(1);
            EXPECT_EQ(f.animator->current_state_name(), c.expected);
        }
    }
}

TEST(AnimatorTransitions, trigger_is_consumed_and_bool_leads_back) {
    Fixture f(transitions_controller());
    f.animator->set_trigger("Punch");
    f.run(1);
    EXPECT_TRUE(f.animator->is_name("Punch"));
    // get_bool also reads a trigger; taking the transition has cleared it.
    EXPECT_FALSE(f.animator->get_bool("Punch"));
    f.run(3);
    EXPECT_TRUE(f.animator->is_name("Punch")) << "an unset trigger must not fire again";

    // Punch has no transition of its own to leave by, so play() is needed to get back to Idle.
    f.animator->play("Idle");
    f.animator->set_bool("Crouch", true);
    f.run(1);
    EXPECT_TRUE(f.animator->is_name("Crouched"));
    f.animator->set_bool("Crouch", false);
    f.run(1);
    EXPECT_TRUE(f.animator->is_name("Idle"));
}

TEST(AnimatorTransitions, exit_time_waits_for_the_clip_and_crossfade_lasts_its_duration) {
    AnimatorControllerBuilder b("timing");
    b.bool_param("Again");
    b.layer("Base")
        .state("Idle")
        .length(1.0f)
        .state("Attack")
        .length(0.5f)
        .no_loop()
        .transition("Attack", "Idle")
        .exit_time(1.0f)
        .duration(0.25f)
        .transition("Idle", "Attack")
        .when_true("Again")
        .exit_time(0.5f)
        .duration(0.0f);
    Fixture f(build(b));
    // Idle was added first and is where the layer starts, so the attack has to be played by hand.
    f.animator->play("Attack");
    f.run(3);  // 0.75 of the clip
    EXPECT_TRUE(f.animator->is_name("Attack"));
    EXPECT_FALSE(f.animator->in_transition());
    f.run(1);  // reaches 1.0: the crossfade starts
    EXPECT_TRUE(f.animator->in_transition());
    // During a crossfade the current state is still the one being left; the target shows only in
    // next_state_info().
    EXPECT_TRUE(f.animator->is_name("Attack"));
    EXPECT_TRUE(f.animator->next_state_info().is_name("Idle"));
    f.run(1);
    EXPECT_TRUE(f.animator->in_transition());
    // The frame that began the crossfade added nothing to it, so one frame on it stands at 0.125 /
    // 0.25 = 0.5.
    EXPECT_NEAR(f.animator->transition_progress(), 0.5f, 1e-4f);
    f.run(1);  // 0.25 s of crossfade
    EXPECT_FALSE(f.animator->in_transition());
    EXPECT_TRUE(f.animator->is_name("Idle"));
    // Idle's clock ran during the crossfade: two frames of 0.125 s in a 1 s clip give 0.25.
    EXPECT_NEAR(f.animator->normalized_time(), 0.25f, 1e-4f);

    // With an exit time, a condition that holds early still waits for it.
    f.animator->set_bool("Again", true);
    // Takes Idle to 0.375, still short of its exit time of 0.5.
    f.run(1);
    EXPECT_TRUE(f.animator->is_name("Idle"));
    f.run(1);  // 0.5 of Idle
    EXPECT_TRUE(f.animator->is_name("Attack"));
}

TEST(AnimatorPlay, switches_at_once_and_reports_state_and_time_per_layer) {
    AnimatorControllerBuilder b("play");
    b.layer("Base").state("Idle").state("Run").length(2.0f).state("Hit_Front_Weak").length(0.5f).no_loop();
    b.layer("Arms", 0.0f, true).state("Empty").state("Aim");
    Fixture f(build(b));
    EXPECT_TRUE(f.animator->is_name("Idle"));
    EXPECT_TRUE(f.animator->is_name("Empty", 1));
    EXPECT_TRUE(f.animator->play("Run", 0, 0.5f));
    EXPECT_TRUE(f.animator->is_name("Run"));
    EXPECT_FLOAT_EQ(f.animator->normalized_time(), 0.5f);
    f.run(1);
    // One frame of 0.125 s is 0.0625 of the 2 s clip.
    EXPECT_FLOAT_EQ(f.animator->normalized_time(), 0.5f + kDt / 2.0f);

    // Layer -1 finds the layer that has the state; a play cancels a crossfade in progress.
    EXPECT_TRUE(f.animator->play("Aim"));
    EXPECT_TRUE(f.animator->is_name("Aim", 1));
    EXPECT_TRUE(f.animator->cross_fade("Idle", 1.0f));
    EXPECT_TRUE(f.animator->in_transition());
    f.animator->play("Hit_Front_Weak");
    EXPECT_FALSE(f.animator->in_transition());
    EXPECT_TRUE(f.animator->is_name("Hit_Front_Weak"));
    // An unknown state is answered with false and leaves the playing state alone.
    EXPECT_FALSE(f.animator->play("NoSuchState"));
    EXPECT_TRUE(f.animator->is_name("Hit_Front_Weak"));

    EXPECT_EQ(f.animator->layer_index("Arms"), 1);
    EXPECT_FLOAT_EQ(f.animator->layer_weight(1), 0.0f);
    f.animator->set_layer_weight(1, 0.7f);
    EXPECT_FLOAT_EQ(f.animator->layer_weight(1), 0.7f);
    // The base layer keeps its full weight whatever is asked for.
    f.animator->set_layer_weight(0, 0.0f);
    EXPECT_FLOAT_EQ(f.animator->layer_weight(0), 1.0f);
}

TEST(AnimatorParameters, damped_float_eases_to_its_target_and_snaps_as_damping_vanishes) {
    AnimatorControllerBuilder b("damp");
    b.float_param("Forward").layer("Base").state("Grounded");
    Fixture f(build(b));
    Animator& a = *f.animator;
    const float dt = 1.0f / 60.0f;
    a.set_float("Forward", 1.0f, 0.1f, dt);
    const float first = a.get_float("Forward");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.5f);
    float last = first;
    // Sixty more steps make one second, ten times the damping of 0.1 s. The value may neither step
    // back nor overshoot on the way.
    for (int i = 0; i < 60; ++i) {
        a.set_float("Forward", 1.0f, 0.1f, dt);
        EXPECT_GE(a.get_float("Forward"), last);
        EXPECT_LE(a.get_float("Forward"), 1.0f);
        last = a.get_float("Forward");
    }
    EXPECT_NEAR(last, 1.0f, 0.01f);

    // Shorter damping gets further in one step, and tends to the target itself.
    float previous = 0.0f;
    for (float damp : {0.5f, 0.1f, 0.01f, 1e-4f}) {
        SCOPED_TRACE(damp);
        // The form without damping sets the value at once, so the four dampings all start from 0
        // and can be compared after one step.
        a.set_float("Forward", 0.0f);
        a.set_float("Forward", 1.0f, damp, dt);
        EXPECT_GT(a.get_float("Forward"), previous);
        previous = a.get_float("Forward");
    }
    EXPECT_NEAR(previous, 1.0f, 1e-3f);
    // Damping of 0 sets the target directly.
    a.set_float("Forward", -2.0f, 0.0f, dt);
    EXPECT_FLOAT_EQ(a.get_float("Forward"), -2.0f);
    a.set_float("Forward", 5.0f, 0.2f, 0.0f);  // no time passed, no change
    EXPECT_FLOAT_EQ(a.get_float("Forward"), -2.0f);
}

TEST(AnimatorSwitch, disabled_animator_neither_advances_nor_fires_and_resumes_where_it_was) {
    AnimatorControllerBuilder b("switch");
    b.layer("Base").state("Walk").length(1.0f).event(0.5f, "step");
    Fixture f(build(b));
    f.run(2);
    f.animator->set_enabled(false);
    f.run(8);
    EXPECT_FLOAT_EQ(f.animator->normalized_time(), 2 * kDt);
    EXPECT_EQ(f.sink->count("step"), 0);
    // The object was never switched off, so this changes nothing; it is the component switch below
    // that resumes playback.
    f.object->set_active(true);
    f.animator->set_enabled(true);
    // Three more frames make five that counted, 0.625 of the clip, which passes the event at 0.5.
    // The eight frames spent disabled are not caught up.
    f.run(3);
    EXPECT_FLOAT_EQ(f.animator->normalized_time(), 5 * kDt);
    EXPECT_EQ(f.sink->count("step"), 1);

    f.object->set_active(false);
    f.run(8);
    EXPECT_EQ(f.sink->count("step"), 1);
}

// Having on_animator_move on the object hands root motion over to it. The animator pointer is not
// checked there, so a test must set it before the first frame.
struct RootMover : vc::Component {
    std::vector<vc::Vec3> deltas;
    Animator* animator = nullptr;
    void on_animator_move() override { deltas.push_back(animator->delta_position()); }
};

TEST(AnimatorRootMotion, reaches_on_animator_move_scaled_by_its_parameter_and_speed) {
    AnimatorControllerBuilder b("root");
    b.float_param("Forward", 1.0f);
    // The velocity is in the character's own space, followed by a turn of 90 degrees per second;
    // "Forward" scales the velocity.
    b.layer("Base").state("Grounded").root_motion({0.0f, 0.0f, 2.0f}, 90.0f, "Forward");
    auto c = build(b);

    Fixture handled(c);
    RootMover& mover = handled.object->add_component<RootMover>();
    mover.animator = handled.animator;
    handled.object->transform().set_rotation(vc::angle_axis(90.0f, vc::kUp));  // facing +X
    handled.animator->set_float("Forward", 0.5f);
    handled.animator->speed = 2.0f;
    handled.run(1);
    ASSERT_EQ(mover.deltas.size(), 1u);
    // Velocity 2 times Forward 0.5 times playback speed 2 gives 2 per second, and over a frame of
    // 0.125 s that is 0.25.
    EXPECT_NEAR(mover.deltas[0].x, 2.0f * 0.5f * 2.0f * kDt, 1e-4f);
    EXPECT_NEAR(mover.deltas[0].z, 0.0f, 1e-4f);
    EXPECT_NEAR(handled.animator->velocity().x, 2.0f, 1e-4f);
    // 90 degrees per second at double speed. Forward is 0.5 here and would have halved this to 90
    // if it scaled the turn as well.
    EXPECT_NEAR(handled.animator->angular_velocity(), 180.0f, 1e-3f);
    // The component owns root motion: the animator leaves the transform alone.
    EXPECT_NEAR(vc::length(handled.object->transform().position()), 0.0f, 1e-5f);

    for (bool apply : {true, false}) {
        SCOPED_TRACE(apply);
        Fixture plain(c);
        plain.animator->apply_root_motion = apply;
        // Four frames are 0.5 s, which turns the character by 45 degrees. The path of length 1
        // bends as it turns, so less than 1 of it lies along z and the check below asks only for
        // more than 0.5.
        plain.run(4);
        const float z = plain.object->transform().position().z;
        const float yaw = vc::wrap_angle(plain.object->transform().euler_angles().y);
        if (apply) {
            EXPECT_GT(z, 0.5f);
            EXPECT_NEAR(yaw, 45.0f, 1e-2f);
        } else {
            EXPECT_FLOAT_EQ(z, 0.0f);
            EXPECT_NEAR(yaw, 0.0f, 1e-3f);
        }
    }
}

// The builder is given the type and not an object, so the counts are static; a test has to clear
// them before it starts.
struct Counting : vc::StateBehaviour {
    static inline int enters = 0, exits = 0, updates = 0;
    void on_state_enter(Animator&, const vc::AnimatorStateInfo& s, int) override {
        EXPECT_TRUE(s.is_name("Reload"));
        ++enters;
    }
    void on_state_update(Animator&, const vc::AnimatorStateInfo&, int) override { ++updates; }
    // Like a hit-reaction end: clears the flag that led into the state.
    void on_state_exit(Animator& a, const vc::AnimatorStateInfo&, int) override {
        // Calls back into the animator and sends a message to its object from inside the hook, so
        // both must work while a state is being left. The sink records the message as "hit" with
        // argument 7.
        ++exits;
        a.set_bool("Reloading", false);
        a.game_object().send("hit", 7);
    }
};

TEST(AnimatorStateBehaviours, enter_and_exit_fire_once_each_around_the_state) {
    Counting::enters = Counting::exits = Counting::updates = 0;
    AnimatorControllerBuilder b("behaviours");
    b.bool_param("Reloading").bool_param("Done");
    b.layer("Base")
        .state("Idle")
        .state("Reload")
        .length(0.5f)
        .no_loop()
        .behaviour<Counting>("reloading_Exit_Behaviour")
        .transition("Idle", "Reload")
        .when_true("Reloading")
        .duration(0.25f)
        .transition("Reload", "Idle")
        .when_true("Done")
        .duration(0.25f);
    Fixture f(build(b));
    f.run(3);
    EXPECT_EQ(Counting::enters, 0);
    f.animator->set_bool("Reloading", true);
    f.run(1);
    EXPECT_EQ(Counting::enters, 1);  // at the start of the crossfade into it
    f.run(6);
    EXPECT_EQ(Counting::enters, 1);
    EXPECT_EQ(Counting::exits, 0);
    // Updates run during the crossfade into the state as well as after it.
    EXPECT_GE(Counting::updates, 6);
    f.animator->set_bool("Done", true);
    f.run(1);
    EXPECT_EQ(Counting::exits, 0);  // leaving takes the crossfade
    // Two frames of 0.125 s complete the 0.25 s crossfade, and only then does the exit hook run.
    f.run(2);
    EXPECT_EQ(Counting::exits, 1);
    EXPECT_TRUE(f.animator->is_name("Idle"));
    EXPECT_FALSE(f.animator->get_bool("Reloading"));
    ASSERT_EQ(f.sink->count("hit"), 1);
    EXPECT_EQ(f.sink->calls.back().arg.as_int(), 7);
    // Reloading was cleared on exit. Had it stayed true, Idle would lead into Reload again and
    // enters would rise.
    f.run(10);
    EXPECT_EQ(Counting::enters, 1);
    EXPECT_EQ(Counting::exits, 1);

    // play() in and out of the state calls the hooks at once.
    f.animator->play("Reload");
    // No frame is run between play() and this check.
    EXPECT_EQ(Counting::enters, 2);
    f.animator->play("Idle");
    EXPECT_EQ(Counting::exits, 2);
}

// An event handler that switches state and another that destroys the character mid-frame.
TEST(AnimatorEvents, handlers_may_play_states_or_destroy_the_object) {
    AnimatorControllerBuilder b("reentrant");
    b.layer("Base").state("Walk").length(1.0f).event(0.1f, "step").event(0.2f, "hit").state("Other");
    auto c = build(b);
    Fixture f(c);
    f.sink->bind("step", [&](const vc::OpArg&) { f.animator->play("Other"); });
    // The event at 0.1 falls in the first frame, which covers 0 to 0.125, so play() is called
    // while the animator is still firing that frame's events.
    f.run(2);
    EXPECT_TRUE(f.animator->is_name("Other"));

    Fixture g(c);
    g.sink->bind("step", [&](const vc::OpArg&) { g.world.scene().destroy(*g.object); });
    // The object is destroyed in the first of these frames, before its event at 0.2 is due. From
    // then on g.object, g.sink and g.animator must not be used, which is why the check asks the
    // animation system for its count.
    g.run(3);
    EXPECT_EQ(g.world.scene().system<vc::AnimationSystem>().animator_count(), 0u);
}

TEST(AnimatorControllerBuild, unsound_controllers_are_refused_with_the_fault) {
    struct Case {
        const char* what;
        std::function<void(AnimatorControllerBuilder&)> make;
        const char* fault;
    };
    // The builder's calls can be chained even after a mistake, and the fault comes out only in
    // build(). The case with the unknown state has an exit time so that the missing state is its
    // only fault; without one it would also be a transition that always fires.
    const std::vector<Case> cases = {
        {"unknown state", [](auto& b) { b.layer("Base").state("A").transition("A", "Jmup").exit_time(1.0f); },
         "layer \"Base\": transition from \"A\" to \"Jmup\": unknown state \"Jmup\""},
        {"unknown parameter",
         [](auto& b) { b.layer("Base").state("A").state("B").transition("A", "B").when_true("Go"); },
         "unknown parameter \"Go\""},
        {"negative length", [](auto& b) { b.layer("Base").state("A").length(-1.0f); },
         "state \"A\": length must be greater than 0"},
        {"event past the end", [](auto& b) { b.layer("Base").state("A").length(0.5f).event_at_seconds(0.7f, "hit"); },
         "event \"hit\": time is past the end of the clip"},
        {"float compared as bool",
         [](auto& b) { b.float_param("F").layer("Base").state("A").state("B").transition("A", "B").when_true("F"); },
         "cannot be tested true/false"},
        {"transition that always fires", [](auto& b) { b.layer("Base").state("A").state("B").transition("A", "B"); },
         "needs a condition or an exit time"},
        {"state outside a layer", [](auto& b) { b.state("A"); }, "state before any layer"},
        {"no layers", [](auto&) {}, "no layers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnimatorControllerBuilder b("hero");
        c.make(b);
        std::string error;
        // A refused controller gives null and an error text that names the controller as well as
        // the fault.
        EXPECT_EQ(b.build(&error), nullptr);
        EXPECT_NE(error.find("animation controller \"hero\": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

}  // namespace

namespace {

TEST(AnimatorControllerBuild, a_hand_made_controller_is_checked_when_set) {
    // Filled in field by field without the builder, so its first check comes in set_controller().
    vc::AnimatorController sound;
    sound.name = "by_hand";
    sound.layers.push_back({});
    sound.layers[0].name = "Base";
    sound.layers[0].states.push_back({});
    sound.layers[0].states[0].name = "Idle";
    vc::AnimatorController broken = sound;
    broken.layers[0].default_state = "Missing";

    vctest::World world;
    Animator& a = world.scene().create_object("a").add_component<Animator>();
    a.set_controller(std::make_shared<vc::AnimatorController>(sound));
    EXPECT_TRUE(a.controller_fault().empty());
    // No default state was named, so the layer starts in its first one.
    EXPECT_TRUE(a.is_name("Idle"));
    // The refused controller does not leave the earlier one in place: the animator ends up with no
    // controller and no current state, and keeps the reason in controller_fault().
    a.set_controller(std::make_shared<vc::AnimatorController>(broken));
    EXPECT_EQ(a.controller(), nullptr);
    EXPECT_NE(a.controller_fault().find("unknown default state \"Missing\""), std::string::npos)
        << a.controller_fault();
    EXPECT_TRUE(a.current_state_name().empty());
    world.run(3);  // plays nothing, breaks nothing
}

}  // namespace

namespace {

// A silenced upper layer (a limp character's gun layers) plays on but fires no events.
TEST(AnimatorEvents, a_layer_of_weight_zero_fires_none_and_playback_speed_scales_time) {
    AnimatorControllerBuilder b("layers");
    b.layer("Base").state("Idle").length(1.0f).event(0.5f, "step");
    b.layer("Guns", 0.0f, true).state("Fire").length(0.25f).event(0.5f, "hit");
    Fixture f(build(b));
    // One second is four passes of the 0.25 s Fire clip, so four "hit" events go by unheard.
    f.run(8);
    EXPECT_EQ(f.sink->count("hit"), 0);
    EXPECT_EQ(f.sink->count("step"), 1);
    EXPECT_FLOAT_EQ(f.animator->normalized_time(1), 4.0f) << "a silent layer still advances";
    f.animator->set_layer_weight(1, 0.5f);
    // Half a second is two more passes, now with weight. The four silent ones are not made up for,
    // so the total is 2.
    f.run(4);
    EXPECT_EQ(f.sink->count("hit"), 2);

    f.animator->speed = 2.0f;
    f.run(5);  // 0.625 s at double speed: 1.25 s of Idle, past 1.5 and 2.5
    // Idle stood at 1.5 after twelve frames at normal speed, and 1.25 more makes 2.75.
    EXPECT_FLOAT_EQ(f.animator->normalized_time(0), 2.75f);
    // A running total: the events at 0.5, 1.5 and 2.5.
    EXPECT_EQ(f.sink->count("step"), 3);
}

}  // namespace

namespace {

// A pooled character comes back standing: a pause (the component switch) keeps the state.
TEST(AnimatorSwitch, object_switched_off_and_on_starts_afresh_unless_told_to_keep_its_state) {
    AnimatorControllerBuilder b("pool");
    b.bool_param("Melee_attack").int_param("Health", 100);
    b.layer("Base").state("Grounded").state("Back_Force_KO").length(1.6f).no_loop();
    b.layer("Carry", 1.0f, true).state("Empty").state("Hold_Short");
    auto c = build(b);
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode == 0 ? "object off" : mode == 1 ? "object off, keep state" : "component off");
        Fixture f(c);
        Animator& a = *f.animator;
        a.keep_state_on_disable = mode == 1;
        // From here to the Health line everything is moved off its starting value, so each check
        // at the end can tell a reset from a kept state. Neither state has a transition out, so
        // only a reset can bring Grounded and Empty back.
        a.play("Back_Force_KO");
        a.play("Hold_Short", 1);
        a.set_layer_weight(1, 0.0f);
        a.set_bool("Melee_attack", true);
        a.set_integer("Health", 0);
        f.run(2);
        if (mode == 2) {
            // Switching off only the component is a pause: it keeps the state even though
            // keep_state_on_disable is false in this mode.
            a.set_enabled(false);
            f.run(2);
            a.set_enabled(true);
        } else {
            f.object->set_active(false);
            f.run(2);
            f.object->set_active(true);
        }
        const bool fresh = mode == 0;
        EXPECT_EQ(a.is_name("Grounded"), fresh);
        EXPECT_EQ(a.is_name("Empty", 1), fresh);
        EXPECT_EQ(a.get_bool("Melee_attack"), !fresh);
        // A fresh start goes back to the defaults in the controller, so Health returns to 100 and
        // not to zero, and the layer weight below to the 1.0 it was built with.
        EXPECT_EQ(a.get_integer("Health"), fresh ? 100 : 0);
        EXPECT_FLOAT_EQ(a.layer_weight(1), fresh ? 1.0f : 0.0f);
    }
}

}  // namespace
