// The debug log's file: a new run moves the last one aside, a file past its limit is rotated the
// same way, and warnings go to the file as well as the debug lines.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/TestSupport.h"

namespace {

TEST(Log, the_file_keeps_this_run_and_the_one_before_and_rotates_past_its_limit) {
    vctest::TempDir dir;
    const auto file = dir.path() / "debug.log";
    {
        vc::Log log;
        ASSERT_EQ(log.open_file(file), "");
        log.write("first run");
    }
    {
        vc::Log log;
        ASSERT_EQ(log.open_file(file, 40), "");
        log.write("second run");
        log.warn("a warning");
        EXPECT_EQ(vctest::read_file(file), "second run\na warning\n");
        EXPECT_EQ(vctest::read_file(dir.path() / "debug.log.1"), "first run\n");
        log.write("this line passes the forty bytes");  // starts a new file
        EXPECT_EQ(vctest::read_file(file), "this line passes the forty bytes\n");
        EXPECT_EQ(vctest::read_file(dir.path() / "debug.log.1"), "second run\na warning\n");
    }
    vc::Log log;
    EXPECT_NE(log.open_file(dir.path() / "missing" / "debug.log"), "");
    log.write("no file: kept nowhere, no crash");
}

}  // namespace
