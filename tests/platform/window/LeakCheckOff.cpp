// LeakSanitizer stops the process to scan it at exit; with SDL's video
// driver threads still parked in the X and GL libraries its tracer crashes
// (signal 11) after every test has passed. The window tests therefore run
// under AddressSanitizer without the exit-time leak scan; every other test
// program keeps it.
#include "support/LeakCheckAtExit.h"

namespace {
const bool leakCheckOff = (test_support::skipLeakCheckAtExit(), true);
}
