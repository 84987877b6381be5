/*
 * Keeps an album's photo list, image count and cover in step and tells listeners when the count or
 * cover changes. The list operations change the list and pass its new size through setImageCount,
 * and they go through setCoverImage when the current cover no longer belongs. Membership is
 * decided by object identity, whereas the find methods go by id or external id.
 */
#include "mobile/model/domain/Album.h"

#include <algorithm>
#include <stdexcept>

#include "mobile/model/domain/RecordColumns.h"
#include "mobile/model/transient/AlbumSource.h"

namespace mobile::model::domain {

// Negative values become 0 before the comparison, so -1 on an empty album changes nothing and
// fires nothing.
void Album::setImageCount(int32_t value) {
    value = std::max(value, 0);
    if (value == imageCount_) return;
    imageCount_ = value;
    imageCountChanged_.emit();
}

// Fires on every call, even for the same photo or for none, so callers decide first whether a
// change is due.
void Album::setCoverImage(AlbumImagePtr image) {
    cover_ = std::move(image);
    coverChanged_.emit();
}

bool Album::contains(const AlbumImagePtr& image) const {
    const auto& items = images_.toArray();
    return std::find(items.begin(), items.end(), image) != items.end();
}

void Album::setImagesListSource(std::shared_ptr<std::vector<AlbumImagePtr>> images) {
    if (!images) images = std::make_shared<std::vector<AlbumImagePtr>>();
    // The new list must be in place before the cover is checked, because contains() searches
    // images_. A cover still in the list stays; otherwise the first photo takes over, or none if
    // the list is empty.
    images_.setSource(images);
    if (cover_ && !contains(cover_))
        setCoverImage(images->empty() ? nullptr : images->front());
    else if (!cover_ && !images->empty())
        setCoverImage(images->front());
    setImageCount(static_cast<int32_t>(images_.length()));
}

void Album::addImage(const AlbumImagePtr& image, bool atStart) {
    if (contains(image)) return;
    images_.add(image, atStart ? 0 : -1);
    setImageCount(static_cast<int32_t>(images_.length()));
}

void Album::removeImage(const AlbumImagePtr& image) {
    const int64_t index = images_.indexOf(image);
    if (index < 0) return;
    // Listeners hear the count first while the photo is still listed, then
    // again once it is gone.
    setImageCount(imageCount_ - 1);
    images_.remove(index);
    imageCountChanged_.emit();
    // The cover may be another object for the same photo, so an equal external id counts as a
    // match too.
    const bool coverGone =
        cover_ && (cover_ == image || (image && cover_->externalSourceId == image->externalSourceId));
    if (coverGone) setCoverImage(images_.length() > 0 ? images_.getAt(0) : nullptr);
}

AlbumImagePtr Album::findImage(int32_t imageId) const {
    for (const auto& image : images_)
        if (image && image->id == imageId) return image;
    return nullptr;
}

AlbumImagePtr Album::findImageByExternalId(std::string_view extId) const {
    for (const auto& image : images_)
        if (image && image->externalSourceId == extId) return image;
    return nullptr;
}

void Album::setAlbumSource(const std::shared_ptr<transient::AlbumSource>& source) {
    source_ = source;
    sourceId_ = source ? source->id() : std::string();
}

bool Album::isDeviceAlbum() const {
    // A live source answers with its present id; the remembered one serves only once the weak
    // reference has expired.
    if (auto source = source_.lock()) return source->id() == AlbumImage::SOURCE_DEVICE;
    if (sourceId_.empty()) throw std::logic_error("The album has no source");
    return sourceId_ == AlbumImage::SOURCE_DEVICE;
}

std::string Album::toString() const {
    return "Album(" + std::to_string(id) + ", " + name + "," + externalId_.value_or("") + ")";
}

const platform::orm::Table<Album>& Album::table() {
    // Built once on first use and never destroyed, so the reference stays valid until the process
    // ends.
    static const auto& t = *new auto([] {
        platform::orm::Table<Album> t("Album");
        columns::base(t)
            .column("createdAt", &Album::createdAt)
            .column("customerId", &Album::customerId)
            .column("isEvent", &Album::isEvent)
            .column("isMobileAlbum", &Album::isMobileAlbum)
            .column("name", &Album::name)
            .property("imageCount", &Album::getImageCount, &Album::setImageCount);
        return t;
    }());
    return t;
}

}  // namespace mobile::model::domain
