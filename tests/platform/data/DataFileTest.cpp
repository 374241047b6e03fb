/*
 * Exercises the JSON data reader: text enters through DataFile::parse or a path through
 * DataFile::load, and values are read through DataNode handles starting at root(). A bad read does
 * not stop the caller; the DataFile keeps the first fault, which ok() and error() then report.
 * That is why the table tests build a fresh file for each case. The unknown-key check depends on
 * which keys were asked for, so it runs after all the reads.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/DataFile.h"
#include "support/TestSupport.h"

namespace {

// Each case reads one value the wrong way; the message must name the file, the key and the fault.
TEST(DataFile, first_fault_names_the_file_the_key_and_what_was_wrong) {
    struct Case {
        // The message is compared for equality, so any change to the wording of an error must be
        // made here too.
        const char* json;
        std::function<void(vc::DataNode)> read;
        const char* message;
    };
    // Nested values are named by their path: a dot for an object's key, an index for a list
    // element. The largest 32-bit float is about 3.4e38, so 1e39 is valid JSON but does not fit.
    // -1e39 is also below its minimum of -10, yet the message speaks of the 32-bit range, so that
    // check wins over the minimum.
    const Case cases[] = {
        {"{}", [](vc::DataNode n) { n.number("speed"); }, "v.json: \"speed\": missing (expected a number)"},
        {R"({"speed": "fast"})", [](vc::DataNode n) { n.number("speed"); },
         "v.json: \"speed\": expected a number, got a text"},
        {R"({"speed": -1})", [](vc::DataNode n) { n.number("speed", 0.0f, 0.0f); },
         "v.json: \"speed\": -1 is out of range (minimum 0)"},
        {R"({"count": 1.5})", [](vc::DataNode n) { n.integer("count"); },
         "v.json: \"count\": expected a whole number, got a number"},
        {R"({"count": 9999999999})", [](vc::DataNode n) { n.integer("count"); },
         "v.json: \"count\": 9999999999 is out of range"},
        {R"({"hero": {"pos": [1, 2]}})", [](vc::DataNode n) { n.object("hero").vec3("pos"); },
         "v.json: \"hero.pos\": expected a list of 3 numbers"},
        // Numbers that do not fit their type are refused, never wrapped or made infinite.
        {R"({"count": 18446744073709551615})", [](vc::DataNode n) { n.integer("count"); },
         "v.json: \"count\": 18446744073709551615 is out of range"},
        {R"({"count": -9223372036854775808})", [](vc::DataNode n) { n.integer("count"); },
         "v.json: \"count\": -9223372036854775808 is out of range"},
        {R"({"speed": 1e39})", [](vc::DataNode n) { n.number("speed"); },
         "v.json: \"speed\": 1e+39 is out of range (not a finite number of 32 bits)"},
        {R"({"speed": -1e39})", [](vc::DataNode n) { n.number("speed", 0.0f, -10.0f); },
         "v.json: \"speed\": -1e+39 is out of range (not a finite number of 32 bits)"},
        {R"({"hero": {"pos": [1, 1e39, 2]}})", [](vc::DataNode n) { n.object("hero").vec3("pos"); },
         "v.json: \"hero.pos[1]\": 1e+39 is out of range (not a finite number of 32 bits)"},
        {R"({"guns": [{"name": 3}]})", [](vc::DataNode n) { n.objects("guns")[0].text("name"); },
         "v.json: \"guns[0].name\": expected a text, got a number"},
        {R"({"tags": ["a", 2]})", [](vc::DataNode n) { n.texts("tags"); }, "v.json: \"tags[1]\": expected a text"},
        {"{ not json", [](vc::DataNode) {}, "v.json: not valid JSON"},
        {"[1, 2]", [](vc::DataNode) {}, "v.json: expected an object at the top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        vc::DataFile f = vc::DataFile::parse(c.json, "v.json");
        // For the two cases that fail in parsing the reader does nothing, but root() is still
        // called, so it has to work on a file that did not parse.
        c.read(f.root());
        EXPECT_FALSE(f.ok());
        EXPECT_EQ(f.error(), c.message);
    }
}

TEST(DataFile, good_values_read_and_only_the_first_fault_is_kept) {
    vc::DataFile f = vc::DataFile::parse(R"({"a": 2.5, "n": 3, "on": true, "v": [1, 2, 3], "s": "x"})", "ok.json");
    vc::DataNode r = f.root();
    EXPECT_FLOAT_EQ(r.number("a"), 2.5f);
    EXPECT_EQ(r.integer("n"), 3);
    EXPECT_TRUE(r.boolean("on"));
    EXPECT_EQ(r.vec3("v"), vc::Vec3(1, 2, 3));
    // An absent key is no fault for number_or, which the ok() below confirms.
    EXPECT_EQ(r.number_or("absent", 7.0f), 7.0f);
    EXPECT_TRUE(f.ok());

    EXPECT_EQ(r.integer("missing", 11), 11);  // the fallback comes back with the fault
    // A second fault, since "a" holds a number; the error must go on naming "missing".
    r.text("a");
    EXPECT_EQ(f.error(), "ok.json: \"missing\": missing (expected a whole number)");
}

// One rule for every loader: a key no reader asked for is reported, in the order the objects were
// taken; notes ("_help") and keys read by has()-guarded optional reads are not.
TEST(DataFile, keys_no_reader_asked_for_are_unknown) {
    struct Case {
        const char* json;
        const char* message;  // empty: no fault
    };
    const Case cases[] = {
        {R"({"speed": 1, "_help": "notes are never read"})", ""},
        {R"({"speed": 1, "sped": 2})", "v.json: \"sped\": unknown key"},
        {R"({"speed": 1, "motor": {"jump": 1, "jmup": 2}})", "v.json: \"motor.jmup\": unknown key"},
        {R"({"speed": 1, "guns": [{"name": "a"}, {"name": "b", "nmae": "c"}]})",
         "v.json: \"guns[1].nmae\": unknown key"},
        {R"({"speed": 1, "optional": 3})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        vc::DataFile f = vc::DataFile::parse(c.json, "v.json");
        vc::DataNode r = f.root();
        r.number("speed");
        // Guarded because some cases lack the key: a fault from reading an absent key would come
        // first and hide the unknown key.
        if (r.has("motor")) r.object("motor").number("jump");
        if (r.has("guns")) {
            // Every element has its name read, so in the fourth case only "nmae" of the second gun
            // is left over, giving guns[1].nmae.
            for (const vc::DataNode& g : r.objects("guns")) g.text("name");
        }
        // Asking counts as reading whether or not the key is there, so the case with "optional"
        // present expects no fault.
        r.number_or("optional", 0.0f);
        // Must follow every read: a key not asked for by now is taken as unknown.
        f.refuse_unread_keys();
        EXPECT_EQ(f.error(), c.message);
    }
}

TEST(DataFile, unreadable_file_is_a_fault_naming_it) {
    vctest::TempDir dir;
    vc::DataFile f = vc::DataFile::load(dir.path() / "absent.json");
    EXPECT_EQ(f.error(), (dir.path() / "absent.json").string() + ": cannot be read");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before load opens it.
    std::ofstream(dir.path() / "good.json") << R"({"x": 1})";
    vc::DataFile g = vc::DataFile::load(dir.path() / "good.json");
    EXPECT_EQ(g.root().integer("x"), 1);
    EXPECT_TRUE(g.ok());
}

}  // namespace
