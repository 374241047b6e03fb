// The MS-NRBF writer against bytes worked out by hand from the published format, round trips,
// and a reader that refuses every broken or foreign input with a reason.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <random>

#include "platform/serial/NrbfFormat.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds expected files: raw bytes, and text spelled out (its length byte is listed separately).
struct Expect {
    // The expected file so far. Both appenders only add at the end, so the order of the calls is
    // the order of the bytes.
    Bytes b;
    // Keeps the low byte of each int and returns the object itself, so a whole record can be
    // written as one chain of calls.
    Expect& x(std::initializer_list<int> bytes) {
        for (int v : bytes) b.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Copies up to the terminating zero and leaves the zero out. It adds no length byte either, so
    // each call needs a matching x() before it, such as 0x12 before the 18 characters of
    // "serialized_objects".
    Expect& s(const char* text) {
        b.insert(b.end(), text, text + std::strlen(text));
        return *this;
    }
};

// Neither gun_record() nor mission_record() sets library_name, yet their files are expected to
// carry this text, so it has to equal the default of NrbfRecord. Its length matters too: the fixed
// offsets into the mission file count on 64 bytes.
const char* kLibrary = "VigilCity, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";  // 64 bytes

// The add calls set the member order, which is also the order of the names, types and values in
// the file. The values cover a negative number (-40) and one that needs three bytes (100000 is
// 0x0186A0), so byte order and sign both show up in the output.
vc::NrbfRecord gun_record() {
    vc::NrbfRecord r;
    r.class_name = "serialized_objects";
    r.add_int32("gun_prize_data", 500)
        .add_int32("total_bullets_data", 120)
        .add_int32("clip_size_data", 12)
        .add_int32("damage_data", -40)
        .add_int32("gun_range_data", 100000)
        .add_bool("equipped_or_not", true);
    return r;
}

// The smallest record used here, with a single Boolean. The corruption tests spoil its encoding at
// fixed offsets, so a longer class or member name would shift those offsets.
vc::NrbfRecord mission_record(bool cleared) {
    vc::NrbfRecord r;
    r.class_name = "serialized_data";
    r.add_bool("mission_clear_data", cleared);
    return r;
}

// Uses EXPECT because the ASSERT macros return without a value and cannot be used in a function
// that returns one. After a refusal the test therefore runs on with whatever is in the buffer,
// which the writer leaves empty in that case.
Bytes encode(const vc::NrbfRecord& r) {
    Bytes out;
    EXPECT_EQ(vc::NrbfFormat::encode(r, out), "");
    return out;
}

// Compares the writer with bytes typed by hand, not with the reader's view of them. An error made
// the same way in writer and reader would pass a round trip but fails here.
TEST(NrbfFormat, gun_record_is_written_byte_for_byte_as_the_format_lays_it_out) {
    // Ids tie the records together: the header names root 1, which is the class record's object
    // id, and the class record ends with library id 2, which is the id given in the library
    // record.
    Expect e;
    // clang-format off
    // SerializationHeaderRecord
    e.x({0x00})                           // RecordTypeEnum.SerializedStreamHeader
        .x({0x01, 0x00, 0x00, 0x00})      // RootId 1
        .x({0xFF, 0xFF, 0xFF, 0xFF})      // HeaderId -1
        .x({0x01, 0x00, 0x00, 0x00})      // MajorVersion 1
        .x({0x00, 0x00, 0x00, 0x00});     // MinorVersion 0
    // BinaryLibrary
    e.x({0x0C})                           // RecordTypeEnum.BinaryLibrary
        .x({0x02, 0x00, 0x00, 0x00})      // LibraryId 2
        .x({0x40}).s(kLibrary);           // LengthPrefixedString, 64 bytes
    // ClassWithMembersAndTypes
    e.x({0x05})                           // RecordTypeEnum.ClassWithMembersAndTypes
        .x({0x01, 0x00, 0x00, 0x00})      // ClassInfo.ObjectId 1 (the root)
        .x({0x12}).s("serialized_objects")  // ClassInfo.Name, 18 bytes
        .x({0x06, 0x00, 0x00, 0x00})      // ClassInfo.MemberCount 6
        .x({0x0E}).s("gun_prize_data")    // MemberNames
        .x({0x12}).s("total_bullets_data")
        .x({0x0E}).s("clip_size_data")
        .x({0x0B}).s("damage_data")
        .x({0x0E}).s("gun_range_data")
        .x({0x0F}).s("equipped_or_not")
        .x({0x00, 0x00, 0x00, 0x00, 0x00, 0x00})  // BinaryTypeEnums: six Primitive
        .x({0x08, 0x08, 0x08, 0x08, 0x08})        // AdditionalInfos: PrimitiveTypeEnum.Int32 x5
        .x({0x01})                                // ... PrimitiveTypeEnum.Boolean
        .x({0x02, 0x00, 0x00, 0x00});             // LibraryId 2
    // Member values, inline, little-endian
    e.x({0xF4, 0x01, 0x00, 0x00})         // 500
        .x({0x78, 0x00, 0x00, 0x00})      // 120
        .x({0x0C, 0x00, 0x00, 0x00})      // 12
        .x({0xD8, 0xFF, 0xFF, 0xFF})      // -40
        .x({0xA0, 0x86, 0x01, 0x00})      // 100000
        .x({0x01});                       // true
    e.x({0x0B});                          // RecordTypeEnum.MessageEnd
    // clang-format on

    EXPECT_EQ(encode(gun_record()), e.b);
    // Checks the hand-typed bytes themselves: 17 for the header, 70 for the library, 136 for the
    // class record, 21 for the values (five times 4, plus 1) and 1 for the end make 245.
    ASSERT_EQ(e.b.size(), 245u);
}

// Mixes strings with numbers because they are stored differently: a number is written bare, while
// a string is a record of its own with a type byte, an id and a length, placed inline where the
// value belongs.
TEST(NrbfFormat, strings_are_object_string_records_and_floats_are_ieee_little_endian) {
    vc::NrbfRecord r;
    r.class_name = "c";
    r.library_name = "L";
    // The strings stand first and last, so their ids show the numbering: 1 is the root and 2 the
    // library, so "hi" gets 3 and the empty string 4. The float and the double between them use up
    // no id. An empty string still gets a full record with length 0.
    r.add_string("s", "hi").add_single("f", 1.5f).add_double("d", -2.0).add_string("t", "");
    Expect e;
    // clang-format off
    e.x({0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0})  // header
        .x({0x0C, 0x02, 0, 0, 0, 0x01}).s("L")                                     // library
        .x({0x05, 0x01, 0, 0, 0, 0x01}).s("c")                                     // class, id 1, name
        .x({0x04, 0, 0, 0})                                                        // 4 members
        .x({0x01}).s("s").x({0x01}).s("f").x({0x01}).s("d").x({0x01}).s("t")
        .x({0x01, 0x00, 0x00, 0x01})  // String, Primitive, Primitive, String
        .x({0x0B, 0x06})              // Single, Double (strings take no additional info)
        .x({0x02, 0, 0, 0})           // LibraryId
        .x({0x06, 0x03, 0, 0, 0, 0x02}).s("hi")  // BinaryObjectString id 3 "hi"
        .x({0x00, 0x00, 0xC0, 0x3F})             // 1.5f
        .x({0, 0, 0, 0, 0, 0, 0x00, 0xC0})       // -2.0
        .x({0x06, 0x04, 0, 0, 0, 0x00})          // BinaryObjectString id 4 ""
        .x({0x0B});
    // clang-format on
    EXPECT_EQ(encode(r), e.b);
}

// Each prefix byte carries seven bits of the length, lowest group first, and its top bit says that
// another byte follows. For 200 the low seven bits are 72, giving 0x48 with the top bit set, 0xC8,
// and the remaining 1 goes into the second byte.
TEST(NrbfFormat, string_lengths_use_seven_bit_groups) {
    // The lengths sit on both sides of a change in prefix size: 127 is the last to fit one byte,
    // 128 the first to need two, and 16384 (2 to the power 14) the first to need three.
    const std::pair<std::size_t, Bytes> cases[] = {
        {1, {0x01}}, {127, {0x7F}}, {128, {0x80, 0x01}}, {200, {0xC8, 0x01}}, {16384, {0x80, 0x80, 0x01}}};
    for (const auto& [n, prefix] : cases) {
        SCOPED_TRACE(n);
        vc::NrbfRecord r;
        r.class_name = "c";
        r.library_name = std::string(n, 'x');
        const Bytes out = encode(r);
        // Has to stop the test if the output is too short, because the next line builds a range
        // from iterators up to 22 + prefix.size() without any check.
        ASSERT_GT(out.size(), 23 + prefix.size());
        // The prefix starts at 22, after the 17 header bytes, the library record's type byte and
        // its four-byte id.
        EXPECT_EQ(Bytes(out.begin() + 22, out.begin() + 22 + static_cast<long>(prefix.size())), prefix);
        const auto back = vc::NrbfFormat::decode(out);
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.record->library_name.size(), n);
    }
}

