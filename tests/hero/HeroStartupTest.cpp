// The hero's start-up reads of the store, the money labels and notice, and the pause flag
// freezing and releasing the hero.
#include <gtest/gtest.h>

#include "HeroTestScene.h"
#include "foundation/Money.h"
#include "foundation/Pause_functionality.h"
#include "foundation/Save_Playerpref.h"
#include "hero/CrossHair.h"
#include "hero/FreeLookCam.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/ThirdPersonUserControl.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"

namespace {

using P = hero::Player_Tps_Controller;

// Nothing is stored before the first frame, so every start-up read has to fall back to what the
// scene was built with: 100 for both maxima and 500 for both prices.
TEST(HeroStartup, a_fresh_install_keeps_the_designer_values) {
    vctest::HeroScene h;
    h.run(1);
    P& c = h.hero();
    EXPECT_EQ(c.default_saved_health, 100);
    EXPECT_FLOAT_EQ(c.player_health, 100.0f);
    EXPECT_EQ(c.default_saved_stamina, 100);
    EXPECT_EQ(c.total_health_text_show->text, "100%");
    EXPECT_EQ(c.total_stamina_text_show->text, "100%");
    EXPECT_EQ(c.show_price_btn_health_text->text, "500");
    EXPECT_EQ(c.show_price_btn_stamina_text->text, "500");
    EXPECT_EQ(c.Player_render->material.main_texture, "hero_suit_red");
    // The test writes no such entry, so it is the start that leaves it in the store. Key and value
    // differ in their last letter, so one cannot stand for the other.
    EXPECT_EQ(Save_Playerpref::Get_Save_string("p1_text"), "p1_tex");
    // The starting cash starts before the hero, so the hero shows the balance with it.
    EXPECT_EQ(Money::balance(), 80000);
    EXPECT_EQ(c.total_score_gameplay->text, "$80000");
    EXPECT_EQ(c.total_score_market->text, "$80000");
    // Everything the controller found for itself.
    EXPECT_EQ(P::tps_controller.get(), &c);
    EXPECT_EQ(c.player_from_tag.get(), &h.hero_object());
    EXPECT_NE(c.m_Animator.get(), nullptr);
    EXPECT_NE(c.rb.get(), nullptr);
    EXPECT_NE(c.tp_character.get(), nullptr);
    EXPECT_NE(c.free_look_cam_script.get(), nullptr);
    EXPECT_EQ(c.cam.get(), c.main_cam.get());
    // The pivot's local position is taken as the rest position during the start. The camera
    // operations tested further down bring the pivot back to this value.
    EXPECT_EQ(c.first_pos, h.parts.pivot->transform().local_position());
    EXPECT_EQ(c.all_blood_impacts_spawned.size(),
              static_cast<std::size_t>(h.values.controller.blood_impact_amount_for_pooling));
    EXPECT_EQ(c.all_muzzle_flash_spawned.size(),
              static_cast<std::size_t>(h.values.controller.muzzle_flas_amount_for_pooling));
    // Each pooled effect has to exist, be switched off and hang under the holder object. An active
    // one would show at the start without a hit.
    for (const auto& e : c.all_blood_impacts_spawned) {
        ASSERT_TRUE(e);
        EXPECT_FALSE(e->active_self());
        EXPECT_EQ(e->transform().parent(), &c.parent_object_in_which_blood_impact_spawned->transform());
    }
}

// The stored values and the button links are all set before the first frame, because the hero
// reads them in its start. Set after h.run(1), they would come too late for the checks below.
TEST(HeroStartup, stored_upgrades_prices_and_outfit_replace_the_designer_values) {
    vctest::HeroScene h;
    Save_Playerpref::Save_int("health", 150);
    Save_Playerpref::Save_int("stamina_inc_price", 1600);
    // Two separate facts are stored about outfits: this key names the one worn, while a key named
    // after an outfit marks it as owned. Gold is worn but not owned and black is owned but not
    // worn, so mixing up the two would fail the button checks.
    Save_Playerpref::Save_string("Clothes_save", "hero_suit_gold");
    Save_Playerpref::Save_string("hero_suit_black", "hero_suit_black");  // owned
    Save_Playerpref::Save_string("Combo2", "Combo2");
    Save_Playerpref::Save_string("Combo3", "combo3");  // not the exact mark: ignored
    vc::Scene& s = h.world.scene();
    P& c = h.hero();
    // Designer buttons of the market, as the store screens will have them.
    auto button = [&](const char* name, bool on) {
        vc::GameObject& o = s.create_object(name);
        o.set_active(on);
        return vc::Weak<vc::GameObject>(&o);
    };
    // Each pair begins with the buy button on and the equipped one off, the state of something not
    // bought. A pair the start leaves alone can therefore be told from one it has swapped.
    c.clothes_system[1].buy_button = button("buy_black", true);
    c.clothes_system[1].equipped_btn = button("equipped_black", false);
    c.clothes_system[2].buy_button = button("buy_gold", true);
    c.clothes_system[2].equipped_btn = button("equipped_gold", false);
    c.buy_combo2_btn = button("buy_combo2", true);
    c.Equipped_combo2_btn = button("equipped_combo2", false);
    c.buy_combo3_btn = button("buy_combo3", true);
    c.Equipped_combo3_btn = button("equipped_combo3", false);
    h.run(1);

    EXPECT_EQ(c.default_saved_health, 150);
    EXPECT_FLOAT_EQ(c.player_health, 150.0f);
    EXPECT_EQ(c.total_health_text_show->text, "150%");
    EXPECT_EQ(c.default_saved_stamina, 100);  // "stamina" never written
    // Each key is read on its own: the stamina price was stored and became 1600, while the health
    // price was not and stays at 500.
    EXPECT_EQ(c.buy_price_health_storething, 500);
    EXPECT_EQ(c.buy_price_stamina_storething, 1600);
    EXPECT_EQ(c.show_price_btn_stamina_text->text, "1600");
    EXPECT_EQ(c.Player_render->material.main_texture, "hero_suit_gold");
    EXPECT_FALSE(c.clothes_system[1].buy_button->active_self());
    EXPECT_TRUE(c.clothes_system[1].equipped_btn->active_self());
    EXPECT_TRUE(c.clothes_system[2].buy_button->active_self());  // worn is not owned
    EXPECT_FALSE(c.clothes_system[2].equipped_btn->active_self());
    EXPECT_FALSE(c.buy_combo2_btn->active_self());
    EXPECT_TRUE(c.Equipped_combo2_btn->active_self());
    EXPECT_TRUE(c.buy_combo3_btn->active_self());
    EXPECT_FALSE(c.Equipped_combo3_btn->active_self());
}

TEST(HeroStartup, a_reloaded_scene_hands_the_class_wide_hero_to_its_new_hero) {
    vctest::HeroScene h;
    h.run(1);
    // This pointer is good only until the reload takes effect. After that it must not be
    // dereferenced, which is why the checks below go through the second one.
    P* first = P::tps_controller.get();
    ASSERT_EQ(first, &h.hero());
    h.world.engine->scenes().reload();
    h.run(2);  // the reload happens at the end of the first frame, the starts in the second
    P* second = P::tps_controller.get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->game_object().scene().name(), "hero_test");
    EXPECT_TRUE(second->game_object().compare_tag("Player"));
    // The balance outlives the reload and the starting cash is added to it instead of setting it:
    // 80000 + 80000 = 160000.
    EXPECT_EQ(Money::balance(), 2 * 80000);  // and the starting cash came again
}

