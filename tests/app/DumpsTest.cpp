// The inspection options players and maintainers use to see their progress, run as the real
// executable against a real store and real save files.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/serial/NrbfRecord.h"
#include "platform/serial/SaveFolder.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

// Runs the executable in the test's own folder, so the files a test puts under `data` there are
// the ones it finds.
vctest::GameRun vigilcity(const vctest::TempDir& dir, const std::string& args) {
    return vctest::run_game(args, vctest::GameRunOptions().in(dir));
}

TEST(Dumps, dump_store_lists_every_key_with_its_type_and_value) {
    vctest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    {
        // The store's block ends before the executable starts, so this process no longer holds the
        // store object when the other one reads the file.
        vc::KeyValueStore store;
        // `open` returns its error as text, and an empty one means success; `write` of the save
        // folder is checked the same way.
        ASSERT_EQ(store.open(dir.path() / "data" / "progress.db"), "");
        store.set_int("money_balance", 2500);
        store.set_text("Clothes_save", "suit \"red\"");
    }
    const vctest::GameRun r = vigilcity(dir, "--dump-store");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"money_balance\" int 2500"), std::string::npos) << r.out;
    // Quotes inside a value are printed with a backslash before them, so the end of the value
    // stays clear.
    EXPECT_NE(r.out.find("\"Clothes_save\" text \"suit \\\"red\\\"\""), std::string::npos) << r.out;
}

TEST(Dumps, dump_save_prints_a_record_and_refuses_a_damaged_file) {
    vctest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    vc::NrbfRecord record;
    record.class_name = "serialized_objects";
    record.add_int32("bullets", 30).add_bool("bought", true);
    vc::SaveFolder folder(dir.path() / "data");
    ASSERT_EQ(folder.write("Pistol.dat", record), "");

    const vctest::GameRun ok = vigilcity(dir, "--dump-save '" + folder.path_of("Pistol.dat").string() + "'");
    EXPECT_EQ(ok.code, 0) << ok.err;
    EXPECT_NE(ok.out.find("serialized_objects"), std::string::npos) << ok.out;
    EXPECT_NE(ok.out.find("30"), std::string::npos) << ok.out;

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the executable reads it.
    std::ofstream(dir.path() / "data" / "broken.dat", std::ios::binary) << "not a save file";
    const vctest::GameRun bad = vigilcity(dir, "--dump-save '" + (dir.path() / "data" / "broken.dat").string() + "'");
    // The option itself is well formed and only the file is bad, so the code is 1, not the 2 of a
    // refused command line.
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("refused"), std::string::npos) << bad.err;
}

}  // namespace
