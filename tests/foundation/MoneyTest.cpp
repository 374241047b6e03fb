// The shared balance: guards, saturation and labels, against the World's real store.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/Enum_save_var.h"
#include "foundation/Money.h"
#include "foundation/Save_Playerpref.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

// Checks the static Money calls by two routes: the value each call returns, and the integer found
// afterwards under the score key in the store. The fixture builds a new World for each test, so no
// balance carries over from one test to the next. Money is never handed a store; its calls land in
// the World's store, which the tests also read and write directly.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

class MoneyTest : public ::testing::Test {
protected:
    vctest::World world;
    // Reads the key past Money, so a balance kept only in memory would fail.
    std::int32_t stored() { return world.engine->store().get_int(Enum_save_var::score); }
};

TEST_F(MoneyTest, a_fresh_install_has_no_money_and_shows_0) {
    EXPECT_EQ(Money::balance(), 0);
    EXPECT_EQ(Money::label(), "$0");
}

TEST_F(MoneyTest, add_writes_through_and_the_label_has_no_separators) {
    EXPECT_EQ(Money::add(2000), 2000);
    EXPECT_EQ(Money::add(500), 2500);
    EXPECT_EQ(stored(), 2500);
    EXPECT_EQ(Money::label(), "$2500");
    EXPECT_EQ(Money::label_of(1234567), "$1234567");
    EXPECT_EQ(Money::label_of(-5), "$-5");
}

TEST_F(MoneyTest, a_purchase_pays_only_when_the_balance_covers_the_price) {
    struct Case {
        std::int32_t balance, price;
        bool paid;
        std::int32_t after;
    };
    // A price below zero is refused although 100 covers -50, since paying it would raise the
    // balance to 150. A price of 0 still needs a balance of at least 0, so -10 is refused.
    const Case cases[] = {
        {499, 500, false, 499}, {500, 500, true, 0},  {1500, 1000, true, 500}, {0, 0, true, 0},
        {0, 1, false, 0},       {-10, 0, false, -10}, {100, -50, false, 100},  {kMax, kMax, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " paying " + std::to_string(c.price));
        Money::set(c.balance);
        EXPECT_EQ(Money::try_spend(c.price), c.paid);
        EXPECT_EQ(stored(), c.after);
    }
}

TEST_F(MoneyTest, a_refused_purchase_writes_nothing) {
    // Not even the same value again: the balance key stays absent on a fresh install.
    EXPECT_FALSE(Money::try_spend(1));
    // Asks contains() because a balance of 0 reads the same whether the key is absent or holds 0.
    EXPECT_FALSE(world.engine->store().contains(Enum_save_var::score));
}

TEST_F(MoneyTest, sums_saturate_at_the_32_bit_limits_instead_of_wrapping) {
    Money::set(kMax - 10);
    EXPECT_EQ(Money::add(80000), kMax);
    EXPECT_EQ(stored(), kMax);
    EXPECT_EQ(Money::add(1), kMax);
    EXPECT_EQ(Money::add(-kMax), 0);
    Money::set(kMin + 5);
    EXPECT_EQ(Money::add(-100), kMin);
    // Opposite signs cannot overflow, so the exact sum 2147483647 - 2147483648 = -1 comes back
    // unclamped.
    EXPECT_EQ(Money::saturating_add(kMax, kMin), -1);
}

TEST_F(MoneyTest, the_spider_shop_pays_from_the_balance_its_screen_saw) {
    Money::set(5000);
    // Worked from the seen balance, 1000 - 300 = 700; the stored 5000 is overwritten and plays no
    // part.
    EXPECT_EQ(Money::pay_from_seen(1000, 300), 700);
    EXPECT_EQ(stored(), 700);
    EXPECT_EQ(Money::pay_from_seen(kMin + 1, 10), kMin);
}

TEST_F(MoneyTest, every_call_reads_the_store_so_outside_writes_are_seen) {
    Money::add(100);
    Save_Playerpref::Save_int(Enum_save_var::score, 7);
    // 7 + 1 = 8; a balance remembered from the first add would give 101.
    EXPECT_EQ(Money::add(1), 8);
    EXPECT_FALSE(Money::try_spend(9));
    EXPECT_TRUE(Money::try_spend(8));
    EXPECT_EQ(Money::balance(), 0);
}

}  // namespace
