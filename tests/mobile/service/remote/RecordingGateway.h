/*
 * Gives service tests a logged-in account and a loopback gateway that writes down each call and
 * answers it with a reply the test chooses. Handler and test share the list of calls under a
 * mutex. A derived SetUp has to call this one before it builds its service, and a test sets the
 * reply before the call it is meant for.
 */
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "mobile/service/remote/IAccount.h"
#include "mobile/service/remote/BackendTestFixture.h"

namespace mobile::service::remote::test {

// A logged-in customer (remote id 31, session "sess-1") as the services read it.
struct SessionOnly : service::remote::IAccount {
    model::domain::CustomerPtr current = std::make_shared<model::domain::Customer>(31, "ann@example.com");
    std::optional<std::string> session = std::string("sess-1");
    model::domain::CustomerPtr customer() const override { return current; }
    model::domain::AlbumPtr mobileAlbum() const override { return nullptr; }
    const std::optional<std::string>& sessionId() const override { return session; }
    void setSessionId(std::optional<std::string> id) override { session = std::move(id); }
};

// Records each gateway call as "method <arguments as JSON>" and answers it
// with `reply`.
class RecordingGatewayTest : public BackendTest {
protected:
    TestBackendProperties props;
    SessionOnly account;
    platform::Value reply = platform::Value("done");

    void SetUp() override {
        BackendTest::SetUp();
        server.on("/gateway.php", [this](const test_support::RecordedRequest& r) {
            auto m = amfRequestOf(r).messages.at(0);
            std::lock_guard lock(mutex_);
            // Only the part of the target after its last dot is kept, so a line reads like
            // processZeroOrder ["sess-1",7,"MobileIOS","2.1"].
            calls_.push_back(m.target.substr(m.target.rfind('.') + 1) + " " + m.body.toJsonText());
            test_support::ScriptedResponse out;
            out.body = amfAnswer(reply);
            return out;
        });
    }
    std::size_t callCount() {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }
    // The call `operation` sent.
    std::string sentBy(const std::function<void()>& operation) {
        // Counted before the operation runs, so a call that is recorded at once is still seen as
        // new.
        std::size_t before = callCount();
        operation();
        EXPECT_TRUE(runUntil([&] { return callCount() > before; }));
        std::lock_guard lock(mutex_);
        // The latest call is returned, so an operation should send just one. If none came, the
        // expectation above has failed and this may be an older call.
        return calls_.empty() ? "" : calls_.back();
    }

private:
    std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace mobile::service::remote::test
