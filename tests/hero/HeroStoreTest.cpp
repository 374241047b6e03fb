// The market's purchases with the real hero prefab and its store buttons: every purchase refused
// one dollar short with nothing written and made at the price, the gun upgrades up to their caps,
// the health and stamina prices doubling and kept for the next start, the combo sets, outfits
// worn for nothing once owned, the gun list entry, and the gun files across restarts (deleted,
// damaged).
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "HeroTestScene.h"
#include "content/city/CityValues.h"
#include "content/hero/StoreLinks.h"
#include "content/ui/GameMenus.h"
#include "content/ui/MarketRoom.h"
#include "foundation/Money.h"
#include "foundation/Save_Playerpref.h"
#include "hero/gun_on.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/serial/SaveFolder.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "ui/Tutorial_ingame.h"
#include "ui/UI_Manager.h"

namespace {

using P = hero::Player_Tps_Controller;

// The hero on flat ground with the city's game menus and the market room, the store linked to
// the market's gun list and preview model as in the city.
struct Store {
    // Members are built in the order they are declared, and the world's constructor runs a lambda
    // that uses the three members above it. Moving world up would let that lambda write to members
    // not yet initialised. In the other direction, the world is destroyed first, while the values
    // it was built from still exist.
    content::hero::HeroValues values = content::hero::load_hero_values().values;
    content::hero::HeroParts parts;
    ui::UI_Manager* menus = nullptr;
    vctest::World world;

    Store()
        : world("store_test", [this](vc::Scene& s) {
              foundation::layers::register_game_layers(s);
              vctest::add_block(s, "Ground", vc::Vec3{0.0f, -0.5f, 0.0f}, vc::Vec3{200.0f, 1.0f, 200.0f});
              // The order of these steps matters: the menus take the hero's camera, the market
              // room takes both the menus and the hero's parts, and the link needs the menus and
              // the controller to be there already.
              parts = content::hero::build_hero(s, values, vc::Vec3{0.0f});
              menus = &content::ui::build_game_menus(s, content::city::game_city_values().values, parts.camera);
              content::ui::build_market_room(s, *menus, parts);
              content::hero::link_store_to_market(s, *menus, *parts.controller);
          }) {
        // The first frame runs the starts, so a test that receives a Store finds the stored values
        // and the gun files already read. Fields a test changes afterwards are not overwritten by
        // a start until the next restart.
        world.run(1);
    }
    // A destructor's body runs before the members are destroyed, so class-wide state is reset
    // while the world still exists. Many tests build one Store per case, and without the reset
    // statics would carry over from one case to the next.
    ~Store() { vctest::HeroScene::reset_class_wide(); }

