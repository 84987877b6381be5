/*
 * Checks the fixed platform values, how a version string selects one of them, and how the current
 * platform can be replaced. The values are compared by address, since callers are handed
 * references to the shared objects and not copies. The current platform is shared state, which the
 * fixture restores after a test.
 */
#include <gtest/gtest.h>

#include "util/system/Platform.h"

using util::system::Platform;

namespace {

class PlatformTest : public ::testing::Test {
protected:
    // Works the platform out again from the real runtime version, so a simulated one does not leak
    // into the next test.
    void TearDown() override { Platform::simulatePlatform(Platform::fromVersion(Platform::runtimeVersion())); }
};

TEST_F(PlatformTest, ValuesCarryTheirFacts) {
    struct Row {
        const Platform& platform;
        const char* name;
        bool movies;
        bool mobile;
    };
    const Row rows[] = {{Platform::ANDROID, "Android", true, true},
                        {Platform::IOS, "iOS", false, true},
                        {Platform::LINUX, "Linux", true, false},
                        {Platform::OSX, "OS X", true, false},
                        {Platform::WINDOWS, "Windows", true, false}};
    for (const auto& r : rows) {
        EXPECT_EQ(r.platform.name(), r.name);
        EXPECT_EQ(r.platform.toString(), r.name);
        EXPECT_EQ(r.platform.hasMovieSupport(), r.movies) << r.name;
        EXPECT_EQ(r.platform.isMobile(), r.mobile) << r.name;
    }
    EXPECT_TRUE(Platform::IOS.equals(Platform::IOS));
    EXPECT_FALSE(Platform::IOS.equals(Platform::ANDROID));
    // A null argument is allowed and equals no platform.
    EXPECT_FALSE(Platform::IOS.equals(nullptr));
}

// A code counts anywhere in the string, not just at its start. Without a known code, as in an
// empty string, the result is WINDOWS.
TEST_F(PlatformTest, FromVersionTakesTheFirstCodeInItsOrder) {
    struct Row {
        const char* version;
        const Platform& expected;
    };
    const Row rows[] = {
        {"AND 32,0,0,1", Platform::ANDROID},
        {"IOS 32,0,0,1", Platform::IOS},
        {"LIN 1,0,0,0", Platform::LINUX},
        {"MAC 11,2", Platform::OSX},
        {"WIN 11,2", Platform::WINDOWS},
        {"WIN AND", Platform::ANDROID},  // both codes: AND is tested first
        {"xxLINxx", Platform::LINUX},
        {"", Platform::WINDOWS},
        {"and 1,0", Platform::WINDOWS},  // the codes are upper case
    };
    for (const auto& r : rows) EXPECT_EQ(&Platform::fromVersion(r.version), &r.expected) << r.version;
}

// Simulates nothing itself, so it holds only on a Linux build and with the platform restored by
// earlier tests.
TEST_F(PlatformTest, ThisBuildRunsOnADesktopLinux) {
    const Platform& p = Platform::current();
    EXPECT_EQ(&p, &Platform::LINUX);
    EXPECT_FALSE(p.isMobile());
}

TEST_F(PlatformTest, SimulatePlatformReplacesTheCurrentOne) {
    Platform::simulatePlatform(Platform::IOS);
    EXPECT_EQ(&Platform::current(), &Platform::IOS);
    EXPECT_TRUE(Platform::current().isMobile());
}

}  // namespace
