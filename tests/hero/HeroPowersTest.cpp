// The hero's powers on the real physics: flight on and off (buttons, thrusters, gravity, the
// "Fly" control), the football form (the second before the ball takes over, the rig, the way
// back, a revive mid-change), the football's skin by outfit position, the ball rolling and its
// sensor knocking street props loose, wall running's side walls and impulses, and web patches.
#include <gtest/gtest.h>

#include "HeroTestScene.h"
#include "content/hero/HeroPowers.h"
#include "foundation/GameTags.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "hero/FootballRoll.h"
#include "hero/FreeLookCam.h"
#include "hero/WallRunning.h"
#include "hero/WebSpwan.h"
#include "hero/football_front_sensor.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TouchControls.h"
#include "ui/Tutorial_ingame.h"

namespace {

using P = hero::Player_Tps_Controller;
using foundation::layers::kBuildings;
using foundation::layers::kProps;

bool shown(const vc::Weak<vc::GameObject>& o) {
    return o && o->active_self();
}

class PowersTest : public ::testing::Test {
protected:
    explicit PowersTest(std::function<void(vc::Scene&)> extra = {}) : h("hero_powers", std::move(extra)) {
        h.run(10);  // settled on the ground
        body = h.hero_object().get_component<vc::Rigidbody>();
        animator = h.hero_object().get_component<vc::Animator>();
        ball = c().robot_football.get();
    }
    P& c() { return h.hero(); }
    void press(const char* button) {
        h.input().set_button(button, true);
        h.run(1);
        h.input().set_button(button, false);
        h.run(1);
    }
    // Into the football form, the second of the change included.
    void become_ball() {
        c().Transform_to_football();
        h.run(65);
    }
    std::vector<vc::GameObject*> thrusters() {
        return {c().fly_particle_lefthand.get(), c().fly_particle_righthand.get(), c().fly_particle_leftfoot.get(),
                c().fly_particle_rightfoot.get()};
    }
    vctest::HeroScene h;
    vc::Rigidbody* body = nullptr;
    vc::Animator* animator = nullptr;
    vc::GameObject* ball = nullptr;
};

// ---------------------------------------------------------------- flight

TEST_F(PowersTest, flight_switches_gravity_buttons_thrusters_and_the_fly_animation_both_ways) {
    ASSERT_EQ(thrusters().size(), 4u);
    for (vc::GameObject* t : thrusters()) ASSERT_NE(t, nullptr);
    struct Step {
        const char* how;
        bool flying;
    };
    // The operations themselves, then the "Fly" control, which presses whichever button is shown.
    const Step steps[] = {{"fly_click", true}, {"fly_off", false}, {"Fly", true}, {"Fly", false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.how);
        if (std::string(s.how) == "Fly") {
            press("Fly");
        } else {
            ASSERT_TRUE(c().call(s.how));
        }
        EXPECT_EQ(P::isflying, s.flying);
        EXPECT_EQ(body->use_gravity(), !s.flying);
        EXPECT_EQ(animator->get_bool("Fly"), s.flying);
        EXPECT_EQ(shown(c().flyon_btn), !s.flying);
        EXPECT_EQ(shown(c().flyoff_btn), s.flying);
        for (vc::GameObject* t : thrusters()) EXPECT_EQ(t->active_self(), s.flying) << t->name();
    }
}

TEST_F(PowersTest, the_round_fly_and_football_controls_stay_hidden_behind_the_hud_buttons) {
    auto& touch = h.world.scene().system<vc::TouchControls>();
    // The on-foot controls come back after driving and after a panel: not these two.
    touch.set_group_visible("foot", false);
    touch.set_group_visible("foot", true);
    for (const char* name : {"Fly", "Football"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(touch.find(name), nullptr);
        EXPECT_FALSE(touch.find(name)->visible);
    }
    EXPECT_TRUE(touch.find("Jump")->visible);
}

TEST_F(PowersTest, the_keys_do_nothing_while_the_power_buttons_are_put_away) {
    c().player_control_ui->set_active(false);  // as while driving
    press("Fly");
    press("Football");
    EXPECT_FALSE(P::isflying);
    EXPECT_FALSE(P::robot_ball);
    c().player_control_ui->set_active(true);
    press("Fly");
    EXPECT_TRUE(P::isflying);
}

TEST_F(PowersTest, flying_holds_the_hero_up_where_walking_off_it_would_fall) {
    h.hero_object().transform().set_position(vc::Vec3{0.0f, 8.0f, 0.0f});
    c().fly_click();
    h.run(60);
    EXPECT_NEAR(h.hero_object().transform().position().y, 8.0f, 0.05f);
    c().fly_off();
    h.run(90);
    EXPECT_LT(h.hero_object().transform().position().y, 0.2f) << "landed once the flight ended";
}

TEST_F(PowersTest, the_football_form_ends_flight_but_flight_can_start_in_the_form) {
    c().fly_click();
    c().Transform_to_football();
    EXPECT_FALSE(P::isflying);
    EXPECT_TRUE(body->use_gravity());
    EXPECT_TRUE(P::robot_ball);
    h.run(65);
    c().fly_click();  // one way only: the form stays
    EXPECT_TRUE(P::isflying);
    EXPECT_TRUE(P::robot_ball);
}

TEST_F(PowersTest, the_tutorial_steps_of_flight_and_football_hide_their_markers_and_move_on) {
    vc::GameObject& fly_guide = h.world.scene().create_object("FlyGuide");
    vc::GameObject& stick_guide = h.world.scene().create_object("MoveGuide");
    vc::GameObject& ball_guide = h.world.scene().create_object("BallGuide");
    stick_guide.set_active(false);
    c().fly_btn_guide.reset(&fly_guide);
    c().move_joystick_guide.reset(&stick_guide);
    c().robot_transform_btn_guide.reset(&ball_guide);

    // Outside tutorial mode the markers are left alone.
    c().fly_click();
    c().fly_off();
    EXPECT_TRUE(fly_guide.active_self());
    EXPECT_FALSE(stick_guide.active_self());

    ui::Tutorial_ingame::tutorial_mode = true;
    c().fly_click();
    EXPECT_FALSE(fly_guide.active_self());
    EXPECT_TRUE(stick_guide.active_self());
    c().Transform_to_football();  // no tutorial component in this scene: the marker still goes
    EXPECT_FALSE(ball_guide.active_self());
    ui::Tutorial_ingame::tutorial_mode = false;
}

TEST(PowersRestart, a_new_scenes_hero_starts_on_foot_and_grounded_whatever_the_last_one_did) {
    // The last scene ended with its hero flying as a ball (the flags outlive scenes).
    P::isflying = P::robot_ball = true;
    hero::WallRunning::isWallRunning = true;
    vctest::HeroScene h;
    h.hero_object().transform().set_position(vc::Vec3{0.0f, 3.0f, 0.0f});
    h.run(90);
    EXPECT_FALSE(P::isflying);
    EXPECT_FALSE(P::robot_ball);
    EXPECT_FALSE(hero::WallRunning::isWallRunning);
    EXPECT_LT(h.hero_object().transform().position().y, 0.2f) << "it fell to the ground";
}

// ---------------------------------------------------------------- football form

TEST_F(PowersTest, the_ball_takes_over_a_second_after_the_change_and_hands_the_place_back) {
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->tag(), foundation::tags::kPlayerFootball);
    EXPECT_FALSE(ball->active_self());
    h.hero_object().transform().set_position(vc::Vec3{4.0f, 0.0f, 2.0f});
    h.run(2);
    const vc::Vec3 at = h.hero_object().transform().position();

    c().Transform_to_football();
    EXPECT_TRUE(P::robot_ball);
    EXPECT_TRUE(animator->is_name("transform_football"));
    EXPECT_FALSE(shown(c().transform_on_btn));
    EXPECT_NEAR(vc::distance(ball->transform().position(), at + vc::Vec3{0.0f, c().football_lift, 0.0f}), 0.0f, 1e-3f);
    h.run(55);  // within the second: still the hero
    EXPECT_TRUE(h.hero_object().active_self());
    EXPECT_FALSE(ball->active_self());
    EXPECT_FALSE(shown(c().transform_off_btn));
    h.run(10);
    EXPECT_FALSE(h.hero_object().active_self());
    EXPECT_TRUE(ball->active_self());
    EXPECT_TRUE(shown(c().transform_off_btn));

    // The rig follows the ball, not the spot where the hero was put away.
    hero::FreeLookCam* rig = c().free_look_cam_script.get();
    ASSERT_NE(rig, nullptr);
    h.run(5);
    EXPECT_EQ(rig->Target(), ball);
    ball->get_component<vc::Rigidbody>()->set_velocity(vc::Vec3{6.0f, 0.0f, 0.0f});
    h.run(120);
    EXPECT_EQ(rig->Target(), ball);
    EXPECT_LT(vc::distance(rig->transform().position(), ball->transform().position()), 3.0f);

    const vc::Vec3 ball_at = ball->transform().position();
    c().Transform_back_to_player();
    EXPECT_FALSE(P::robot_ball);
    EXPECT_TRUE(h.hero_object().active_self());
    EXPECT_FALSE(ball->active_self());
    EXPECT_LT(vc::distance(h.hero_object().transform().position(), ball_at), 1e-3f);
    EXPECT_TRUE(shown(c().transform_on_btn));
    EXPECT_FALSE(shown(c().transform_off_btn));
    EXPECT_EQ(rig->Target(), &h.hero_object());
}

TEST_F(PowersTest, the_football_control_changes_both_ways_though_the_hero_is_put_away) {
    press("Football");
    EXPECT_TRUE(P::robot_ball);
    press("Football");  // mid-change: neither button is shown, nothing happens
    h.run(65);
    ASSERT_TRUE(ball->active_self());
    ASSERT_FALSE(h.hero_object().active_self());
    press("Football");  // heard by the ball for the hidden hero
    EXPECT_FALSE(P::robot_ball);
    EXPECT_TRUE(h.hero_object().active_self());
    EXPECT_FALSE(ball->active_self());
}

TEST_F(PowersTest, a_revive_within_the_second_of_the_change_keeps_the_hero_on_foot) {
    c().Transform_to_football();
    h.run(20);
    c().Transform_back_to_player();  // as both revives do
    h.run(90);
    EXPECT_FALSE(P::robot_ball);
    EXPECT_TRUE(h.hero_object().active_self());
    EXPECT_FALSE(ball->active_self());
    EXPECT_FALSE(shown(c().transform_off_btn));
}

TEST_F(PowersTest, the_ball_rolls_where_the_stick_points_and_faster_while_running) {
    become_ball();
    auto* roll = ball->get_component<hero::FootballRoll>();
    ASSERT_NE(roll, nullptr);
    const vc::Vec3 start = ball->transform().position();
    h.input().set_axis("Vertical", 1.0f);
    h.run(120);
    const vc::Vec3 walked = ball->transform().position() - start;
    const float plain_speed = vc::length(ball->get_component<vc::Rigidbody>()->velocity());
    // The camera looks along +Z behind the hero: forward on the stick rolls the ball along +Z.
    EXPECT_GT(walked.z, 4.0f);
    EXPECT_LT(std::abs(walked.x), 1.0f);
    EXPECT_GT(vc::length(ball->get_component<vc::Rigidbody>()->angular_velocity()), 1.0f) << "it rolls";
    EXPECT_LE(plain_speed, roll->top_speed + 1.0f);
    h.input().set_button("Run", true);
    h.run(120);
    EXPECT_GT(vc::length(ball->get_component<vc::Rigidbody>()->velocity()), plain_speed + 2.0f);
    h.input().set_button("Run", false);
    h.input().set_axis("Vertical", 0.0f);
    EXPECT_GT(roll->distance_rolled, 10.0f);
}

TEST(FootballRollDirection, the_stick_is_read_along_the_cameras_ground_axes) {
    struct Case {
        float h, v;
        vc::Vec3 camera_forward, want;
    };
    const Case cases[] = {
        {0, 1, {0, 0, 1}, {0, 0, 1}},
        {1, 0, {0, 0, 1}, {1, 0, 0}},
        {0, 1, {1, -0.7f, 0}, {1, 0, 0}},                      // the camera's pitch is dropped
        {1, 1, {0, 0, 1}, vc::normalized(vc::Vec3{1, 0, 1})},  // never longer than full stick
        {0, 0, {0, 0, 1}, {0, 0, 0}},
        {0, 1, {0, -1, 0}, {0, 0, 1}},  // looking straight down: world forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << "," << c.v);
        const vc::Vec3 got = hero::FootballRoll::stick_direction(c.h, c.v, c.camera_forward);
        EXPECT_LT(vc::distance(got, c.want), 1e-4f);
    }
}

// ---------------------------------------------------------------- football skins

TEST(FootballSkin, the_skin_at_the_worn_outfits_position_or_none) {
    const std::vector<std::string> outfits{"red", "black", "gold", "blue"};
    const std::vector<std::string> skins{"ball_red", "ball_black", "ball_gold"};
    struct Case {
        const char* worn;
        const char* skin;
    };
    const Case cases[] = {
        {"red", "ball_red"},
        {"gold", "ball_gold"},
        {"blue", ""},   // no skin at its position
        {"green", ""},  // not an outfit
        {"", ""},       // nothing stored yet
        {"Gold", ""},   // names are exact
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worn);
        EXPECT_EQ(P::football_texture_for(outfits, skins, c.worn), c.skin);
    }
}