    // The controller is looked up through parts on every call, so after a restart this gives the
    // new hero. A reference kept from before the restart does not follow.
    P& c() { return *parts.controller; }
    vc::Engine& engine() { return *world.engine; }
    std::filesystem::path file(const std::string& gun) { return engine().data_dir() / (gun + ".dat"); }
    // The store's buttons are found by name, as the market places them.
    vc::Button& button(const std::string& name) {
        for (vc::Button* b : world.scene().find_components<vc::Button>(true)) {
            if (b->game_object().name() == name) return *b;
        }
        // An unknown name marks the test as failed but lets it go on with an empty button shared
        // by all such calls. Pressing that one runs no handler.
        ADD_FAILURE() << "no button " << name;
        static vc::Button none;
        return none;
    }
    // The click handlers are invoked directly, without looking at interactable. A refusal seen
    // after a press therefore comes from the purchase itself and not from a disabled button.
    void press(const std::string& name) { button(name).on_click.invoke(); }
    // Everything a purchase may write: every stored key and every gun file's bytes.
    std::string written() {
        // Keys, both value fields and the raw bytes of the gun files end up in one string, so a
        // single comparison shows whether a purchase wrote something. The gun's name is part of
        // each entry, so a change in one file cannot be taken for another's.
        std::ostringstream o;
        for (const vc::StoreEntry& e : engine().store().entries())
            o << e.key << "=" << e.int_value << "/" << e.text_value << "\n";
        for (const hero::Guns& g : c().guns) o << g.name() << ":" << vctest::read_file(file(g.name())) << "\n";
        return o.str();
    }
    // A restart: the scene is built again from the designer values and starts from the store
    // and the gun files.
    void restart() {
        // The reload takes effect at the end of the first frame and the new starts run in the
        // second, so one frame would not be enough. The scene's build function runs again and
        // refills parts and menus, which leaves references to the old hero, its guns or its
        // buttons dangling.
        engine().scenes().reload();
        world.run(2);
    }
    hero::Guns& gun(const std::string& name) {
        for (hero::Guns& g : c().guns) {
            if (g.name() == name) return g;
        }
        // An unknown gun ends the test here, since there is no record to return. The reference
        // handed back on success points into the hero's own list, so writing through it changes
        // the live gun.
        throw std::runtime_error("no gun " + name);
    }
    vc::SaveFolder::ReadResult read(const std::string& gun) {
        // The file is read from the disk through a SaveFolder of its own, so the result shows what
        // was really saved and not what the hero holds in memory.
        return vc::SaveFolder(engine().data_dir()).read(gun + ".dat");
    }
};

TEST(HeroStore, every_purchase_one_dollar_short_changes_nothing_and_at_the_price_goes_through) {
    struct Case {
        const char* what;
        // The price is read from the running hero by a function, because the prices sit in guns,
        // outfits and plain fields alike. The cases also keep working when a designer figure
        // changes.
        std::function<int(P&)> price;
        const char* button;
        // Only the gun purchase reports the refusal in the log. The other cases expect the message
        // to be absent, so adding it there would fail the test too.
        bool says_not_enough_cash;
    };
    const Case cases[] = {
        {"gun", [](P& c) { return c.guns[2].gun_prize; }, "ShotgunBuy", true},
        {"bullets", [](P& c) { return c.guns[0].bullets_gain_cost; }, "PistolBulletsUpgrade", false},
        {"damage", [](P& c) { return c.guns[0].damage_gain_cost; }, "PistolDamageUpgrade", false},
        {"clip size", [](P& c) { return c.guns[0].clipsize_gain_cost; }, "PistolClipSizeUpgrade", false},
        {"range", [](P& c) { return c.guns[0].range_gain_cost; }, "PistolRangeUpgrade", false},
        {"health", [](P& c) { return c.buy_price_health_storething; }, "HealthUpgradeBuy", false},
        {"stamina", [](P& c) { return c.buy_price_stamina_storething; }, "StaminaUpgradeBuy", false},
        {"outfit", [](P& c) { return c.clothes_system[1].amount_to_buy_this_dress; }, "hero_suit_blackBuy", false},
        {"combo set 2", [](P& c) { return c.price_combo_2; }, "Combo2Buy", false},
        {"combo set 3", [](P& c) { return c.price_combo_3; }, "Combo3Buy", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Store s;
        const int price = k.price(s.c());
        ASSERT_GT(price, 0);
        Money::set(price - 1);
        // The snapshot is taken after Money::set, so the balance the test sets itself cannot show
        // up as a difference.
        const std::string before = s.written();
        vc::Log& log = s.engine().log();
        // Capturing starts right before the refused press, so the message searched for below can
        // only come from this purchase.
        log.start_capture();
        s.press(k.button);
        EXPECT_EQ(Money::balance(), price - 1);
        EXPECT_EQ(s.written(), before) << "a refused purchase writes nothing";
        EXPECT_EQ(log.contains("Not enough cash"), k.says_not_enough_cash);

        // The balance equals the price exactly, so the purchase has to accept "enough" as well as
        // "more than enough", and it leaves 0.
        Money::set(price);
        s.press(k.button);
        EXPECT_EQ(Money::balance(), 0);
        EXPECT_NE(s.written(), before);
        EXPECT_EQ(s.c().total_score_market->text, "$0");
        EXPECT_EQ(s.c().total_score_gameplay->text, "$0");
        log.stop_capture();
    }
}

TEST(HeroStore, gun_upgrades_reach_their_cap_and_go_no_further) {
    struct Case {
        const char* button;
        // Pointers to members let one loop body test three upgrades: each case names the figure
        // that grows, its step and its cap, and the loop applies them to the same pistol.
        int hero::Guns::*figure;
        int hero::Guns::*step;
        int hero::Guns::*cap;
        const char* member;
        const char* label_before;
        const char* label_after;
        vc::Weak<vc::Label> hero::Guns::*label;
    };
    const Case cases[] = {
        {"PistolDamageUpgrade", &hero::Guns::damage, &hero::Guns::how_much_damage_add, &hero::Guns::max_damage_reach,
         "damage_data", "Damage : ", "", &hero::Guns::gun_damage_text_store},
        {"PistolClipSizeUpgrade", &hero::Guns::clip_size, &hero::Guns::how_much_clipsize_add,
         &hero::Guns::max_clipsize_reach, "clip_size_data", "ClipSize : ", " Bullets",
         &hero::Guns::gun_clipsize_text_store},
        {"PistolRangeUpgrade", &hero::Guns::gun_Range, &hero::Guns::how_much_range_add, &hero::Guns::max_gunrange_reach,
         "gun_range_data", "Range : ", "", &hero::Guns::gun_range_text_store},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        Store s;
        hero::Guns& g = s.gun("Pistol");
        // Damage 40, step 10, cap 50: the step that lands on the cap is allowed, the next is not.
        g.*k.step = 10;
        // The three figures are changed in the live record only, after the start has read the
        // file. The file learns of them when the press saves the gun.
        g.*k.cap = 50;
        g.*k.figure = 40;
        Money::set(100000);
        s.press(k.button);
        EXPECT_EQ(g.*k.figure, 50);
        EXPECT_EQ((g.*k.label)->text, std::string(k.label_before).append("50").append(k.label_after));
        // The new figure must reach the file as well, under the member name of this upgrade, or it
        // would be lost at the next start.
        EXPECT_EQ(s.read("Pistol").record.get_int32(k.member), 50);
        const int paid_once = Money::balance();
        EXPECT_LT(paid_once, 100000);
        const std::string file = vctest::read_file(s.file("Pistol"));
        // At 50 the next step would give 60, which is past the cap. The refusal has to come before
        // the payment and the save, so the balance and the file's bytes stay the same.
        s.press(k.button);
        EXPECT_EQ(g.*k.figure, 50);
        EXPECT_EQ(Money::balance(), paid_once);
        EXPECT_EQ(vctest::read_file(s.file("Pistol")), file);
    }
}

TEST(HeroStore, bullets_have_no_cap_and_a_gun_not_owned_takes_no_upgrade) {
    Store s;
    Money::set(1000000);
    hero::Guns& pistol = s.gun("Pistol");
    const int reserve = pistol.total_bullets;
    for (int i = 0; i < 5; ++i) s.press("PistolBulletsUpgrade");
    // Each press adds the same amount, and the balance check below shows that the cost stays the
    // same too: five presses cost five times the first price, unlike the health and stamina
    // prices, which double.
    EXPECT_EQ(pistol.total_bullets, reserve + 5 * pistol.how_much_bullets_add);
    EXPECT_EQ(pistol.gun_bullets_text_store->text,
              std::string("Bullets : ").append(std::to_string(pistol.total_bullets)));
    EXPECT_EQ(s.read("Pistol").record.get_int32("total_bullets_data"), pistol.total_bullets);
    EXPECT_EQ(Money::balance(), 1000000 - 5 * pistol.bullets_gain_cost);

    // The shotgun is not owned: its upgrade buttons are unusable and the operations refuse.
    hero::Guns& shotgun = s.gun("Shotgun");
    ASSERT_FALSE(shotgun.equipped_gun_bool);
    // Ownership decides whether the upgrade buttons are usable. The loop below goes around them by
    // calling the operations by name, so the operations must check ownership on their own.
    EXPECT_FALSE(shotgun.damage_increment_btn->interactable);
    const std::string before = s.written();
    const int balance = Money::balance();
    for (const char* op :
         {"bullets_increment_store", "damage_increment_store", "clipsize_increment_store", "gunrange_increment_store"})
        s.c().call(op, vc::OpArg(std::string("Shotgun")));
    EXPECT_EQ(Money::balance(), balance);
    EXPECT_EQ(s.written(), before);
}

TEST(HeroStore, an_upgrade_of_the_held_gun_refills_it_and_one_of_another_gun_leaves_the_held_gun_alone) {
    Store s;
    Money::set(100000);
    s.c().Equipped("Pistol");
    // Three bullets is neither an empty nor a full clip, so both a wrong refill and a missing one
    // show up in the checks.
    s.c().bullets_in_clip = 3;
    hero::Guns& pistol = s.gun("Pistol");
    // Another gun's clip: the held pistol's clip, reserve and file are untouched.
    const std::string pistol_file = vctest::read_file(s.file("Pistol"));
    // The held gun's clip and reserve are kept on the hero, apart from the gun's record. This
    // value guards the hero's copy and the file bytes taken above guard the saved one.
    const int reserve = s.c().total_bullets_selected;
    s.press("RifleClipSizeUpgrade");
    EXPECT_EQ(s.gun("Rifle").clip_size, 35);
    EXPECT_EQ(s.read("Rifle").record.get_int32("clip_size_data"), 35);
    EXPECT_EQ(s.c().bullets_in_clip, 3);
    EXPECT_EQ(s.c().total_bullets_selected, reserve);
    EXPECT_EQ(vctest::read_file(s.file("Pistol")), pistol_file);

    // The held gun's clip: filled at the new size from the record's reserve; reloads keep it.
    s.press("PistolClipSizeUpgrade");
    const int clip = pistol.clip_size;
    // The upgraded size must reach three places: the record, the hero's clip_size_selected used
    // for the held gun, and the bullets now in the clip. The three left in the old clip are not
    // added on top.
    EXPECT_EQ(clip, 14);
    EXPECT_EQ(s.c().bullets_in_clip, clip);
    EXPECT_EQ(s.c().clip_size_selected, clip);
    // The clip is filled out of the record's total, so the reserve on the hero is that total less
    // one clip.
    EXPECT_EQ(s.c().total_bullets_selected, pistol.total_bullets - clip);
    EXPECT_EQ(s.c().bullets_in_clip_remain->text, std::to_string(clip));
    EXPECT_EQ(s.c().total_bullets->text, std::string(" / ").append(std::to_string(pistol.total_bullets - clip)));
    EXPECT_TRUE(s.c().bullets_counter_object->active_self());
    // The file holds the record, as every upgrade writes it.
    EXPECT_EQ(s.read("Pistol").record.get_int32("clip_size_data"), clip);
    // The saved total still includes the bullets that now sit in the clip. The split into clip and
    // reserve exists only on the hero at this point.
    EXPECT_EQ(s.read("Pistol").record.get_int32("total_bullets_data"), pistol.total_bullets);
}

TEST(HeroStore, health_and_stamina_prices_double_are_stored_and_shown_at_the_next_start) {
    struct Case {
        const char* button;
        int P::*price;
        int P::*step;
        int P::*maximum;
        float P::*current;
        const char* max_key;
        const char* price_key;
        vc::Weak<vc::Label> P::*price_label;
        vc::Weak<vc::RichLabel> P::*max_label;
    };
    const Case cases[] = {
        {"HealthUpgradeBuy", &P::buy_price_health_storething, &P::player_health_increment_storething,
         &P::default_saved_health, &P::player_health, "health", "health_inc_price", &P::show_price_btn_health_text,
         &P::total_health_text_show},
        {"StaminaUpgradeBuy", &P::buy_price_stamina_storething, &P::player_stamina_increment_storething,
         &P::default_saved_stamina, &P::player_stamina, "stamina", "stamina_inc_price", &P::show_price_btn_stamina_text,
         &P::total_stamina_text_show},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        Store s;
        P& c = s.c();
        // A price of 100 makes the sums easy to follow: the first purchase costs 100 and sets the
        // price to 200, the second costs 200 and sets it to 400, so 1000 falls to 900 and then to
        // 700.
        c.*k.price = 100;
        const int step = c.*k.step;
        ASSERT_EQ(c.*k.maximum, 100);
        // The current value starts well below the maximum, so the check can tell a refill to the
        // new maximum from merely adding the step, which would give 40 + step.
        c.*k.current = 40.0f;
        Money::set(1000);
        s.press(k.button);
        EXPECT_EQ(Money::balance(), 900);
        EXPECT_EQ(c.*k.maximum, 100 + step);
        EXPECT_FLOAT_EQ(c.*k.current, static_cast<float>(100 + step)) << "a full heal";
        EXPECT_EQ((c.*k.max_label)->text, std::to_string(100 + step).append("%"));
        // The raised maximum and the doubled price are stored under separate keys, and both are
        // needed. With only the maximum saved, the next start would offer the upgrade at the old
        // price again.
        EXPECT_EQ(Save_Playerpref::Get_Save_int(k.max_key), 100 + step);
        EXPECT_EQ(c.*k.price, 200);
        EXPECT_EQ(Save_Playerpref::Get_Save_int(k.price_key), 200);
        EXPECT_EQ((c.*k.price_label)->text, "200");
        s.press(k.button);
        EXPECT_EQ(Money::balance(), 700);
        EXPECT_EQ(c.*k.price, 400);

        s.restart();
        // The old reference c belongs to the hero that the restart removed, so the new one is
        // fetched before anything is read.
        P& again = s.c();
        EXPECT_EQ(again.*k.price, 400);
        EXPECT_EQ((again.*k.price_label)->text, "400");
        // Two purchases add up: the second step is added to the stored, already raised maximum,
        // and the start must not add anything further.
        EXPECT_EQ(again.*k.maximum, 100 + 2 * step);
        EXPECT_EQ((again.*k.max_label)->text, std::to_string(100 + 2 * step).append("%"));
    }
}

TEST(HeroStore, a_doubled_price_past_the_integer_range_stays_at_the_largest_price) {
    Store s;
    P& c = s.c();
    // The price is 1073741825, and doubled it would be 2147483650, three more than the largest
    // int, 2147483647.
    c.buy_price_health_storething = (1 << 30) + 1;  // doubled, it would wrap negative
    Money::set(INT_MAX);
    s.press("HealthUpgradeBuy");
    // The payment is made at the old price, before the doubling: 2147483647 - 1073741825 leaves
    // 1073741822.
    EXPECT_EQ(Money::balance(), INT_MAX - ((1 << 30) + 1));
    EXPECT_EQ(c.buy_price_health_storething, INT_MAX);
    EXPECT_EQ(Save_Playerpref::Get_Save_int("health_inc_price"), INT_MAX);
    // Now dearer than any balance left: refused.
    s.press("HealthUpgradeBuy");
    // The remaining 1073741822 is less than the price of 2147483647. A price that had wrapped to a
    // negative number would have passed the check and added money.
    EXPECT_EQ(Money::balance(), INT_MAX - ((1 << 30) + 1));
}

TEST(HeroStore, a_combo_set_bought_is_marked_and_chosen_and_the_gun_put_away) {
    struct Case {
        const char* button;
        int P::*price;
        const char* mark;
        Melee_Combos_Selection set;
        vc::Weak<vc::GameObject> P::*buy;
        vc::Weak<vc::GameObject> P::*equipped;
    };
    const Case cases[] = {
        {"Combo2Buy", &P::price_combo_2, "Combo2", Melee_Combos_Selection::melee_combo2, &P::buy_combo2_btn,
         &P::Equipped_combo2_btn},
        {"Combo3Buy", &P::price_combo_3, "Combo3", Melee_Combos_Selection::melee_combo3, &P::buy_combo3_btn,
         &P::Equipped_combo3_btn},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        Store s;
        P& c = s.c();
        c.*k.price = 1000;
        // A rifle is taken in hand and its animator flag set first, so that the purchase has
        // something to put away. Without this the checks on the empty gun name and the cleared
        // flag would pass even if nothing were done.
        c.Equipped("Rifle");
        c.m_Animator->set_bool("Rifle", true);
        Money::set(1500);
        s.press(k.button);
        EXPECT_EQ(Money::balance(), 500);
        // The mark is stored under its own name with the same spelling as its value. The start
        // compares it exactly, so a value of other capitals would not count as bought.
        EXPECT_EQ(Save_Playerpref::Get_Save_string(k.mark), k.mark);
        EXPECT_EQ(c.melee_combo_selected, k.set);
        // Switching to melee also clears the selected gun's name and hides every gun model, so the
        // hero cannot show a gun while fighting with a combo.
        EXPECT_TRUE(c.melee_attack);
        EXPECT_TRUE(c.gun_name_selected.empty());
        EXPECT_FALSE(c.m_Animator->get_bool("Rifle"));
        for (const auto& g : c.guns) EXPECT_FALSE(g.Gun->active_self()) << g.name();
        EXPECT_FALSE((c.*k.buy)->active_self());
        EXPECT_TRUE((c.*k.equipped)->active_self());
        // Marked for good: the next start shows it bought.
        s.restart();
        // The hero is fetched anew through s.c(), as c no longer refers to a living one. The
        // buttons come back from the build in their designer state, so their swap here comes from
        // the stored mark.
        EXPECT_FALSE((s.c().*k.buy)->active_self());
        EXPECT_TRUE((s.c().*k.equipped)->active_self());
    }
}

TEST(HeroStore, an_owned_outfit_is_worn_for_nothing_on_the_hero_and_the_preview_model) {
    Store s;
    P& c = s.c();
    // The market's preview model.
    ASSERT_TRUE(c.Player_clone_render_market);
    vc::MeshRenderer& clone = *c.Player_clone_render_market;
    EXPECT_EQ(clone.material.main_texture, "hero_suit_red");

    // Trying on changes only the preview model.
    Money::set(5000);
    // Trying on must change neither the hero's texture nor the balance, so the hero stays in red
    // while the preview model shows gold.
    s.press("hero_suit_goldTry");
    EXPECT_EQ(clone.material.main_texture, "hero_suit_gold");
    EXPECT_EQ(c.Player_render->material.main_texture, "hero_suit_red");
    EXPECT_EQ(Money::balance(), 5000);

    // Bought: paid once, worn, owned, its buttons swapped.
    s.press("hero_suit_blackBuy");
    // The outfit costs 3000, taken once from 5000. Buying stores two entries, the ownership mark
    // and the name of the outfit worn, and the next start reads them separately.
    EXPECT_EQ(Money::balance(), 2000);
    EXPECT_EQ(c.Player_render->material.main_texture, "hero_suit_black");
    EXPECT_EQ(Save_Playerpref::Get_Save_string("hero_suit_black"), "hero_suit_black");
    EXPECT_EQ(Save_Playerpref::Get_Save_string("Clothes_save"), "hero_suit_black");
    EXPECT_FALSE(c.clothes_system[1].buy_button->active_self());
    EXPECT_TRUE(c.clothes_system[1].equipped_btn->active_self());

    // Owned: worn again for nothing, even with no money at all, and the preview follows.
    Save_Playerpref::Save_string("Clothes_save", "hero_suit_red");
    // The hero already wears black from the purchase, so the stored name was set back to red to
    // make the write of this press visible. A balance of 0 shows that an owned outfit skips the
    // price check altogether.
    Money::set(0);
    s.press("hero_suit_blackWear");
    EXPECT_EQ(Money::balance(), 0);
    EXPECT_EQ(c.Player_render->material.main_texture, "hero_suit_black");
    EXPECT_EQ(clone.material.main_texture, "hero_suit_black");
    EXPECT_EQ(Save_Playerpref::Get_Save_string("Clothes_save"), "hero_suit_black");
    // Not owned and too dear: nothing.
    s.press("hero_suit_goldBuy");
    EXPECT_EQ(c.Player_render->material.main_texture, "hero_suit_black");
    EXPECT_EQ(Save_Playerpref::Get_Save_string("hero_suit_gold"), "");
}

TEST(HeroStore, a_bought_gun_is_held_owned_and_still_owned_after_a_restart) {
    Store s;
    P& c = s.c();
    hero::Guns& shotgun = s.gun("Shotgun");
    // One dollar short while holding the pistol: refused, but the walk over the guns still puts
    // the pistol's model away; the pistol stays the gun held.
    c.Equipped("Pistol");
    Money::set(shotgun.gun_prize - 1);
    s.press("ShotgunBuy");
    EXPECT_FALSE(s.gun("Pistol").Gun->active_self());
    EXPECT_EQ(c.gun_name_selected, "Pistol");
    EXPECT_FALSE(shotgun.equipped_gun_bool);

    // The ten dollars on top of the price must be left over, which tells paying the price apart
    // from emptying the balance.
    Money::set(shotgun.gun_prize + 10);
    s.press("ShotgunBuy");
    EXPECT_EQ(Money::balance(), 10);
    // Buying also equips: the owned flag is set, melee is left, the name is selected and the model
    // shown. These have to change together, since a later shot or reload works on the gun that is
    // selected.
    EXPECT_TRUE(shotgun.equipped_gun_bool);
    EXPECT_TRUE(c.equipped_selected);
    EXPECT_FALSE(c.melee_attack);
    EXPECT_EQ(c.gun_name_selected, "Shotgun");
    EXPECT_TRUE(shotgun.Gun->active_self());
    // Each model's state is compared with whether it is the shotgun, so this covers both the one
    // model shown and all the others hidden.
    for (const auto& g : c.guns) EXPECT_EQ(g.Gun->active_self(), g.name() == "Shotgun") << g.name();
    EXPECT_EQ(c.bullets_in_clip, shotgun.clip_size);
    EXPECT_EQ(c.total_bullets->text,
              std::string(" / ").append(std::to_string(shotgun.total_bullets - shotgun.clip_size)));
    EXPECT_FALSE(shotgun.buy_btn->game_object().active_self());
    EXPECT_TRUE(shotgun.Eqp_btn->active_self());
    EXPECT_TRUE(shotgun.damage_increment_btn->interactable);
    for (const auto& icon : c.instant_selection_icons) EXPECT_EQ(icon->active_self(), icon->name() == "Shotgun");
    const auto file = s.read("Shotgun");
    ASSERT_TRUE(file.loaded());
    EXPECT_TRUE(file.record.get_bool("equipped_or_not"));
    // The saved total is already reduced by the clip that was filled on taking the gun. An upgrade
    // of the held gun, in contrast, saves the record's full total.
    EXPECT_EQ(file.record.get_int32("total_bullets_data"), shotgun.total_bullets - shotgun.clip_size);

    s.restart();
    // The reference is taken again, since shotgun pointed into the list of the hero that is gone.
    // Ownership now comes from equipped_or_not in the file, and the start sets the buttons by it.
    hero::Guns& again = s.gun("Shotgun");
    EXPECT_TRUE(again.equipped_gun_bool);
    EXPECT_FALSE(again.buy_btn->game_object().active_self());
    EXPECT_TRUE(again.Eqp_btn->active_self());
    EXPECT_TRUE(again.range_increment_btn->interactable);
}

TEST(HeroStore, a_gun_file_deleted_between_runs_gives_back_the_designer_figures_and_ownership) {
    Store s;
    Money::set(100000);
    s.press("PistolDamageUpgrade");
    s.press("ShotgunBuy");
    s.restart();
    // The upgrade added 5 to the designer's 25. The scene is rebuilt with 25, so 30 can only have
    // come from the file.
    EXPECT_EQ(s.gun("Pistol").damage, 30) << "the file is the truth at a start";
    EXPECT_TRUE(s.gun("Shotgun").equipped_gun_bool);
    EXPECT_EQ(s.gun("Pistol").gun_damage_text_store->text, "Damage : 30");

    // The files go while the old hero is still running, and no purchase follows, so nothing writes
    // them again before the restart looks for them.
    std::filesystem::remove(s.file("Pistol"));
    std::filesystem::remove(s.file("Shotgun"));
    s.restart();
    // Without a file the start keeps the figures the scene was built with, so both the upgrade and
    // the ownership of the shotgun are lost.
    EXPECT_EQ(s.gun("Pistol").damage, 25);
    EXPECT_FALSE(s.gun("Shotgun").equipped_gun_bool);
    EXPECT_TRUE(s.gun("Shotgun").buy_btn->game_object().active_self());
    EXPECT_FALSE(s.gun("Shotgun").damage_increment_btn->interactable);
    // New files from the designer values.
    EXPECT_EQ(s.read("Pistol").record.get_int32("damage_data"), 25);
    // The start writes a file for a gun that is not owned as well, with the flag false, so the
    // next start finds one for it.
    EXPECT_FALSE(s.read("Shotgun").record.get_bool("equipped_or_not"));
}

TEST(HeroStore, a_damaged_gun_file_is_set_aside_and_written_anew_from_the_designer_values) {
    vc::NrbfRecord other_shape;
    other_shape.class_name = "serialized_objects";
    // The record is well formed and can be encoded, but it holds only two members. It tests a file
    // that can be decoded and still lacks figures a gun needs.
    other_shape.add_int32("gun_prize_data", 1).add_bool("equipped_or_not", true);
    std::vector<std::uint8_t> other_bytes;
    // An empty string returned by encode means success. Any text would be an error, and the third
    // case would then test the wrong bytes.
    ASSERT_EQ(vc::NrbfFormat::encode(other_shape, other_bytes), "");
    struct Case {
        const char* what;
        // A std::string carries its length, so zero bytes in the encoded record are kept. The
        // table fills it from a pair of iterators for that reason, not from a C string that would
        // end at the first zero.
        std::string bytes;
    };
    const Case cases[] = {
        {"not a save file", "garbage bytes"},
        {"an empty file", ""},
        {"a record of another shape", std::string(other_bytes.begin(), other_bytes.end())},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Store s;
        Money::set(100000);
        s.press("RifleDamageUpgrade");  // what the file said is lost with it; the designer figure returns
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the restart opens the file. Binary mode keeps the bytes as given, and truncation
        // removes the old content even in the empty case.
        std::ofstream(s.file("Rifle"), std::ios::binary | std::ios::trunc) << k.bytes;
        vc::Log& log = s.engine().log();
        log.start_capture();
        s.restart();
        // The refused file keeps its full name with .refused added, so the new Rifle.dat can be
        // written without overwriting the old bytes.
        const std::filesystem::path aside = s.engine().data_dir() / "Rifle.dat.refused";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(vctest::read_file(aside), k.bytes) << "kept as it was";
        const auto fresh = s.read("Rifle");
        ASSERT_TRUE(fresh.loaded()) << fresh.error;
        // Index 1 of the designer's list is the rifle. The value is read from s.values, which the
        // restart does not change, so it is the figure without the upgrade bought above.
        EXPECT_EQ(fresh.record.get_int32("damage_data"), s.values.guns[1].damage);
        EXPECT_EQ(s.gun("Rifle").damage, s.values.guns[1].damage);
        // Any captured line naming the file is enough, so the wording of the report may change as
        // long as it says which file was refused.
        bool reported = false;
        for (const std::string& line : log.captured())
            reported = reported || line.find("Rifle.dat") != std::string::npos;
        EXPECT_TRUE(reported);
        log.stop_capture();
    }
}

TEST(HeroStore, a_gun_entry_opens_its_panel_and_only_its_buy_button_is_usable) {
    Store s;
    // The gun_on component sits on the same object as the button that opens the entry, so finding
    // the button by name also gives the component.
    auto entry = [&](const char* name) { return s.button(name).game_object().get_component<hero::gun_on>(); };
    hero::gun_on* rifle = entry("Rifle");
    ASSERT_NE(rifle, nullptr);
    // The market has three guns, so each entry must know the panels of the two others to be able
    // to close them.
    ASSERT_EQ(rifle->other_gun_details.size(), 2u);
    s.press("Rifle");
    EXPECT_TRUE(rifle->gun_detail->active_self());
    EXPECT_TRUE(s.button("RifleBuy").interactable);
    for (const auto& other : rifle->other_gun_details) {
        EXPECT_FALSE(other->active_self());
        const vc::Transform& t = other->transform();
        // The buy button is taken to be the last child of its panel. Adding another child after it
        // in the market room would make this check look at the wrong object.
        EXPECT_FALSE(t.child(t.child_count() - 1).game_object().get_component<vc::Button>()->interactable);
    }
    EXPECT_FALSE(s.button("ShotgunBuy").interactable);

    // The tutorial's pistol step hands over to the money and buy markers.
    hero::gun_on* pistol = entry("Pistol");
    // The pistol marker comes from the menus, while the two following it are created here and
    // given to the entry, starting hidden so that the press has to show them.
    vc::Scene& scene = s.world.scene();
    ASSERT_TRUE(s.menus->pistol_btn_guidence);
    vc::GameObject& marker = *s.menus->pistol_btn_guidence;
    EXPECT_EQ(pistol->pistol_btn_guidence.get(), &marker);
    marker.set_active(true);
    vc::GameObject& money = scene.create_object("money_guidence");
    vc::GameObject& buy = scene.create_object("pistol_buy_guidence");
    money.set_active(false);
    buy.set_active(false);
    pistol->money_guidence.reset(&money);
    pistol->pistol_buy_guidence.reset(&buy);
    // The flag is class-wide, so it is switched on only around the press. Left on, it would change
    // what later presses do, in this test and in others.
    ui::Tutorial_ingame::tutorial_mode = true;
    s.press("Pistol");
    ui::Tutorial_ingame::tutorial_mode = false;
    EXPECT_FALSE(marker.active_self());
    EXPECT_TRUE(money.active_self());
    EXPECT_TRUE(buy.active_self());
    EXPECT_TRUE(pistol->gun_detail->active_self());
    // The tutorial step does not replace the normal work of the entry: the pistol's panel still
    // opens and the rifle's, opened earlier, closes.
    EXPECT_FALSE(rifle->gun_detail->active_self());
}

TEST(HeroStore, the_tutorials_pistol_purchase_hands_over_to_the_way_out_of_the_market) {
    Store s;
    P& c = s.c();
    vc::GameObject& buy_marker = s.world.scene().create_object("buy_gun_guidence_btn");
    vc::GameObject& exit_marker = s.world.scene().create_object("exit_market_guidence");
    exit_marker.set_active(false);
    // The markers are handed to the hero after its start, which is early enough because they are
    // used only when a gun's buy button is pressed.
    c.buy_gun_guidence_btn.reset(&buy_marker);
    c.exit_market_guidence.reset(&exit_marker);
    ui::Tutorial_ingame::tutorial_mode = true;
    // Another gun's purchase is not the tutorial's step.
    Money::set(0);
    // With no money this purchase is refused as well, so the two purchases differ in the gun and
    // not in the outcome. Only the pistol may move the markers.
    s.press("ShotgunBuy");
    EXPECT_TRUE(buy_marker.active_self());
    EXPECT_FALSE(exit_marker.active_self());
    // The pistol's is, even when the purchase itself is refused.
    c.guns[0].gun_prize = 10;
    // The price was set to 10 against a balance of 0, so the pistol cannot be paid for. The
    // markers change all the same, which means the hand-over does not depend on the payment.
    s.press("PistolBuy");
    ui::Tutorial_ingame::tutorial_mode = false;
    EXPECT_FALSE(buy_marker.active_self());
    EXPECT_TRUE(exit_marker.active_self());
}

}  // namespace
