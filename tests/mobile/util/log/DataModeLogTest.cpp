/*
 * Follows the data-mode log through init, messages and close, and reads the resulting files from a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mobile/util/log/DataModeLog.h"
#include "support/ScopedTempFolder.h"

using mobile::util::log::DataModeLog;

namespace {

TEST(DataModeLogTest, WritesOnlyFilesThatGotMessages) {
    test_support::ScopedTempFolder tmp("datamode");
    // This old text must be gone at the end: the first message after init replaces the file
    // instead of appending to it.
    tmp.write("data_errors.txt", "from an earlier run");
    DataModeLog::error("before init is dropped");
    DataModeLog::init(tmp.path());
    DataModeLog::error("first é");
    DataModeLog::error("second");
    DataModeLog::close();
    DataModeLog::error("after close is dropped");
    // The é is stored as the two UTF-8 bytes C3 A9, and each message ends in CR LF.
    EXPECT_EQ(tmp.read("data_errors.txt"), "first \xC3\xA9\r\nsecond\r\n");
    EXPECT_FALSE(std::filesystem::exists(tmp / "data_warnings.txt"));

    DataModeLog::init(tmp.path());
    DataModeLog::warning("w");
    DataModeLog::close();
    EXPECT_EQ(tmp.read("data_warnings.txt"), "w\r\n");
    EXPECT_EQ(tmp.read("data_errors.txt"), "first \xC3\xA9\r\nsecond\r\n");  // untouched without a message
}

}  // namespace
