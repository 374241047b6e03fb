// The spider scenes as built by the content, driven through the input layer as a player's
// touches and keys would: the selection screen's buttons, buying and playing into the room.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/spider/SpiderRoomReport.h"
#include "content/spider/SpiderScript.h"
#include "foundation/Money.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiSystem.h"
#include "spider/LevelManageMent.h"
#include "spider/SpiderController.h"
#include "spider/SpiderSelection.h"
#include "spider/Spooder.h"
#include "support/TestSupport.h"

namespace {

struct Game {
    vctest::World world;
    Game() {
        content::register_scenes(*world.engine);
        world.engine->scenes().load_now("SpiderSelection 1");
        world.run(2);
    }
    vc::Scene& scene() { return *world.engine->scene(); }
    // A touch on the centre of the named button, pressed and lifted over two frames.
    void tap(const std::string& name) {
        vc::GameObject* o = scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* e = o->get_component<vc::UiElement>();
        ASSERT_NE(e, nullptr) << name;
        const vc::Vec2 at = e->screen_rect().center();
        world.engine->input().set_pointer(at, true);
        world.run(1);
        world.engine->input().set_pointer(at, false);
        world.run(1);
        world.run(1);  // the screen shows the click's outcome in the frame after it
    }
};

TEST(SpiderSelectionScreen, TouchesEarnBuyStepAndPlayThroughTheModeMenuIntoTheHouse) {
    Game g;
    auto* sel = g.scene().find_component<spider::SpiderSelection>();
    ASSERT_NE(sel, nullptr);
    for (int i = 0; i < 3; ++i) g.tap("AddScore");
    EXPECT_EQ(Money::balance(), 600);
    g.tap("Left");
    EXPECT_EQ(sel->index, 1);
    g.tap("Buy");
    EXPECT_EQ(Money::balance(), 100);
    EXPECT_EQ(Save_Playerpref::Get_Save_int(foundation::keys::kSelectedSP), 1);
    g.tap("Right");
    g.tap("Right");
    EXPECT_EQ(sel->index, static_cast<int>(sel->spBlue.size()) - 1);
    g.tap("Play");
    g.world.run(180);
    ASSERT_NE(g.world.engine->scene(), nullptr);
    ASSERT_EQ(g.world.engine->scene()->name(), "spider_menu");
    // The mode's menu: the story button slides its panels away, then the house loads.
    g.tap("StoryButton");
    g.world.run(60);
    ASSERT_EQ(g.world.engine->scene()->name(), "spider_house");
    EXPECT_NE(g.world.scene().find("OpeningCutScene"), nullptr) << "a fresh install starts with the opening";
}

TEST(SpiderMenu, TheNightStoryPlaysItsCutSceneThenTheSecondChainWhosePlayButtonStartsItsFirstScene) {
    Game g;
    g.world.engine->scenes().load_now("spider_menu");
    g.world.run(2);
    g.tap("NightStoryButton");
    g.world.run(30);
    EXPECT_NE(g.world.scene().find("MenuCutScene"), nullptr);
    EXPECT_EQ(g.world.scene().find("Menu"), nullptr);
    g.world.run(200);
    ASSERT_EQ(g.world.engine->scene()->name(), "spider_chain");
    g.tap("ChainPlay");
    EXPECT_NE(g.world.scene().find("ChainFirst"), nullptr);
    EXPECT_NE(g.world.scene().find("ChainStartDialogue"), nullptr);
    g.world.run(370);  // 6 s: the first scene is marked seen and ends a moment later
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kFirstScene), "First");
    g.world.run(260);
    ASSERT_EQ(g.world.engine->scene()->name(), "spider_chain");
    g.world.run(2);
    g.tap("ChainPlay");
    EXPECT_NE(g.world.scene().find("ChainSecond"), nullptr) << "the next play goes on to the second scene";
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kThirdScene), "third");
}

