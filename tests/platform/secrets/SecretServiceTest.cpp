#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/secrets/SecretService.h"

using platform::SecretService;

namespace {

// The session's bus address for the test's life, restored after.
class ScopedBus {
public:
    explicit ScopedBus(const char* address) {
        if (const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS")) before_ = was;
        if (address) setenv("DBUS_SESSION_BUS_ADDRESS", address, 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    ~ScopedBus() {
        if (before_) setenv("DBUS_SESSION_BUS_ADDRESS", before_->c_str(), 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    std::optional<std::string> before_;
};

}  // namespace

// Without a session bus (a bare session, CI) nothing is offered and nothing
// is tried: a lookup finds nothing and a store keeps nothing, at once.
TEST(SecretService, WithoutASessionBusNothingIsOfferedOrKept) {
    ScopedBus none(nullptr);
    EXPECT_FALSE(SecretService::offered());
    EXPECT_EQ(SecretService::lookup("credential key of /nowhere"), std::nullopt);
    EXPECT_FALSE(SecretService::store("credential key of /nowhere", "test", "secret"));
}

// A bus that does not answer is no Secret Service: nothing is kept, and
// the caller keeps its secret elsewhere.
TEST(SecretService, ABusThatDoesNotAnswerKeepsNothing) {
    ScopedBus dead("unix:path=/nonexistent/brisola-test-bus");
    EXPECT_TRUE(SecretService::offered());
    EXPECT_EQ(SecretService::lookup("credential key of /nowhere"), std::nullopt);
    EXPECT_FALSE(SecretService::store("credential key of /nowhere", "test", "secret"));
}