TEST(NrbfFormat, records_round_trip) {
    // Collects values that are easily lost on the way: text with multi-byte characters, a string
    // of 303 bytes that needs a two-byte length, a NaN, the smallest positive double and the
    // lowest 32-bit integer.
    vc::NrbfRecord odd;
    odd.class_name = "caf\xC3\xA9";
    odd.library_name = "lib";
    odd.add_string("text", std::string(300, 'q') + "\xE2\x82\xAC")
        .add_single("nan", std::nanf(""))
        .add_double("tiny", 4.9e-324)
        .add_int32("min", INT32_MIN)
        .add_bool("no", false);
    for (const vc::NrbfRecord& r : {gun_record(), mission_record(true), mission_record(false), odd}) {
        SCOPED_TRACE(r.class_name);
        const auto back = vc::NrbfFormat::decode(encode(r));
        ASSERT_TRUE(back.ok()) << back.error;
        EXPECT_EQ(back.record->class_name, r.class_name);
        EXPECT_EQ(back.record->library_name, r.library_name);
        // A fatal check, because the loop below indexes both member lists with the same i.
        ASSERT_EQ(back.record->members.size(), r.members.size());
        for (std::size_t i = 0; i < r.members.size(); ++i) {
            EXPECT_EQ(back.record->members[i].name, r.members[i].name);
            EXPECT_EQ(back.record->members[i].type(), r.members[i].type());
        }
        // Values are compared by encoding the decoded record again. A direct comparison would fail
        // for the NaN, which is not equal even to itself.
        EXPECT_EQ(encode(*back.record), encode(r));  // bit patterns too (NaN included)
    }
    // The typed getters are tried on a decoded record, so a sign lost in either direction would
    // show up as something other than -40.
    const auto gun = vc::NrbfFormat::decode(encode(gun_record()));
    EXPECT_EQ(gun.record->get_int32("damage_data"), -40);
    EXPECT_TRUE(gun.record->get_bool("equipped_or_not"));
}

