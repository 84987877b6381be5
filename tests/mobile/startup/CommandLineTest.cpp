/*
 * Turns argument lists into StartOptions and checks either the resulting fields or the exact
 * refusal text, then applies some options to real temporary folders. Parsing settles words, ranges
 * and order, while applying meets the file system: it makes folders, refuses paths of the wrong
 * kind and hands folders to platform::Folders. That last state is static, so it outlives a test
 * unless reset.
 */
#include "mobile/startup/CommandLine.h"

#include <gtest/gtest.h>

#include "support/ScopedTempFolder.h"

namespace fs = std::filesystem;
using mobile::startup::CommandLine;
using mobile::startup::CommandLineError;
using mobile::startup::StartOptions;
using Kind = platform::Folders::Kind;

namespace {

// Returns the whole message so that tests can compare its wording. "(accepted)" means no
// CommandLineError came, which makes a wrongly accepted argument show up as a readable mismatch;
// an exception of another type is not caught and fails the test.
std::string refusal(const std::vector<std::string>& args) {
    try {
        CommandLine::parse(args);
    } catch (const CommandLineError& e) {
        return e.what();
    }
    return "(accepted)";
}

TEST(CommandLine, NoArgumentsOpenTheDefaultWindow) {
    StartOptions o = CommandLine::parse({});
    EXPECT_EQ(o.mode, StartOptions::Mode::Window);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.verbose);
    EXPECT_FALSE(o.chooseDevice) << "the development switch is off";
    EXPECT_TRUE(o.folders.empty());
}

TEST(CommandLine, TheDevelopmentSwitchAsksForTheDeviceAndTakesNoValue) {
    EXPECT_TRUE(CommandLine::parse({"--choose-device"}).chooseDevice);
    EXPECT_NE(refusal({"--choose-device=phone"}), "(accepted)");
}

TEST(CommandLine, HeadlessFramesAcceptedUpToTheLimit) {
    // A value may be the next word or follow an equals sign. Both ends of the range are tried: 0
    // and 1000000 pass, 1000001 is one too many, and "+5" is refused for its sign although 5 is in
    // range.
    EXPECT_EQ(CommandLine::parse({"--headless", "1000000"}).headlessFrames, 1'000'000);
    EXPECT_EQ(CommandLine::parse({"--headless=0"}).mode, StartOptions::Mode::Headless);
    EXPECT_EQ(refusal({"--headless", "1000001"}),
              "--headless takes a whole number of frames from 0 to 1000000, not '1000001'");
    EXPECT_EQ(refusal({"--headless", "+5"}), "--headless takes a whole number of frames from 0 to 1000000, not '+5'");
}

TEST(CommandLine, SizeKeepsWidthAndHeightApart) {
    StartOptions o = CommandLine::parse({"--size", "16384x3"});
    EXPECT_EQ(o.width, 16384);
    EXPECT_EQ(o.height, 3);
    // The text starts with a valid "3x16384", so this fails if the parser stops there and ignores
    // the trailing "x".
    EXPECT_EQ(refusal({"--size", "3x16384x"}),
              "--size takes WIDTHxHEIGHT with each side from 1 to 16384 pixels, not '3x16384x'");
    EXPECT_EQ(refusal({"--size", "100X100"}),
              "--size takes WIDTHxHEIGHT with each side from 1 to 16384 pixels, not '100X100'");
}

TEST(CommandLine, ScreenDensityAcceptedWithinItsRange) {
    EXPECT_EQ(CommandLine::parse({}).screenDpi, 200);
    EXPECT_EQ(CommandLine::parse({"--screen-dpi", "50"}).screenDpi, 50);
    EXPECT_EQ(CommandLine::parse({"--screen-dpi=1000"}).screenDpi, 1000);
    // 49 and 1001 lie one step outside the range; "160dpi" begins with a number inside it, so
    // trailing text must be noticed.
    for (const char* bad : {"49", "1001", "160dpi", "-160"})
        EXPECT_EQ(refusal({"--screen-dpi", bad}),
                  std::string("--screen-dpi takes a whole number of dots per inch from 50 to 1000, not '") + bad + "'");
}

