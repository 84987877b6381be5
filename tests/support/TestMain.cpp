#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/PrivateHome.h"

int main(int argc, char** argv) {
    // Date arithmetic in tests is written for one fixed zone.
    setenv("TZ", "UTC", 1);
    tzset();
    // Whatever a test makes under the user's folders lands in a folder of its own.
    test_support::PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