// The add calls and plain assignments accept these bad records; the refusal comes from encode(),
// which returns a reason as text, with an empty string meaning success.
TEST(NrbfFormat, the_writer_refuses_records_it_could_not_read_back) {
    // Each entry spoils one thing in a valid mission record. The repeated member works because
    // mission_record() has already added that name, and 0xFF is a byte that cannot occur in UTF-8.
    const std::pair<const char*, std::function<void(vc::NrbfRecord&)>> cases[] = {
        {"no class name", [](vc::NrbfRecord& r) { r.class_name.clear(); }},
        {"no library", [](vc::NrbfRecord& r) { r.library_name.clear(); }},
        {"empty member name", [](vc::NrbfRecord& r) { r.add_bool("", true); }},
        {"repeated member", [](vc::NrbfRecord& r) { r.add_bool("mission_clear_data", true); }},
        {"text not UTF-8", [](vc::NrbfRecord& r) { r.add_string("s", "\xFF"); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        vc::NrbfRecord r = mission_record(true);
        spoil(r);
        // Starts with old content so that the check below proves the buffer was cleared on refusal
        // and not merely left untouched.
        Bytes out{1, 2, 3};
        EXPECT_NE(vc::NrbfFormat::encode(r, out), "");
        EXPECT_TRUE(out.empty());
    }
}

// The mission file, 139 bytes. Offsets used below:
//   0 header record type, 1 root id, 5 header id, 9 major version, 17 library record,
//   18 library id, 22 library name length, 87 class record, 88 object id, 92 class name length,
//   108 member count, 112 member name length, 113 member name, 131 member type,
//   132 primitive type, 133 class library id, 137 value, 138 MessageEnd.
TEST(NrbfFormat, every_truncation_of_a_valid_file_is_refused) {
    // The size check pins the offset table above: 17 header bytes, 70 for the library, 50 for the
    // class record, one value byte and the end byte make 139.
    const Bytes good = encode(mission_record(true));
    ASSERT_EQ(good.size(), 139u);
    // Runs from 0 to 138 bytes, so the full file is left out. The last round lacks only the
    // MessageEnd byte, which shows that a record with all its values read is still refused without
    // its end.
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        const auto r = vc::NrbfFormat::decode(std::span(good.data(), n));
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.error, "");
    }
    // The longer file adds cuts inside four-byte values and between several members, which the
    // single Boolean of the mission file cannot give.
    const Bytes gun = encode(gun_record());
    for (std::size_t n = 0; n < gun.size(); ++n)
        EXPECT_FALSE(vc::NrbfFormat::decode(std::span(gun.data(), n)).ok()) << n;
}

