#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/PrivateHome.h"
#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer, libraries that SDL and the graphics stack load at
// run time stay loaded, so that what they keep for the process is reported
// under their names (and suppressed as theirs in scripts/sanitize/lsan.supp)
// rather than as an unknown module.
extern "C" int dlclose(void*) { return 0; }
#endif

int main(int argc, char** argv) {
    // Date arithmetic in tests is written for one fixed zone.
    setenv("TZ", "UTC", 1);
    tzset();
    // Whatever a test makes under the user's folders lands in a folder of its own.
    test_support::PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
