// Save files on a real folder: names that would leave it are refused, writes replace the file
// atomically even when a step fails (injected through the file-system interface), and reads are
// bounded and strict.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/serial/SaveFolder.h"
#include "support/TestSupport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the raw content for comparison with encoded bytes. A file that cannot be opened gives an
// empty string, the same as an empty file, so absence has to be tested separately.
std::string read_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists hidden names too, so a leftover such as .Pistol.dat.tmp shows up. The names are sorted
// because directory iteration has no fixed order.
std::vector<std::string> folder_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only the price varies, so it tells the tests which write a file came from. The members must be
// added in the order of kGunLayout, since the layout check depends on order.
vc::NrbfRecord gun(std::int32_t price) {
    vc::NrbfRecord r;
    r.class_name = "serialized_objects";
    r.add_int32("gun_prize_data", price)
        .add_int32("total_bullets_data", 120)
        .add_int32("clip_size_data", 12)
        .add_int32("damage_data", 40)
        .add_int32("gun_range_data", 100)
        .add_bool("equipped_or_not", false);
    return r;
}

// Passed to read() where a test also wants the class, member names, types and order checked;
// without it any well-formed record loads.
const vc::NrbfLayout kGunLayout{"serialized_objects",
                                {{"gun_prize_data", vc::NrbfType::Int32},
                                 {"total_bullets_data", vc::NrbfType::Int32},
                                 {"clip_size_data", vc::NrbfType::Int32},
                                 {"damage_data", vc::NrbfType::Int32},
                                 {"gun_range_data", vc::NrbfType::Int32},
                                 {"equipped_or_not", vc::NrbfType::Boolean}}};

TEST(SaveFolder, names_that_would_leave_the_folder_are_refused) {
    vctest::TempDir dir;
    vc::SaveFolder folder(dir.path());
    // The explicit length 11 keeps the zero byte inside "Pis\0tol.dat"; built from a plain literal
    // the string would end after "Pis". The name .Pistol.dat.tmp is the one a write of Pistol.dat
    // uses for its temporary, so a save must not be able to claim it.
    const std::string refused[] = {"",
                                   ".",
                                   "..",
                                   "../Pistol.dat",
                                   "a/b.dat",
                                   "/etc/passwd",
                                   "a\\b.dat",
                                   std::string("Pis\0tol.dat", 11),
                                   ".Pistol.dat.tmp",
                                   std::string(201, 'a')};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // The name check is tried alone and through each operation, so none of write, read and
        // exists can skip it. A bad name reads as Refused, which differs from the Missing of a
        // good name without a file.
        EXPECT_NE(vc::SaveFolder::check_name(name), "");
        EXPECT_NE(folder.write(name, gun(1)), "");
        EXPECT_EQ(folder.read(name).status, vc::SaveFolder::ReadResult::Status::Refused);
        EXPECT_FALSE(folder.exists(name));
    }
    EXPECT_TRUE(folder_names(dir.path()).empty());
    // This is where "../Pistol.dat" would have landed, outside the folder that the line above
    // inspects.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "Pistol.dat"));
    // Shows that the rules are not too strict: spaces, hyphens and UTF-8 are accepted, and two
    // dots are fine inside a longer name such as a..b.dat.
    for (const char* name : {"Pistol.dat", "Mission 1.dat", "AK-47.dat", "\xE6\x97\xA5.dat", "a..b.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(vc::SaveFolder::check_name(name), "");
        EXPECT_EQ(folder.write(name, gun(1)), "");
        EXPECT_TRUE(folder.read(name, &kGunLayout).loaded());
    }
}

TEST(SaveFolder, a_write_replaces_the_whole_file_and_reads_back) {
    vctest::TempDir dir;
    vc::SaveFolder folder(dir.path());
    // A file that does not exist yet has a status of its own, so a caller can tell a first start
    // from a damaged save.
    EXPECT_EQ(folder.read("Pistol.dat").status, vc::SaveFolder::ReadResult::Status::Missing);
    ASSERT_EQ(folder.write("Pistol.dat", gun(500)), "");
    ASSERT_EQ(folder.write("Pistol.dat", gun(7)), "");
    const auto r = folder.read("Pistol.dat", &kGunLayout);
    ASSERT_TRUE(r.loaded()) << r.error;
    EXPECT_EQ(r.record.get_int32("gun_prize_data"), 7);
    // Exactly one name may remain, which also shows that the temporaries of both writes are gone.
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"Pistol.dat"});
}

