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

// The leak check at the process's end walks every thread's thread-local
// blocks. Mesa's GL drivers, which the web engine loads once it has a real
// display, leave a block the checker cannot walk and it crashes instead of
// reporting; a process that showed the engine on a display skips that check
// (the address and undefined-behaviour checks stay on throughout).
namespace {
bool leakCheckSkipped = false;
}
extern "C" int __lsan_is_turned_off() { return leakCheckSkipped ? 1 : 0; }
namespace test_support {
void skipLeakCheckAtExit() { leakCheckSkipped = true; }
}  // namespace test_support
#else
namespace test_support {
void skipLeakCheckAtExit() {}
}  // namespace test_support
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
