#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "mobile/service/media/album/AlbumImageLoaderRequest.h"
#include "mobile/service/remote/Response.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Lifetime.h"

namespace platform {
class Injector;
}
namespace mobile::model::transient {
class SourceManager;
}
namespace mobile::service::remote {
class Connection;
class IAccount;
}
namespace mobile::service::stock::converters {
class IObjectConverter;
}

namespace mobile::service::media {

// The album image loader over the backend connection: one request per
// online album id, made by the album's first load and dropped when the
// album leaves the online source (updateAfterAlbumsRefresh), when the
// customer is no longer logged in ("loginStatusUpdated", callbacks not
// called) or on a backend fault (waiting callbacks answered with none, so
// the next load starts afresh). An album object the online source does not
// hold under its id is answered with none at once.
class AlbumImageLoaderImpl final : public AlbumImageLoader {
public:
    static constexpr const char* ROUTE = "/{customerId}/album/{albumId}/images";

    // A new converter of the backend's album image objects (the stock
    // pipeline translator's "AlbumImage" one).
    using ConverterFactory = std::function<std::shared_ptr<stock::converters::IObjectConverter>()>;

    AlbumImageLoaderImpl(std::shared_ptr<remote::Connection> connection,
                         std::shared_ptr<model::transient::SourceManager> sources,
                         std::shared_ptr<remote::IAccount> account, ConverterFactory converters,
                         std::shared_ptr<platform::EventDispatcher> bus);
    explicit AlbumImageLoaderImpl(platform::Injector& injector);
    ~AlbumImageLoaderImpl() override;

    void loadAlbumImageAt(const model::domain::AlbumPtr& album, int32_t index, Callback onComplete) override;
    void cancelAlbumImageLoad(const model::domain::AlbumPtr& album, int32_t index, const Callback& onComplete) override;
    void requestAlbumUpdate(int32_t albumRemoteId, int32_t imageCountIncrease) override;
    void updateAfterAlbumsRefresh() override;

private:
    model::domain::AlbumPtr onlineAlbum(const std::string& id) const;
    remote::RequestTokenPtr call(const model::domain::Album& album);
    void answered(const remote::Response& response);
    void loginChanged();

    std::shared_ptr<remote::Connection> connection_;
    std::shared_ptr<model::transient::SourceManager> sources_;
    std::shared_ptr<remote::IAccount> account_;
    ConverterFactory converters_;
    std::shared_ptr<platform::EventDispatcher> bus_;
    std::map<std::string, std::shared_ptr<AlbumImageLoaderRequest>> requests_;
    platform::Subscription login_;
    platform::Lifetime life_;
};

}  // namespace mobile::service::media
