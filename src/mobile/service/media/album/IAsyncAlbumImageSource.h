#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "mobile/model/domain/Album.h"

namespace mobile::service::media {

// What an on-demand grid adapter asks of a source: the album's photos by
// position. Callbacks are told apart by identity (the shared function).
class IAsyncAlbumImageSource {
public:
    using Callback = std::shared_ptr<const std::function<void(const model::domain::AlbumPtr& album, int32_t index,
                                                              const model::domain::AlbumImagePtr& image)>>;

    static Callback callback(std::function<void(const model::domain::AlbumPtr&, int32_t,
                                                const model::domain::AlbumImagePtr&)> fn) {
        return std::make_shared<const std::function<void(const model::domain::AlbumPtr&, int32_t,
                                                          const model::domain::AlbumImagePtr&)>>(std::move(fn));
    }

    virtual ~IAsyncAlbumImageSource() = default;
    // Makes the photo at `index` available in the album's image list (the
    // list fills in position order, page by page) and calls `onComplete`
    // once with it, or with none when it cannot be had (also for an album
    // of another source, possibly at once). One callback waits once per
    // position.
    virtual void loadAlbumImageAt(const model::domain::AlbumPtr& album, int32_t index, Callback onComplete) = 0;
    // Forgets that very callback for that position; unknown ones are ignored.
    virtual void cancelAlbumImageLoad(const model::domain::AlbumPtr& album, int32_t index,
                                      const Callback& onComplete) = 0;
};

// The image lists of the customer's online albums, loaded from the backend
// ("/{customerId}/album/{albumId}/images") and served by position.
class AlbumImageLoader : public IAsyncAlbumImageSource {
public:
    // The album of that remote id gained photos (an upload): its count grows
    // (an album of 0 photos also has the online album list refreshed) and
    // its list is fetched again on its next load.
    virtual void requestAlbumUpdate(int32_t albumRemoteId, int32_t imageCountIncrease) = 0;
    // Drops the lists of albums the online source no longer holds.
    virtual void updateAfterAlbumsRefresh() = 0;
};

}  // namespace mobile::service::media