TEST(SaveFolder, a_temporary_left_by_a_crash_does_not_block_the_next_write) {
    vctest::TempDir dir;
    vc::SaveFolder folder(dir.path());
    ASSERT_EQ(folder.write("Pistol.dat", gun(500)), "");
    // The stream is a temporary object and closes at the end of the statement, so the stale
    // content is on disk before the next write begins.
    std::ofstream(dir.path() / ".Pistol.dat.tmp") << "half a record";
    ASSERT_EQ(folder.write("Pistol.dat", gun(600)), "");
    EXPECT_EQ(folder.read("Pistol.dat").record.get_int32("gun_prize_data"), 600);
    // Even a link in its place is replaced, never followed.
    std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / ".Pistol.dat.tmp");
    ASSERT_EQ(folder.write("Pistol.dat", gun(600)), "");
    // The link pointed at a file that did not exist. Writing through it would have created that
    // file, so its absence shows the link was not followed.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere"));
    EXPECT_EQ(folder.read("Pistol.dat").record.get_int32("gun_prize_data"), 600);
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"Pistol.dat"});
}

TEST(SaveFolder, reads_refuse_what_is_not_a_save_file_without_hanging) {
    vctest::TempDir dir;
    vc::SaveFolder folder(dir.path());
    std::filesystem::create_directory(dir.path() / "Folder.dat");
    // Opening a pipe for reading normally blocks until some writer opens it. None ever does here,
    // so a reader that simply opened the file would hang the test.
    ASSERT_EQ(mkfifo((dir.path() / "Pipe.dat").c_str(), 0600), 0);
    // One byte over the limit, the smallest size that has to be refused.
    std::ofstream(dir.path() / "Big.dat") << std::string(vc::SaveFolder::kMaxFileBytes + 1, '\0');
    std::ofstream(dir.path() / "Text.dat") << "gun_prize_data=500";
    // Despite its name this file holds a gun record, so it is valid as a file and wrong only for
    // the mission layout used below.
    ASSERT_EQ(folder.write("Mission.dat", gun(1)), "");
    for (const char* name : {"Folder.dat", "Pipe.dat", "Big.dat", "Text.dat"}) {
        SCOPED_TRACE(name);
        // Read without a layout, so the refusal comes from the file itself and not from a class
        // mismatch.
        const auto r = folder.read(name);
        EXPECT_EQ(r.status, vc::SaveFolder::ReadResult::Status::Refused);
        EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
    }
    // A record of another class is refused when the caller gives its layout.
    const vc::NrbfLayout mission{"serialized_data", {{"mission_clear_data", vc::NrbfType::Boolean}}};
    const auto wrong = folder.read("Mission.dat", &mission);
    EXPECT_EQ(wrong.status, vc::SaveFolder::ReadResult::Status::Refused);
    EXPECT_NE(wrong.error.find("serialized_objects"), std::string::npos) << wrong.error;
}

// The real file system with one step made to fail.
enum class Fault { None, Open, WriteAtOnce, WriteMidway, DiskFull, Flush, Close, Rename, FlushFolder };

// Passes each call on to the real file system except at the chosen step, where it returns an errno
// value as that step would on failure. Since everything else really happens on disk, the tests can
// inspect the files afterwards.
class FaultyFileSystem : public vc::FileSystem {
public:
    explicit FaultyFileSystem(Fault f) : fault_(f) {}
    vc::FileSystem& real = vc::real_file_system();