TEST(HeroStartup, an_unknown_stored_outfit_leaves_the_designer_texture) {
    vctest::HeroScene h;
    // This differs from the known name hero_suit_gold only in its capitals, so the lookup has to
    // be case-sensitive for the red texture to stay.
    Save_Playerpref::Save_string("Clothes_save", "Hero_Suit_Gold");
    h.run(1);
    EXPECT_EQ(h.hero().Player_render->material.main_texture, "hero_suit_red");
}

TEST(HeroMoney, the_notice_shows_the_amount_for_a_second_on_the_first_free_label) {
    vctest::HeroScene h;
    h.run(1);
    P& c = h.hero();
    ASSERT_EQ(c.money_informer_text.size(), 3u);
    // The amount is handed over through this field and read by the call, so it is set before each
    // call. The first label keeps +250$ although the field is 40 by the time the second is shown.
    c.how_much_person_can_pay = 250;
    c.call("money_informer_iterator");
    c.how_much_person_can_pay = 40;
    c.call("money_informer_iterator");
    EXPECT_TRUE(c.money_informer_text[0]->active_self());
    EXPECT_TRUE(c.money_informer_text[1]->active_self());
    EXPECT_EQ(c.money_informer_text[0]->get_component<vc::Label>()->text, "+250$");
    EXPECT_EQ(c.money_informer_text[1]->get_component<vc::Label>()->text, "+40$");
    // The amount is still 40, so this call fills the third label with +40$. The fourth call then
    // finds no free label and must leave all three texts as they are.
    c.call("money_informer_iterator");
    c.call("money_informer_iterator");  // every label busy: nothing happens
    EXPECT_EQ(c.money_informer_text[2]->get_component<vc::Label>()->text, "+40$");
    // At 60 frames a second, 61 frames are just over the second a label stays up. All were shown
    // without a frame between them, so they are all gone by now.
    h.run(61);
    for (const auto& l : c.money_informer_text) EXPECT_FALSE(l->active_self());

    Money::set(2500);
    // Setting the balance is followed by this call, which copies it into getting_score and writes
    // the label with the dollar sign in front.
    c.show_score_or_money();
    EXPECT_EQ(c.getting_score, 2500);
    EXPECT_EQ(c.total_score_gameplay->text, "$2500");
}

