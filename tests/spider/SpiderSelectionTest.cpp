// The selection screen and the skin on the player spider, against the real store: ownership
// at a fresh install, the buy button's price and its strict balance rule, buying, the stored
// choice only for owned skins, the arrows' wrap, the 200-dollar video, the exit animation and
// the skin shown from the stored choice.
#include <gtest/gtest.h>

#include "foundation/Money.h"
#include "foundation/Save_Playerpref.h"
#include "platform/ads/LocalAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/UiElement.h"
#include "spider/SkinChanger.h"
#include "spider/SpiderSelection.h"
#include "support/TestSupport.h"

namespace {

using spider::SpiderSelection;

// Builds the screen with four skins and keeps raw pointers into the scene. build() sets each
// pointer again whenever the scene is rebuilt, so after back() a test can go on through sel and
// the others.
struct Screen {
    SpiderSelection* sel;
    vc::Button* buy;
    vc::RichLabel* caption;
    vc::RichLabel* balance;
    vc::GameObject* loading;
    vctest::World world;

    // `before` runs on the fresh store before the screen is built (a stored choice, owned skins).
    explicit Screen(std::function<void()> before = {})
        : world("SpiderSelection 1", [this, before](vc::Scene& s) {
              // Captured by value, because the scene can be built again after the constructor's
              // parameter is gone; `before` then runs again too.
              if (before) before();
              build(s);
          }) {
        world.run(1);
    }