TEST(SpiderRoom, TheScriptedPlayerClimbsTheNorthWallOntoTheCeilingCollectingThePointsOnItsWay) {
    vctest::World world;
    content::register_scenes(*world.engine);
    world.engine->scenes().load_now("spider_room");
    world.scene().create_object("SpiderScript").add_component<content::spider::SpiderScript>();
    world.run(900);  // 15 s: stand, walk, run up the wall, walk on over the ceiling
    auto* report = content::spider::SpiderRoomReport::current.get();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->order, "floor>wall>ceiling");
    EXPECT_EQ(report->surface, "ceiling");
    EXPECT_GT(report->wall, 1.5);
    EXPECT_GT(report->ceiling, 3.0);
    EXPECT_EQ(report->air, 0.0);
    EXPECT_EQ(Money::balance(), 60) << "the points on the floor, the wall and the ceiling";
    auto* player = world.scene().find_component<spider::SpiderController>();
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->mana->value(), 70.0f, 0.5f) << "three seconds of running";
}

TEST(SpiderHouse, TheOpeningPlaysOnceThenTheScriptedPlayerEndsLevelOneAndARestartPlaysLevelTwo) {
    vctest::World world;
    content::register_scenes(*world.engine);
    world.engine->scenes().load_now("spider_house");
    world.scene().create_object("SpiderScript").add_component<content::spider::SpiderScript>();
    auto playing = [&] {
        auto* lm = world.scene().find_component<spider::LevelManageMent>();
        std::string on;
        for (auto* r : {&lm->Level1, &lm->Level2, &lm->level3, &lm->level4, &lm->level5, &lm->freemode}) {
            if ((*r)->active_self()) on += (*r)->name();
        }
        return on;
    };
    // The opening cut-scene first: its camera, no level and no play screen for 3 seconds.
    EXPECT_EQ(playing(), "");
    ASSERT_NE(world.scene().find("CutSceneCamera"), nullptr);
    EXPECT_EQ(world.scene().find("SpiderHUD"), nullptr);
    world.run(170);
    EXPECT_EQ(playing(), "");
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kStartG), "");
    world.run(20);  // past 3 s
    EXPECT_EQ(playing(), "Level1");
    EXPECT_EQ(world.scene().find("CutSceneCamera"), nullptr);
    EXPECT_NE(world.scene().find("SpiderHUD"), nullptr);
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kStartG), "GameStarted");
    world.run(230);  // 7 s: the spider has reached the food, the dog is on its way
    EXPECT_TRUE(world.scene().find_component<spider::Spooder>()->dog->active_self());
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kLevel2), "");
    world.run(1080);  // the dog eats; 7 s later the level-complete panel is up
    EXPECT_EQ(Save_Playerpref::Get_Save_string(foundation::keys::kLevel2), "Level2S");
    EXPECT_NEAR(world.scene().find("complete1")->transform().local_scale().x, 1.0f, 1e-3f);
    world.engine->scenes().load_now("spider_house");
    world.run(1);
    EXPECT_EQ(playing(), "Level2") << "restored at once, with no cut-scene";
    EXPECT_EQ(world.scene().find("OpeningCutScene"), nullptr);
    EXPECT_NE(world.scene().find("SpiderHUD"), nullptr);
    world.run(240);
    EXPECT_EQ(playing(), "Level2") << "the opening's end does not bring level 1 back";
}

}  // namespace

namespace {

// The house's egg and drop volumes meet the spider's and each other's (carried, then delivered).
TEST(SpiderHouse, AnEggIsCarriedToTheBasketAndDelivered) {
    vctest::World world;
    content::register_scenes(*world.engine);
    Save_Playerpref::Save_string(foundation::keys::kLevel2, "Level2S");
    world.engine->scenes().load_now("spider_house");
    world.run(2);
    vc::GameObject* spider = world.scene().find("PlayerSpider");
    vc::GameObject* egg = world.scene().find("Egg1");
    ASSERT_TRUE(spider && egg);
    spider->transform().set_position(egg->transform().position());
    world.run(10);
    ASSERT_NE(egg->transform().parent(), nullptr);
    EXPECT_EQ(egg->transform().parent()->game_object().name(), "PlayerSpider");
    EXPECT_EQ(world.scene().find("Egg2"), nullptr);
    spider->transform().set_position(world.scene().find("Basket")->transform().position());
    world.run(10);
    EXPECT_EQ(egg->transform().parent()->game_object().name(), "Basket");
    EXPECT_NE(world.scene().find("Egg2"), nullptr) << "the next egg comes out";
}

}  // namespace
