#pragma once

#include <memory>
#include <vector>

#include "mobile/model/domain/Album.h"
#include "mobile/model/transient/IGridAdapter.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"

namespace mobile::module::selectMedia {

using model::transient::GridAdapterState;

// The shared part of the grid adapters: the state with its signal (fired on
// a change, or always when forced) and the count, which notifies nobody.
class BaseGridAdapter : public model::transient::IGridAdapter {
public:
    const GridAdapterState& state() const override { return *state_; }
    platform::Signal<>& stateChanged() override { return stateChanged_; }
    platform::Signal<int>& itemChanged() override { return itemChanged_; }
    int getCount() const override { return count_; }
    model::domain::AlbumImagePtr getItemAt(int) const override { return nullptr; }
    int getItemIndex(const model::domain::AlbumImagePtr&) const override { return -1; }

protected:
    void setCount(int count) { count_ = count; }
    void setState(const GridAdapterState& state, bool forceChange = false);

    platform::Signal<int> itemChanged_;

private:
    const GridAdapterState* state_ = &GridAdapterState::NOT_READY;
    platform::Signal<> stateChanged_;
    int count_ = -1;
};

// A snapshot of the photos an album already holds, without those whose
// content failed to load (later ones move up).
class AlbumImageAdapter : public BaseGridAdapter {
public:
    // Not ready (always announced), then, with a list, ready (announced again).
    void setImages(const std::vector<model::domain::AlbumImagePtr>* albumImages);
    model::domain::AlbumImagePtr getItemAt(int position) const override;
    int getItemIndex(const model::domain::AlbumImagePtr& item) const override;

private:
    std::vector<model::domain::AlbumImagePtr> images_;
};

// The photos of an album fetched page by page from a remote source while
// the grid scrolls: ready from the start, the count the album's declared
// photo count (followed without notice), a position loaded once the album's
// list is longer than it; the source's answer, image or not, announces the
// position. Without the loader (gone with its owner) nothing is loaded.
class AsyncAlbumImageAdapter : public BaseGridAdapter {
public:
    AsyncAlbumImageAdapter(const model::domain::AlbumPtr& album,
                           std::shared_ptr<service::media::IAsyncAlbumImageSource> source);
    model::domain::AlbumImagePtr getItemAt(int position) const override;
    int getItemIndex(const model::domain::AlbumImagePtr& item) const override;
    void loadItemAt(int position);
    void cancelLoading(int position);

private:
    std::weak_ptr<model::domain::Album> album_;
    model::domain::Album* albumRaw_;
    // The loader is a service its owner keeps; it holds the album of a
    // request under way, and the album this adapter, so it is held weakly.
    std::weak_ptr<service::media::IAsyncAlbumImageSource> source_;
    service::media::IAsyncAlbumImageSource::Callback callback_;
    platform::ScopedConnection countChanged_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace mobile::module::selectMedia
