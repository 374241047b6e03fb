/*
 * Loads animation controllers written as JSON text and checks both outcomes: the sound text
 * becomes a controller that plays, and the same text with one fragment changed is refused. The
 * text is written into a temporary folder, and its path goes to the loader with a table that ties
 * behaviour names to types. In the sound case an Animator plays the result while a listener on the
 * same object records the events it sends. The faulty texts are made from the sound one by search
 * and replace, so an edit to that text can upset them too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/TestSupport.h"

namespace {

// The fault cases search this text for exact fragments and change the first match, so spacing and
// key order matter. For instance, "loop": false followed by "pose": "jump" picks out Airborne,
// where "loop": false alone would also fit Hit_Front_Weak.
const char* kGood = R"({
  "name": "character",
  "parameters": [
    {"name": "Forward", "type": "float"},
    {"name": "OnGround", "type": "bool", "default": true},
    {"name": "Health", "type": "int", "default": 100},
    {"name": "hit", "type": "trigger"}
  ],
  "layers": [
    {"name": "Base", "default_state": "Grounded",
     "states": [
       {"name": "Grounded", "length": 1.0, "pose": "locomotion", "pose_parameter": "Forward",
        "root_motion": {"velocity": [0, 0, 1.5], "velocity_parameter": "Forward"},
        "events": [{"time": 0.25, "function": "walksound"}, {"seconds": 0.75, "function": "walksound2"}]},
       {"name": "Airborne", "length": 0.8, "loop": false, "pose": "jump"},
       {"name": "Hit_Front_Weak", "length": 0.5, "loop": false, "pose": "hit_reaction",
        "events": [{"time": 0.5, "function": "damage", "arg": 10}],
        "behaviours": ["hit_reaction_end_behavior"]}
     ],
     "transitions": [
       {"from": "Grounded", "to": "Airborne", "conditions": [{"parameter": "OnGround", "mode": "false"}],
        "duration": 0},
       {"from": "Airborne", "to": "Grounded", "conditions": [{"parameter": "OnGround", "mode": "true"}]},
       {"from": "*", "to": "Hit_Front_Weak", "conditions": [{"parameter": "hit", "mode": "trigger"}], "duration": 0},
       {"from": "Hit_Front_Weak", "to": "Grounded", "exit_time": 1.0, "duration": 0}
     ]},
    {"name": "Guns", "weight": 0, "upper_body": true,
     "states": [{"name": "Empty"}, {"name": "Aim", "pose": "aim"}],
     "transitions": [{"from": "Empty", "to": "Aim", "duration": 0.2,
                      "conditions": [{"parameter": "Health", "mode": "greater", "threshold": 50}]}]}
  ]
})";

// The table is given this type and not an object, so the test has no instance to ask. The count is
// static for that reason, and has to be set to zero before it is measured.
struct Ended : vc::StateBehaviour {
    static inline int exits = 0;
    void on_state_exit(vc::Animator&, const vc::AnimatorStateInfo&, int) override { ++exits; }
};

// The names bound here are the "function" names in the sound file. The list keeps the order of
// arrival, and damage adds up, so an event that fired twice would show as 20 instead of 10.
struct Listener : vc::Component {
    std::vector<std::string> heard;
    int damage = 0;
    Listener() {
        bind("walksound", [this](const vc::OpArg&) { heard.push_back("walksound"); });
        bind("walksound2", [this](const vc::OpArg&) { heard.push_back("walksound2"); });
        bind("damage", [this](const vc::OpArg& a) { damage += a.as_int(); });
    }
};

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is returned. A file of the same name is overwritten.
std::filesystem::path write(const vctest::TempDir& dir, const std::string& name, const std::string& text) {
    const std::filesystem::path p = dir.path() / name;
    std::ofstream(p) << text;
    return p;
}

TEST(AnimatorControllerFile, a_sound_file_loads_and_plays) {
    vctest::World world;
    vc::StateBehaviourTable table;
    // Must be filled in before the load: a behaviour name that the table lacks makes the file
    // faulty.
    table.add<Ended>("hit_reaction_end_behavior");
    const vc::AnimatorControllerLoad load =
        vc::AnimatorControllerFile::load(write(world.dir, "character.json", kGood), &table);
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.controller->name, "character");
    ASSERT_EQ(load.controller->layers.size(), 2u);

    vc::GameObject& o = world.scene().create_object("c");
    Listener& l = o.add_component<Listener>();
    vc::Animator& a = o.add_component<vc::Animator>(load.controller);
    EXPECT_TRUE(a.get_bool("OnGround"));
    EXPECT_EQ(a.get_integer("Health"), 100);
    // Eight frames of 0.125 s are exactly one pass of the 1 s Grounded clip, so the events at 0.25
    // and 0.75 are due once each.
    world.run(8, 0.125f);
    EXPECT_EQ(l.heard, (std::vector<std::string>{"walksound", "walksound2"}));
    // The layer has weight 0, yet its transitions are still followed.
    EXPECT_TRUE(a.is_name("Aim", 1)) << "Health 100 > 50 leads the gun layer to its aim";

    Ended::exits = 0;
    a.set_trigger("hit");
    world.run(1, 0.125f);
    EXPECT_TRUE(a.is_name("Hit_Front_Weak"));
    // The clip lasts 0.5 s, so four frames reach its exit time of 1.0 and the fifth is to spare.
    world.run(5, 0.125f);
    EXPECT_EQ(l.damage, 10);
    EXPECT_TRUE(a.is_name("Grounded"));
    EXPECT_EQ(Ended::exits, 1);

    a.set_bool("OnGround", false);
    world.run(1, 0.125f);
    EXPECT_TRUE(a.is_name("Airborne"));
}

TEST(AnimatorControllerFile, a_fault_gives_one_message_naming_the_file_and_the_fault) {
    struct Case {
        const char* what;
        std::string from;  // replaced in the sound file ...
        std::string to;    // ... by this
        const char* fault;
    };
    // The numeric cases sit just outside their types: 4294967297 is 2^32 + 1, which would turn
    // into 1 if it were cut to 32 bits, and 1e39 is above the largest float, about 3.4e38.
    // Renaming Airborne to Grounded also leaves transitions that name a state no longer there, so
    // the duplicate has to be reported ahead of them.
    const std::vector<Case> cases = {
        {"unknown state in a transition", R"("to": "Airborne", "conditions")", R"("to": "Airbone", "conditions")",
         "layer \"Base\": transition from \"Grounded\" to \"Airbone\": unknown state \"Airbone\""},
        {"unknown parameter", R"({"parameter": "OnGround", "mode": "false"})",
         R"({"parameter": "Grounded", "mode": "false"})", "unknown parameter \"Grounded\""},
        {"negative length", R"("length": 0.8)", R"("length": -0.8)",
         "state \"Airborne\": length must be greater than 0"},
        {"misspelt key", R"("length": 0.8)", R"("lenght": 0.8)", "\"layers[0].states[1].lenght\": unknown key"},
        {"event argument beyond an int", R"("arg": 10)", R"("arg": 4294967297)",
         "\"layers[0].states[2].events[0].arg\": 4294967297 is out of range"},
        {"weight beyond a float", R"("weight": 0)", R"("weight": 1e39)", "\"layers[1].weight\": 1e+39 is out of range"},
        {"wrong type", R"("loop": false, "pose": "jump")", R"("loop": "no", "pose": "jump")",
         "\"layers[0].states[1].loop\": expected true or false, got a text"},
        {"unknown pose", R"("pose": "jump")", R"("pose": "jumping")", "unknown pose \"jumping\""},
        {"unknown behaviour", "hit_reaction_end_behavior", "hit_reaction_end",
         "unknown state behaviour \"hit_reaction_end\""},
        {"unknown mode", R"("mode": "trigger")", R"("mode": "set")", "unknown mode \"set\""},
        {"event past the clip", R"({"seconds": 0.75)", R"({"seconds": 1.5)",
         "event \"walksound2\": time is past the end"},
        {"unknown default state", R"("default_state": "Grounded")", R"("default_state": "Standing")",
         "unknown default state \"Standing\""},
        {"duplicate state", R"({"name": "Airborne")", R"({"name": "Grounded")", "state \"Grounded\" is declared twice"},
        {"bad JSON", R"("layers": [)", R"("layers": [[)", "not valid JSON"},
    };
    vctest::TempDir dir;
    vc::StateBehaviourTable table;
    table.add<Ended>("hit_reaction_end_behavior");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = kGood;
        const std::size_t at = text.find(c.from);
        // Stops the test if the sound text no longer holds the fragment; replacing at npos would
        // throw.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        const std::filesystem::path path = write(dir, "hero_anim.json", text);
        const vc::AnimatorControllerLoad load = vc::AnimatorControllerFile::load(path, &table);
        EXPECT_FALSE(load.ok());
        // rfind from position 0 can match only at the start, so this asks that the message begins
        // with the path.
        EXPECT_EQ(load.error.rfind(path.string() + ": ", 0), 0u) << load.error;
        EXPECT_NE(load.error.find(c.fault), std::string::npos) << load.error;
        EXPECT_EQ(load.error.find('\n'), std::string::npos) << load.error;
    }
    const vc::AnimatorControllerLoad missing = vc::AnimatorControllerFile::load(dir.path() / "none.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("none.json: cannot be read"), std::string::npos) << missing.error;
}

}  // namespace
