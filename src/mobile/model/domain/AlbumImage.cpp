#include "mobile/model/domain/AlbumImage.h"

#include <algorithm>
#include <stdexcept>

namespace mobile::model::domain {

int32_t AlbumImage::deviceThumbnailSize = 200;
int32_t AlbumImage::deviceDesignSize = 1024;

namespace {

AlbumImage::RecordWriter& recordWriter() {
    static AlbumImage::RecordWriter writer;
    return writer;
}

AlbumImageSizePtr deviceVariant(const AlbumImage& image, int32_t box, const char* name) {
    int32_t w = image.width;
    int32_t h = image.height;
    if (w > 0 && h > 0) {
        const double scale = std::max(double(box) / w, double(box) / h);
        if (scale < 1) {
            w = static_cast<int32_t>(w * scale);
            h = static_cast<int32_t>(h * scale);
        }
    }
    return std::make_shared<AlbumImageSize>(std::nullopt, w, h, false, name);
}

}  // namespace

bool AlbumImage::isRemoteImage() const {
    return mediaSource == "online" || mediaSource == "facebook" || mediaSource == "instagram" ||
           mediaSource == "dropbox";
}

void AlbumImage::ensureSizes() {
    if (sizes_) return;
    sizes_.emplace();
    if (!isRemoteImage()) {
        sizes_->push_back(deviceVariant(*this, deviceThumbnailSize, SIZE_NAME_SMALL));
        sizes_->push_back(deviceVariant(*this, deviceDesignSize, SIZE_NAME_LARGE));
    }
}

AlbumImage::SizeList& AlbumImage::getSizes() {
    ensureSizes();
    return *sizes_;
}

void AlbumImage::setSizes(SizeList sizes) {
    if (!isRemoteImage()) throw std::logic_error("Sizes cannot set for device images");
    sizes_ = std::move(sizes);
}

AlbumImageSizePtr AlbumImage::getSizeByName(std::string_view sizeName) {
    ensureSizes();
    for (auto it = sizes_->rbegin(); it != sizes_->rend(); ++it)
        if ((*it)->id && *(*it)->id == sizeName) return *it;
    return nullptr;
}

void AlbumImage::setLocalUrl(const AlbumImageSizePtr& size, std::optional<std::string> url) {
    if (!size) return;
    ensureSizes();
    if (std::find(sizes_->begin(), sizes_->end(), size) != sizes_->end()) size->setLocalUrl(std::move(url));
}

void AlbumImage::bindToRowOf(const AlbumImage& saved) {
    id = saved.id;
    rowId_ = saved.rowId_ != 0 ? saved.rowId_ : saved.id;
}

void AlbumImage::update() {
    if (recordWriter()) recordWriter()(*this);
    if (rowId_ == 0 && id > 0) rowId_ = id;
}

void AlbumImage::setRecordWriter(RecordWriter writer) { recordWriter() = std::move(writer); }

}  // namespace mobile::model::domain