TEST(HeroPause, the_pause_flag_freezes_the_hero_and_the_first_frame_without_it_releases_it) {
    vctest::HeroScene h;
    h.run(5);
    P& c = h.hero();
    auto* body = h.hero_object().get_component<vc::Rigidbody>();
    auto* animator = h.hero_object().get_component<vc::Animator>();

    Pause_functionality::pause = true;
    // Walk and run are held through the whole pause, so the unmoved position and the full stamina
    // can only come from the freeze and not from a lack of input.
    h.input().set_axis("Vertical", 1.0f);
    h.input().set_button("Run", true);
    h.run(30);
    EXPECT_TRUE(body->is_kinematic());
    EXPECT_FALSE(animator->enabled());
    // The flag stays set as long as the hero is frozen and is cleared by the release, so it tells
    // whether a release is still due.
    EXPECT_TRUE(c.pause_once);
    EXPECT_FLOAT_EQ(c.player_stamina, 100.0f);  // nothing else runs: no spend
    EXPECT_LT(vc::length(h.hero_object().transform().position()), 0.01f);

    Pause_functionality::pause = false;
    h.run(1);
    EXPECT_FALSE(body->is_kinematic());
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(c.pause_once);
    h.run(60);
    EXPECT_GT(h.hero_object().transform().position().z, 2.0f);

    // While driving the body stays kinematic after a pause.
    c.Drive = true;
    // Drive changes only half of the release: the animator comes back on, but the body must stay
    // kinematic.
    Pause_functionality::pause = true;
    h.run(2);
    Pause_functionality::pause = false;
    h.run(1);
    EXPECT_TRUE(body->is_kinematic());
    EXPECT_TRUE(animator->enabled());
}

