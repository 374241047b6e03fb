// Starting cash: +80000 at every start of a scene that holds a Cash_Manager.
#include <gtest/gtest.h>

#include "foundation/Money.h"
#include "hero/Cash_Manager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Label.h"
#include "support/TestSupport.h"

namespace {

void scene_with_cash(vc::Scene& scene) {
    vc::GameObject& label = scene.create_object("CashText");
    auto& text = label.add_component<vc::Label>();
    auto& cash = scene.create_object("Cash").add_component<hero::Cash_Manager>();
    cash.score_text.reset(&text);
    // A second one in the same scene: it is not the class-wide one, but it still pays.
    scene.create_object("Cash2").add_component<hero::Cash_Manager>();
}

TEST(Cash_Manager, every_scene_start_adds_80000_and_the_label_shows_the_new_balance) {
    vctest::World world("city", scene_with_cash);
    Money::set(1500);  // set before the first frame: the start runs then
    world.run(1);
    EXPECT_EQ(Money::balance(), 1500 + 2 * 80000);
    ASSERT_TRUE(hero::Cash_Manager::cash);
    EXPECT_EQ(hero::Cash_Manager::cash->game_object().name(), "Cash");
    const vc::Label* text = hero::Cash_Manager::cash->score_text.get();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "$81500");

    // Reloading the scene starts it again: the class-wide instance is the new scene's first one.
    world.engine->scenes().reload();
    world.run(2);
    EXPECT_EQ(Money::balance(), 1500 + 4 * 80000);
    ASSERT_TRUE(hero::Cash_Manager::cash);
    EXPECT_EQ(hero::Cash_Manager::cash->score_text->text, "$241500");
}

}  // namespace
