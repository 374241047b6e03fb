// The progress store against real SQLite files: defaults, exact keys, typed values, and refusal
// of files that are not ours (left byte for byte as they were).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

// Binary mode and stream buffer iterators keep every byte, whitespace and NUL included, so two
// results can be compared for exact equality. A file that cannot be opened reads as an empty
// string.
std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening truncates, so the file ends up holding exactly these bytes. The string is inserted by
// its length, which lets NUL bytes through, and the stream is flushed when it goes out of scope.
void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// Runs every statement in the text over a plain SQLite connection, without the store. The ASSERT
// macros need a function returning void, and a failure leaves only this helper: the caller carries
// on.
void run_sql(const std::filesystem::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    vctest::TempDir dir;
    // Members are built in the order declared and destroyed in reverse, so dir must stay first:
    // file is derived from it, and the store is destroyed before the folder object.
    std::filesystem::path file = dir.path() / "progress.db";
    vc::KeyValueStore store;
    // open() answers with an error text, and an empty one means success. A fatal failure here
    // makes gtest skip the test body.
    void SetUp() override { ASSERT_EQ(store.open(file), ""); }
};

TEST_F(KeyValueStoreTest, absent_keys_read_zero_and_empty_text) {
    EXPECT_EQ(store.get_int("health"), 0);
    EXPECT_EQ(store.get_text("gdpr"), "");
    // A stored zero and an absent key read alike through get_int(), so only contains() can tell
    // them apart.
    EXPECT_FALSE(store.contains("health"));
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(KeyValueStoreTest, keys_are_exact_and_case_sensitive) {
    ASSERT_TRUE(store.set_text("Level2", "Level2S"));
    ASSERT_TRUE(store.set_text("level2end", "EndLevel2"));
    EXPECT_EQ(store.get_text("Level2"), "Level2S");
    EXPECT_EQ(store.get_text("level2"), "");
    EXPECT_EQ(store.get_text("LEVEL2"), "");
    EXPECT_EQ(store.get_text("Level2 "), "");
    EXPECT_EQ(store.get_text("level2end"), "EndLevel2");
}

TEST_F(KeyValueStoreTest, typed_reads_do_not_cross_types_and_a_write_replaces_the_type) {
    ASSERT_TRUE(store.set_int("health", 150));
    ASSERT_TRUE(store.set_text("Combo2", "Combo2"));
    EXPECT_EQ(store.get_text("health"), "");
    // SQLite itself would convert this text to 0, so this line alone cannot show that types are
    // kept apart; the numeric text below can.
    EXPECT_EQ(store.get_int("Combo2"), 0);
    // A numeric text is still a text.
    ASSERT_TRUE(store.set_text("digits", "42"));
    // A plain SQLite conversion would give 42 here. Zero shows that the stored type decides, not
    // what the text looks like.
    EXPECT_EQ(store.get_int("digits"), 0);
    ASSERT_TRUE(store.set_text("health", "x"));
    // The old 150 must be gone: a key holds one value of one type, and the text written last has
    // taken its place.
    EXPECT_EQ(store.get_int("health"), 0);
    EXPECT_EQ(store.get_text("health"), "x");
}

TEST_F(KeyValueStoreTest, values_keep_their_full_range_and_bytes) {
    // Both ends of the 32-bit range are here, so a narrowing or a lost sign on the way to the
    // database and back would show. Each value overwrites the one before under the same key.
    const std::int32_t ints[] = {0, -1, 1, INT32_MAX, INT32_MIN, 80000};
    for (std::int32_t v : ints) {
        SCOPED_TRACE(v);
        ASSERT_TRUE(store.set_int("n", v));
        EXPECT_EQ(store.get_int("n"), v);
    }
    // The length 10 is passed because a string built from the bare literal would stop at the NUL
    // after 3 characters. The escaped text is five bytes of UTF-8 for three characters, and the
    // last one is far larger than a database page.
    const std::string texts[] = {"", "a", std::string("nul\0inside", 10), "\xC3\xA9t\xC3\xA9",
                                 std::string(100000, 'z')};
    for (const std::string& t : texts) {
        ASSERT_TRUE(store.set_text("t", t));
        EXPECT_EQ(store.get_text("t"), t);
    }
}

TEST_F(KeyValueStoreTest, keys_that_look_like_sql_are_plain_keys) {
    // Spliced into a quoted SQL literal, this key would end the literal and begin a second
    // statement. Reading its value back under the same key shows that it was handled as data.
    const std::string evil = "x'); DROP TABLE vc_progress; --";
    ASSERT_TRUE(store.set_text(evil, "v"));
    ASSERT_TRUE(store.set_int("\"quoted\"", 3));
    EXPECT_EQ(store.get_text(evil), "v");
    EXPECT_EQ(store.get_int("\"quoted\""), 3);
    // The exact count shows that neither key was split, merged with the other or dropped.
    EXPECT_EQ(store.entries().size(), 2u);
}

TEST_F(KeyValueStoreTest, delete_removes_only_that_key) {
    store.set_int("a", 1);
    store.set_text("b", "b");
    ASSERT_TRUE(store.remove("a"));
    // Removing a key that was never written counts as success, so callers need not check for it
    // first.
    ASSERT_TRUE(store.remove("never-written"));
    EXPECT_FALSE(store.contains("a"));
    EXPECT_EQ(store.get_int("a"), 0);
    EXPECT_EQ(store.get_text("b"), "b");
}

// Keys are written in the order b, B, a and must come back as B, a, b, since their bytes are 0x42,
// 0x61 and 0x62. An order that ignores case would put a first.
TEST_F(KeyValueStoreTest, entries_list_every_key_in_byte_order_and_survive_reopening) {
    store.set_text("b", "bee");
    store.set_int("B", 2);
    store.set_int("a", -5);
    store.close();
    vc::KeyValueStore again;
    ASSERT_EQ(again.open(file), "");
    const auto entries = again.entries();
    // This check is fatal because the lines below index the list, and a shorter one would be read
    // past its end.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "B");
    EXPECT_EQ(entries[0].type, vc::StoreEntry::Type::Int);
    EXPECT_EQ(entries[0].int_value, 2);
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_EQ(entries[1].int_value, -5);
    EXPECT_EQ(entries[2].key, "b");
    EXPECT_EQ(entries[2].type, vc::StoreEntry::Type::Text);
    EXPECT_EQ(entries[2].text_value, "bee");
    EXPECT_EQ(again.integrity_check(), "ok");
}

TEST_F(KeyValueStoreTest, a_closed_store_reads_defaults_and_refuses_writes) {
    store.close();
    EXPECT_FALSE(store.set_int("a", 1));
    // The refused write must also leave a reason behind, while the reads below just give their
    // defaults.
    EXPECT_FALSE(store.last_error().empty());
    EXPECT_EQ(store.get_int("a"), 0);
    EXPECT_EQ(store.get_text("a"), "");
}

// One way to make a file that must be refused. The makers are lambdas without captures, which is
// what lets them convert to a plain function pointer; name only labels failures.
struct ForeignCase {
    const char* name;
    void (*make)(const std::filesystem::path&);
};

// The truncated header is 18 bytes: 16 of SQLite's signature with its NUL, then 0x10 and the
// literal's own terminator. Creating and dropping a table leaves a valid database without tables
// whose file is not empty, unlike the zero-length file that a later test accepts.
const ForeignCase kForeign[] = {
    {"text file", [](const std::filesystem::path& p) { write_bytes(p, "money_balance=2500\n"); }},
    {"random bytes",
     [](const std::filesystem::path& p) {
         std::string b(8192, '\0');
         // The bytes come from a fixed formula, so each run sees the same file: index 0 gives 0,
         // and index 1 gives 324027, whose low byte is 0xBB.
         for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>((i * 2654435761u) >> 13);
         write_bytes(p, b);
     }},
    {"truncated SQLite header",
     [](const std::filesystem::path& p) { write_bytes(p, std::string("SQLite format 3\0\x10", 18)); }},
    {"another program's database",
     [](const std::filesystem::path& p) {
         run_sql(p, "CREATE TABLE prefs(k TEXT, v TEXT); INSERT INTO prefs VALUES('a','b');");
     }},
    {"an empty database of another program",
     [](const std::filesystem::path& p) { run_sql(p, "CREATE TABLE x(a); DROP TABLE x;"); }},
    {"another application id", [](const std::filesystem::path& p) { run_sql(p, "PRAGMA application_id = 1234;"); }},
    {"our id, newer schema",
     [](const std::filesystem::path& p) {
         vc::KeyValueStore s;
         ASSERT_EQ(s.open(p), "");
         // The store must be closed before the raw connection changes the journal mode, because
         // leaving WAL needs the database to itself.
         s.close();
         // Leaving WAL mode puts everything in the main file and removes the -wal file, whose
         // absence the test checks at its end. Only the version number then sets this file apart
         // from one the store made.
         run_sql(p, "PRAGMA journal_mode = DELETE; PRAGMA user_version = 99;");
     }},
};

TEST(KeyValueStoreForeign, a_file_that_is_not_our_store_is_refused_and_left_untouched) {
    for (const ForeignCase& c : kForeign) {
        SCOPED_TRACE(c.name);
        vctest::TempDir dir;
        const auto file = dir.path() / "progress.db";
        c.make(file);
        const std::string before = read_bytes(file);
        vc::KeyValueStore store;
        const std::string error = store.open(file);
        EXPECT_NE(error, "");
        // The message has to name the file, so that whoever reads it knows which one was refused.
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_FALSE(store.is_open());
        EXPECT_FALSE(store.set_int("money_balance", 1));
        store.close();
        // Compared after close(), so that a write made while opening, refusing or closing would be
        // caught.
        EXPECT_EQ(read_bytes(file), before);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.db-wal"));
    }
}

TEST(KeyValueStoreForeign, a_foreign_database_with_an_unmerged_journal_keeps_it) {
    // Another program's database as a crash left it: its last writes only in the -wal file.
    vctest::TempDir live, left;
    const auto live_file = live.path() / "progress.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(live_file.c_str(), &db), SQLITE_OK);
    // WAL mode is switched on first, so the table and its row go to the -wal file instead of the
    // main one.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; CREATE TABLE t(v); INSERT INTO t VALUES (1);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const auto file = left.path() / "progress.db";
    std::filesystem::copy_file(live_file, file);
    // Both files are copied while the connection is still open. Closing the last connection would
    // merge the journal into the database and delete it, leaving nothing to test.
    std::filesystem::copy_file(live.path() / "progress.db-wal", left.path() / "progress.db-wal");
    sqlite3_close(db);
    const std::string db_before = read_bytes(file), wal_before = read_bytes(left.path() / "progress.db-wal");
    ASSERT_FALSE(wal_before.empty());

    vc::KeyValueStore store;
    EXPECT_NE(store.open(file), "");
    store.close();
    EXPECT_EQ(read_bytes(file), db_before);
    EXPECT_EQ(read_bytes(left.path() / "progress.db-wal"), wal_before);
}

TEST(KeyValueStoreForeign, a_damaged_store_is_refused_and_left_untouched) {
    vctest::TempDir dir;
    const auto file = dir.path() / "progress.db";
    {
        vc::KeyValueStore store;
        ASSERT_EQ(store.open(file), "");
        // Two thousand rows of 40 characters take well over three pages, and the store is
        // destroyed at the end of this block, before the file is read.
        for (int i = 0; i < 2000; ++i) store.set_text("key" + std::to_string(i), std::string(40, 'v'));
    }
    std::string bytes = read_bytes(file);
    // Guards the loop below, which writes up to index 12287.
    ASSERT_GT(bytes.size(), 3u * 4096);
    // Scribble over the second and third pages (b-tree pages of the table).
    for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
    write_bytes(file, bytes);
    vc::KeyValueStore store;
    const std::string error = store.open(file);
    // The word tells this refusal apart from that of a foreign file, since the file does carry the
    // store's own header.
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(read_bytes(file), bytes);
}

TEST(KeyValueStoreForeign, a_folder_in_place_of_the_file_is_refused) {
    vctest::TempDir dir;
    std::filesystem::create_directory(dir.path() / "progress.db");
    vc::KeyValueStore store;
    EXPECT_NE(store.open(dir.path() / "progress.db"), "");
}

TEST(KeyValueStoreForeign, an_empty_file_becomes_a_new_store) {
    vctest::TempDir dir;
    write_bytes(dir.path() / "progress.db", "");
    vc::KeyValueStore store;
    ASSERT_EQ(store.open(dir.path() / "progress.db"), "");
    EXPECT_TRUE(store.set_int("x", 1));
}

// Inspection creates and writes nothing, so it works where no journal file could be made
// (a full disk, a read-only folder): the file, and the absence of journal files, stay as they were.
TEST(KeyValueStoreForeign, reading_a_store_creates_nothing_beside_it_and_refuses_writes) {
    vctest::TempDir dir;
    const auto file = dir.path() / "progress.db";
    {
        vc::KeyValueStore store;
        ASSERT_EQ(store.open(file), "");
        ASSERT_TRUE(store.set_int("money_balance", 700));
    }
    // Sets the starting point: had the writing store left this file behind, its presence at the
    // end would prove nothing about the reader.
    ASSERT_FALSE(std::filesystem::exists(dir.path() / "progress.db-shm"));
    const std::string before = read_bytes(file);
    vc::KeyValueStore store;
    ASSERT_EQ(store.open_for_reading(file), "");
    EXPECT_EQ(store.get_int("money_balance"), 700);
    EXPECT_EQ(store.entries().size(), 1u);
    EXPECT_FALSE(store.set_int("money_balance", 1));
    store.close();
    EXPECT_EQ(read_bytes(file), before);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.db-shm"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "progress.db-wal"));
    // Opening for reading must not create a missing file, and the error has to say why it failed.
    EXPECT_NE(vc::KeyValueStore().open_for_reading(dir.path() / "absent.db").find("does not exist"), std::string::npos);
}

TEST(EngineStore, with_no_data_folder_the_store_lives_in_memory) {
    vc::Engine engine;
    EXPECT_EQ(engine.store_path(), ":memory:");
    EXPECT_TRUE(engine.store().set_int("money_balance", 3));
    EXPECT_EQ(engine.store().get_int("money_balance"), 3);
    // The name is special to SQLite only; taken as a path, it would have made a file in the
    // working directory.
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST(EngineStore, opens_lazily_in_the_data_folder_and_reports_a_refused_file) {
    vctest::TempDir dir;
    {
        vc::EngineConfig config;
        config.data_dir = dir.path();
        vc::Engine engine(config);
        // Building the engine makes no file, though the path is already known. The call to store()
        // on the next line is what opens it.
        EXPECT_FALSE(std::filesystem::exists(engine.store_path()));
        EXPECT_TRUE(engine.store().set_int("money_balance", 7));
        EXPECT_EQ(engine.store_error(), "");
        EXPECT_EQ(engine.store_path(), dir.path() / "progress.db");
    }
    {
        vctest::TempDir other;
        write_bytes(other.path() / "progress.db", "not a database at all, but long enough to look like one....");
        vc::EngineConfig config;
        config.data_dir = other.path();
        vc::Engine engine(config);
        // Here the error is asked for before store() is ever called, so the refusal must be
        // reported without a prior read or write.
        EXPECT_NE(engine.store_error(), "");
        EXPECT_EQ(engine.store().get_int("money_balance"), 0);
        // A write that cannot be kept is not silent: the engine's log says so.
        engine.log().start_capture();
        EXPECT_FALSE(engine.store().set_int("money_balance", 5));
        ASSERT_EQ(engine.log().captured().size(), 1u);
        EXPECT_NE(engine.log().captured()[0].find("money_balance"), std::string::npos);
    }
    vc::EngineConfig config;
    config.data_dir = dir.path();
    // The first engine was destroyed with its block, so the 7 read below can only have come from
    // the file.
    vc::Engine engine(config);
    EXPECT_EQ(engine.store().get_int("money_balance"), 7);
}

}  // namespace
