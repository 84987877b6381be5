/*
 * Puts the test in charge of when asynchronous work ends. Calls into the social service are logged
 * and their completions kept, so a test can look at the state in between and then invoke the
 * completion with the outcome it wants. A completion is there to invoke once the code under test
 * has made the matching call. The connection monitor, in contrast, answers inside the call.
 */
#pragma once

// Test stand-ins around the photo sources: a social service whose state and
// answers the test sets, and a connection monitor whose connection it turns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/social/SocialService.h"
#include "mobile/ui/dialogues/RecordedAlerts.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/remote/ConnectionMonitor.h"

namespace sources_test {

using mobile::model::domain::AlbumPtr;
using mobile::module::social::SocialService;

// Carries nothing out: a call is logged by name, and the state moves when the test sets it, even
// after a successful login. A second call of the same kind replaces the completion kept from the
// first.
class FakeSocialService : public SocialService {
public:
    explicit FakeSocialService(std::string id) : id_(std::move(id)) {}

    std::string sourceId() const override { return id_; }
    // Every state but "inactive" counts as active, "unavailable" included. A new fake is therefore
    // inactive until a test moves its state.
    bool isActive() const override { return state_ != "inactive"; }
    bool allowSourceConnectivity() const override { return allowed && isActive(); }
    std::string state() const override { return state_; }
    std::string accessToken() const override { return ""; }
    std::string userId() const override { return user; }
    std::string username() const override { return name; }
    void init(::social::web::IWebView*) override { calls.push_back("init"); }
    void revive(Completion done) override {
        calls.push_back("revive");
        pendingRevive = std::move(done);
    }
    void login(Completion done) override {
        calls.push_back("login");
        pendingLogin = std::move(done);
    }
    void cancelAuth() override { calls.push_back("cancelAuth"); }
    void logout(Completion done) override {
        calls.push_back("logout");
        pendingLogout = std::move(done);
    }
    void loadAlbums(AlbumsCompletion done) override {
        calls.push_back("loadAlbums");
        pendingAlbums = std::move(done);
    }
    void validateToken(Completion done) override {
        calls.push_back("validateToken");
        pendingValidate = std::move(done);
    }

    // Stores the state before it announces it, so listeners read the new value. Setting the
    // current state again is silent: "inactive" on a new fake reaches nobody.
    void setState(const std::string& state) {
        if (state == state_) return;
        state_ = state;
        dispatch(platform::Event::CHANGE);
    }

    bool allowed = true;
    std::string user;
    std::string name;
    std::vector<std::string> calls;
    // Each is empty until its call arrives, and stays in place after being invoked until the next
    // such call overwrites it.
    Completion pendingRevive, pendingLogin, pendingLogout, pendingValidate;
    AlbumsCompletion pendingAlbums;

private:
    std::string id_;
    std::string state_ = "inactive";
};

class FakeMonitor : public mobile::service::remote::ConnectionMonitor {
public:
    // The handler runs before this returns, so callers must cope with an immediate answer.
    void checkConnection(std::function<void(bool)> handler) override { handler(connected); }
    bool hasConnection() const override { return connected; }
    void resetTimer() override { ++resets; }
    bool isHttps() const override { return true; }
    // Changes the connection and tells the listeners, whereas writing "connected" directly stays
    // silent. The event carries the opposite value: turn(true) sends false.
    void turn(bool on) {
        connected = on;
        dispatch<mobile::service::events::ConnectionEvent>(
            mobile::service::events::ConnectionEvent::CONNECTION_STATUS_CHANGED, !on);
    }
    bool connected = true;
    int resets = 0;
};

// A bus and injector holding a source manager (no stock, no monitor) and
// an alert service that records what it shows, with a command map on them.
struct SourcesComposition {
    SourcesComposition() {
        injector.mapValue(bus);
        injector.mapValue(manager);
        // Mapped under the interface, so code that asks for a CommunicationProxy receives the
        // recorder.
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(alerts);
    }
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile::module::albumSource::SourceManager> manager =
        std::make_shared<mobile::module::albumSource::SourceManager>(bus, nullptr, nullptr);
    std::shared_ptr<mobile_test::RecordedAlerts> alerts = std::make_shared<mobile_test::RecordedAlerts>();
};

// Wraps the albums in the shared list that a loadAlbums completion takes.
inline std::shared_ptr<std::vector<AlbumPtr>> albumList(std::vector<AlbumPtr> albums) {
    return std::make_shared<std::vector<AlbumPtr>>(std::move(albums));
}

}  // namespace sources_test
