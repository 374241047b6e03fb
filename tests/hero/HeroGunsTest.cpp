// The hero's guns with the real prefab and real physics: the clip and reserve arithmetic on
// equipping and reloading with the gun file written, the quick-selection panel, the shot's ray
// and what it hits (characters, cars through their root, nothing), the offences, the shared
// pools and the eye laser.
#include <gtest/gtest.h>

#include <filesystem>

#include "FightScene.h"
#include "combat/RagdollHelper.h"
#include "hero/PlayerFightInput.h"
#include "hero/destroy.h"
#include "hero/null_parent.h"
#include "hero/wait_and_off.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/render/TouchControls.h"
#include "platform/serial/SaveFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

using vctest::FightScene;

// What the gun's save file holds.
struct GunFile {
    bool present = false;
    int prize = 0, reserve = 0, clip = 0, damage = 0, range = 0;
    bool owned = false;
};

GunFile read_gun_file(FightScene& f, const std::string& name) {
    const auto r = vc::SaveFolder(f.scene.world.engine->data_dir()).read(name + ".dat");
    GunFile g;
    if (!r.loaded()) return g;
    EXPECT_EQ(r.record.class_name, "serialized_objects");
    g.present = true;
    g.prize = r.record.get_int32("gun_prize_data");
    g.reserve = r.record.get_int32("total_bullets_data");
    g.clip = r.record.get_int32("clip_size_data");
    g.damage = r.record.get_int32("damage_data");
    g.range = r.record.get_int32("gun_range_data");
    g.owned = r.record.get_bool("equipped_or_not");
    return g;
}

