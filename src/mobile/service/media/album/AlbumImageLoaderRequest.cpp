/*
 * Fills one album's photo list from a backend reply, one object per task step, and answers waiting
 * callbacks as their index is reached. setRequestData binds album and token, processResponse
 * starts the task, convertNext adds photos, and finishReply settles the count, the cover and the
 * callbacks left over. reset() moves the current photos to previous_, from which reuse() hands the
 * same objects back when the next reply names them.
 */
#include "mobile/service/media/album/AlbumImageLoaderRequest.h"

#include <algorithm>

#include "mobile/service/stock/converters/IObjectConverter.h"
#include "mobile/util/AlbumImageUtil.h"
#include "util/concurrency/AsyncTask.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace mobile::service::media {

namespace d = model::domain;

AlbumImageLoaderRequest::~AlbumImageLoaderRequest() {
    if (task_) task_->cancel();
}

void AlbumImageLoaderRequest::setRequestData(const d::AlbumPtr& album, remote::RequestTokenPtr token) {
    if (album_ == album) return;
    if (album_) reset();
    album_ = album;
    token_ = std::move(token);
}

void AlbumImageLoaderRequest::invalidate() {
    refreshRequired_ = true;
    // A display lock or a waiting callback leaves only the mark, for finishReply() or the next
    // load to act on.
    if (!album_ || album_->hasDisplayLock() || !callbacks_.empty()) return;
    // Nobody looks at the album: its list goes now and comes again on its
    // next load.
    if (token_) token_->cancel();
    token_.reset();
    reset();
}

void AlbumImageLoaderRequest::reset() {
    if (task_) task_->cancel();
    task_.reset();
    // From now on a request beyond the list waits for the next reply and is not answered with
    // none.
    complete_ = false;
    if (!album_) return;
    auto& list = album_->getImages();
    if (list.length() == 0) return;
    auto photos = list.toArray();
    // Put in front while reuse() searches from the back, so of two objects with one id the one set
    // aside earlier is found first.
    previous_.insert(previous_.begin(), photos.begin(), photos.end());
    // The count stays, so that grids keep their size and ask again.
    list.clear();
}

void AlbumImageLoaderRequest::refresh(remote::RequestTokenPtr token) {
    refreshRequired_ = false;
    token_ = std::move(token);
    reset();
}

void AlbumImageLoaderRequest::addCallbackForImageAt(int32_t index, const Callback& callback) {
    if (!callback || !album_) return;
    auto& list = album_->getImages();
    // With 5 photos listed, index 2 is answered at once; index 7 waits, or gets none if the reply
    // is complete.
    if (index >= 0 && index < static_cast<int32_t>(list.length())) return (*callback)(album_, index, list.getAt(index));
    if (complete_) return (*callback)(album_, index, nullptr);
    auto& waiting = callbacks_[index];
    if (std::find(waiting.begin(), waiting.end(), callback) == waiting.end()) waiting.push_back(callback);
}

void AlbumImageLoaderRequest::removeCallbackForImageAt(int32_t index, const Callback& callback) {
    auto found = callbacks_.find(index);
    if (found == callbacks_.end()) return;
    std::erase(found->second, callback);
    // No empty entries stay behind, since invalidate() takes any entry as somebody waiting.
    if (found->second.empty()) callbacks_.erase(found);
}

void AlbumImageLoaderRequest::processResponse(platform::Value objects,
                                              std::shared_ptr<stock::converters::IObjectConverter> converter) {
    nextIndex_ = 0;
    token_.reset();
    if (!objects.isArray() || objects.empty()) return finishReply();
    objects_ = std::move(objects);
    converter_ = std::move(converter);
    // lifetime: the request owns the task and cancels it when it goes
    task_ = std::make_shared<::util::concurrency::AsyncTask>([this] { return convertNext(); },
                                                             [this] { finishReply(); });
    ::util::concurrency::AsyncTaskExecutor::schedule(task_);
}

// Converts one object and says whether more remain: three objects give true, true, false. Unusable
// ones take no place in the list, so if the second has no sizes the third lands at index 1, not 2.
bool AlbumImageLoaderRequest::convertNext() {
    if (nextIndex_ >= objects_.size()) return false;
    auto image = std::dynamic_pointer_cast<d::AlbumImage>(converter_->convert(objects_.at(nextIndex_++)));
    if (image) {
        image->albumRemoteId = album_->getRemoteId();
        if (image->width > 0 && image->height > 0 && !image->getSizes().empty()) {
            image = reuse(image);
            auto& list = album_->getImages();
            list.add(image);
            callWaiting(static_cast<int32_t>(list.length()) - 1, image);
        }
    }
    return nextIndex_ < objects_.size();
}

d::AlbumImagePtr AlbumImageLoaderRequest::reuse(const d::AlbumImagePtr& fresh) {
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
        if ((*it)->getRemoteId() != fresh->getRemoteId()) continue;
        auto earlier = *it;
        // base() of a reverse iterator points one past its element, hence the extra step. Removal
        // means an earlier photo is handed out once, even if the reply repeats its id.
        previous_.erase(std::next(it).base());
        if (util::AlbumImageUtil::updateSizes(*earlier, fresh->getSizes()) && earlier->hasBeenPersisted())
            earlier->update();
        return earlier;
    }
    return fresh;
}

void AlbumImageLoaderRequest::finishReply() {
    task_.reset();
    complete_ = true;
    auto& list = album_->getImages();
    // The number of photos really listed replaces the announced count: 10 announced and 8 usable
    // gives 8.
    album_->setImageCount(static_cast<int32_t>(list.length()));
    album_->setCoverImage(list.length() > 0 ? list.getAt(0) : nullptr);
    objects_ = platform::Value();
    converter_.reset();
    previous_.clear();
    dropAllWaiting(true);
    // Invalidated before the reply was finished, so this list is already out of date; the mark
    // stays set and the next load fetches again.
    if (refreshRequired_) reset();
}

void AlbumImageLoaderRequest::callWaiting(int32_t index, const d::AlbumImagePtr& image) {
    auto found = callbacks_.find(index);
    if (found == callbacks_.end()) return;
    // Taken out of the map first, so a callback may register or remove others without disturbing
    // the loop.
    auto waiting = std::move(found->second);
    callbacks_.erase(found);
    auto album = album_;
    for (auto& callback : waiting) (*callback)(album, index, image);
}

void AlbumImageLoaderRequest::dropAllWaiting(bool call) {
    auto waiting = std::move(callbacks_);
    callbacks_.clear();
    if (!call) return;
    auto album = album_;
    for (auto& [index, list] : waiting)
        for (auto& callback : list) (*callback)(album, index, nullptr);
}

void AlbumImageLoaderRequest::finishWithError() {
    token_.reset();
    dropAllWaiting(true);
}

void AlbumImageLoaderRequest::dispose() {
    // processResponse clears the token before it makes the task, so there is a task or a pending
    // call to stop, not both.
    if (task_) task_->cancel();
    else if (token_) token_->cancel();
    task_.reset();
    token_.reset();
    dropAllWaiting(false);
}

}  // namespace mobile::service::media
