/*
 * Keeps the list of sources and moves outside changes into their states. addAlbumSource is the
 * entry point: it drops a source with the same id, then ties the new one to a social service or,
 * for a non-device source without one, to the connection. Non-device sources also get a refresher,
 * whose interval follows the general settings. Requests are not carried out here but dispatched as
 * events, with the completion travelling inside. Shutdown drops the refreshers and cancels the
 * subscriptions.
 */
#include "mobile/module/albumSource/SourceManager.h"

#include <algorithm>

#include "mobile/model/Stock.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/module/albumSource/SourceEvent.h"
#include "mobile/module/social/SocialService.h"
#include "mobile/service/events/ConnectionEvent.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "platform/framework/ContextEvent.h"

namespace mobile::module::albumSource {

using model::transient::sources::SourceIDs;
using social::SocialServiceStates;

// A registered source with the service it follows, if any.
struct SourceManager::Registration {
    // The change handler uses raw pointers to the source and the service, and these two members
    // keep both alive for it. Members are destroyed in reverse order, so the subscription,
    // declared last, goes first.
    AlbumSourcePtr source;
    std::shared_ptr<social::SocialService> service;
    platform::Subscription serviceChanged;
};

SourceManager::SourceManager(platform::Injector& injector)
    : SourceManager(injector.get<platform::EventDispatcher>(), nullptr, nullptr) {
    // Set only after the delegated constructor has run with a null stock and monitor; from then on
    // stock() and monitor() can look them up.
    injector_ = &injector;
}

std::shared_ptr<model::Stock> SourceManager::stock() const {
    // A failed lookup is not remembered: the next call tries again until the stock is bound, and
    // then the found one is kept.
    if (!stock_ && injector_) stock_ = injector_->tryGet<model::Stock>();
    return stock_;
}

std::shared_ptr<service::remote::ConnectionMonitor> SourceManager::monitor() const {
    if (!monitor_ && injector_) monitor_ = injector_->tryGet<service::remote::ConnectionMonitor>();
    return monitor_;
}

SourceManager::SourceManager(std::shared_ptr<platform::EventDispatcher> bus, std::shared_ptr<model::Stock> stock,
                             std::shared_ptr<service::remote::ConnectionMonitor> monitor)
    : stock_(std::move(stock)), monitor_(std::move(monitor)) {
    // Assigned in the body because bus_ belongs to a base class and cannot stand in this
    // initializer list.
    bus_ = std::move(bus);
}

SourceManager::~SourceManager() = default;

AlbumSourcePtr SourceManager::getAlbumSource(const std::string& sourceId) const {
    // Ids are unique in the list because addAlbumSource removes the old holder first, so the first
    // match is the only one.
    for (const auto& s : sources_)
        if (s->id() == sourceId) return s;
    return nullptr;
}

AlbumSourcePtr SourceManager::deviceAllSource() const { return getAlbumSource(SourceIDs::DEVICE_ALL); }
AlbumSourcePtr SourceManager::deviceSource() const { return getAlbumSource(SourceIDs::DEVICE); }
AlbumSourcePtr SourceManager::onlineSource() const { return getAlbumSource(SourceIDs::ONLINE); }

model::domain::AlbumImagePtr SourceManager::findImage(int32_t id) const {
    // Sources are asked in registration order and the first hit wins, so an id known to two
    // sources gives the image of the one registered earlier.
    for (const auto& s : sources_)
        if (auto image = s->findImage(id)) return image;
    return nullptr;
}

model::domain::AlbumImagePtr SourceManager::findImageByExternalId(std::string_view extId) const {
    for (const auto& s : sources_)
        if (auto image = s->findImageByExternalId(extId)) return image;
    return nullptr;
}

void SourceManager::addAlbumSource(const AlbumSourcePtr& source, std::shared_ptr<social::SocialService> service) {
    // The old source must leave all four lists, or its service, the connection handler or a
    // refresher would go on driving it. The new one goes to the end: with A and B registered,
    // adding A again gives the order B, A.
    if (auto old = getAlbumSource(source->id())) {
        sources_.erase(std::find(sources_.begin(), sources_.end(), old));
        std::erase_if(registrations_, [&](const auto& r) { return r->source == old; });
        std::erase(onlineSources_, old);
        if (refreshers_)
            std::erase_if(*refreshers_, [&](const auto& r) { return r->source() == old; });
    }
    sources_.push_back(source);
    auto registration = std::make_unique<Registration>();
    registration->source = source;
    if (service) {
        registration->service = service;
        AlbumSource* raw = source.get();
        social::SocialService* svc = service.get();
        registration->serviceChanged = service->subscribe(
            platform::Event::CHANGE, [this, raw, svc](platform::Event&) { applySocialState(*raw, *svc); });
        // The subscription reports later changes only, so the service's present state is copied
        // once by hand.
        applySocialState(*source, *service);
    }
    registrations_.push_back(std::move(registration));
    // Device sources stop here: they follow no connection and get no refresher.
    if (source->isDevice()) return;
    if (!service) {
        auto connection = monitor();
        // Changes the state only when the monitor reports no connection; otherwise the source
        // keeps the state it came with.
        if (connection && !connection->hasConnection()) source->setState(AlbumSource::STATE_UNAVAILABLE);
        onlineSources_.push_back(source);
        // One subscription serves all the sources in onlineSources_, since the handler walks the
        // list as it is when the event comes.
        if (connection && !connectionChanged_)
            connectionChanged_ = connection->subscribe(service::events::ConnectionEvent::CONNECTION_STATUS_CHANGED,
                                                     [this](platform::Event& e) {
                                                         auto* c = dynamic_cast<service::events::ConnectionEvent*>(&e);
                                                         // An event of another class counts as connected; a
                                                         // ConnectionEvent with connectionNotAvailable set to
                                                         // true gives false here.
                                                         onConnectionChanged(!c || !c->connectionNotAvailable);
                                                     });
    }
    ensureRefreshers();
    refreshers_->push_back(std::make_unique<AlbumSourceRefresher>(source, refreshInterval()));
}

void SourceManager::applySocialState(AlbumSource& source, social::SocialService& service) {
    // States not named below leave the albums and the source's state alone, but the active flag is
    // still updated at the end.
    const std::string state = service.state();
    if (state == SocialServiceStates::STATE_INITED) {
        // Albums go before the state is set, so whoever reacts to the new state no longer finds
        // the old list.
        source.clearAlbums();
        source.setState(AlbumSource::STATE_AVAILABLE);
    } else if (state == SocialServiceStates::STATE_AUTHENTICATED) {
        // A load in progress keeps its state. A source in another state, even a loaded one,
        // becomes not loaded, though its albums are not cleared here.
        if (source.state() != AlbumSource::STATE_LOADING) source.setState(AlbumSource::STATE_NOT_LOADED);
    } else if (state == SocialServiceStates::STATE_INACTIVE || state == SocialServiceStates::STATE_UNAVAILABLE) {
        source.clearAlbums();
        source.setState(AlbumSource::STATE_UNAVAILABLE);
    }
    source.setActive(service.allowSourceConnectivity());
}

void SourceManager::onConnectionChanged(bool available) {
    // Both directions overwrite the current state: after a reconnect a source is available,
    // whatever it was before the loss.
    for (const auto& s : onlineSources_)
        s->setState(available ? AlbumSource::STATE_AVAILABLE : AlbumSource::STATE_UNAVAILABLE);
}

void SourceManager::ensureRefreshers() {
    if (refreshers_) return;
    refreshers_ = std::make_unique<std::vector<std::unique_ptr<AlbumSourceRefresher>>>();
    // The handler dereferences refreshers_ without a check, so this subscription must not outlive
    // the list; onShutdown ends both.
    settingsUpdated_ = eventDispatcher().subscribe(model::events::StockEvent::STOCK_GENERAL_SETTINGS_UPDATED,
                                                   [this](platform::Event&) {
                                                       for (auto& r : *refreshers_)
                                                           r->updateRefreshInterval(refreshInterval());
                                                   });
    shutdown_ = eventDispatcher().subscribe(platform::ContextEvent::SHUTDOWN, [this](platform::Event&) { onShutdown(); });
}

double SourceManager::refreshInterval() const {
    auto held = stock();
    // Without a stock or its settings the interval is 0, until the settings event passes a new
    // value to the refreshers.
    if (held && held->generalSettings()) return held->generalSettings()->extAlbumsRefreshInterval;
    return 0;
}

void SourceManager::onShutdown() {
    refreshers_.reset();
    for (auto& r : registrations_) r->serviceChanged.cancel();
    connectionChanged_.cancel();
    settingsUpdated_.cancel();
    shutdown_.cancel();
}

void SourceManager::updateSourceActivation(const std::string& sourceId, bool isActive) {
    if (auto s = getAlbumSource(sourceId)) s->setActive(isActive);
}

void SourceManager::updateRefreshStatus(bool active) {
    // Nothing to switch before the first non-device source is added, nor after shutdown. The flag
    // is not stored, so refreshers added later do not receive it.
    if (!refreshers_) return;
    for (auto& r : *refreshers_) r->setActive(active);
}

void SourceManager::requestRevive(const AlbumSourcePtr& source, Completion onComplete) {
    // A null source still sends the event, with an empty id, so the answer is left to the command.
    dispatch<SourceEvent>(SourceEvent::REQUEST_REVIVE, source ? source->id() : std::string(), std::move(onComplete));
}

void SourceManager::requestAuth(const std::string& sourceId, Completion onComplete) {
    dispatch<SourceEvent>(SourceEvent::REQUEST_AUTHENTICATION, sourceId, std::move(onComplete));
}

void SourceManager::cancelAuth(const std::string& sourceId) {
    dispatch<SourceEvent>(SourceEvent::CANCEL_AUTHENTICATION, sourceId);
}

void SourceManager::refreshSource(const AlbumSourcePtr& source, Completion onComplete) {
    dispatch<SourceEvent>(SourceEvent::ALBUMS_REFRESH, source ? source->id() : std::string(), std::move(onComplete));
}

void SourceManager::unloadSource(const std::string& sourceId) {
    auto s = getAlbumSource(sourceId);
    if (!s) return;
    // Returns the source to available rather than not loaded, the same result as a social service
    // that is merely inited.
    s->clearAlbums();
    s->setState(AlbumSource::STATE_AVAILABLE);
}

void SourceManager::requestReviveAll() {
    // Walks a copy because each request dispatches an event, and a handler that registers a source
    // would change sources_ under the loop.
    const auto sources = sources_;
    for (const auto& s : sources)
        if (s->active()) requestRevive(s);
}

void SourceManager::selectDeviceSourceWithoutAlbum() {
    // An existing selection wins, and its album is then left alone too.
    if (selectedSource_) return;
    selectedSource_ = deviceSource();
    selectedAlbum_ = nullptr;
}

}  // namespace mobile::module::albumSource
