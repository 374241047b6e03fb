// A process killed (SIGKILL) at random moments while it writes the balance thousands of times
// keeps every write that returned, and the file stays intact. The writer runs in a child process
// with its own connection and reports each returned write through a pipe.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kBalance = "money_balance";

std::string mark_key(std::int32_t i) {
    return "mark_" + std::to_string(i);
}

// The child: writes balance = from+1, from+2, ...; every tenth value also leaves a text mark.
// Reports each value once its writes returned. Never returns.
[[noreturn]] void writer(const std::filesystem::path& file, std::int32_t from, int out) {
    vc::KeyValueStore store;
    if (!store.open(file).empty()) _exit(2);
    for (std::int32_t i = from + 1; i <= from + 20000; ++i) {
        if (!store.set_int(kBalance, i)) _exit(3);
        if (i % 10 == 0 && !store.set_text(mark_key(i), std::to_string(i))) _exit(3);
        if (write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
}

TEST(StoreCrash, writes_that_returned_survive_a_kill_at_any_moment) {
    vctest::TempDir dir;
    const auto file = dir.path() / "progress.db";
    std::mt19937 rng(20261223);
    std::int32_t base = 0;
    std::vector<std::int32_t> marks;  // every mark any round reported

    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writer(file, base, fds[1]);
        }
        close(fds[1]);

        // Even rounds: kill after a random number of reported writes (mid-stream).
        // Odd rounds: kill after a random time, which may land while the child is still opening.
        std::int32_t last = base;
        std::int32_t value = 0;
        if (round % 2 == 0) {
            const int target = std::uniform_int_distribution<int>(1, 1500)(rng);
            for (int n = 0; n < target && read(fds[0], &value, sizeof value) == sizeof value; ++n) last = value;
        } else {
            const long micros = std::uniform_int_distribution<long>(0, 40000)(rng);
            const timespec pause{0, micros * 1000};
            nanosleep(&pause, nullptr);
        }
        kill(pid, SIGKILL);
        // Everything the child reported before it died is still in the pipe.
        while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << WEXITSTATUS(status);
        for (std::int32_t i = base + 1; i <= last; ++i) {
            if (i % 10 == 0) marks.push_back(i);
        }

        vc::KeyValueStore store;
        ASSERT_EQ(store.open(file), "");
        ASSERT_EQ(store.integrity_check(), "ok");
        const std::int32_t balance = store.get_int(kBalance);
        // The last reported write is there; the one in flight when the kill came may be too.
        ASSERT_GE(balance, last);
        ASSERT_LE(balance, last + 1);
        for (std::int32_t m : marks) ASSERT_EQ(store.get_text(mark_key(m)), std::to_string(m)) << m;
        base = balance;
    }
    EXPECT_GT(base, 1000) << "the kills came too early to test writes in flight";
}

TEST(StoreCrash, a_kill_while_the_first_store_is_made_never_leaves_it_unopenable) {
    std::mt19937 rng(99);
    int killed_mid_way = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        vctest::TempDir dir;
        const auto file = dir.path() / "progress.db";
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            vc::KeyValueStore store;
            if (!store.open(file).empty()) _exit(2);
            store.set_int(kBalance, 1);
            _exit(0);
        }
        const timespec pause{0, std::uniform_int_distribution<long>(0, 4000)(rng) * 1000};
        nanosleep(&pause, nullptr);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) ++killed_mid_way;
        vc::KeyValueStore store;
        ASSERT_EQ(store.open(file), "");
        ASSERT_EQ(store.integrity_check(), "ok");
        const std::int32_t balance = store.get_int(kBalance);
        if (WIFEXITED(status)) {
            ASSERT_EQ(balance, 1);
        }
        ASSERT_TRUE(balance == 0 || balance == 1);
        ASSERT_TRUE(store.set_int(kBalance, 2));
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            EXPECT_EQ(e.path().filename().string().rfind("progress.db.new", 0), std::string::npos) << e.path();
        }
    }
    EXPECT_GT(killed_mid_way, 10);
}

}  // namespace

namespace {

// The moment the kill test above hits only now and then, made on purpose: killed after the new
// store was linked into place, before its build name was removed.
TEST(StoreCrash, a_build_name_left_linked_to_the_store_is_removed_and_another_file_is_kept) {
    vctest::TempDir dir;
    const auto file = dir.path() / "progress.db";
    const auto leftover = dir.path() / "progress.db.new";
    {
        vc::KeyValueStore store;
        ASSERT_EQ(store.open(file), "");
        ASSERT_TRUE(store.set_int(kBalance, 5));
    }
    std::filesystem::create_hard_link(file, leftover);
    {
        vc::KeyValueStore store;
        ASSERT_EQ(store.open(file), "");
        EXPECT_EQ(store.get_int(kBalance), 5);
    }
    EXPECT_FALSE(std::filesystem::exists(leftover));

    // A build name that is another file may be a build in progress: not ours to remove.
    { std::ofstream(leftover) << "x"; }
    vc::KeyValueStore store;
    ASSERT_EQ(store.open(file), "");
    EXPECT_TRUE(std::filesystem::exists(leftover));
}

}  // namespace
