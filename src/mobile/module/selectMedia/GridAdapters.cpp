/*
 * Gives the photo grid its items by position, either from a filtered copy of a list or from an
 * album that is still being filled. The base class keeps the state and the count, and the
 * subclasses set the count before they announce READY. In the asynchronous adapter, loadItemAt()
 * passes a request to the source, whose answer comes back through callback_ and is announced with
 * itemChanged().
 */
#include "mobile/module/selectMedia/GridAdapters.h"

namespace mobile::module::selectMedia {

void BaseGridAdapter::setState(const GridAdapterState& state, bool forceChange) {
    // States are compared and kept by address, so a state passed in must outlive the adapter.
    const bool changed = &state != state_;
    state_ = &state;
    if (changed || forceChange) stateChanged_.emit();
}

void AlbumImageAdapter::setImages(const std::vector<model::domain::AlbumImagePtr>* albumImages) {
    // Announced while the old images and count are still in place; listeners must not take them
    // for the new album's.
    setState(GridAdapterState::NOT_READY, true);
    images_.clear();
    if (!albumImages) {
        setCount(-1);
        return;
    }
    for (const auto& image : *albumImages)
        if (image && !image->getContentFailedToLoad()) images_.push_back(image);
    // Five entries, one null and one failed, give a count of 3 and positions 0 to 2.
    setCount(static_cast<int>(images_.size()));
    setState(GridAdapterState::READY, true);
}

model::domain::AlbumImagePtr AlbumImageAdapter::getItemAt(int position) const {
    if (position < 0 || position >= static_cast<int>(images_.size())) return nullptr;
    return images_[static_cast<size_t>(position)];
}

int AlbumImageAdapter::getItemIndex(const model::domain::AlbumImagePtr& item) const {
    if (!item) return -1;
    for (size_t i = 0; i < images_.size(); ++i)
        if (images_[i] == item) return static_cast<int>(i);
    return -1;
}

// The album must not be null, as its count is read at once.
AsyncAlbumImageAdapter::AsyncAlbumImageAdapter(const model::domain::AlbumPtr& album,
                                               std::shared_ptr<service::media::IAsyncAlbumImageSource> source)
    : album_(album), albumRaw_(album.get()), source_(std::move(source)) {
    setCount(album->getImageCount());
    setState(GridAdapterState::READY);
    // The album holds its adapter, so the adapter only looks at it weakly.
    countChanged_ = album->getImageCountChanged().connect(std::weak_ptr<void>(life_),
                                                          [this] { setCount(albumRaw_->getImageCount()); });
    // The source may answer after the adapter has gone; the callback holds only this weak token
    // and does nothing once it has expired.
    std::weak_ptr<char> alive = life_;
    callback_ = service::media::IAsyncAlbumImageSource::callback(
        [this, alive](const model::domain::AlbumPtr&, int32_t index, const model::domain::AlbumImagePtr&) {
            if (!alive.expired()) itemChanged_.emit(index);
        });
}

model::domain::AlbumImagePtr AsyncAlbumImageAdapter::getItemAt(int position) const {
    auto album = album_.lock();
    // The limit is the list's length, not getCount(): with 120 photos declared and 50 listed,
    // position 60 yields null.
    if (!album || position < 0 || position >= static_cast<int>(album->getImages().length())) return nullptr;
    return album->getImages().getAt(position);
}

int AsyncAlbumImageAdapter::getItemIndex(const model::domain::AlbumImagePtr& item) const {
    auto album = album_.lock();
    if (!item || !album) return -1;
    return static_cast<int>(album->getImages().indexOf(item));
}

void AsyncAlbumImageAdapter::loadItemAt(int position) {
    auto album = album_.lock();
    if (auto source = source_.lock(); album && source) source->loadAlbumImageAt(album, position, callback_);
}

void AsyncAlbumImageAdapter::cancelLoading(int position) {
    auto album = album_.lock();
    if (auto source = source_.lock(); album && source) source->cancelAlbumImageLoad(album, position, callback_);
}

}  // namespace mobile::module::selectMedia