    int open_for_write(const std::string& path, int& fd) override {
        return fault_ == Fault::Open ? EACCES : real.open_for_write(path, fd);
    }
    // Counts its calls so that the mid-way faults can treat the first one differently. That call
    // is a short write: for a 245-byte buffer it passes on 122 bytes and reports success, so the
    // caller must come back with the rest and then meets the error.
    int write(int fd, const std::uint8_t* data, std::size_t size, std::size_t& written) override {
        ++writes_;
        if (fault_ == Fault::WriteAtOnce) return EIO;
        // Mid-way faults let the first half really reach the temporary, then fail.
        if ((fault_ == Fault::WriteMidway || fault_ == Fault::DiskFull) && writes_ == 1) {
            return real.write(fd, data, size / 2, written);
        }
        if (fault_ == Fault::WriteMidway) return EIO;
        if (fault_ == Fault::DiskFull) return ENOSPC;
        return real.write(fd, data, size, written);
    }
    int sync(int fd) override { return fault_ == Fault::Flush ? EIO : real.sync(fd); }
    int close(int fd) override {
        // Closes the descriptor for real even when a failure is to be reported; otherwise the
        // faulty case would leak it.
        const int rc = real.close(fd);
        return fault_ == Fault::Close ? EIO : rc;
    }
    int rename(const std::string& from, const std::string& to) override {
        // A failed rename does nothing on disk, so the target must still hold its old content
        // afterwards.
        return fault_ == Fault::Rename ? EXDEV : real.rename(from, to);
    }
    // Has no fault of its own, because the clean-up of the temporary after another failure relies
    // on it.
    int remove(const std::string& path) override { return real.remove(path); }
    int sync_folder(const std::string& dir) override {
        return fault_ == Fault::FlushFolder ? EIO : real.sync_folder(dir);
    }
    int read_file(const std::string& path, std::size_t max, std::vector<std::uint8_t>& out) override {
        return real.read_file(path, max, out);
    }
    bool exists(const std::string& path) override { return real.exists(path); }

private:
    Fault fault_;
    // Not reset between saves, so the mid-way faults work for one save per object; the test below
    // makes a new object for each case.
    int writes_ = 0;
};

TEST(SaveFolder, a_failure_at_any_step_leaves_the_old_file_or_the_new_one) {
    struct Case {
        const char* name;
        Fault fault;
        bool new_file_in_place;  // the failure came after the rename
        // Part of the expected message, or null when the write is expected to succeed.
        const char* reason;
    };
    const Case cases[] = {
        {"open", Fault::Open, false, "create"},
        {"first write", Fault::WriteAtOnce, false, "write"},
        {"mid-write", Fault::WriteMidway, false, "write"},
        {"disk full", Fault::DiskFull, false, "disk is full"},
        {"flush", Fault::Flush, false, "flush"},
        {"close", Fault::Close, false, "close"},
        {"rename", Fault::Rename, false, "replace"},
        {"folder flush", Fault::FlushFolder, true, "flush folder"},
        {"none", Fault::None, true, nullptr},
    };
    // Runs all cases twice, because a failed write must keep the old content if there was a file
    // and must create nothing if there was none.
    for (bool had_old : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (had_old ? ", replacing a file" : ", new file"));
            vctest::TempDir dir;
            const auto file = dir.path() / "Pistol.dat";
            std::vector<std::uint8_t> old_bytes, new_bytes;
            ASSERT_EQ(vc::NrbfFormat::encode(gun(500), old_bytes), "");
            ASSERT_EQ(vc::NrbfFormat::encode(gun(900), new_bytes), "");
            if (had_old) {
                // The old file is written through the real file system, so the fault can only
                // strike the second write.
                ASSERT_EQ(vc::SaveFolder(dir.path()).write("Pistol.dat", gun(500)), "");
            }

            FaultyFileSystem fs(c.fault);
            vc::SaveFolder folder(dir.path(), fs);
            const std::string error = folder.write("Pistol.dat", gun(900));
            if (c.reason) {
                EXPECT_NE(error.find(c.reason), std::string::npos) << error;
                // The message has to name the save and not only the failed step, so that the user
                // can tell which file was affected.
                EXPECT_NE(error.find("Pistol.dat"), std::string::npos) << error;
            } else {
                EXPECT_EQ(error, "");
            }
            const std::string now = read_bytes(file);
            if (c.new_file_in_place) {
                // Holds for the failed folder flush too: the write reports an error, yet the
                // rename has already put the complete new file in place.
                EXPECT_EQ(now, std::string(new_bytes.begin(), new_bytes.end()));
            } else if (had_old) {
                EXPECT_EQ(now, std::string(old_bytes.begin(), old_bytes.end()));
            } else {
                // Checks existence and not content, since read_bytes() would return an empty
                // string for a missing file and for an empty one alike.
                EXPECT_FALSE(std::filesystem::exists(file));
            }
            // No temporary is left behind, whatever happened.
            const auto names = folder_names(dir.path());
            // Zero names are right when a new file could not be written, so the count is only
            // bounded and the loop then rules out anything but the save itself.
            EXPECT_LE(names.size(), 1u);
            for (const auto& n : names) EXPECT_EQ(n, "Pistol.dat");
        }
    }
}

}  // namespace