TEST(CommandLine, ViewReportIsAFileWhoseFolderIsMadeAndNeverAFolder) {
    test_support::ScopedTempFolder tmp;
    StartOptions o = CommandLine::parse({"--view-report", (tmp / "walk/report.json").string()});
    EXPECT_EQ(o.viewReport, tmp / "walk/report.json");
    CommandLine::apply(o);
    EXPECT_TRUE(fs::is_directory(tmp / "walk")) << "the report's folder is made";
    // Parsing accepts an existing folder as the report path; the refusal comes from apply. This
    // line therefore stands outside the try, where a throw would fail the test.
    o = CommandLine::parse({"--view-report", tmp.path().string()});
    try {
        CommandLine::apply(o);
        ADD_FAILURE() << "a folder was taken as the report's file";
    } catch (const CommandLineError& e) {
        EXPECT_EQ(std::string(e.what()), "--view-report: " + tmp.path().string() + " is a folder");
    }
    EXPECT_EQ(refusal({"--view-report"}), "--view-report needs a file");
}

TEST(CommandLine, FolderOptionsKeepTheirOrderAndOnlyTheFirstEqualsSplits) {
    // "--cache-dir=/c=1" splits into "--cache-dir" and "/c=1". The second --cache-dir adds an
    // entry and does not overwrite the first, hence three entries for two kinds.
    StartOptions o = CommandLine::parse({"--cache-dir=/c=1", "--storage-dir", "/s", "--cache-dir", "/c2"});
    ASSERT_EQ(o.folders.size(), 3u);
    EXPECT_EQ(o.folders[0], std::make_pair(Kind::Cache, fs::path("/c=1")));
    EXPECT_EQ(o.folders[1], std::make_pair(Kind::Storage, fs::path("/s")));
    EXPECT_EQ(o.folders[2], std::make_pair(Kind::Cache, fs::path("/c2")));
}

TEST(CommandLine, RelativeFoldersResolveAgainstTheCurrentFolder) {
    // Both the build folder, given as a plain word, and the option's folder come out of parse
    // already joined to the current folder.
    StartOptions o = CommandLine::parse({"storage", "out", "--temp-dir", "t"});
    EXPECT_EQ(o.mode, StartOptions::Mode::DataBuild);
    EXPECT_EQ(o.dataBuildFolder, fs::current_path() / "out");
    EXPECT_EQ(o.folders.at(0).second, fs::current_path() / "t");
}

TEST(CommandLine, HelpEndsTheParseBeforeLaterMistakes) {
    // Reading stops at -h, so the bad "x" behind it is not reached. In the reverse order below the
    // bad value comes first and its refusal wins over the help.
    EXPECT_EQ(CommandLine::parse({"--verbose", "-h", "--headless", "x"}).mode, StartOptions::Mode::Help);
    EXPECT_EQ(refusal({"--headless", "x", "--help"}),
              "--headless takes a whole number of frames from 0 to 1000000, not 'x'");
}

TEST(CommandLine, ApplyMakesWritableFoldersAndSetsThem) {
    test_support::ScopedTempFolder dir;
    StartOptions o = CommandLine::parse({"--storage-dir", (dir / "a/b").string(), "--headless", "0"});
    CommandLine::apply(o);
    EXPECT_TRUE(fs::is_directory(dir / "a/b"));
    EXPECT_EQ(platform::Folders::storage(), dir / "a/b");
    // Without this the storage folder would stay set for later tests in the same process.
    platform::Folders::reset();
}

TEST(CommandLine, ApplyChecksEveryFolderBeforeSettingAny) {
    test_support::ScopedTempFolder dir;
    dir.write("file", "x");
    StartOptions o = CommandLine::parse({"--cache-dir", (dir / "cache").string(), "--temp-dir", (dir / "file").string()});
    try {
        CommandLine::apply(o);
        FAIL() << "accepted a file as the temporary folder";
    } catch (const CommandLineError& e) {
        EXPECT_EQ(std::string(e.what()), "--temp-dir: " + (dir / "file").string() + " is not a folder");
    }
    // The cache folder comes first in the list and is acceptable. If apply set each folder right
    // after checking it, Cache would already be set when the temporary folder fails.
    EXPECT_FALSE(platform::Folders::isSet(Kind::Cache));
}

}  // namespace
