// The facade reaches the World's store (the engine's file in the data folder), and the balance
// key stays clear of every other key the game stores.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/Enum_save_var.h"
#include "foundation/PersistentKeys.h"
#include "foundation/Save_Playerpref.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

// Exercises the static Save_Playerpref calls and the table of key names. The facade holds one
// current store: building a World binds that World's store, destroying it puts the previous one
// back, and attach() swaps it by hand and returns the one it replaced. A missing key reads as 0 or
// as empty text. The last two tests need no World and walk only the key table.
TEST(Save_Playerpref, reads_and_writes_the_engine_store) {
    vctest::World world;
    EXPECT_EQ(Save_Playerpref::Get_Save_int("health"), 0);
    EXPECT_EQ(Save_Playerpref::Get_Save_string("gdpr"), "");
    Save_Playerpref::Save_int("health", 150);
    Save_Playerpref::Save_string("gdpr", "gdpr");
    EXPECT_EQ(world.engine->store().get_int("health"), 150);
    EXPECT_EQ(world.engine->store().get_text("gdpr"), "gdpr");
    // Keys are case sensitive, and an entry saved as text reads as 0 when asked for as an integer.
    EXPECT_EQ(Save_Playerpref::Get_Save_string("Gdpr"), "");
    EXPECT_EQ(Save_Playerpref::Get_Save_int("gdpr"), 0);
    Save_Playerpref::delete_playerpref("health");
    EXPECT_EQ(Save_Playerpref::Get_Save_int("health"), 0);
    EXPECT_FALSE(world.engine->store().contains("health"));
}

TEST(Save_Playerpref, the_store_file_is_made_at_the_first_use_only) {
    vctest::World world;
    const auto file = world.dir.path() / "progress.db";
    EXPECT_FALSE(std::filesystem::exists(file));
    // A read alone creates the file, even for an absent key; building the World does not.
    EXPECT_EQ(Save_Playerpref::Get_Save_int("health"), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Save_Playerpref, a_nested_world_binds_its_own_store_and_restores_the_outer_one) {
    vctest::World outer;
    Save_Playerpref::Save_int("health", 1);
    {
        // Lives only until the closing brace, so the checks after it see the outer store bound
        // again, still holding 1 and not 2.
        vctest::World inner;
        EXPECT_EQ(Save_Playerpref::Get_Save_int("health"), 0);
        Save_Playerpref::Save_int("health", 2);
    }
    EXPECT_EQ(Save_Playerpref::attached(), &outer.engine->store());
    EXPECT_EQ(Save_Playerpref::Get_Save_int("health"), 1);
}

TEST(Save_Playerpref, with_no_store_reads_give_defaults_and_writes_are_dropped) {
    vc::KeyValueStore* before = Save_Playerpref::attach(nullptr);
    Save_Playerpref::Save_int("health", 3);
    Save_Playerpref::Save_string("gdpr", "gdpr");
    EXPECT_EQ(Save_Playerpref::Get_Save_int("health"), 0);
    EXPECT_EQ(Save_Playerpref::Get_Save_string("gdpr"), "");
    // Puts the earlier binding back, since the facade's store is shared with whatever runs later
    // in this process.
    Save_Playerpref::attach(before);
}

TEST(Enum_save_var, the_balance_key_differs_from_every_key_of_the_game) {
    EXPECT_FALSE(Enum_save_var::score.empty());
    int found = 0;
    for (const foundation::keys::PersistentKey& k : foundation::keys::kAll) {
        if (Enum_save_var::score == k.key) {
            ++found;
            // The balance is read and written as an integer, so the table must list it as one.
            EXPECT_EQ(k.type, foundation::keys::KeyType::Int);
        }
    }
    EXPECT_EQ(found, 1) << "the balance key is in the table once and only once";
}

// Two entries with one spelling would be one store key used for two things (or with two types).
TEST(PersistentKeys, every_key_is_spelled_once) {
    // insert() gives false in second when the text is already in the set, so the later of two
    // equal keys fails and is named.
    std::set<std::string> seen;
    for (const foundation::keys::PersistentKey& k : foundation::keys::kAll)
        EXPECT_TRUE(seen.insert(k.key).second) << k.key;
}

}  // namespace
