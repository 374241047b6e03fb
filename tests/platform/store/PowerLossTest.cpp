// Power cuts: a run that writes the balance and a text to the progress store and rewrites a save
// file is cut off at a random change (seeded), and the folder is put back as a power loss leaves
// it: what was flushed, and in half the runs some of what was not. The store must then open, pass
// its integrity check and hold every write that was acknowledged (or the one in flight); the save
// file must be the acknowledged version or the one in flight, byte for byte.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

#include "PowerLossDisk.h"
#include "PowerLossFileSystem.h"
#include "PowerLossVfs.h"
#include "platform/serial/SaveFolder.h"
#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

constexpr int kWrites = 8;

std::vector<std::uint8_t> save_version(int v) {
    // Sizes differ, so a file cut short or mixed from two versions shows.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(300 + 97 * v));
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(v * 31 + i * 7);
    return bytes;
}

template <class T>
struct Tracked {
    T acked{};
    std::optional<T> in_flight;
};

struct Outcome {
    Tracked<int> balance;
    Tracked<std::string> name;
    Tracked<std::vector<std::uint8_t>> save;
    bool opened = false;
};

// The game's part: open the store, then write and rewrite; stop at the first write that fails.
Outcome play(const std::filesystem::path& dir, vc::FileSystem& fs) {
    Outcome o;
    o.name.acked = "start";
    o.save.acked = save_version(0);
    vc::KeyValueStore store;
    o.opened = store.open(dir / "progress.db").empty();
    if (!o.opened) return o;
    vc::SaveFolder folder(dir, fs);
    for (int i = 1; i <= kWrites; ++i) {
        if (!store.set_int("balance", i)) {
            o.balance.in_flight = i;
            break;
        }
        o.balance.acked = i;
        if (i % 2 == 0) {
            const auto bytes = save_version(i);
            if (!folder.write_bytes("Pistol.dat", bytes).empty()) {
                o.save.in_flight = bytes;
                break;
            }
            o.save.acked = bytes;
        }
        if (i % 3 == 0) {
            const std::string text = "name " + std::to_string(i);
            if (!store.set_text("name", text)) {
                o.name.in_flight = text;
                break;
            }
            o.name.acked = text;
        }
    }
    return o;
}

template <class T>
bool old_or_new(const Tracked<T>& t, const T& found) {
    return found == t.acked || (t.in_flight && found == *t.in_flight);
}

struct Template {
    vctest::TempDir dir;
    Template() {
        vc::KeyValueStore store;
        EXPECT_EQ(store.open(dir.path() / "progress.db"), "");
        EXPECT_TRUE(store.set_int("balance", 0));
        EXPECT_TRUE(store.set_text("name", "start"));
        store.close();
        EXPECT_EQ(vc::SaveFolder(dir.path()).write_bytes("Pistol.dat", save_version(0)), "");
    }
    void copy_to(const std::filesystem::path& to) const {
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::copy_file(e.path(), to / e.path().filename());
    }
};

TEST(PowerLoss, a_cut_at_any_change_loses_no_acknowledged_write_and_leaves_old_or_new_files) {
    const auto started = std::chrono::steady_clock::now();
    const Template start;
    // One run without a cut counts the changes a whole run makes.
    long changes = 0;
    {
        vctest::TempDir dir;
        start.copy_to(dir.path());
        vctest::PowerLossDisk disk(dir.path(), 0, false);
        disk.adopt_existing();
        vctest::PowerLossVfs vfs(disk);
        vctest::PowerLossFileSystem fs(disk);
        const Outcome o = play(dir.path(), fs);
        ASSERT_TRUE(o.opened);
        ASSERT_EQ(o.balance.acked, kWrites);
        changes = disk.steps();
    }
    ASSERT_GT(changes, 30);

    constexpr int kCuts = 500;
    int lost_writes_kept = 0, in_flight_kept = 0, cut_in_open = 0;
    for (int run = 0; run < kCuts; ++run) {
        const auto seed = static_cast<std::uint32_t>(run);
        std::mt19937 pick(seed * 7919u + 1u);
        const long cut = 1 + static_cast<long>(pick() % static_cast<unsigned>(changes));
        const bool lenient = run % 2 == 1;
        SCOPED_TRACE("run " + std::to_string(run) + ": cut at change " + std::to_string(cut) + " of " +
                     std::to_string(changes) + (lenient ? ", lenient" : ", strict"));
        vctest::TempDir dir;
        start.copy_to(dir.path());
        Outcome o;
        {
            vctest::PowerLossDisk disk(dir.path(), seed, lenient);
            disk.adopt_existing();
            disk.cut_at(cut);
            {
                vctest::PowerLossVfs vfs(disk);
                vctest::PowerLossFileSystem fs(disk);
                o = play(dir.path(), fs);
            }
            ASSERT_TRUE(disk.power_off());
            disk.restore();
        }
        cut_in_open += o.opened ? 0 : 1;

        vc::KeyValueStore store;
        ASSERT_EQ(store.open(dir.path() / "progress.db"), "");
        ASSERT_EQ(store.integrity_check(), "ok");
        const int balance = store.get_int("balance");
        EXPECT_TRUE(old_or_new(o.balance, balance)) << "balance " << balance << ", acknowledged " << o.balance.acked;
        const std::string name = store.get_text("name");
        EXPECT_TRUE(old_or_new(o.name, name)) << "name \"" << name << "\", acknowledged \"" << o.name.acked << "\"";
        std::vector<std::uint8_t> save;
        ASSERT_EQ(vc::real_file_system().read_file((dir.path() / "Pistol.dat").string(), 1 << 20, save), 0);
        EXPECT_TRUE(old_or_new(o.save, save)) << "a save file of " << save.size() << " bytes";
        if (o.balance.in_flight && balance == *o.balance.in_flight) ++in_flight_kept;
        if (lenient) ++lost_writes_kept;
        if (::testing::Test::HasFailure()) return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "power cuts: " << kCuts << " runs of " << changes << " changes each, " << cut_in_open
              << " cut while opening, " << in_flight_kept << " kept the balance write in flight, " << lost_writes_kept
              << " lenient; " << seconds << " s\n";
}

}  // namespace
