/*
 * Keeps a settings entry for each registered social service and turns its connect and disconnect
 * into requests to the source manager and the event bus. An entry does not take the outcome from
 * the request: the service's change event brings it back, and registerAccount() copies state and
 * user name into the entry. The source manager is looked up only when a request needs it, so
 * accounts can be registered without one.
 */
#include "mobile/module/social/SocialAccounts.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/module/albumSource/SourceManager.h"
#include "mobile/module/social/SocialService.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "platform/framework/Injector.h"

namespace mobile::module::social {

SocialAccountDef::SocialAccountDef(std::string sourceId, std::string locale, std::string icon, Handler onConnect,
                                   Handler onDisconnect)
    : sourceId_(std::move(sourceId)),
      locale_(std::move(locale)),
      icon_(std::move(icon)),
      onConnect_(std::move(onConnect)),
      onDisconnect_(std::move(onDisconnect)),
      state_({STATE_INACTIVE, STATE_DISCONNECTED, STATE_CONNECTED, STATE_CONNECTING, STATE_DISCONNECTING,
              STATE_UNAVAILABLE},
             std::string(STATE_DISCONNECTED)) {
    // The signal belongs to state_, a member, so it cannot fire once this object has gone.
    state_.stateChanged.connect([this] { dispatch(platform::Event::CHANGE); });
}

void SocialAccountDef::connect() {
    if (state() != STATE_DISCONNECTED) return;
    // The state changes before the handler runs, so a service that answers at once has the last
    // word, and a second connect() in the meantime stops at the check above.
    state_.setState(std::string(STATE_CONNECTING));
    if (onConnect_) onConnect_(*this);
}

void SocialAccountDef::disconnect() {
    if (state() != STATE_CONNECTED) return;
    state_.setState(std::string(STATE_DISCONNECTING));
    if (onDisconnect_) onDisconnect_(*this);
}

void SocialAccountDef::setState(const std::string& state, const std::string& username) {
    // Listeners hear of the change through the state call below, so by then username() must
    // already give the new name.
    username_ = username;
    state_.setState(state);
}

SocialAccounts::SocialAccounts(platform::Injector& injector)
    : injector_(&injector), bus_(injector.tryGet<platform::EventDispatcher>()) {}

std::vector<service::remote::SocialAccountDefPtr> SocialAccounts::accountDefs() const {
    return {accounts_.begin(), accounts_.end()};
}

bool SocialAccounts::hasActiveAccounts() const {
    return std::any_of(accounts_.begin(), accounts_.end(), [](const auto& a) { return a->isActive(); });
}

void SocialAccounts::registerAccount(const std::shared_ptr<SocialService>& service, const std::string& label,
                                     const std::string& icon) {
    // The handlers capture the injector and the bus rather than this, because an entry handed out
    // by accountDefs() can outlive the accounts object.
    auto* injector = injector_;
    auto bus = bus_;
    auto account = std::make_shared<SocialAccountDef>(
        service->sourceId(), label, icon,
        [injector](SocialAccountDef& entry) {
            if (auto manager = injector->tryGet<albumSource::SourceManager>()) manager->requestAuth(entry.sourceId());
        },
        [bus](SocialAccountDef& entry) {
            // Sign-out goes over the bus to the command that also deletes the source's downloaded
            // photos.
            if (bus)
                bus->dispatchEvent(std::make_shared<model::events::SocialAsyncEvent>(
                    model::events::SocialAsyncEvent::DEAUTHENTICATE_SOCIAL, entry.sourceId()));
        });
    accounts_.push_back(account);
    SocialService* raw = service.get();
    followed_.push_back(service->subscribe(platform::Event::CHANGE, [this, raw](platform::Event&) {
        if (auto entry = find(raw->sourceId())) entry->setState(raw->state(), raw->username());
    }));
    // Catches up with the state the service already has; the subscription reports only later
    // changes.
    account->setState(service->state(), service->username());
}

SocialAccountDefPtr SocialAccounts::find(const std::string& sourceId) const {
    // Searches from the newest entry, so if a source was registered twice the later entry is found
    // and followed.
    for (auto it = accounts_.rbegin(); it != accounts_.rend(); ++it)
        if ((*it)->sourceId() == sourceId) return *it;
    return nullptr;
}

void SocialAccounts::requestAuth(const std::string& sourceId, Completion onComplete) {
    if (!find(sourceId))
        throw std::logic_error("Cannot authenticate social service, as no ID has been mapped: " + sourceId);
    auto manager = injector_->tryGet<albumSource::SourceManager>();
    if (!manager) {
        if (onComplete) onComplete(false);
        return;
    }
    manager->requestAuth(sourceId, std::move(onComplete));
}

void SocialAccounts::requestAuth(service::remote::SocialService& service, std::function<void(bool)> done) {
    // Single sign-on may ask before the set-up has registered the accounts:
    // that is a failed sign-in, not a reason to end the program.
    if (!find(service.sourceId())) {
        common::util::logging::Log::w("no social account for " + service.sourceId() + " yet: sign-in refused",
                                      "SocialAccounts");
        if (done) done(false);
        return;
    }
    requestAuth(service.sourceId(), std::move(done));
}

void SocialAccounts::reviveAll() {
    if (!hasActiveAccounts()) return;
    auto monitor = injector_->tryGet<service::remote::ConnectionMonitor>();
    // The connection's answer is not looked at: the sources are revived whether it is true or
    // false. isActive() is tested again for each account, since one may have signed out during the
    // check.
    auto revive = life_.bound([this](bool) {
        auto manager = injector_->tryGet<albumSource::SourceManager>();
        if (!manager) return;
        for (auto it = accounts_.rbegin(); it != accounts_.rend(); ++it)
            if ((*it)->isActive())
                if (auto source = manager->getAlbumSource((*it)->sourceId())) manager->requestRevive(source);
    });
    if (monitor)
        monitor->checkConnection(revive);
    else
        revive(true);
}

}  // namespace mobile::module::social
