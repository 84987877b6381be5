/*
 * Passes picks between the grid and the destination and keeps count of device photos, so that the
 * grid is locked when a limit is reached. A select-all run goes from selectAll() to the grid,
 * whose batches come back through selectAllProgressReceived() into buffer_; processBuffer() sends
 * them to the destination one at a time, and imageSelectionComplete() asks for the next until
 * finishRun() closes the run. The object hands itself out as the delegate, so it must be owned by
 * a shared_ptr, and the destination and grid it refers to must outlive it.
 */
#include "mobile/module/selectMedia/ImageSelectionRules.h"

#include <algorithm>

#include "mobile/model/transient/ImageSelectionMode.h"
#include "mobile/model/transient/sources/SourceIDs.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/core/FrameLoop.h"

namespace mobile::module::selectMedia {

using model::domain::AlbumImage;
using model::transient::sources::SourceIDs;

namespace {
// How long withdrawn marks of a cancelled run wait for the grid's last batch.
constexpr double CANCEL_CLEANUP_MS = 300;

bool isDevicePhoto(const model::domain::AlbumImagePtr& image) {
    return image && image->mediaSource == AlbumImage::SOURCE_DEVICE;
}
}  // namespace

ImageSelectionRules::ImageSelectionRules(ISelectMediaDestination& destination, IImageGridController& grid,
                                         std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts,
                                         std::shared_ptr<Progress> progress, int mode)
    : destination_(destination),
      grid_(grid),
      alerts_(std::move(alerts)),
      progress_(std::move(progress)),
      multi_(mode != model::transient::ImageSelectionMode::SINGLE_IMAGE) {}

void ImageSelectionRules::showSource(const model::transient::sources::AlbumSourcePtr& source) {
    source_ = source;
    // A limit of 0 means that no device limit applies, as for a source that is not a device.
    selectAllLimit_ = source && SourceIDs::isDeviceID(source->id()) ? destination_.deviceSelectionLimit() : 0;
    orderDeviceCount_ = destination_.getDeviceImagesCount();
    // The count is rebuilt from scratch: with 10 device photos in the order and 5 in the selected
    // list it starts at 15.
    selectedDeviceCount_ = orderDeviceCount_;
    if (auto list = destination_.getSelectedList())
        for (const auto& image : *list)
            if (isDevicePhoto(image)) ++selectedDeviceCount_;
}

void ImageSelectionRules::alert(const std::string& message, const std::string& title,
                                ::ui::localization::LocaleParams params) {
    if (alerts_) alerts_->show(message, title, std::nullopt, nullptr, params);
}

void ImageSelectionRules::imagesSelectionRequested(const Picks& images) { destination_.select(images, shared_from_this()); }

void ImageSelectionRules::imagesDeselectionRequested(const Picks& images) {
    destination_.deselect(images, shared_from_this());
}

void ImageSelectionRules::selectionPrevented() {
    if (maximumReached()) alert("tooMuchImages", "selectionPreventedTitle", {destination_.maxImagesRequired(), destination_.description()});
    else alert("selectionPreventedMsg", "selectionPreventedTitle", {selectAllLimit_});
}

bool ImageSelectionRules::imageSelected(const model::domain::AlbumImagePtr& image, int selectedCount,
                                        const Picks& images) {
    if (maximumReached()) grid_.setSelectionAllowed(false);
    if (isDevicePhoto(image)) {
        ++selectedDeviceCount_;
        // Equality is enough to lock the grid here, because the count rises by one for each device
        // photo.
        if (selectAllLimit_ > 0 && selectedDeviceCount_ == selectAllLimit_) grid_.setSelectionAllowed(false);
    }
    if (!selectingAll_) return true;
    ++totalSelected_;
    if (progress_ && totalToSelect_ > 0) progress_->setProgress(static_cast<double>(totalSelected_) / totalToSelect_);
    if (canceled_) {
        // selectedCount serves as the index of the first pick not yet handled: a cancel noticed at
        // the third of ten picks puts picks 3 to 9 back into buffer_, where cancelSelectAll()'s
        // timer finds them and takes their marks off the grid.
        for (size_t i = static_cast<size_t>(selectedCount); i < images.size(); ++i) buffer_.push_back(images[i]);
        return false;
    }
    return true;
}

void ImageSelectionRules::imageSelectionComplete() {
    if (selectingAll_) {
        waiting_ = false;
        processBuffer();
    } else if (!multi_) {
        singlePickComplete_.emit();
    }
}

void ImageSelectionRules::imageDeselected(const model::domain::AlbumImagePtr& image) {
    if (isDevicePhoto(image)) {
        --selectedDeviceCount_;
        // With a limit of 10 and 12 device photos counted, removing one leaves 11, so the grid
        // stays locked.
        if (selectAllLimit_ > 0 && selectedDeviceCount_ >= selectAllLimit_) return;
    }
    grid_.setSelectionAllowed(!maximumReached());
}

void ImageSelectionRules::selectAll() {
    if ((selectAllLimit_ > 0 && selectedDeviceCount_ >= selectAllLimit_) || maximumReached()) {
        selectionPrevented();
        return;
    }
    auto tracker = life_.tracker();
    auto start = [this, tracker] {
        if (tracker.expired()) return;
        // The run starts only when the progress dialogue is up, so the rooms are worked out here
        // and not at the click. With a device limit of 50 and 20 used, 30 remain; with a maximum
        // of 40 and 25 selected, 15 remain, so the limit is 15 and usingDeviceLimit_ stays false.
        // That flag later decides which closing alert fits. If neither bound applies, the grid is
        // given 0.
        totalToSelect_ = totalSelected_ = 0;
        selectingAll_ = true;
        canceled_ = finalBatchSeen_ = waiting_ = false;
        buffer_.clear();
        const int selected = destination_.getSelectedList() ? static_cast<int>(destination_.getSelectedList()->length()) : 0;
        const int deviceRoom = selectAllLimit_ > 0 ? selectAllLimit_ - selectedDeviceCount_ : 0;
        const int max = destination_.maxImagesRequired();
        const int maxRoom = max > 0 ? max - selected : 0;
        int limit = maxRoom;
        usingDeviceLimit_ = false;
        if (deviceRoom > 0 && maxRoom > 0) {
            usingDeviceLimit_ = deviceRoom < maxRoom;
            limit = std::min(deviceRoom, maxRoom);
        } else if (deviceRoom > 0) {
            usingDeviceLimit_ = true;
            limit = deviceRoom;
        }
        grid_.selectAllImages(std::max(0, limit));
    };
    if (!progress_) return start();
    progress_->show("selectAllGettingInfoTitle", "selectAllGettingInfoMsg", start, [this, tracker] {
        if (!tracker.expired()) cancelSelectAll();
    });
}

void ImageSelectionRules::selectAllProgressReceived(const Picks& images, bool isFinalBatch) {
    finalBatchSeen_ = isFinalBatch;
    if (!images.empty()) {
        totalToSelect_ += static_cast<int>(images.size());
        // The total grows with each batch, so the bar can move back: 10 taken of 20 shows 0.5, and
        // a further batch of 20 makes it 0.25.
        if (progress_ && totalToSelect_ > 0) progress_->setProgress(static_cast<double>(totalSelected_) / totalToSelect_);
        buffer_.insert(buffer_.end(), images.begin(), images.end());
    }
    processBuffer();
}

void ImageSelectionRules::processBuffer() {
    if (!selectingAll_ || waiting_ || canceled_) return;
    Picks batch = std::exchange(buffer_, {});
    if (batch.empty()) {
        // An empty buffer ends the run only after the final batch; before that the next delivery
        // calls this method again.
        if (finalBatchSeen_) finishRun();
        return;
    }
    // Set before select(), since a destination that completes within the call clears the flag and
    // re-enters this method; set afterwards, it would stay true and stall the run.
    waiting_ = true;
    destination_.select(batch, shared_from_this());
}

void ImageSelectionRules::cancelSelectAll() {
    if (!selectingAll_ || canceled_) return;
    // From here processBuffer() sends nothing more, while batches still arriving are collected in
    // buffer_ so that the timer can withdraw them too.
    canceled_ = true;
    if (progress_) progress_->setTexts("selectAllCancelTitle", "selectAllCancelMsg");
    if (!finalBatchSeen_) grid_.cancelSelectAll();
    auto tracker = life_.tracker();
    platform::FrameLoop::main().setTimeout(CANCEL_CLEANUP_MS, [this, tracker] {
        if (tracker.expired()) return;
        Picks withdrawn = std::exchange(buffer_, {});
        if (!withdrawn.empty()) grid_.deselectImages(withdrawn);
        finishRun();
    });
}

void ImageSelectionRules::finishRun() {
    if (!selectingAll_) return;
    selectingAll_ = false;
    if (progress_) progress_->close();
    runFinished_.emit();
    // Listeners hear of a cancelled run as well, but the limit alerts are kept for runs that went
    // to their end.
    if (canceled_ || !album_) return;
    const bool shortOfAlbum = grid_.albumSelectionCount() < album_->getImageCount();
    if (source_ && SourceIDs::isDeviceID(source_->id()) && usingDeviceLimit_ && shortOfAlbum)
        alert("selectAllDeviceLimitMsg", "selectAllDeviceLimitTitle", {selectAllLimit_, totalSelected_});
    else if (shortOfAlbum && maximumReached())
        alert("tooMuchImagesLimitMsg", "selectAllDeviceLimitTitle", {destination_.maxImagesRequired()});
}

void ImageSelectionRules::deselectAll(bool albumTab) {
    auto list = destination_.getSelectedList();
    if (!list || list->length() == 0) return;
    std::optional<Picks> others;
    if (albumTab) {
        if (!album_) return;
        others = grid_.deselectAllImages(true);
        destination_.deselectAll(true, shared_from_this());
    } else {
        others = grid_.deselectAllImages(false);
        // No delegate is passed on this path, so imageDeselected() does not count the photos down;
        // the count is reset to the order's own and the grid's lock is worked out again by hand.
        selectedDeviceCount_ = orderDeviceCount_;
        destination_.deselectAll(false, nullptr);
        grid_.setSelectionAllowed(!maximumReached() && (selectAllLimit_ <= 0 || selectedDeviceCount_ < selectAllLimit_));
    }
    if (others && !others->empty()) destination_.deselect(*others, shared_from_this());
}

}  // namespace mobile::module::selectMedia
