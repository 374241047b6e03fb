// The characters' designer file: the shipped file is sound, and each kind of fault gives one
// message naming the file and the fault.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "content/characters/CharacterValues.h"
#include "foundation/GameLayers.h"
#include "platform/data/DataFile.h"

using content::characters::load_character_values;
using content::characters::parse_character_values;

namespace {

// Reads the file afresh on each call, so a caller can change its copy without touching the next
// case. The JSON library throws if the text does not parse.
nlohmann::json shipped() {
    std::ifstream in(vc::game_data_root() / "characters.json");
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(CharacterValues, ShippedFileLoadsWithEveryKind) {
    auto loaded = load_character_values(vc::game_data_root() / "characters.json");
    // Stops here on a failed load, with the loader's message, before the values are used.
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // kind() is looked up by the key in the file and gives null for one it does not have.
    for (const char* key : {"civilian", "police", "army", "gangster", "thug", "driver"}) {
        EXPECT_NE(loaded.values.kind(key), nullptr) << key;
    }
    EXPECT_EQ(loaded.values.Enemy_Layer, 1 << foundation::layers::kEnemy);
    // The driver is told apart from other kinds by its AI type, not by its tag.
    EXPECT_EQ(loaded.values.kind("driver")->types_of_ai, AI_Types::Sit_in_car);
}

// Each case takes the sound file, makes one change, turns it back into text and parses that, so
// the reported fault can only come from the change.
TEST(CharacterValues, FaultsNameTheFileAndTheValue) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* message;
    };
    // Messages are fragments of the full error. Setting the army's health to 0, for example, must
    // give a text containing "characters.army.health" and "0 is out of range". The seated driver
    // case changes only the tag: the police tag alone brings in the need for a small gun, with the
    // guns left as shipped.
    const Case cases[] = {
        {"wrong type", [](nlohmann::json& j) { j["characters"]["police"]["health"] = "lots"; },
         "\"characters.police.health\": expected a whole number, got a text"},
        {"out of range", [](nlohmann::json& j) { j["characters"]["army"]["health"] = 0; },
         "\"characters.army.health\": 0 is out of range"},
        {"unknown key", [](nlohmann::json& j) { j["locomotion"]["m_JumpPowr"] = 3; },
         "\"locomotion.m_JumpPowr\": unknown key"},
        {"unknown kind", [](nlohmann::json& j) { j["characters"]["thug"]["types_of_ai"] = "Thug_AI"; },
         "\"characters.thug\": unknown \"types_of_ai\" \"Thug_AI\""},
        {"bad tag", [](nlohmann::json& j) { j["characters"]["thug"]["tag"] = "Enemy_Thug"; },
         "\"characters.thug\": \"tag\" must be one of"},
        {"unknown gun", [](nlohmann::json& j) { j["characters"]["police"]["guns"] = {"Bazooka"}; },
         "\"characters.police\": unknown gun \"Bazooka\""},
        {"police without a small gun", [](nlohmann::json& j) { j["characters"]["police"]["guns"] = {"Rifle"}; },
         "\"characters.police\": needs at least one small gun"},
        {"army without a big gun", [](nlohmann::json& j) { j["characters"]["army"]["guns"] = {"Pistol"}; },
         "\"characters.army\": needs at least one big gun"},
        {"seated police driver without a small gun",
         [](nlohmann::json& j) { j["characters"]["driver"]["tag"] = "Enemy_Police"; },
         "\"characters.driver\": needs at least one small gun"},
        {"armed civilian", [](nlohmann::json& j) { j["characters"]["civilian"]["guns"] = {"Pistol"}; },
         "\"characters.civilian\": civilians carry no guns"},
        {"unknown layer", [](nlohmann::json& j) { j["layers"]["Enemy_Layer"] = {"Enemies"}; },
         "\"layers.Enemy_Layer\": unknown layer \"Enemies\""},
        {"missing section", [](nlohmann::json& j) { j.erase("body"); }, "\"body\": missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json j = shipped();
        c.spoil(j);
        // The second argument is only the name to show in messages; the text parsed is the changed
        // copy, not the file on disk.
        auto loaded = parse_character_values(j.dump(), "data/characters.json");
        ASSERT_FALSE(loaded.ok());
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the error begins with the file name.
        EXPECT_EQ(loaded.error.rfind("data/characters.json: ", 0), 0u) << loaded.error;
        // The fragment may sit anywhere in the error, so wording after it, such as the list of
        // allowed tags, is free to change.
        EXPECT_NE(loaded.error.find(c.message), std::string::npos) << loaded.error;
    }
}

// Broken JSON must come back as an error and not as an exception. The whole message is compared,
// so no parser detail may be added to it.
TEST(CharacterValues, UnreadableFileIsOneMessage) {
    auto loaded = parse_character_values("{ not json", "data/characters.json");
    EXPECT_EQ(loaded.error, "data/characters.json: not valid JSON");
}