    void build(vc::Scene& s) {
        vc::GameObject& o = s.create_object("Selection");
        sel = &o.add_component<SpiderSelection>();
        // The positions matter to the tests: 0 and 3 are free, 1 and 2 are priced. The names
        // double as store keys, as "Tiger" does for ownership.
        const std::pair<const char*, int> skins[] = {{"Classic", 0}, {"Tiger", 500}, {"Frost", 800}, {"Lava", 0}};
        for (const auto& [name, price] : skins) {
            // Free skins go in with false as well, so finding them unlocked later shows that the
            // screen did it.
            sel->spBlue.push_back({name, 0, price, false});
            vc::GameObject& view = s.create_object(std::string("View") + name);
            // Tested before the push below, so it holds for the first view alone: "Classic" starts
            // on and the other three off.
            view.set_active(sel->spidercam.empty());
            sel->spidercam.emplace_back(&view);
        }
        vc::GameObject& b = s.create_object("Buy");
        b.add_component<vc::UiElement>();
        buy = &b.add_component<vc::Button>();
        // No field of the screen is given this label. It hangs under the button's object, and the
        // price text still has to reach it.
        caption = &s.create_object("BuyCaption", &b).add_component<vc::RichLabel>();
        sel->buyButton.reset(buy);
        balance = &s.create_object("Balance").add_component<vc::RichLabel>();
        sel->total_score_market.reset(balance);
        for (auto* e : {&sel->left, &sel->right, &sel->score, &sel->addscore, &sel->play, &sel->black1, &sel->black2}) {
            e->reset(&s.create_object("Element").add_component<vc::UiElement>());
        }
        loading = &s.create_object("Loading");
        // Off from the start, so that finding it on later proves that the exit animation got to
        // its end.
        loading->set_active(false);
        sel->loading.reset(loading);
    }
    vc::LocalAds& ads() { return world.scene().system<vc::LocalAds>(); }
};

TEST(SpiderSelection, AFreshInstallOwnsTheFreeSkinsOnlyAndShowsPricesOnTheOthers) {
    Screen sc;
    EXPECT_EQ(sc.sel->index, 0);
    EXPECT_TRUE(sc.sel->spBlue[0].UnlockedSpider);
    EXPECT_FALSE(sc.sel->spBlue[1].UnlockedSpider);
    EXPECT_FALSE(sc.sel->spBlue[2].UnlockedSpider);
    EXPECT_TRUE(sc.sel->spBlue[3].UnlockedSpider);
    EXPECT_FALSE(sc.buy->game_object().active_self()) << "the free skin shown needs no buy button";
    // Left_Click goes up the list in spite of its name: from 0 it lands on 1, "Tiger".
    sc.sel->Left_Click();
    sc.world.run(1);
    EXPECT_TRUE(sc.buy->game_object().active_self());
    EXPECT_EQ(sc.caption->text, "Buy-500");
    EXPECT_EQ(sc.balance->text, "$0");
}

// The three balances sit around the price of 500: one below, equal, one above. Equality must not
// be enough.
TEST(SpiderSelection, BuyingNeedsABalanceAboveThePriceAndPaysFromIt) {
    struct Case {
        std::int32_t balance;
        bool usable;
    };
    for (const Case k : {Case{499, false}, Case{500, false}, Case{501, true}}) {
        SCOPED_TRACE(testing::Message() << "balance " << k.balance);
        Screen sc;
        // Set after the screen was built, so the button has to follow the balance of the moment
        // and not the one at the start.
        Money::set(k.balance);
        sc.sel->Left_Click();  // onto "Tiger", 500
        sc.world.run(1);
        EXPECT_EQ(sc.buy->interactable, k.usable);
        sc.buy->click();
        sc.sel->buyskin();  // a call by any other way than the button must not charge either
        sc.world.run(1);
        if (!k.usable) {
            EXPECT_EQ(Money::balance(), k.balance);
            EXPECT_EQ(Save_Playerpref::Get_Save_int("Tiger"), 0);
            continue;
        }
        // The click and the direct call together may charge once: 501 leaves 1. The same pair must
        // also store ownership under the skin's name and make it the chosen skin.
        EXPECT_EQ(Money::balance(), k.balance - 500);
        EXPECT_EQ(Save_Playerpref::Get_Save_int("Tiger"), 1);
        EXPECT_EQ(Save_Playerpref::Get_Save_int("SelectedSP"), 1);
        EXPECT_TRUE(sc.sel->spBlue[1].UnlockedSpider);
        EXPECT_FALSE(sc.buy->game_object().active_self());
        // A count of 2 would mean that the purchase had run a second time.
        EXPECT_EQ(sc.ads().rewarded_videos_shown, 1);
    }
}

TEST(SpiderSelection, TheArrowsWrapAndStoreOnlyOwnedSkins) {
    Screen sc;
    std::vector<int> seen, stored;
    // Right from 0 goes to the last; left from the last back to 0.
    sc.sel->Right_Click();
    // The positions run 0, 3, 0, 1. The stored choice is read after the first and the last press
    // only; the 0 in it was written on the way through "Classic".
    seen.push_back(sc.sel->index);
    stored.push_back(Save_Playerpref::Get_Save_int("SelectedSP"));
    sc.sel->Left_Click();
    seen.push_back(sc.sel->index);
    sc.sel->Left_Click();
    seen.push_back(sc.sel->index);
    stored.push_back(Save_Playerpref::Get_Save_int("SelectedSP"));
    EXPECT_EQ(seen, (std::vector<int>{3, 0, 1}));
    // "Lava" (free, position 3) was stored; "Tiger" (locked) is looked at but the choice stays 0.
    EXPECT_EQ(stored, (std::vector<int>{3, 0}));
    // Exactly one display may be on, the locked skin being looked at, although the stored choice
    // is another one.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sc.sel->spidercam[static_cast<std::size_t>(i)]->active_self(), i == 1) << "display " << i;
    }
    // Play on a locked skin keeps the last owned choice.
    sc.sel->startGame();
    EXPECT_EQ(Save_Playerpref::Get_Save_int("SelectedSP"), 0);
}

TEST(SpiderSelection, TheVideoButtonPays200EachPressWhateverTheVideoDoes) {
    Screen sc;
    Money::set(10);
    sc.sel->addScore();
    sc.sel->addScore();
    // Five frames leave room for a late payment to show up: 10 + 200 + 200 must still be 410.
    sc.world.run(5);
    EXPECT_EQ(Money::balance(), 410);
    EXPECT_EQ(sc.ads().rewarded_videos_shown, 2);
}

TEST(SpiderSelection, TheVideoButtonPaysOnceEvenWhenTheVideoPlaysOnScreen) {
    // This setting is static and outlives the test, so the last line puts it back. The checks
    // between are EXPECTs, which do not leave the test early.
    vc::LocalAds::presentation = vc::AdPresentation::Overlay;
    Screen sc;
    Money::set(0);
    sc.sel->addScore();
    // The money is there while the video is still on screen, before any frame has run.
    EXPECT_EQ(Money::balance(), 200);
    EXPECT_TRUE(sc.ads().showing());
    sc.world.run(120);
    EXPECT_FALSE(sc.ads().showing());
    EXPECT_EQ(Money::balance(), 200) << "the video's end pays nothing more";
    vc::LocalAds::presentation = vc::AdPresentation::Immediate;
}

