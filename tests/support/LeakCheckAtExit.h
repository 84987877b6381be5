#pragma once

namespace test_support {

// Turns off the sanitizers' leak check at the end of this test process: for a
// process that showed the web engine on a real display, whose GL drivers the
// checker cannot walk. Does nothing in an ordinary build.
void skipLeakCheckAtExit();

}  // namespace test_support