TEST(HeroCamera, pivot_and_zoom_operations) {
    vctest::HeroScene h;
    h.run(1);
    P& c = h.hero();
    vc::Transform& pivot = h.parts.pivot->transform();
    const vc::Vec3 start = c.first_pos;
    // One call of camera_zoom_default covers a tenth of the way back: an offset of (1, 0, 2)
    // shrinks to (0.9, 0, 1.8). The instant variant removes what is left at once.
    pivot.set_local_position(start + vc::Vec3{1.0f, 0.0f, 2.0f});
    c.camera_zoom_default();
    EXPECT_NEAR(vc::distance(pivot.local_position(), start + vc::Vec3{0.9f, 0.0f, 1.8f}), 0.0f, 1e-5f);
    EXPECT_EQ(c.pos_rand, start);
    c.camera_instant_default();
    EXPECT_EQ(pivot.local_position(), start);

    const float t = 5.0f / 60.0f;  // one frame's blend at speed 5
    c.main_cam->field_of_view = 65.0f;
    // With t = 5/60 the view goes from 65 to 65 - 45 * 0.0833 = 61.25.
    c.camera_zoom();
    EXPECT_NEAR(c.main_cam->field_of_view, 65.0f + (20.0f - 65.0f) * t, 1e-4f);
    c.main_cam->field_of_view = 19.0f;
    c.camera_zoom();  // narrower than 20 already: left alone
    EXPECT_FLOAT_EQ(c.main_cam->field_of_view, 19.0f);
    // Widening uses the same blend towards 80: 19 + 61 * 0.0833 is about 24.08.
    c.camera_far();
    EXPECT_NEAR(c.main_cam->field_of_view, 19.0f + (80.0f - 19.0f) * t, 1e-4f);

    // The tilt of 20 and the roll of -10 have to be cleared while the heading of 135 survives, so
    // the hero stands upright without turning.
    h.hero_object().transform().set_rotation(vc::euler_degrees(20.0f, 135.0f, -10.0f));
    c.default_player_rot_pos();
    const vc::Vec3 e = h.hero_object().transform().local_euler_angles();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 135.0f, 1e-3f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST(HeroSounds, the_walk_plays_footsteps_and_the_sound_operations_play_once_each) {
    vctest::HeroScene h;
    h.run(1);
    P& c = h.hero();
    ASSERT_TRUE(c.audio_source && c.audio_source2 && c.walk_sound && c.jump_start_sound);
    h.input().set_axis("Vertical", 1.0f);
    bool stepped = false;
    // The loop ends at the first frame with a footstep playing. Ninety frames, one and a half
    // seconds, is the limit for the walk to produce one.
    for (int i = 0; i < 90 && !stepped; ++i) {
        h.run(1);
        stepped = c.audio_source->one_shots_playing() > 0;
    }
    EXPECT_TRUE(stepped);  // the walk cycle's events
    EXPECT_EQ(c.audio_source2->one_shots_playing(), 0u);

    // Footsteps still playing would be counted with the four sounds below. No frame runs after
    // this stop, so the walk cannot add another step either.
    c.audio_source->stop();
    for (const char* op : {"Jump_Start_Sound", "click_sound_1", "click_sound_2", "click_sound_3"}) {
        ASSERT_TRUE(c.call(op)) << op;
    }
    EXPECT_EQ(c.audio_source->one_shots_playing(), 4u);
}

TEST(HeroBody, character_components_switches_the_on_foot_parts) {
    vctest::HeroScene h;
    h.run(1);
    P& c = h.hero();
    // One switch covers the whole set: false makes the body kinematic and disables the movement,
    // control and collider components, and true must undo it.
    c.character_components(false);
    EXPECT_TRUE(c.rb->is_kinematic());
    EXPECT_FALSE(c.tp_character->enabled());
    EXPECT_FALSE(h.hero_object().get_component<hero::ThirdPersonUserControl>()->enabled());
    EXPECT_FALSE(h.hero_object().get_component<vc::CapsuleCollider>()->enabled());
    c.character_components(true);
    EXPECT_FALSE(c.rb->is_kinematic());
    EXPECT_TRUE(c.tp_character->enabled());
    EXPECT_TRUE(h.hero_object().get_component<vc::CapsuleCollider>()->enabled());
}

}  // namespace
