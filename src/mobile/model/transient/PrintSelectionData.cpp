/*
 * Counts the shares of one bitmap and frees it when the last is given back.
 */
#include "mobile/model/transient/PrintSelectionData.h"

#include "common/util/logging/Log.h"

namespace mobile::model::transient {

void PrintSelectionData::showThumbnail(const std::shared_ptr<platform::BitmapData>& bitmap) {
    if (selectionVO && selectionVO->thumbFile()) selectionVO->thumbFile()->setContent(bitmap);
}

void PrintSelectionData::update(std::shared_ptr<platform::BitmapData> bitmap) {
    // A replacement keeps the shares already handed out: a count of 3 stays 3.
    if (!bitmap_) count_ = 1;
    cached_ = false;
    bitmap_ = std::move(bitmap);
    showThumbnail(bitmap_);
}

std::shared_ptr<platform::BitmapData> PrintSelectionData::retain() {
    if (count_ == 0) return nullptr;
    // The cache's share changes hands, so the count stays 1; raising it would leave a share that
    // nobody gives back.
    if (cached_)
        cached_ = false;
    else
        ++count_;
    return bitmap_;
}

std::shared_ptr<PrintSelectionData> PrintSelectionData::prepareForCaching() {
    if (count_ == 0) return nullptr;
    // With two holders the count drops to 1 and the flag stays off, because a row still shows the
    // bitmap.
    if (count_ > 1)
        --count_;
    else
        cached_ = true;
    return shared_from_this();
}

double PrintSelectionData::getSize() const {
    if (!bitmap_) return 0;
    return static_cast<double>(bitmap_->width()) * bitmap_->height() * (bitmap_->transparent() ? 4 : 3);
}

void PrintSelectionData::release() {
    if (cached_) dispose();
}

void PrintSelectionData::dispose() {
    if (count_ == 0) return;
    if (--count_ > 0) return;
    common::util::logging::Log::d("Disposing bitmap data", "PrintSelectionData");
    // The thumbnail lets go first, so it does not hold a disposed bitmap.
    showThumbnail(nullptr);
    if (bitmap_) bitmap_->dispose();
    bitmap_.reset();
    cached_ = false;
}

}  // namespace mobile::model::transient
