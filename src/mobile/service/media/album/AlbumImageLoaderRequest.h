#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/remote/RequestToken.h"
#include "platform/core/Value.h"

namespace util::concurrency {
class AsyncTask;
}
namespace mobile::service::stock::converters {
class IObjectConverter;
}

namespace mobile::service::media {

// The image list of one online album as the album image loader fills it:
// fetching (a backend call pending), converting (one image object per
// iteration on the task executor), complete, or out of date (refreshed on
// the next load). Photos of an emptied list are kept and reused by remote
// id when the list comes again. Visible only to the loader.
class AlbumImageLoaderRequest {
public:
    using Callback = IAsyncAlbumImageSource::Callback;

    ~AlbumImageLoaderRequest();

    const model::domain::AlbumPtr& album() const { return album_; }
    const remote::RequestTokenPtr& token() const { return token_; }
    bool refreshRequired() const { return refreshRequired_; }
    bool isComplete() const { return complete_; }

    // Serves the album with the call (nothing when it serves it already).
    void setRequestData(const model::domain::AlbumPtr& album, remote::RequestTokenPtr token);
    void invalidate();
    void reset();
    void refresh(remote::RequestTokenPtr token);
    void addCallbackForImageAt(int32_t index, const Callback& callback);
    void removeCallbackForImageAt(int32_t index, const Callback& callback);
    // `update` writes a stored photo whose sizes changed back.
    void processResponse(platform::Value objects, std::shared_ptr<stock::converters::IObjectConverter> converter);
    void finishWithError();
    void dispose();

private:
    bool convertNext();
    void finishReply();
    void callWaiting(int32_t index, const model::domain::AlbumImagePtr& image);
    void dropAllWaiting(bool call);
    model::domain::AlbumImagePtr reuse(const model::domain::AlbumImagePtr& fresh);

    remote::RequestTokenPtr token_;
    bool refreshRequired_ = false;
    model::domain::AlbumPtr album_;
    std::map<int32_t, std::vector<Callback>> callbacks_;
    std::shared_ptr<::util::concurrency::AsyncTask> task_;
    platform::Value objects_;
    size_t nextIndex_ = 0;
    std::shared_ptr<stock::converters::IObjectConverter> converter_;
    bool complete_ = false;
    std::vector<model::domain::AlbumImagePtr> previous_;
};

}  // namespace mobile::service::media