TEST(HeroGuns, equipping_fills_the_clip_from_the_reserve_and_writes_the_file) {
    struct Case {
        int reserve, clip;
        int want_clip, want_reserve;
    };
    const Case cases[] = {{25, 10, 10, 15}, {4, 10, 4, 0}, {10, 10, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reserve " << c.reserve << " clip " << c.clip);
        FightScene f;
        f.hold("Pistol", c.reserve, c.clip);
        auto& h = f.hero();
        EXPECT_EQ(h.bullets_in_clip, c.want_clip);
        EXPECT_EQ(h.total_bullets_selected, c.want_reserve);
        EXPECT_EQ(h.bullets_in_clip_remain->text, std::to_string(c.want_clip));
        EXPECT_EQ(h.total_bullets->text, " / " + std::to_string(c.want_reserve));
        EXPECT_TRUE(h.bullets_counter_object->active_self());
        EXPECT_TRUE(h.Gun_Selected->active_self());
        EXPECT_FALSE(h.melee_attack);
        const GunFile file = read_gun_file(f, "Pistol");
        ASSERT_TRUE(file.present);
        EXPECT_EQ(file.reserve, c.want_reserve);
        EXPECT_EQ(file.clip, c.clip);
        // Every other gun is put away.
        for (const auto& g : h.guns) EXPECT_EQ(g.Gun->active_self(), g.name() == "Pistol") << g.name();
    }
}

TEST(HeroGuns, a_name_that_is_no_gun_leaves_the_hero_without_a_shown_gun) {
    FightScene f;
    f.hero().Equipped("Pistol");
    f.hero().Equipped("Bazooka");
    for (const auto& g : f.hero().guns) EXPECT_FALSE(g.Gun->active_self()) << g.name();
    EXPECT_EQ(f.hero().gun_name_selected, "Pistol");
}

TEST(HeroGuns, a_reload_drops_the_bullets_left_in_the_clip) {
    struct Case {
        int left, reserve, clip;
        int want_clip, want_reserve;
    };
    const Case cases[] = {{3, 15, 10, 10, 5}, {0, 4, 10, 4, 0}, {9, 0, 10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " left, reserve " << c.reserve);
        FightScene f;
        f.hold("Pistol", c.reserve + c.clip, c.clip);
        auto& h = f.hero();
        h.bullets_in_clip = c.left;
        h.After_reload_bullets_added();
        EXPECT_EQ(h.bullets_in_clip, c.want_clip);
        EXPECT_EQ(h.total_bullets_selected, c.want_reserve);
        EXPECT_EQ(read_gun_file(f, "Pistol").reserve, c.want_reserve);
        EXPECT_FALSE(h.m_Animator->get_bool("Reloading"));
    }
}

// The player's reload: "Reload" plays the reload animation, whose end fills the clip.
TEST(HeroGuns, the_reload_button_refills_the_clip_when_the_reload_animation_ends) {
    FightScene f;
    f.hold("Pistol", 30, 10);
    auto& h = f.hero();
    // A burst first, as a player fires before reloading; then "Reload" held for a moment.
    f.scene.input().set_button("Fire", true);
    f.run(40);
    f.scene.input().set_button("Fire", false);
    f.run(10);
    const int left = h.bullets_in_clip;
    ASSERT_LT(left, 10);
    f.scene.input().set_button("Reload", true);
    f.run(12);
    f.scene.input().set_button("Reload", false);
    EXPECT_TRUE(h.m_Animator->get_bool("Reloading"));
    EXPECT_EQ(h.bullets_in_clip, left) << "not before the animation ends";
    f.run_seconds(2.0f);
    EXPECT_FALSE(h.m_Animator->get_bool("Reloading"));
    EXPECT_EQ(h.bullets_in_clip, 10);
    EXPECT_EQ(h.total_bullets_selected, 10);
    EXPECT_EQ(h.bullets_in_clip_remain->text, "10") << "the display follows the end of the reload";
    EXPECT_EQ(h.total_bullets->text, " / 10");
}

TEST(HeroGuns, the_quick_selection_panel_slows_time_and_keeps_the_old_clip) {
    FightScene f;
    auto& h = f.hero();
    f.hold("Pistol", 60, 12);
    h.bullets_in_clip = 2;
    h.guns[2].equipped_gun_bool = false;  // the third gun is not owned
    h.instant_gun_buttons[2]->interactable = false;

    h.Instant_action();
    vc::Time& t = f.scene.world.engine->time();
    EXPECT_FLOAT_EQ(t.time_scale(), 0.1f);
    EXPECT_FLOAT_EQ(t.fixed_delta_time(), 0.002f);
    EXPECT_TRUE(h.instant_action_gun_combo_panel->active_self());
    EXPECT_TRUE(h.instant_gun_buttons[1]->interactable);
    EXPECT_FALSE(h.instant_gun_buttons[2]->interactable);
    auto& touch = f.s().system<vc::TouchControls>();
    EXPECT_FALSE(touch.find("Fire")->visible) << "the on-screen buttons make way for the panel";

    // The panel's rifle button: the rifle starts with the pistol's 2 bullets and its full reserve.
    h.instant_gun_buttons[1]->on_click.invoke();
    EXPECT_EQ(h.gun_name_selected, "Rifle");
    EXPECT_EQ(h.bullets_in_clip, 2);
    EXPECT_EQ(h.total_bullets_selected, h.guns[1].total_bullets);
    EXPECT_FLOAT_EQ(t.time_scale(), 1.0f);
    EXPECT_FLOAT_EQ(t.fixed_delta_time(), 0.02f);
    EXPECT_FALSE(h.instant_action_gun_combo_panel->active_self());
    EXPECT_TRUE(touch.find("Fire")->visible);
    for (const auto& icon : h.instant_selection_icons) EXPECT_EQ(icon->active_self(), icon->name() == "Rifle");
}

TEST(HeroGuns, a_shot_that_hits_nothing_still_spends_a_bullet_and_an_empty_clip_fires_nothing) {
    FightScene f;
    f.hold("Pistol", 20, 10);
    auto& h = f.hero();
    const std::size_t flashes = h.all_muzzle_flash_spawned.size();
    h.Shoot_Event();
    EXPECT_EQ(h.bullets_in_clip, 9);
    EXPECT_EQ(h.bullets_in_clip_remain->text, "9");
    EXPECT_EQ(h.shots_fired, 1);
    EXPECT_EQ(h.shots_hit, 0);
    EXPECT_TRUE(h.all_muzzle_flash_spawned.front()->active_self()) << "the flash shows at the muzzle";

    h.bullets_in_clip = 0;
    h.Shoot_Event();
    EXPECT_EQ(h.bullets_in_clip, 0);
    EXPECT_EQ(h.shots_fired, 1);
    EXPECT_EQ(h.all_muzzle_flash_spawned.size(), flashes);
}

TEST(HeroGuns, a_lethal_hit_and_every_further_hit_on_the_dead_count_as_offences) {
    FightScene f;
    combat::EnemySubscribe& gangster = f.character_in_sights("gangster", 8.0f);
    auto* health = gangster.health_script;
    ASSERT_NE(health, nullptr);

    health->health = 30;
    f.hold("Pistol", 60, 12);  // damage 25
    auto& h = f.hero();

    h.Shoot_Event();
    EXPECT_EQ(h.shots_hit, 1);
    EXPECT_EQ(health->health, 5);
    EXPECT_EQ(f.offences, 0);
    EXPECT_TRUE(gangster.anim->get_bool("hit_impact"));
    EXPECT_EQ(gangster.ai_behaviour_action, AI_Behaviour_Actions::Melee_Fight_and_shooting);

    h.Shoot_Event();
    EXPECT_LE(health->health, 0);
    EXPECT_EQ(f.offences, 1);
    EXPECT_TRUE(gangster.health_script->ragdoll_script->ragdolled()) << "a shot dead goes limp";

    // A character already at 0 health still standing (a finisher's second before it goes limp):
    // a hit is one more offence.
    combat::EnemySubscribe& standing = f.character_in_sights("police", 8.0f);
    standing.health_script->health = 0;
    h.Shoot_Event();
    EXPECT_EQ(f.offences, 2);
}

TEST(HeroGuns, shots_at_a_car_reach_its_health_through_the_car_root) {
    FightScene f;
    vctest::TestCar& car = f.car(f.on_shot_ray(10.0f));
    car.Car_health = 10.0f;
    f.hold("Pistol", 60, 12);  // damage 25
    f.hero().Shoot_Event();
    EXPECT_FLOAT_EQ(car.Car_health, -15.0f);
    EXPECT_EQ(f.offences, 1);
    f.hero().Shoot_Event();
    EXPECT_FLOAT_EQ(car.Car_health, -40.0f);
    EXPECT_EQ(f.offences, 2);
    // The eye laser burns 5 a frame and counts the same way.
    f.hero().Laser_Ray();
    EXPECT_FLOAT_EQ(car.Car_health, -45.0f);
    EXPECT_EQ(f.offences, 3);
    EXPECT_EQ(f.hero().bullets_in_clip, 10) << "the laser spends no bullets";
}

TEST(HeroGuns, a_full_pool_grows_by_one_entry_which_is_shown) {
    FightScene f;
    f.character_in_sights("gangster", 8.0f).health_script->health = 1000;
    f.hold("Pistol", 60, 12);
    auto& h = f.hero();
    for (auto& b : h.all_blood_impacts_spawned) b->set_active(true);
    for (auto& m : h.all_muzzle_flash_spawned) m->set_active(true);
    const std::size_t blood = h.all_blood_impacts_spawned.size();
    const std::size_t flashes = h.all_muzzle_flash_spawned.size();
    ASSERT_GT(blood, 0u);
    h.Shoot_Event();
    ASSERT_EQ(h.all_blood_impacts_spawned.size(), blood + 1);
    ASSERT_EQ(h.all_muzzle_flash_spawned.size(), flashes + 1);
    EXPECT_TRUE(h.all_blood_impacts_spawned.back()->active_self());
    EXPECT_TRUE(h.all_muzzle_flash_spawned.back()->active_self());
    // Once the effects hide themselves again, the next shot reuses them.
    f.run_seconds(1.0f);
    h.Shoot_Event();
    EXPECT_EQ(h.all_blood_impacts_spawned.size(), blood + 1);
}

TEST(HeroGuns, gun_files_are_made_at_first_start_and_are_the_truth_afterwards) {
    FightScene f;
    const GunFile rifle = read_gun_file(f, "Rifle");
    ASSERT_TRUE(rifle.present);
    EXPECT_EQ(rifle.reserve, f.hero().guns[1].total_bullets);
    EXPECT_EQ(rifle.damage, f.hero().guns[1].damage);
    // A file written by an earlier run replaces the designer figures at the next start.
    f.hero().Save_ALL("Rifle", 1, 7, 5, 99, 40, true);
    f.hero().Load("Rifle");
    EXPECT_TRUE(f.hero().loaded);
    EXPECT_EQ(f.hero().guns[1].total_bullets, 7);
    EXPECT_EQ(f.hero().guns[1].damage, 99);
    f.hero().Load("NoSuchGun");
    EXPECT_FALSE(f.hero().loaded);
}

// Held "Fire" plays the firing loop: its events fire shot after shot until the clip is empty.
TEST(HeroGuns, holding_fire_shoots_through_the_firing_animation_until_the_clip_is_empty) {
    FightScene f;
    f.scene.input().set_button("Gun1", true);
    f.run(1);
    f.scene.input().set_button("Gun1", false);
    auto& h = f.hero();
    ASSERT_EQ(h.gun_name_selected, "Pistol");
    h.bullets_in_clip = 4;
    f.scene.input().set_button("Fire", true);
    f.run_seconds(3.0f);
    EXPECT_EQ(h.bullets_in_clip, 0);
    EXPECT_EQ(h.shots_fired, 4);
    EXPECT_FALSE(h.m_Animator->get_bool("Have_Bullets"));
}

}  // namespace

