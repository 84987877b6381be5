#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mobile/service/remote/MethodCaller.h"
#include "mobile/service/remote/SessionAccounts.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::remote {

// Logs the customer in again, without asking, when a call meets a session
// time-out, and runs the waiting calls again with the new session id.
//
// On "sessionTimedOut" the call joins the waiting list; the first one starts
// one restoration (guest by its e-mail, registered customer by the stored
// password, else by Facebook single sign-on). On its answer the waiting calls
// are settled, last arrived first: a call that carries the expired id as one
// of its parameters is re-run with the new id; without a new id a registered
// customer's backend call may wait for the login flow; every other call is
// given up (callFailMethod). "sessionRestoreLogin" opens the login flow.
// One restoration runs at a time. A call sent with the expired id may meet
// its time-out only after the restoration has ended (its answer came late):
// it is run again with the session that replaced that id, without another
// login. initialise() starts listening; nothing is heard before it.
class SessionRestorer {
public:
    static constexpr const char* ACCOUNT_RESTORATION_RESPONSE = "accountSessionRestorationResponse";
    static constexpr const char* GUEST_RESTORATION_RESPONSE = "guestSessionRestorationResponse";

    SessionRestorer(platform::EventDispatcher& bus, SessionAccounts& accounts) : bus_(bus), accounts_(accounts) {}
    ~SessionRestorer();
    SessionRestorer(const SessionRestorer&) = delete;
    SessionRestorer& operator=(const SessionRestorer&) = delete;

    void initialise();

    // The login flow's delegate.
    void processFinished() { settle(accounts_.accountSessionId(), false); }
    void processCancelled() { settle(std::nullopt, false); }

    std::size_t pendingCount() const { return pending_.size(); }

private:
    void onTimedOut(platform::Event& event);
    void restore();
    void onRestorationAnswer(platform::Event& event);
    void settle(std::optional<std::string> sessionId, bool loginAllowed);
    // Runs a late caller again when it carries an id a restoration replaced.
    bool rerunWithTheRestoredSession(const MethodCallerPtr& caller);

    // An id a restoration replaced, and whose session replaced it.
    struct Replaced {
        std::string id;
        bool guest;
    };

    platform::EventDispatcher& bus_;
    SessionAccounts& accounts_;
    std::optional<std::string> expiredSessionId_;
    std::vector<MethodCallerPtr> pending_;
    // The last few replaced ids, newest last.
    std::vector<Replaced> replaced_;
    bool restoringGuest_ = false;
    std::vector<platform::Subscription> listeners_;
};

}  // namespace mobile::service::remote