// Overwrites four bytes in place, lowest byte first, and keeps the size. The index is not checked,
// so at + 3 must lie inside the buffer. For example v = 7 at offset 5 writes 07 00 00 00 over the
// header id.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One way to damage a valid file. The function gets its own copy to change, and the reason is
// matched as a substring, so the rest of the message may be reworded freely.
struct Broken {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* reason;  // a part of the message
};

TEST(NrbfFormat, broken_and_foreign_inputs_are_refused_with_a_reason) {
    // Apart from the replaced or emptied inputs, each case changes one field, so the reason can
    // only come from that field's check. The length 0x7F at offset 22 claims 127 bytes starting at
    // 23, which would end at 150 in a file of 139. A count of 20 members cannot fit into the 27
    // bytes that follow the count field.
    const Broken cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, "empty"},
        {"text file",
         [](Bytes& b) {
             // Only five bytes long, yet the expected reason is the wrong first record and not a
             // truncation, so the record type has to be checked before the header's length.
             b.assign({'{', '"', 'a', '"', '}'});
         },
         "SerializedStreamHeader"},
        {"starts with a class record", [](Bytes& b) { b[0] = 0x05; }, "found ClassWithMembersAndTypes"},
        {"root id 0", [](Bytes& b) { put32(b, 1, 0); }, "root id"},
        {"root id negative", [](Bytes& b) { put32(b, 1, 0x80000000u); }, "root id"},
        {"header id not -1", [](Bytes& b) { put32(b, 5, 7); }, "header id"},
        {"major version 2", [](Bytes& b) { put32(b, 9, 2); }, "major version"},
        {"no library record", [](Bytes& b) { b[17] = 0x06; }, "BinaryLibrary"},
        {"library id 0", [](Bytes& b) { put32(b, 18, 0); }, "library id"},
        {"library name past the end", [](Bytes& b) { b[22] = 0x7F; }, "passes the end"},
        {"system class record", [](Bytes& b) { b[87] = 0x04; }, "SystemClassWithMembersAndTypes"},
        {"class is not the root", [](Bytes& b) { put32(b, 88, 9); }, "object id"},
        {"class name length absurd",
         [](Bytes& b) {
             // Four groups of seven ones and a final 7 decode to 0x7FFFFFFF, the largest positive
             // 32-bit length. The prefix itself is well formed, so the refusal has to come from
             // comparing the length with the bytes left.
             const std::uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x07};
             b.erase(b.begin() + 92);
             b.insert(b.begin() + 92, std::begin(huge), std::end(huge));
         },
         "passes the end"},
        {"length prefix of six bytes",
         [](Bytes& b) {
             // The fifth byte still has its top bit set and so asks for a sixth, more than a
             // 32-bit length can use. The reader has to give up on the prefix itself, hence a
             // different reason from the case above.
             const std::uint8_t bad[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
             b.erase(b.begin() + 92);
             b.insert(b.begin() + 92, std::begin(bad), std::end(bad));
         },
         "out of range"},
        {"class name not UTF-8", [](Bytes& b) { b[93] = 0xC3; }, "UTF-8"},
        {"member count negative", [](Bytes& b) { put32(b, 108, 0xFFFFFFFFu); }, "member count"},
        {"member count huge", [](Bytes& b) { put32(b, 108, 0x7FFFFFFFu); }, "member count"},
        {"member count larger than the data", [](Bytes& b) { put32(b, 108, 20); }, "member count"},
        {"member name past the end", [](Bytes& b) { b[112] = 0x70; }, "passes the end"},
        {"object member", [](Bytes& b) { b[131] = 0x02; }, "member type 2"},
        {"primitive array member", [](Bytes& b) { b[131] = 0x07; }, "member type 7"},
        {"TimeSpan member", [](Bytes& b) { b[132] = 12; }, "primitive type 12"},
        {"class library id unknown", [](Bytes& b) { put32(b, 133, 3); }, "library id"},
        {"Boolean holding 2", [](Bytes& b) { b[137] = 2; }, "holds 2"},
        {"no end record", [](Bytes& b) { b[138] = 0x0A; }, "MessageEnd"},
        {"end record missing", [](Bytes& b) { b.pop_back(); }, "truncated"},
        {"a byte after the end", [](Bytes& b) { b.push_back(0x00); }, "after the end"},
        {"a second message after the end",
         [](Bytes& b) {
             // The copy is needed because inserting a vector's own range into itself is not
             // allowed: growing the vector may move the bytes while they are being read.
             const Bytes copy = b;
             b.insert(b.end(), copy.begin(), copy.end());
         },
         "after the end"},
        {"too large", [](Bytes& b) { b.resize(vc::NrbfFormat::kMaxBytes + 1); }, "too large"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        // Encoded afresh for every case, so the damage of one case does not reach the next.
        Bytes b = encode(mission_record(true));
        c.spoil(b);
        const auto r = vc::NrbfFormat::decode(b);
        ASSERT_FALSE(r.ok());
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

TEST(NrbfFormat, string_members_must_be_new_object_strings) {
    vc::NrbfRecord r;
    r.class_name = "c";
    r.library_name = "L";
    r.add_string("s", "hi");
    const Bytes good = encode(r);
    // The string record follows the class's library id: header 17, library 7, class 7, count 4,
    // the name 2, its type 1, library id 4.
    const std::size_t at = 17 + 7 + 7 + 4 + 2 + 1 + 4;
    // Guards the offset worked out by hand, which comes to 42. If the layout moved, the edits
    // below would hit some other field and could be refused for the wrong reason.
    ASSERT_EQ(good[at], 0x06);
    // The record's id is the four bytes after its type byte, hence at + 1. Id 1 is already taken
    // by the root object, and 0xFFFFFFF0 read as a signed number is -16.
    const std::pair<const char*, std::function<void(Bytes&)>> cases[] = {
        {"null instead of a string", [&](Bytes& b) { b[at] = 0x0A; }},
        {"reference instead of a string", [&](Bytes& b) { b[at] = 0x09; }},
        {"string reuses the root id", [&](Bytes& b) { put32(b, at + 1, 1); }},
        {"string id negative", [&](Bytes& b) { put32(b, at + 1, 0xFFFFFFF0u); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        Bytes b = good;
        spoil(b);
        EXPECT_FALSE(vc::NrbfFormat::decode(b).ok());
    }
}

// Damage may hit a value and leave a readable file, so the test does not demand a refusal. It
// demands one of two clean outcomes: a refusal with a reason, or a record that survives being
// written and read again.
TEST(NrbfFormat, random_damage_is_refused_or_read_as_a_whole_record) {
    vc::NrbfRecord r = gun_record();
    r.add_string("note", "hello").add_double("d", 0.25);
    const Bytes good = encode(r);
    // The fixed seed makes each run repeat the same edits, so a round number printed by a failure
    // can be reproduced.
    std::mt19937 rng(7);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        Bytes b = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        // The emptiness check keeps the modulo below from dividing by zero. The size is read again
        // for each edit because erasing and inserting change it.
        for (int e = 0; e < edits && !b.empty(); ++e) {
            const std::size_t at = rng() % b.size();
            switch (rng() % 4) {
                case 0:
                    // The random byte may equal the old one, so a round can leave the file
                    // undamaged; it is then simply accepted.
                    b[at] = static_cast<std::uint8_t>(rng());
                    break;
                case 1:
                    b[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
                    break;
                case 2:
                    // Erasing or inserting a byte shifts everything behind it, so later lengths,
                    // ids and counts are read from the wrong place. The two cases above leave the
                    // size alone.
                    b.erase(b.begin() + static_cast<long>(at));
                    break;
                default:
                    b.insert(b.begin() + static_cast<long>(at), static_cast<std::uint8_t>(rng()));
                    break;
            }
        }
        const auto back = vc::NrbfFormat::decode(b);
        if (!back.ok()) {
            ASSERT_NE(back.error, "") << round;
            continue;
        }
        // Whatever is accepted is a whole record that writes and reads back the same.
        ++accepted;
        Bytes again;
        // Anything the reader accepts must also pass the writer's own checks, such as valid UTF-8
        // and no repeated member names; otherwise the two sides disagree on what a valid record
        // is.
        ASSERT_EQ(vc::NrbfFormat::encode(*back.record, again), "") << round;
        const auto twice = vc::NrbfFormat::decode(again);
        ASSERT_TRUE(twice.ok()) << round;
        EXPECT_EQ(twice.record->to_json().dump(), back.record->to_json().dump()) << round;
    }
    // Without this a reader that refused everything would pass the loop. Changing a byte inside an
    // Int32 value, for instance, still gives a valid file.
    EXPECT_GT(accepted, 0) << "value bytes can change freely, so some damage must read";
}

// Decoding accepts any well-formed record; check() is the separate step that compares it with the
// class a caller expects. Like encode(), it returns an empty string for a match.
TEST(NrbfFormat, a_layout_refuses_other_classes_members_and_types) {
    const vc::NrbfLayout mission{"serialized_data", {{"mission_clear_data", vc::NrbfType::Boolean}}};
    EXPECT_EQ(mission_record(true).check(mission), "");

    // Each case breaks one property of a matching record. Names are compared with case, and the
    // members must agree in both directions: one too many is refused as well as one too few.
    const std::pair<const char*, std::function<void(vc::NrbfRecord&)>> cases[] = {
        {"other class", [](vc::NrbfRecord& r) { r.class_name = "serialized_objects"; }},
        {"class name case", [](vc::NrbfRecord& r) { r.class_name = "Serialized_data"; }},
        {"member renamed", [](vc::NrbfRecord& r) { r.members[0].name = "mission_clear"; }},
        {"member retyped", [](vc::NrbfRecord& r) { r.members[0].value = std::int32_t{1}; }},
        {"extra member", [](vc::NrbfRecord& r) { r.add_bool("more", false); }},
        {"no member", [](vc::NrbfRecord& r) { r.members.clear(); }},
    };
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        vc::NrbfRecord r = mission_record(true);
        spoil(r);
        EXPECT_NE(r.check(mission), "");
    }
    vc::NrbfLayout gun{"serialized_objects",
                       {{"gun_prize_data", vc::NrbfType::Int32},
                        {"total_bullets_data", vc::NrbfType::Int32},
                        {"clip_size_data", vc::NrbfType::Int32},
                        {"damage_data", vc::NrbfType::Int32},
                        {"gun_range_data", vc::NrbfType::Int32},
                        {"equipped_or_not", vc::NrbfType::Boolean}}};
    EXPECT_EQ(gun_record().check(gun), "");
    // Both swapped members are Int32, so the types still line up by position and only the order of
    // the names differs.
    std::swap(gun.members[1], gun.members[2]);
    EXPECT_NE(gun_record().check(gun), "") << "member order matters";
    gun.library_name = "Other";
    // Swaps back to the right order, so the library name is the only mismatch left and the message
    // has to speak of it.
    std::swap(gun.members[1], gun.members[2]);
    EXPECT_NE(gun_record().check(gun).find("library"), std::string::npos);
}

// The members form an array, not an object keyed by name, which is what lets their order be
// checked by index. Numbers and Booleans appear as JSON values of their own kind, not as text.
TEST(NrbfFormat, a_record_shows_as_json_in_member_order) {
    const auto j = gun_record().to_json();
    EXPECT_EQ(j["class"], "serialized_objects");
    EXPECT_EQ(j["library"], kLibrary);
    ASSERT_EQ(j["members"].size(), 6u);
    EXPECT_EQ(j["members"][0]["name"], "gun_prize_data");
    EXPECT_EQ(j["members"][0]["type"], "Int32");
    EXPECT_EQ(j["members"][0]["value"], 500);
    EXPECT_EQ(j["members"][5]["value"], true);
}

}  // namespace