namespace {

// The effect helpers on their own: a shown effect hides itself after its time, one that carries
// `null_parent` leaves its parent where it stands, and `destroy` removes its object after 3 s.
TEST(EffectHelpers, effects_hide_detach_and_remove_themselves) {
    vctest::World w;
    vc::Scene& s = w.scene();
    vc::GameObject& holder = s.create_object("Holder");
    holder.transform().set_position({1.0f, 2.0f, 3.0f});
    vc::GameObject& splash = s.create_object("Splash", &holder);
    auto& off = splash.add_component<hero::wait_and_off>();
    off.off_val = 0.5f;
    splash.add_component<hero::null_parent>();
    w.run(1);
    EXPECT_EQ(splash.transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(splash.transform().position().y, 2.0f) << "keeps where it was";
    w.run(40);
    EXPECT_FALSE(splash.active_self());

    vc::GameObject& spark = s.create_object("Spark");
    spark.add_component<hero::destroy>();
    w.run(60 * 3 - 10);
    EXPECT_NE(s.find("Spark"), nullptr);
    w.run(20);
    EXPECT_EQ(s.find("Spark"), nullptr);
}

}  // namespace

// A gun file that is there but not a gun record is kept under another name and written anew from
// the designer values; nothing of it reaches the gun.
TEST(HeroGuns, a_refused_gun_file_is_set_aside_and_written_anew) {
    FightScene f;
    const std::filesystem::path dir = f.scene.world.engine->data_dir();
    const int designer_damage = f.hero().guns[0].damage;
    const std::string name = f.hero().guns[0].name();
    ASSERT_EQ(vc::SaveFolder(dir).write_bytes(name + ".dat", std::vector<std::uint8_t>{0, 1, 2, 3, 4}), "");
    f.scene.world.engine->scenes().reload();
    f.run(3);
    EXPECT_TRUE(std::filesystem::exists(dir / (name + ".dat.refused")));
    const GunFile fresh = read_gun_file(f, name);
    EXPECT_TRUE(fresh.present);
    EXPECT_EQ(fresh.damage, designer_damage);
    EXPECT_EQ(f.hero().guns[0].damage, designer_damage);
}