TEST(SpiderSelection, PlayRunsTheExitAnimationAndEndsOnTheLoadingObject) {
    Screen sc;
    sc.sel->startGame();
    // The interstitial is counted right after the press, before the animation gets a frame.
    EXPECT_EQ(sc.ads().interstitials_shown, 1);
    sc.world.run(60);  // 1 s: the arrows are out, the balance panel and video button on their way
    EXPECT_NEAR(sc.sel->left->anchored_position.x, -528.4f, 0.01f);
    EXPECT_NEAR(sc.sel->right->anchored_position.x, 515.2f, 0.01f);
    EXPECT_NEAR(sc.sel->score->anchored_position.x, 1200.0f, 0.01f);
    EXPECT_FALSE(sc.loading->active_self());
    // 122 frames in all, a little over 2 s. The loading object comes on between the two looks.
    sc.world.run(62);
    EXPECT_NEAR(sc.sel->play->anchored_position.x, -1043.7f, 0.01f);
    EXPECT_NEAR(sc.sel->black1->anchored_position.x, -246.35f, 0.01f);
    EXPECT_NEAR(sc.sel->black2->anchored_position.x, -727.6f, 0.01f);
    EXPECT_TRUE(sc.loading->active_self());
}

TEST(SpiderSelection, BackShowsAnInterstitialAndReloadsTheScreenKeepingWhatWasStored) {
    Screen sc;
    Money::set(600);
    sc.sel->Left_Click();
    sc.world.run(1);
    sc.sel->buyskin();
    sc.sel->game_object().set_name("OldSelection");  // marks this build of the screen
    sc.sel->back();
    // Checked before the next frame, in which the scene is replaced.
    EXPECT_EQ(sc.ads().interstitials_shown, 1);
    sc.world.run(1);
    ASSERT_EQ(sc.world.scene().find("OldSelection"), nullptr) << "the screen was not built again";
    ASSERT_NE(sc.world.scene().find("Selection"), nullptr);
    // sel now points at the new screen. Its list was filled with locked entries again, so position
    // 1 and its unlocked state can come only from the store; the balance is 600 - 500.
    EXPECT_EQ(sc.sel->index, 1);
    EXPECT_TRUE(sc.sel->spBlue[1].UnlockedSpider);
    EXPECT_EQ(Money::balance(), 100);
}

TEST(SpiderSelection, AStoredChoicePastTheListFallsBackToTheFirstSkin) {
    // Position 9 does not exist in a list of four. Going right from the fallback must then wrap to
    // 3, which shows that the index really is 0.
    Screen sc([] { Save_Playerpref::Save_int("SelectedSP", 9); });
    EXPECT_EQ(sc.sel->index, 0);
    sc.sel->Right_Click();
    EXPECT_EQ(sc.sel->index, 3);
}

TEST(SkinChanger, ShowsTheStoredSkinOnly) {
    struct Case {
        int stored;
        int shown;
    };
    // With three skins, 2 is the last valid choice and 7 lies past the end, which must show skin
    // 0.
    for (const Case k : {Case{0, 0}, Case{2, 2}, Case{7, 0}}) {
        SCOPED_TRACE(testing::Message() << "stored " << k.stored);
        std::vector<vc::GameObject*> skins;
        vctest::World world("story", [&](vc::Scene& s) {
            Save_Playerpref::Save_int("SelectedSP", k.stored);
            vc::GameObject& o = s.create_object("PlayerSpider");
            auto& changer = o.add_component<spider::SkinChanger>();
            for (int i = 0; i < 3; ++i) {
                skins.push_back(&s.create_object("Skin", &o));
                changer.skins.emplace_back(skins.back());
            }
        });
        // No frame is run first: the right skin has to be showing as soon as the world is made.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(skins[static_cast<std::size_t>(i)]->active_self(), i == k.shown);
    }
}

}  // namespace
