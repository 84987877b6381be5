/*
 * Keeps a map from online album id to request and steers backend replies into it. loadAlbumImageAt
 * creates, rebinds or refreshes a request and then leaves the callback with it; answered() finds
 * requests by the reply's token and either starts conversion or ends them with an error. Callbacks
 * can re-enter the loader, so a request is copied out of the map before it runs them.
 */
#include "mobile/service/media/album/AlbumImageLoaderImpl.h"

#include "mobile/model/Account.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/service/remote/Connection.h"
#include "mobile/service/remote/RESTfulEndpoint.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/Injector.h"

namespace mobile::service::media {

namespace d = model::domain;

AlbumImageLoaderImpl::AlbumImageLoaderImpl(std::shared_ptr<remote::Connection> connection,
                                           std::shared_ptr<model::transient::SourceManager> sources,
                                           std::shared_ptr<remote::IAccount> account, ConverterFactory converters,
                                           std::shared_ptr<platform::EventDispatcher> bus)
    : connection_(std::move(connection)), sources_(std::move(sources)), account_(std::move(account)),
      converters_(std::move(converters)), bus_(std::move(bus)) {}

AlbumImageLoaderImpl::AlbumImageLoaderImpl(platform::Injector& injector)
    : AlbumImageLoaderImpl(
          injector.get<remote::Connection>(), injector.get<model::transient::SourceManager>(),
          injector.get<model::Account>(),
          [translator = injector.get<stock::translator::ObjectTranslator>()] {
              return translator->getConverter("AlbumImage");
          },
          injector.get<platform::EventDispatcher>()) {}

AlbumImageLoaderImpl::~AlbumImageLoaderImpl() {
    // Expired first, so a reply that arrives from here on finds the tracker dead and doesn't touch
    // the loader.
    life_.expire();
    for (auto& [id, request] : requests_) request->dispose();
}

d::AlbumPtr AlbumImageLoaderImpl::onlineAlbum(const std::string& id) const {
    auto online = sources_ ? sources_->onlineAlbumType() : nullptr;
    return online ? online->findAlbum(id) : nullptr;
}

remote::RequestTokenPtr AlbumImageLoaderImpl::call(const d::Album& album) {
    const auto customer = account_->customer();
    // Values go in the order of the route's placeholders: customer 7 and album 42 give
    // /7/album/42/images. Without a customer the first is 0.
    const std::string route = remote::RESTfulEndpoint(ROUTE).route(
        {customer ? customer->getRemoteId() : 0, album.getRemoteId()});
    auto alive = life_.tracker();
    auto handler = [this, alive](const remote::Response& response) {
        if (!alive.expired()) answered(response);
    };
    return connection_->callRESTfulService(route, handler, handler);
}

void AlbumImageLoaderImpl::loadAlbumImageAt(const d::AlbumPtr& album, int32_t index, Callback onComplete) {
    const std::string id = album ? album->getExternalId().value_or("") : "";
    // Compares the object, not only the id: an album replaced in the online source is refused even
    // though its id still resolves.
    if (!album || onlineAlbum(id) != album) {
        if (onComplete) (*onComplete)(album, index, nullptr);
        return;
    }
    if (!login_ && bus_)
        login_ = bus_->subscribe(model::events::AccountEvent::LOGIN_STATUS_UPDATED,
                                 [this](platform::Event&) { loginChanged(); }, 0, life_.tracker());
    auto& request = requests_[id];
    if (!request || request->album() != album) {
        // The request is new or holds another object for this id. A call still under way is kept
        // and its reply fills the new object; otherwise a call is made.
        auto token = request ? request->token() : nullptr;
        if (!request) request = std::make_shared<AlbumImageLoaderRequest>();
        if (!token) token = call(*album);
        request->setRequestData(album, token);
    } else if (request->refreshRequired()) {
        if (request->token()) request->token()->cancel();
        request->refresh(call(*album));
    }
    // `request` refers into the map, and the callback may run at once and change the map; the copy
    // keeps the request alive.
    auto keep = request;
    keep->addCallbackForImageAt(index, onComplete);
}

void AlbumImageLoaderImpl::cancelAlbumImageLoad(const d::AlbumPtr& album, int32_t index, const Callback& onComplete) {
    if (!album) return;
    auto found = requests_.find(album->getExternalId().value_or(""));
    // Only the callback goes; the backend call runs on and can still fill the album.
    if (found != requests_.end()) found->second->removeCallbackForImageAt(index, onComplete);
}

void AlbumImageLoaderImpl::answered(const remote::Response& response) {
    // Ids first, then a fresh lookup for each, because callbacks run on the way may add or erase
    // entries and would upset a direct walk.
    std::vector<std::string> ids;
    for (auto& [id, request] : requests_)
        if (request->token() && request->token() == response.requestToken()) ids.push_back(id);
    for (const auto& id : ids) {
        auto found = requests_.find(id);
        if (found == requests_.end()) continue;
        auto request = found->second;
        if (!response.isSuccess()) {
            // Erased before the callbacks run, so one that loads again gets a new request and not
            // this failed one.
            requests_.erase(found);
            request->finishWithError();
            continue;
        }
        const auto& result = response.result();
        request->processResponse(result.isArray() ? result : platform::Value::array(),
                                 converters_());
    }
}

void AlbumImageLoaderImpl::requestAlbumUpdate(int32_t albumRemoteId, int32_t imageCountIncrease) {
    // The map is keyed by external id, so this finds a request only where that id is the remote id
    // in decimal, such as 42 and "42".
    const std::string id = std::to_string(albumRemoteId);
    auto album = onlineAlbum(id);
    if (album) {
        // Going from 0 to 3 images also asks the online source to refresh; going from 2 to 5 only
        // raises the count.
        if (album->getImageCount() == 0 && imageCountIncrease > 0)
            if (auto online = sources_->onlineAlbumType()) online->refreshRequested();
        album->setImageCount(album->getImageCount() + imageCountIncrease);
    }
    auto found = requests_.find(id);
    if (found == requests_.end()) return;
    auto request = found->second;
    // The request may hold another object for this id than the online source does. Its count moves
    // too, and the test against `album` keeps one object from being raised twice.
    if (request->album() && request->album() != album)
        request->album()->setImageCount(request->album()->getImageCount() + imageCountIncrease);
    request->invalidate();
}

void AlbumImageLoaderImpl::updateAfterAlbumsRefresh() {
    for (auto it = requests_.begin(); it != requests_.end();) {
        if (onlineAlbum(it->first)) {
            ++it;
            continue;
        }
        auto request = it->second;
        it = requests_.erase(it);
        request->dispose();
    }
}

void AlbumImageLoaderImpl::loginChanged() {
    if (account_->isLoggedIn()) return;
    // Emptied before anything is disposed, so the loop walks a map that no other method can reach.
    auto all = std::move(requests_);
    requests_.clear();
    for (auto& [id, request] : all) request->dispose();
}

}  // namespace mobile::service::media
