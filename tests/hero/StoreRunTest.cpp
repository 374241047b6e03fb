// The game run headless with the store's scripted player twice in one data folder: the pistol's
// damage and the health upgrade bought with the market's buttons in the first run are what the
// second run starts from; and every gun file the game wrote decodes with --dump-save and is,
// byte for byte, the gun record as the serialization format lays it out.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "support/TestSupport.h"

namespace {

std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> f;
    std::istringstream in(line);
    std::string word;
    while (in >> word) {
        const auto eq = word.find('=');
        if (eq != std::string::npos) f[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return f;
}

// "a>b" of the summary.
std::pair<int, int> before_after(const std::string& v) {
    const auto gt = v.find('>');
    if (gt == std::string::npos) return {-1, -1};
    return {std::stoi(v.substr(0, gt)), std::stoi(v.substr(gt + 1))};
}

// The gun record as the format lays it out, worked out by hand: header, library, the class with
// its six members and their types, the values inline and little-endian, the end.
std::string gun_file_bytes(const std::vector<int>& ints, bool owned) {
    std::string b;
    auto x = [&](std::initializer_list<int> bytes) {
        for (int v : bytes) b.push_back(static_cast<char>(v));
    };
    auto s = [&](const char* text) {
        b.push_back(static_cast<char>(std::strlen(text)));
        b += text;
    };
    auto i32 = [&](int v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) b.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
    };
    x({0x00});
    i32(1);
    i32(-1);
    i32(1);
    i32(0);
    x({0x0C});
    i32(2);
    s("VigilCity, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    x({0x05});
    i32(1);
    s("serialized_objects");
    i32(6);
    for (const char* m :
         {"gun_prize_data", "total_bullets_data", "clip_size_data", "damage_data", "gun_range_data", "equipped_or_not"})
        s(m);
    x({0, 0, 0, 0, 0, 0, 0x08, 0x08, 0x08, 0x08, 0x08, 0x01});
    i32(2);
    for (int v : ints) i32(v);
    x({owned ? 1 : 0, 0x0B});
    return b;
}

TEST(StoreRun, purchases_made_with_the_market_buttons_are_kept_by_the_next_run) {
    vctest::TempDir dir;
    const std::string args = "--headless --scene first --play store --frames 70 --seed 3";
    const auto first = vctest::run_game(args, vctest::GameRunOptions().in(dir));
    ASSERT_EQ(first.code, 0) << first.err;
    auto a = fields(first.out);
    ASSERT_EQ(a["store"], "done") << first.out;
    EXPECT_EQ(before_after(a["store_health"]), std::make_pair(100, 125)) << first.out;
    EXPECT_EQ(before_after(a["store_health_price"]), std::make_pair(500, 1000)) << first.out;
    EXPECT_EQ(before_after(a["store_pistol_damage"]), std::make_pair(25, 30)) << first.out;
    EXPECT_EQ(before_after(a["store_pistol_file_damage"]), std::make_pair(25, 30)) << first.out;
    EXPECT_EQ(before_after(a["store_balance"]), std::make_pair(80000, 80000 - 600 - 500)) << first.out;

    const auto second = vctest::run_game(args, vctest::GameRunOptions().in(dir));
    ASSERT_EQ(second.code, 0) << second.err;
    auto b = fields(second.out);
    ASSERT_EQ(b["store"], "done") << second.out;
    // The second run starts where the first ended (the store and the gun file), and buys again.
    for (const char* key : {"store_health", "store_health_price", "store_pistol_damage", "store_pistol_file_damage"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(before_after(b[key]).first, before_after(a[key]).second) << second.out;
    }
    EXPECT_EQ(before_after(b["store_health"]).second, 150);
    EXPECT_EQ(before_after(b["store_pistol_damage"]).second, 35);
    // The starting cash comes at every start.
    EXPECT_EQ(before_after(b["store_balance"]).first, before_after(a["store_balance"]).second + 80000);

    // Every gun file the runs wrote.
    std::set<std::string> guns;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "data")) {
        if (entry.path().extension() != ".dat") continue;
        const auto dump =
            vctest::run_game("--dump-save '" + entry.path().string() + "'", vctest::GameRunOptions().in(dir));
        ASSERT_EQ(dump.code, 0) << entry.path() << dump.err;
        const nlohmann::json j = nlohmann::json::parse(dump.out);
        if (j["class"] != "serialized_objects") continue;  // a mission's file
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        guns.insert(name);
        const std::vector<std::pair<const char*, const char*>> members = {
            {"gun_prize_data", "Int32"}, {"total_bullets_data", "Int32"}, {"clip_size_data", "Int32"},
            {"damage_data", "Int32"},    {"gun_range_data", "Int32"},     {"equipped_or_not", "Boolean"}};
        ASSERT_EQ(j["members"].size(), members.size()) << dump.out;
        std::vector<int> ints;
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_EQ(j["members"][i]["name"], members[i].first);
            EXPECT_EQ(j["members"][i]["type"], members[i].second);
            if (i < 5) ints.push_back(j["members"][i]["value"].get<int>());
        }
        const bool owned = j["members"][5]["value"].get<bool>();
        EXPECT_EQ(vctest::read_file(entry.path()), gun_file_bytes(ints, owned));
        if (name == "Pistol") {
            EXPECT_EQ(ints[3], 35);  // the damage bought in the two runs
        }
        if (name == "Shotgun") {
            EXPECT_FALSE(owned);
        }
    }
    EXPECT_EQ(guns, (std::set<std::string>{"Pistol", "Rifle", "Shotgun"}));
}

}  // namespace
