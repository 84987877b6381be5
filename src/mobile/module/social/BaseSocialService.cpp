/*
 * Keeps one social account's sign-in state in line with its API client, its configuration, the
 * network and the token stored on the customer. configure() creates, adjusts or removes the
 * client, and the client's state changes then pass through deriveState(), which sets the service's
 * state, saves the login and answers waiting callers. Logins and logouts that need the client
 * queue their callbacks before calling it, and are answered when its state moves on or when it is
 * removed. No client exists until init() has run.
 */
#include "mobile/module/social/BaseSocialService.h"

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "platform/framework/Injector.h"

namespace mobile::module::social {

using common::util::logging::Log;
using ::social::core::SocialClientState;
using States = SocialServiceStates;

// The four services come from tryGet and are tested before use. Without a stock there is no
// configuration and so no client; without a monitor the network counts as connected; without an
// account there is no stored token.
BaseSocialService::BaseSocialService(platform::Injector& injector, std::string sourceId)
    : injector_(&injector),
      sourceId_(std::move(sourceId)),
      logTag_("BaseSocialService"),
      state_(States::states(), std::string(States::DEFAULT_STATE)),
      stock_(injector.tryGet<model::Stock>()),
      account_(injector.tryGet<model::Account>()),
      monitor_(injector.tryGet<service::remote::ConnectionMonitor>()),
      bus_(injector.tryGet<platform::EventDispatcher>()) {
    state_.stateChanged.connect([this] { dispatch(platform::Event::CHANGE); });
}

BaseSocialService::~BaseSocialService() {
    *alive_ = false;
    // Disconnects first, so a state change caused by detaching the web view cannot reach a service
    // that is being destroyed.
    clientChanged_.disconnect();
    if (client_) client_->setWebView(nullptr);
}

std::string BaseSocialService::accessToken() const {
    return client_ ? client_->accessToken().value_or("") : std::string();
}

// The web view is kept as a plain pointer and given to each client put in place later, so it must
// stay valid for as long as a client may use it.
void BaseSocialService::init(::social::web::IWebView* webView) {
    webView_ = webView;
    if (bus_)
        settingsUpdated_ = bus_->subscribe(model::events::StockEvent::STOCK_SOCIAL_INTEGRATIONS_UPDATED,
                                           [this](platform::Event&) { configure(); });
    configure();
}

// --- configuration -------------------------------------------------------------------

void BaseSocialService::configure() {
    // Both stay unset unless media access or sign-on is enabled, and an empty value counts as
    // unset. A client needs the full pair.
    std::optional<std::string> clientId, redirect;
    bool connectivity = false;
    auto config = stock_ ? stock_->getSocialIntegrationConfig(sourceId_) : nullptr;
    if (config && (config->mediaAccessEnabled || config->ssoEnabled)) {
        if (!config->clientId.empty()) clientId = config->clientId;
        std::string address = monitor_ ? monitor_->validateUrlProtocol(config->redirectUrl) : config->redirectUrl;
        if (!address.empty()) redirect = address;
        connectivity = config->mediaAccessEnabled;
    }
    // Stored before the early return below, so a change to media access alone takes effect without
    // touching the client.
    connectivity_ = connectivity;

    std::optional<std::string> currentId, currentRedirect;
    if (client_) {
        currentId = client_->clientID();
        currentRedirect = client_->redirectURL();
    }
    // Nothing relevant changed, so the client and its session stay as they are. This also covers
    // having no client and wanting none, where both sides are unset.
    if (clientId == currentId && redirect == currentRedirect) return;
    if (!clientId || !redirect) {
        removeClient();
        return;
    }
    // A new redirect address alone is applied to the existing client; only a different client id
    // calls for a new one.
    if (client_ && clientId == currentId) {
        client_->configure(*clientId, *redirect);
        return;
    }
    if (client_) releaseClient();
    auto client = createAPIClient();
    if (!client) {
        // No hosts for this network: it has no client.
        removeClient();
        return;
    }
    client->configure(*clientId, *redirect);
    putClientInPlace(std::move(client));
}

// Needs a client. The listener goes first so that the teardown raises no deriveState(), and
// disposeAPIClient() runs while client_ still exists. State, user and waiting callers are left to
// the calling method.
void BaseSocialService::releaseClient() {
    clientChanged_.disconnect();
    client_->setWebView(nullptr);
    disposeAPIClient();
    client_.reset();
}

// Connects the listener and then derives the state once by hand, since the client may already be
// in a state that it will not announce again. The connection subscription is made once and
// survives a change of client; removeClient() cancels it.
void BaseSocialService::putClientInPlace(std::unique_ptr<::social::core::SocialAPIClient> client) {
    client_ = std::move(client);
    client_->setWebView(webView_);
    clientChanged_ = client_->stateChanged().connect([this] { deriveState(); });
    if (monitor_ && !connectionChanged_)
        connectionChanged_ = monitor_->subscribe(service::events::ConnectionEvent::CONNECTION_STATUS_CHANGED,
                                                 [this](platform::Event& e) {
                                                     auto* report = dynamic_cast<service::events::ConnectionEvent*>(&e);
                                                     // An event of another type carries no status and is
                                                     // taken as connected.
                                                     onConnectionReport(!report || !report->connectionNotAvailable);
                                                 });
    deriveState();
}

// Also valid without a client. The revival flags are cleared and the inactive state is set before
// any caller is answered, so a callback that calls back in finds the service settled and cannot
// trigger a fallback login.
void BaseSocialService::removeClient() {
    if (client_) releaseClient();
    connectionChanged_.cancel();
    const std::string previous = state();
    user_.reset();
    reviving_ = false;
    fallback_ = false;
    setState(States::STATE_INACTIVE);
    if (previous != States::STATE_INACTIVE) onStateChanged(previous);
    // The attempt that ran on the removed client is over.
    answerLogins(false);
    answerLogouts();
}

// --- state -----------------------------------------------------------------------------

void BaseSocialService::setState(const std::string& state) { state_.setState(state); }

// Maps the client's state to the service's. A running attempt outranks a lost connection, and
// returns early because its callers must keep waiting. A client state not named here leaves the
// service's state unchanged unless the network is down.
void BaseSocialService::deriveState() {
    if (!client_) return;
    const std::string previous = state();
    const std::string clientState = client_->state();
    if (clientState == SocialClientState::STATE_AUTHENTICATING) {
        setState(States::STATE_AUTHENTICATING);
        return;
    }
    if (monitor_ && !monitor_->hasConnection()) {
        setState(States::STATE_UNAVAILABLE);
    } else if (clientState == SocialClientState::STATE_AUTHENTICATED) {
        // The user and the stored token are updated before setState() announces the change, so
        // listeners find them in place.
        user_ = client_->user();
        valiteStoredSession(true, true);
        setState(States::STATE_AUTHENTICATED);
    } else if (clientState == SocialClientState::STATE_UNAUTHENTICATED) {
        setState(States::STATE_INITED);
    }
    if (state() != previous) onStateChanged(previous);
    // Only leaving the authenticating state settles logins. Take a login with a stale token: the
    // revival fails, the token is erased, and startAuthentication(true) now finds none and opens
    // the real login. The callers stay queued for that second attempt.
    if (previous == States::STATE_AUTHENTICATING) {
        const bool success = state() == States::STATE_AUTHENTICATED;
        bool answered = false;
        if (reviving_) {
            reviving_ = false;
            if (!success) {
                storeToken("");
                if (fallback_) {
                    fallback_ = false;
                    Log::d("revival failed: falling back to the login", logTag_);
                    // Refused while a logout is waiting, so a revival cancelled by logout() does
                    // not open the login; for the same reason this early return skips no waiting
                    // logout.
                    if (startAuthentication(true)) return;
                    answerLogins(false);
                    answered = true;
                }
            }
        }
        // The flag matters because a callback answered above may have queued a new login, which a
        // second answer here would wrongly settle.
        if (!answered) answerLogins(success);
    }
    answerLogouts();
}

void BaseSocialService::onConnectionReport(bool connected) {
    // Reports are ignored during an attempt; deriveState() checks the connection itself once the
    // client leaves that state.
    if (state() == States::STATE_AUTHENTICATING) return;
    if (!connected) {
        setState(States::STATE_UNAVAILABLE);
        return;
    }
    deriveState();
}

void BaseSocialService::answerLogins(bool success) {
    if (!pendingLogins_) return;
    // The list is moved out and reset before the calls, so a callback that logs in again starts a
    // new list instead of changing the one being walked.
    auto callbacks = std::move(*pendingLogins_);
    pendingLogins_.reset();
    for (auto& callback : callbacks)
        if (callback) callback(success);
}

// Logouts are answered with true, and as in answerLogins() the list is detached before its
// callbacks run.
void BaseSocialService::answerLogouts() {
    if (!pendingLogouts_) return;
    auto callbacks = std::move(*pendingLogouts_);
    pendingLogouts_.reset();
    for (auto& callback : callbacks)
        if (callback) callback(true);
}

// --- authentication ------------------------------------------------------------------

void BaseSocialService::revive(Completion onComplete) { authenticate(false, std::move(onComplete)); }

void BaseSocialService::login(Completion onComplete) { authenticate(true, std::move(onComplete)); }

// Answers at once when the outcome is already known: false while a logout is pending, true when
// signed in, false when inactive or unavailable. Otherwise the caller joins the running attempt or
// starts one. allowFallback separates login(), which may open the interactive sign-in, from
// revive(), which uses only a stored token.
void BaseSocialService::authenticate(bool allowFallback, Completion onComplete) {
    if (pendingLogouts_) {
        Log::d("authenticate(): Logout was invoked and is not complete", logTag_);
        if (onComplete) onComplete(false);
        return;
    }
    const std::string now = state();
    if (now == States::STATE_AUTHENTICATED) {
        if (onComplete) onComplete(true);
        return;
    }
    if (now == States::STATE_INITED) {
        if (!allowFallback && storedToken().empty()) {
            if (onComplete) onComplete(false);
            return;
        }
        // Queued before the start, because the client may change state during the call and the
        // answer would then miss this caller.
        joinLogins(std::move(onComplete));
        startAuthentication(allowFallback);
        return;
    }
    if (now == States::STATE_AUTHENTICATING) {
        joinLogins(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete(false);
}

void BaseSocialService::joinLogins(Completion onComplete) {
    // The list is created even for an empty callback, so it marks that a login is waiting.
    if (!pendingLogins_) pendingLogins_.emplace();
    if (onComplete) pendingLogins_->push_back(std::move(onComplete));
}

// Returns whether an attempt was started. It requires both the service and the client to be idle,
// which keeps two attempts from overlapping.
bool BaseSocialService::startAuthentication(bool allowFallback) {
    if (pendingLogouts_ || state() != States::STATE_INITED || !client_) return false;
    if (client_->state() != SocialClientState::STATE_UNAUTHENTICATED) return false;
    user_.reset();
    reviving_ = false;
    const std::string token = storedToken();
    if (!token.empty()) {
        // Both flags are set before reviveSession(), as deriveState() reads them if the client
        // reports a result within that call.
        reviving_ = true;
        fallback_ = allowFallback;
        client_->reviveSession(token);
        return true;
    }
    if (!allowFallback) return false;
    client_->authenticate();
    return true;
}

void BaseSocialService::cancelAuth() {
    // A pending logout has already told the client to cancel or sign out. Otherwise waiting logins
    // are answered through deriveState() when the client stops authenticating.
    if (pendingLogouts_ || !client_) return;
    client_->cancelAuth();
}

// Signed out already, or without a client, it succeeds at once. Otherwise the first caller acts on
// the client and later ones only wait for the same result.
void BaseSocialService::logout(Completion onComplete) {
    if (!client_ || client_->state() == SocialClientState::STATE_UNAUTHENTICATED) {
        if (onComplete) onComplete(true);
        return;
    }
    const bool first = !pendingLogouts_;
    // Must exist before the client is called: it blocks new logins and the fallback, and lets
    // deriveState() answer even if the client changes state within the call.
    if (first) pendingLogouts_.emplace();
    if (onComplete) pendingLogouts_->push_back(std::move(onComplete));
    if (!first) return;
    if (client_->state() == SocialClientState::STATE_AUTHENTICATING) {
        client_->cancelAuth();
    } else {
        // Erases the token so that a later revive() cannot restore the session. In the cancelling
        // branch, deriveState() erases it when a revival fails.
        storeToken("");
        client_->logout();
    }
}

void BaseSocialService::loadAlbums(AlbumsCompletion onComplete) {
    if (onComplete) onComplete(nullptr);
}

// When not signed in, reviving the stored token is itself the test. When signed in, a request for
// the user serves as the test, and any error in the reply counts as invalid.
void BaseSocialService::validateToken(Completion onComplete) {
    const std::string now = state();
    if (now == States::STATE_INITED || now == States::STATE_AUTHENTICATING) {
        revive(std::move(onComplete));
        return;
    }
    if (now != States::STATE_AUTHENTICATED || !client_) {
        if (onComplete) onComplete(false);
        return;
    }
    auto request = client_->getUser();
    if (!request) {
        if (onComplete) onComplete(false);
        return;
    }
    // Answered once: by the reply, or with false when the request is dropped.
    auto done = std::make_shared<Completion>(std::move(onComplete));
    auto answer = [done](bool valid) {
        auto callback = std::move(*done);
        *done = nullptr;
        if (callback) callback(valid);
    };
    // The handlers capture copies of the tag and the callback instead of the service, so a late
    // reply does not touch it.
    std::string tag = logTag_;
    request->requestComplete.connectOnce([answer, tag](::social::core::api::SocialAPIRequest& r) {
        Log::d("onValidateToken(): error= " + (r.error() ? r.error()->toString() : std::string("null")), tag);
        answer(!r.error());
    });
    request->requestCancelled.connectOnce([answer](::social::core::api::SocialAPIRequest&) { answer(false); });
}

// --- the stored login ------------------------------------------------------------

std::shared_ptr<model::domain::Customer> BaseSocialService::customer() const {
    return account_ ? account_->customer() : nullptr;
}

std::string BaseSocialService::storedToken() const {
    auto c = customer();
    return c ? c->getSocialAccessToken(sourceId_) : std::string();
}

// An unchanged token causes no write. A customer that has not been persisted yet is changed in
// memory only.
void BaseSocialService::storeToken(const std::string& token) {
    auto c = customer();
    if (!c || c->getSocialAccessToken(sourceId_) == token) return;
    c->setSocialAccessToken(sourceId_, token);
    if (c->hasBeenPersisted()) c->update();
}

// Copies the client's token and the current user id to the customer, as chosen by the two flags,
// and combines both changes into a single update().
void BaseSocialService::valiteStoredSession(bool checkToken, bool checkUser) {
    auto c = customer();
    if (!c) return;
    bool changed = false;
    if (checkToken && c->getSocialAccessToken(sourceId_) != accessToken()) {
        c->setSocialAccessToken(sourceId_, accessToken());
        changed = true;
    }
    if (checkUser && c->getSocialUserId(sourceId_) != userId()) {
        c->setSocialUserId(sourceId_, userId());
        changed = true;
    }
    if (changed && c->hasBeenPersisted()) c->update();
}

}  // namespace mobile::module::social
