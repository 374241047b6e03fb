/*
 * Checks the loading of the hero's values from JSON, both for the shipped file and for damaged
 * copies of it. The good path compares loaded fields with the same keys read straight from the
 * file, so the expected numbers live only in the data. The bad path parses the shipped text afresh
 * for each case, spoils one thing in memory and passes the result to the parser as text. A refusal
 * must carry an error that names the file and the fault, and must leave the values at their
 * defaults.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/hero/HeroValues.h"
#include "platform/data/DataFile.h"

namespace {

using content::hero::load_hero_values;
using content::hero::parse_hero_values;

// Reads the file anew on each call. If it cannot be opened the result is empty text, which the
// JSON parser rejects by throwing, so the calling test fails.
std::string shipped_text() {
    std::ifstream in(vc::game_data_root() / "hero.json");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Samples fields from several sections, so a loader that skips a section or swaps two values is
// noticed unless the value happens to equal what was loaded.
TEST(HeroValues, shipped_file_is_sound_and_read_in_full) {
    const auto load = load_hero_values();
    ASSERT_TRUE(load.ok()) << load.error;
    const auto json = nlohmann::json::parse(shipped_text());
    // The JSON object is const, so looking up a key does not add it; each key read here has to
    // exist in the shipped file.
    EXPECT_FLOAT_EQ(load.values.controller.player_health, json["controller"]["player_health"].get<float>());
    EXPECT_FLOAT_EQ(load.values.controller.hitRange, json["controller"]["hitRange"].get<float>());
    EXPECT_EQ(load.values.controller.buy_price_stamina_storething,
              json["controller"]["buy_price_stamina_storething"].get<int>());
    EXPECT_FLOAT_EQ(load.values.motor.m_JumpPower, json["motor"]["m_JumpPower"].get<float>());
    EXPECT_FLOAT_EQ(load.values.camera_rig.m_TiltMin, json["camera_rig"]["m_TiltMin"].get<float>());
    // The file stores the offset as a list, and index 1 is its y.
    EXPECT_FLOAT_EQ(load.values.camera_rig.pivot_offset.y, json["camera_rig"]["pivot_offset"][1].get<float>());
    EXPECT_FLOAT_EQ(load.values.powers.wall_run_push_force, json["powers"]["wall_run_push_force"].get<float>());
    EXPECT_FLOAT_EQ(load.values.powers.football_run_top_speed, json["powers"]["football_run_top_speed"].get<float>());
}

// Each case spoils one value of the shipped file; the message must name the file and the value.
struct Fault {
    const char* what;
    // Changes the parsed copy in place. Assigning to an unknown key adds it, which is how the
    // misspelt-key cases work: the correct key stays, so the extra one is the only fault.
    std::function<void(nlohmann::json&)> spoil;
    // A part of the message that must appear somewhere in it, not the whole text.
    const char* expected;
};

TEST(HeroValues, a_bad_file_gives_one_message_naming_file_and_fault) {
    // The cases lean on the shipped data: gun 0 is "Pistol" with a damage of 25, so a cap of 20 is
    // too low, and gun 1 is "Rifle", so giving gun 2 that name makes a duplicate. Likewise a
    // capsule height of 0.4 is refused only while the shipped radius is above 0.2, and a sensor of
    // 0.5 only while the ball's radius is at least 0.5. Retuning the file can mean changing these
    // numbers.
    const Fault cases[] = {
        {"wrong type", [](nlohmann::json& j) { j["controller"]["player_health"] = "lots"; },
         "\"controller.player_health\": expected a number, got a text"},
        {"out of range", [](nlohmann::json& j) { j["controller"]["player_stamina"] = 0; },
         "\"controller.player_stamina\": 0 is out of range"},
        {"negative price", [](nlohmann::json& j) { j["controller"]["buy_price_health_storething"] = -5; },
         "\"controller.buy_price_health_storething\": -5 is out of range"},
        {"fraction where a whole number belongs", [](nlohmann::json& j) { j["controller"]["price_combo_2"] = 2.5; },
         "\"controller.price_combo_2\": expected a whole number"},
        {"misspelt key", [](nlohmann::json& j) { j["motor"]["m_JumpPowr"] = 3; }, "\"motor.m_JumpPowr\": unknown key"},
        {"missing key", [](nlohmann::json& j) { j["camera_rig"].erase("m_TiltMax"); },
         "\"camera_rig.m_TiltMax\": missing"},
        {"missing section", [](nlohmann::json& j) { j.erase("body"); }, "\"body\": missing"},
        {"short vector",
         [](nlohmann::json& j) {
             // Two plain numbers in braces become a JSON list of length 2, one short of the three
             // needed.
             j["camera_rig"]["pivot_offset"] = {1, 2};
         },
         "\"camera_rig.pivot_offset\": expected a list of 3 numbers"},
        {"unknown clip", [](nlohmann::json& j) { j["sounds"]["walk_sound"] = "squeak"; },
         "\"sounds.walk_sound\": \"squeak\" is not a built-in clip"},
        {"outfit listed twice",
         [](nlohmann::json& j) { j["outfits"]["list"][1]["texture"] = j["outfits"]["list"][0]["texture"]; },
         "is listed twice"},
        {"no outfits", [](nlohmann::json& j) { j["outfits"]["list"] = nlohmann::json::array(); },
         "\"outfits.list\": the hero needs at least one outfit"},
        {"gun with an unknown sound", [](nlohmann::json& j) { j["guns"]["list"][1]["fire_sound"] = "pew"; },
         "\"Rifle\": \"pew\" is not a built-in clip"},
        {"gun with a misspelt key", [](nlohmann::json& j) { j["guns"]["list"][0]["clipsize"] = 3; },
         "\"guns.list[0].clipsize\": unknown key"},
        {"gun with an empty clip", [](nlohmann::json& j) { j["guns"]["list"][0]["clip_size"] = 0; },
         "\"guns.list[0].clip_size\": 0 is out of range"},
        {"gun listed twice", [](nlohmann::json& j) { j["guns"]["list"][2]["name"] = "Rifle"; },
         "\"guns.list\": \"Rifle\" is listed twice"},
        {"no pistol", [](nlohmann::json& j) { j["guns"]["list"][0]["name"] = "Revolver"; },
         "the hero needs a gun named \"Pistol\""},
        {"upgrade cap below the gun's own figure",
         [](nlohmann::json& j) { j["guns"]["list"][0]["upgrades"]["damage"]["cap"] = 20; },
         "\"Pistol\": the damage cap 20 is below the gun's own 25"},
        {"upgrade of no step", [](nlohmann::json& j) { j["guns"]["list"][1]["upgrades"]["range"]["step"] = 0; },
         "\"guns.list[1].upgrades.range.step\": 0 is out of range"},
        {"negative upgrade price", [](nlohmann::json& j) { j["guns"]["list"][2]["upgrades"]["bullets"]["cost"] = -1; },
         "\"guns.list[2].upgrades.bullets.cost\": -1 is out of range"},
        {"missing upgrade", [](nlohmann::json& j) { j["guns"]["list"][0]["upgrades"].erase("clip_size"); },
         "\"guns.list[0].upgrades.clip_size\": missing"},
        {"cap on the bullets", [](nlohmann::json& j) { j["guns"]["list"][0]["upgrades"]["bullets"]["cap"] = 90; },
         "\"guns.list[0].upgrades.bullets.cap\": unknown key"},
        {"outfit named as a store key", [](nlohmann::json& j) { j["outfits"]["list"][2]["texture"] = "Combo2"; },
         "\"Combo2\" is a store key of its own"},
        {"capsule thinner than its radius allows", [](nlohmann::json& j) { j["body"]["capsule_height"] = 0.4; },
         "\"body.capsule_height\": must be at least twice"},
        {"football sensor inside the ball", [](nlohmann::json& j) { j["powers"]["football_sensor_radius"] = 0.5; },
         "\"powers.football_sensor_radius\": must be larger than \"powers.football_radius\""},
        {"negative wall-run force", [](nlohmann::json& j) { j["powers"]["wall_run_up_force"] = -1; },
         "\"powers.wall_run_up_force\": -1 is out of range"},
    };
    for (const Fault& f : cases) {
        SCOPED_TRACE(f.what);
        // A fresh copy for each case keeps faults from piling up, so the message can only come
        // from this one.
        nlohmann::json j = nlohmann::json::parse(shipped_text());
        f.spoil(j);
        // The text is already in memory; the second argument supplies the file name that the
        // message must start with.
        const auto load = parse_hero_values(j.dump(), "data/hero.json");
        // An accepted fault ends the whole test here, so the cases after it do not run.
        ASSERT_FALSE(load.ok());
        // rfind with position 0 can match only at the very start, so a result of 0 means the
        // message begins with the file name.
        EXPECT_EQ(load.error.rfind("data/hero.json: ", 0), 0u) << load.error;
        EXPECT_NE(load.error.find(f.expected), std::string::npos) << load.error;
        // A refused file never hands out half-read values.
        const content::hero::HeroValues defaults;
        EXPECT_FLOAT_EQ(load.values.controller.player_health, defaults.controller.player_health);
        EXPECT_EQ(load.values.outfits.size(), defaults.outfits.size());
    }
}

// Covers the two failures that come before any value is looked at: text that breaks off in the
// middle of an object, and a path that cannot be opened.
TEST(HeroValues, unreadable_or_broken_files_are_refused) {
    EXPECT_NE(parse_hero_values("{ \"controller\": ", "hero.json").error.find("hero.json: not valid JSON"),
              std::string::npos);
    EXPECT_NE(load_hero_values("/nonexistent/hero.json").error.find("cannot be read"), std::string::npos);
}

}  // namespace
