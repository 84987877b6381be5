#include <gtest/gtest.h>

#include <thread>

#include "demo/backend/DemoBackend.h"
#include "support/ScopedTempFolder.h"

namespace {

using demo::backend::BackendOptions;
using demo::backend::DemoBackend;

class BackendStopTest : public ::testing::Test {
protected:
    BackendOptions options() const {
        BackendOptions o;
        o.stateFolder = tmp / "state";
        o.retailerFolder = BRISOLA_DEMO_DATA_DIR;
        return o;
    }
    test_support::ScopedTempFolder tmp{"brisola-demo-stop"};
};

// A stop signal right after start-up reached the server before its loop ran
// and was lost: the backend served on and its parent waited for ever.
TEST_F(BackendStopTest, AStopBeforeListenBeganMakesListenReturnAtOnce) {
    DemoBackend backend(options());
    backend.bind();
    backend.stop();
    backend.listen();
    SUCCEED();
}

TEST_F(BackendStopTest, AStopFromAnotherThreadAsListenBeginsEndsIt) {
    for (int i = 0; i < 20; ++i) {
        DemoBackend backend(options());
        backend.bind();
        std::thread stopper([&] { backend.stop(); });
        backend.listen();
        stopper.join();
    }
    SUCCEED();
}

}  // namespace
