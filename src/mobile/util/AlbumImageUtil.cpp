/*
 * Builds album images from device photos and social images, and compares existing ones with newer
 * data to report whether something changed. The social path runs through the parser, which looks
 * an image up by external id and then either converts it or refreshes its variants. Saving is left
 * to the caller except in that parser, which updates images already stored. sizesDiffer() serves
 * both the restore check and updateSizes(), while social variants are matched separately so that
 * existing size objects survive.
 */
#include "mobile/util/AlbumImageUtil.h"

#include <cmath>
#include <vector>

#include "common/util/date/DateUtil.h"
#include "common/util/io/FileUtil.h"

namespace mobile::util {

using common::util::date::Date;
using common::util::io::FileUtil;
using model::domain::AlbumImage;
using model::domain::AlbumImageSize;

namespace {

std::optional<std::string> urlOfThumbnail(const ane::DevicePhoto& photo) {
    if (photo.thumbUrl.empty()) return std::nullopt;
    return FileUtil::nativePathToUrl(photo.thumbUrl);
}

// Two missing dates are equal, and one missing date is a difference. An invalid date makes the
// distance NaN, which no comparison would catch, so then only validity is compared. The limit
// itself still counts as equal.
bool timesDiffer(const std::optional<Date>& a, const std::optional<Date>& b, double limitMs) {
    if (!a || !b) return a.has_value() != b.has_value();
    const double d = std::fabs(a->time() - b->time());
    return std::isnan(d) ? a->isValid() != b->isValid() : d > limitMs;
}

bool sameVariant(const AlbumImageSize& a, const AlbumImageSize& b) {
    return a.width == b.width && a.height == b.height && a.remoteUrl == b.remoteUrl && a.id == b.id;
}

}  // namespace

AlbumImageUtil::AlbumImagePtr AlbumImageUtil::convertDevicePhoto(const ane::DevicePhoto& devicePhoto,
                                                                 const std::string& albumId) {
    auto image = std::make_shared<AlbumImage>(0);
    // The photo's time is in seconds and Date takes milliseconds: 1700000000 becomes
    // 1700000000000.
    image->createdAt = Date(devicePhoto.creationDate * 1000);
    image->orientation = devicePhoto.orientation;
    image->width = devicePhoto.width;
    image->height = devicePhoto.height;
    image->mediaSource = AlbumImage::SOURCE_DEVICE;
    image->nativeAlbumId = albumId;
    if (!devicePhoto.nativeUrl.empty()) image->nativeUrl = devicePhoto.nativeUrl;
    if (auto url = urlOfThumbnail(devicePhoto))
        image->setLocalUrl(image->getSizeByName(AlbumImage::SIZE_NAME_SMALL), *url);
    return image;
}

bool AlbumImageUtil::updateFromDevicePhoto(const ane::DevicePhoto& devicePhoto, AlbumImage& albumImage) {
    bool changed = false;
    const auto thumbnail = urlOfThumbnail(devicePhoto);
    if (auto small = albumImage.getSizeByName(AlbumImage::SIZE_NAME_SMALL)) {
        // Compared before the new address is stored, since afterwards the two would match. A
        // thumbnail that has gone away counts as a change too.
        if (small->getLocalUrl() != thumbnail) changed = true;
        albumImage.setLocalUrl(small, thumbnail);
    }
    if (albumImage.width != devicePhoto.width || albumImage.height != devicePhoto.height) changed = true;
    albumImage.width = devicePhoto.width;
    albumImage.height = devicePhoto.height;
    const Date created(devicePhoto.creationDate * 1000);
    // Within the limit the stored date is kept: a shift of 1000 ms is ignored, while one of 2000
    // ms replaces it.
    if (timesDiffer(albumImage.createdAt, created, 1000)) {
        albumImage.createdAt = created;
        changed = true;
    }
    return changed;
}

bool AlbumImageUtil::restoreFromSavedImage(AlbumImage& albumImage, AlbumImage& savedImage) {
    // The row is taken whatever the comparison finds; the result only reports whether the two
    // records differ.
    albumImage.takeRowOf(savedImage);
    return timesDiffer(albumImage.createdAt, savedImage.createdAt, 3600000) ||
           sizesDiffer(albumImage.getSizes(), savedImage.getSizes());
}

AlbumImageUtil::AlbumImagePtr AlbumImageUtil::convertSocialImage(const social::core::vo::Image& image,
                                                                 const std::string& sourceId) {
    auto albumImage = std::make_shared<AlbumImage>(0);
    // An image without a date gets the NEVER marker, so createdAt is filled either way.
    albumImage->createdAt = image.dateTaken ? *image.dateTaken : common::util::date::DateUtil::NEVER;
    albumImage->mediaSource = sourceId;
    albumImage->externalSourceId = image.id;
    albumImage->width = image.width;
    albumImage->height = image.height;
    updateSizesFromSocialImage(*albumImage, image);
    return albumImage;
}

std::function<AlbumImageUtil::AlbumImagePtr(const social::core::vo::Image&)> AlbumImageUtil::createSocialImagesParser(
    std::shared_ptr<const model::transient::AlbumSource> source) {
    // The parser shares ownership of the source, which therefore lives as long as the parser does.
    // A new image is returned but not added to the source here.
    return [source](const social::core::vo::Image& image) -> AlbumImagePtr {
        AlbumImagePtr known = source->findImageByExternalId(image.id);
        if (!known) return convertSocialImage(image, source->id());
        if (updateSizesFromSocialImage(*known, image) && known->hasBeenPersisted()) known->update();
        return known;
    };
}

bool AlbumImageUtil::updateSizesFromSocialImage(AlbumImage& albumImage, const social::core::vo::Image& image) {
    std::vector<const social::core::vo::Thumbnail*> candidates;
    for (const auto& t : image.thumbnails) candidates.push_back(&t);
    // The image itself is offered as one more variant after its thumbnails, so there is at least
    // one candidate. The pointers refer into the argument and are used only during this call.
    candidates.push_back(&image);

    SizeList& sizes = albumImage.getSizes();
    if (sizes.empty()) {
        SizeList fresh;
        for (const auto* c : candidates) fresh.push_back(std::make_shared<AlbumImageSize>(c->source, c->width, c->height));
        albumImage.setSizes(std::move(fresh));
        return true;
    }

    bool changed = false;
    SizeList collected;
    for (const auto* c : candidates) {
        // A stored variant with equal size and address is reused as the same object, keeping
        // whatever else it holds. With 100x100 and 640x480 stored and 1024x768 newly offered, two
        // are reused and one is made.
        model::domain::AlbumImageSizePtr match;
        for (const auto& s : sizes)
            if (s->width == c->width && s->height == c->height && s->remoteUrl == c->source) match = s;
        if (!match) {
            match = std::make_shared<AlbumImageSize>(c->source, c->width, c->height);
            changed = true;
        }
        collected.push_back(match);
    }
    // The list is replaced only if some candidate was new; stored variants that no candidate
    // matched then drop out.
    if (changed) albumImage.setSizes(std::move(collected));
    return changed;
}

bool AlbumImageUtil::updateSizes(AlbumImage& albumImage, SizeList newSizes) {
    // Equal lists leave the existing size objects in place and the new ones are discarded.
    if (!sizesDiffer(albumImage.getSizes(), newSizes)) return false;
    albumImage.setSizes(std::move(newSizes));
    return true;
}

bool AlbumImageUtil::sizesDiffer(const SizeList& a, const SizeList& b) {
    if (a.size() != b.size()) return true;
    // Marking partners makes duplicates count: {X, X} against {X, Y} differs, because the second X
    // finds its only match taken. With equal lengths, checking one direction is enough. A null
    // entry never finds a partner, so it makes the lists differ.
    std::vector<bool> taken(b.size(), false);
    for (const auto& s : a) {
        bool found = false;
        for (size_t i = 0; i < b.size(); ++i) {
            if (!taken[i] && s && b[i] && sameVariant(*s, *b[i])) {
                taken[i] = true;
                found = true;
                break;
            }
        }
        if (!found) return true;
    }
    return false;
}

}  // namespace mobile::util
