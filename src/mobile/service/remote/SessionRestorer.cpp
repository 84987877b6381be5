/*
 * Bus events drive the whole cycle: a time-out puts its caller into pending_, restore() asks for a
 * new session, and the answer comes back as another event that ends in settle(). expiredSessionId_
 * spans the cycle, since settle() finds the calls to re-run by comparing their parameters with it.
 * While pending_ holds a call, further time-outs only queue, so the list also marks a running
 * restoration or an open login flow.
 */
#include "mobile/service/remote/SessionRestorer.h"

#include "common/util/logging/Log.h"
#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/events/SessionEvent.h"

namespace mobile::service::remote {

using events::SessionEvent;
using Log = ::common::util::logging::Log;

namespace {
constexpr const char* kSessionRestorerTag = "SessionRestorer";
// Calls answered late carry one of the last ids at most.
constexpr std::size_t kReplacedIdsKept = 8;
}

SessionRestorer::~SessionRestorer() = default;

void SessionRestorer::initialise() {
    Log::i("Initialising", kSessionRestorerTag);
    pending_.clear();
    replaced_.clear();
    listeners_.clear();
    listeners_.push_back(
        bus_.subscribe(SessionEvent::SESSION_TIMED_OUT, [this](platform::Event& e) { onTimedOut(e); }));
    listeners_.push_back(
        bus_.subscribe(SessionEvent::SESSION_RESTORE_LOGIN, [this](platform::Event&) { accounts_.presentLoginFlow(); }));
    listeners_.push_back(
        bus_.subscribe(ACCOUNT_RESTORATION_RESPONSE, [this](platform::Event& e) { onRestorationAnswer(e); }));
    listeners_.push_back(
        bus_.subscribe(GUEST_RESTORATION_RESPONSE, [this](platform::Event& e) { onRestorationAnswer(e); }));
}

void SessionRestorer::onTimedOut(platform::Event& event) {
    Log::i("Session timeout event", kSessionRestorerTag);
    auto caller = static_cast<SessionEvent&>(event).methodCaller;
    if (!caller) return;
    if (pending_.empty() && rerunWithTheRestoredSession(caller)) return;
    // Queued before restore() starts, because restore() may reach settle() before it returns. Of
    // three time-outs in a row, the first starts the restoration and the other two just wait.
    pending_.push_back(std::move(caller));
    if (pending_.size() > 1) return;
    restore();
}

void SessionRestorer::restore() {
    Log::i("Attempting to restore session", kSessionRestorerTag);
    restoringGuest_ = accounts_.customerIsGuest();
    if (restoringGuest_) {
        expiredSessionId_ = accounts_.guestSessionId();
        accounts_.restoreGuestSession(accounts_.guestEmail());
        return;
    }
    expiredSessionId_ = accounts_.accountSessionId();
    if (auto password = accounts_.storedPassword()) {
        accounts_.restoreSession(accounts_.customerEmail(), *password);
        return;
    }
    if (accounts_.reviveFacebookAndRestore()) return;
    // expiredSessionId_ already holds the old id, so settle() still recognises the calls that
    // carry it. No answer follows on this path, hence the direct settle().
    accounts_.setAccountSessionId("");
    accounts_.unloadOnlineAlbumSource();
    settle(std::nullopt, true);
}

void SessionRestorer::onRestorationAnswer(platform::Event& event) {
    auto* answer = dynamic_cast<events::ServiceResponseEvent*>(&event);
    if (!answer || !answer->response) return;
    bool guest = event.type() == GUEST_RESTORATION_RESPONSE;
    const auto& response = *answer->response;
    platform::Value sessionId = response.result().get("customer").get("session_id");
    // An answer without a fault fails too when its id is missing, not text or empty.
    if (response.fault() || !sessionId.isText() || sessionId.asText().empty()) {
        if (guest) {
            accounts_.setGuestSessionId("");
            accounts_.scheduleGuestSetup();
        } else {
            accounts_.setAccountSessionId("");
            accounts_.setAutoLoginError(response.fault() ? response.fault()->error() : ResponseError::UNKNOWN_ERROR());
            accounts_.unloadOnlineAlbumSource();
        }
        // After a failed guest restoration no login is offered, so all waiting calls are given up.
        settle(std::nullopt, !guest);
        return;
    }
    if (guest)
        accounts_.setGuestSessionId(sessionId.asText());
    else
        accounts_.setAccountSessionId(sessionId.asText());
    settle(sessionId.asText(), !guest);
}

// The new id is read from the accounts, not from the list: after A gave way to B and B to C, a
// late call carrying A gets C. False leads to a normal restoration, also when the current id is
// empty or still the matched one.
bool SessionRestorer::rerunWithTheRestoredSession(const MethodCallerPtr& caller) {
    platform::Value parameters = caller->parameters();
    for (std::size_t p = 0; p < parameters.size(); ++p) {
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) {
            if (!platform::Value::looseEquals(parameters[p], platform::Value(it->id))) continue;
            const std::string current = it->guest ? accounts_.guestSessionId() : accounts_.accountSessionId();
            if (current.empty() || current == it->id) return false;
            Log::i("A late time-out runs again with the restored session", kSessionRestorerTag);
            parameters.set(p, current);
            caller->callMethod();
            return true;
        }
    }
    return false;
}

void SessionRestorer::settle(std::optional<std::string> sessionId, bool loginAllowed) {
    // processFinished() passes the account's id as it stands, so an empty one counts as no
    // session.
    if (sessionId && sessionId->empty()) sessionId.reset();
    if (sessionId && expiredSessionId_ && !expiredSessionId_->empty() && *expiredSessionId_ != *sessionId) {
        replaced_.push_back({*expiredSessionId_, restoringGuest_});
        if (replaced_.size() > kReplacedIdsKept) replaced_.erase(replaced_.begin());
    }
    bool loginNeeded = false;
    // Walking backwards keeps the indexes valid: erasing entry i moves only later entries, which
    // are already handled.
    for (std::size_t i = pending_.size(); i-- > 0;) {
        MethodCallerPtr caller = pending_[i];
        bool carriesExpired = false;
        // After a cancelled login neither condition holds, so nothing is compared and each waiting
        // call fails.
        if ((sessionId || loginAllowed) && expiredSessionId_ && !expiredSessionId_->empty()) {
            platform::Value parameters = caller->parameters();
            for (std::size_t p = 0; p < parameters.size(); ++p) {
                if (!platform::Value::looseEquals(parameters[p], platform::Value(*expiredSessionId_))) continue;
                carriesExpired = true;
                if (sessionId) parameters.set(p, *sessionId);
                break;
            }
        }
        if (carriesExpired && sessionId) {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            caller->callMethod();
        } else if (carriesExpired && loginAllowed && caller->reloginOnFail()) {
            // The call stays in pending_ and expiredSessionId_ is kept, so that processFinished()
            // can still put the new id into it.
            loginNeeded = true;
        } else {
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
            caller->callFailMethod();
        }
    }
    // Opened after the loop because the flow's end calls settle() again, which edits pending_
    // itself.
    if (loginNeeded)
        accounts_.presentLoginFlow();
    else
        expiredSessionId_.reset();
}

}  // namespace mobile::service::remote