TEST_F(PowersTest, the_ball_wears_the_skin_of_the_stored_outfit_and_keeps_its_own_without_one) {
    ASSERT_GE(c().clothes_texture.size(), 3u);
    ASSERT_EQ(c().football_textures.size(), c().clothes_texture.size());
    vc::MeshRenderer* look = c().Player_football_render.get();
    ASSERT_NE(look, nullptr);
    for (std::size_t i = 0; i < c().football_textures.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(c().football_textures[i], c().football_textures[j]);

    Save_Playerpref::Save_string(foundation::keys::kClothesSave, c().clothes_texture[2]);
    become_ball();
    EXPECT_EQ(look->material.main_texture, c().football_textures[2]);
    c().Transform_back_to_player();

    Save_Playerpref::Save_string(foundation::keys::kClothesSave, "no_such_outfit");
    become_ball();
    EXPECT_EQ(look->material.main_texture, c().football_textures[2]) << "kept";
}

// ---------------------------------------------------------------- the sensor

class SensorTest : public PowersTest {
protected:
    // Three street things 6 units ahead, 3 apart across: a kinematic prop in the ball's way, a
    // kinematic object that is not a prop, and a prop already loose.
    SensorTest()
        : PowersTest([](vc::Scene& s) {
              auto thing = [&s](const char* name, float x, const char* tag, bool kinematic) {
                  vc::GameObject& o = vctest::add_block(s, name, vc::Vec3{x, 0.5f, 6.0f}, vc::Vec3{0.5f}, kProps);
                  o.set_tag(tag);
                  auto& b = o.add_component<vc::Rigidbody>();
                  b.set_mass(20.0f);
                  b.set_is_kinematic(kinematic);
              };
              thing("Bin", 0.0f, "props", true);
              thing("Sign", -3.0f, "Untagged", true);
              thing("Crate", 3.0f, "props", false);
          }) {}
    vc::Rigidbody* thing(const char* name) { return h.world.scene().find(name)->get_component<vc::Rigidbody>(); }
};

TEST_F(SensorTest, the_rolling_ball_knocks_only_kinematic_props_loose) {
    become_ball();
    auto* sensor = h.world.scene().find_component<hero::football_front_sensor>();
    ASSERT_NE(sensor, nullptr);
    const vc::Vec3 bin_at = thing("Bin")->position();
    h.input().set_axis("Vertical", 1.0f);
    h.run(150);
    h.input().set_axis("Vertical", 0.0f);
    EXPECT_FALSE(thing("Bin")->is_kinematic());
    EXPECT_GT(vc::distance(thing("Bin")->position(), bin_at), 0.3f) << "and it flew";
    EXPECT_EQ(sensor->props_knocked_loose, 1);

    // The ball put beside each of the others in turn.
    for (const char* name : {"Sign", "Crate"}) {
        SCOPED_TRACE(name);
        auto* ball_body = ball->get_component<vc::Rigidbody>();
        ball_body->set_velocity(vc::Vec3{0.0f});
        ball->transform().set_position(thing(name)->position() + vc::Vec3{0.0f, 0.35f, -1.0f});
        h.run(10);
    }
    EXPECT_TRUE(thing("Sign")->is_kinematic());
    EXPECT_FALSE(thing("Crate")->is_kinematic());
    EXPECT_EQ(sensor->props_knocked_loose, 1) << "the loose crate was not counted again";
}

// ---------------------------------------------------------------- wall running

// A tall slab whose face towards the hero (at x = 0) is at `face_x`.
void wall(vc::Scene& s, const char* name, float face_x, const char* tag = "wall") {
    const float half = 0.2f;
    const float x = face_x + (face_x < 0.0f ? -half : half);
    vctest::add_block(s, name, vc::Vec3{x, 5.0f, 0.0f}, vc::Vec3{half * 2.0f, 10.0f, 8.0f}, kBuildings).set_tag(tag);
}

class WallRunTest : public PowersTest {
protected:
    WallRunTest() { run = h.hero_object().get_component<hero::WallRunning>(); }
    hero::WallRunning* run = nullptr;
};

TEST(WallRunSides, walls_within_3_set_the_side_and_the_left_wins) {
    struct Case {
        const char* name;
        float left, right;  // distance of a wall on that side; 0 for none
        bool was_left, was_right;
        bool left_flag, right_flag;
    };
    const Case cases[] = {
        {"right wall near", 0, 2, false, false, false, true},
        {"left wall near", 2, 0, false, true, true, false},
        {"both near: the left wins", 2, 1, false, true, true, false},
        {"just within 3", 2.95f, 0, false, false, true, false},
        {"just beyond 3 keeps the flags", 0, 3.1f, true, false, true, false},
        {"both beyond 3 keep the flags", 4, 5, true, false, true, false},
        {"nothing at all keeps the flags", 0, 0, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vctest::HeroScene h("wall_sides", [&c](vc::Scene& s) {
            // The side rays start at the head, 1.6 up; the hero faces +Z, so its right is +X.
            if (c.left > 0) vctest::add_block(s, "LeftWall", vc::Vec3{-c.left - 0.5f, 5, 0}, vc::Vec3{1, 10, 8});
            if (c.right > 0) vctest::add_block(s, "RightWall", vc::Vec3{c.right + 0.5f, 5, 0}, vc::Vec3{1, 10, 8});
        });
        auto* run = h.hero_object().get_component<hero::WallRunning>();
        ASSERT_NE(run, nullptr);
        run->isLeftWall = c.was_left;
        run->isRightWall = c.was_right;
        h.run(1);
        EXPECT_EQ(run->isLeftWall, c.left_flag);
        EXPECT_EQ(run->isRightWall, c.right_flag);
        if (c.left > 0) {
            EXPECT_NEAR(run->distanceFromLeftWall, c.left, 0.05f);
        }
        if (c.right > 0) {
            EXPECT_NEAR(run->distanceFromRightWall, c.right, 0.05f);
        }
    }
}

// The hero's side touches a "wall"; "Space" held lifts it and pushes it away from the remembered
// wall. With walls near on both sides, it goes right, as the left wall wins.
TEST(WallRunImpulse, space_against_a_wall_lifts_the_hero_and_pushes_it_off_the_remembered_side) {
    struct Case {
        const char* name;
        float left_face, right_face;  // x of the wall faces; 0 for none (the hero's radius is 0.3)
        const char* touched_tag;
        float push_x_sign;
    };
    const Case cases[] = {
        {"wall on the left", -0.29f, 0.0f, "wall", +1.0f},
        {"wall on the right", 0.0f, 0.29f, "wall", -1.0f},
        {"walls on both sides", -0.29f, 2.0f, "wall", +1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vctest::HeroScene h("wall_impulse", [&c](vc::Scene& s) {
            if (c.left_face < 0) wall(s, "LeftWall", c.left_face, c.touched_tag);
            if (c.right_face > 0) wall(s, "RightWall", c.right_face, c.touched_tag);
        });
        h.run(10);
        auto* run = h.hero_object().get_component<hero::WallRunning>();
        auto* body = h.hero_object().get_component<vc::Rigidbody>();
        ASSERT_GT(run->walls_touched(), 0);
        EXPECT_TRUE(hero::WallRunning::isWallRunning);
        EXPECT_FALSE(body->use_gravity());
        const vc::Vec3 from = h.hero_object().transform().position();
        // Held long enough to leave the ground, where the walk's root motion no longer holds the
        // hero's speed along the ground.
        float peak = 0.0f;
        h.input().set_key("Space", true);
        for (int i = 0; i < 45; ++i) {
            if (i == 20) h.input().set_key("Space", false);
            h.run(1);
            peak = std::max(peak, h.hero_object().transform().position().y - from.y);
        }
        const vc::Vec3 moved = h.hero_object().transform().position() - from;
        EXPECT_GT(peak, 0.4f);
        EXPECT_GT(moved.x * c.push_x_sign, 0.05f);
        EXPECT_TRUE(body->use_gravity()) << "pushed off the wall";
        hero::WallRunning::isWallRunning = false;
    }
}

TEST_F(WallRunTest, leaving_the_wall_gives_gravity_back_even_in_flight) {
    // Walls are added after the hero settled: one beside it.
    wall(h.world.scene(), "SideWall", -0.29f);
    h.run(5);
    ASSERT_GT(run->walls_touched(), 0);
    c().fly_click();
    EXPECT_FALSE(body->use_gravity());
    h.hero_object().transform().set_position(vc::Vec3{3.0f, 0.0f, 0.0f});  // flown away from it
    h.run(5);
    EXPECT_EQ(run->walls_touched(), 0);
    EXPECT_FALSE(hero::WallRunning::isWallRunning);
    EXPECT_TRUE(body->use_gravity());
    EXPECT_TRUE(P::isflying);
}

TEST_F(WallRunTest, a_hero_put_away_on_a_wall_comes_back_with_gravity) {
    wall(h.world.scene(), "SideWall", -0.29f);
    h.run(5);
    ASSERT_FALSE(body->use_gravity());
    become_ball();
    c().Transform_back_to_player();
    h.run(2);
    EXPECT_FALSE(hero::WallRunning::isWallRunning);
    // Back on the ball's spot, away from the wall: it stands on the ground again.
    EXPECT_TRUE(body->use_gravity());
}

// ---------------------------------------------------------------- web patches

class WebTest : public PowersTest {
protected:
    // Slabs ahead of the hero, in the eye laser's line: the camera looks along +Z at the aim point.
    WebTest()
        : PowersTest([](vc::Scene& s) {
              vc::GameObject& w =
                  vctest::add_block(s, "Facade", vc::Vec3{0.0f, 5.0f, 12.0f}, vc::Vec3{20.0f, 10.0f, 0.4f}, kBuildings);
              content::hero::add_web_spawner(s, w, vc::Vec3{0.0f, -2.5f, -0.2f}, vc::Vec3{0.0f, 0.0f, -1.0f});
          }) {}
    vc::GameObject* facade() { return h.world.scene().find("Facade"); }
    vc::GameObject* patch() { return facade()->get_component<hero::WebSpwan>()->web.get(); }
    int splashes() {
        int n = 0;
        for (const auto& o : h.world.scene().objects()) n += o && o->name() == "WebSplash" ? 1 : 0;
        return n;
    }
};

TEST_F(WebTest, webb_shows_the_patch_and_logs_it) {
    ASSERT_NE(patch(), nullptr);
    EXPECT_FALSE(patch()->active_self());
    vc::Log& log = h.world.engine->log();
    log.start_capture();
    ASSERT_TRUE(facade()->get_component<hero::WebSpwan>()->call("webb"));
    EXPECT_TRUE(patch()->active_self());
    EXPECT_EQ(log.count("web patch on Facade"), 1u);
}

TEST_F(WebTest, the_eye_laser_shows_the_patch_only_on_a_wall_tagged_exactly_wall) {
    struct Case {
        const char* tag;
        bool splash, patch;
    };
    const Case cases[] = {
        {"wall", true, true},
        {"wall_glass", true, false},  // contains "wall": the splash, but not exactly: no patch
        {"Buildings", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        patch()->set_active(false);
        facade()->set_tag(k.tag);
        h.run(70);  // earlier splashes are gone
        const int before = splashes();
        c().Laser_Ray();
        h.run(1);
        EXPECT_EQ(splashes() - before, k.splash ? 1 : 0);
        EXPECT_EQ(patch()->active_self(), k.patch);
    }
}

}  // namespace
