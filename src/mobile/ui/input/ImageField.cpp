/*
 * Holds a photo and shows it in the image view, where setImage loads it at once or, while the view
 * has no width, leaves loadPending_ for onDisplayChanged to act on.
 */
#include "mobile/ui/input/ImageField.h"

#include "mobile/model/domain/AlbumImage.h"

namespace mobile::ui::input {

void ImageField::init(std::string name, ui::ImageMasterPtr master, std::shared_ptr<const Validator> validator) {
    ViewFormField::init(std::move(name), std::move(validator));
    master_ = std::move(master);
}

std::optional<std::string> ImageField::value() const {
    if (!image_) return std::nullopt;
    return std::to_string(image_->id);
}

void ImageField::setImage(std::shared_ptr<const model::domain::AlbumImage> image) {
    // The same photo again changes nothing, but null goes on even when there is no photo, so it
    // still hides an error.
    if (image && image == image_) return;
    hideError();
    image_ = std::move(image);
    if (backgroundView) backgroundView->setState(image_ ? "filled" : "");
    // Clearing the view needs no size, so null is handled without waiting.
    if (!image_ || (imageView && imageView->layoutWidth() > 0))
        loadImage();
    else
        loadPending_ = true;
}

void ImageField::onDisplayChanged(const ::ui::display::IDisplayPtr& oldDisplay) {
    ViewFormField::onDisplayChanged(oldDisplay);
    if (loadPending_) loadImage();
}

void ImageField::loadImage() {
    // Reset before the early returns, so removing a photo also ends its wait.
    loadPending_ = false;
    if (!imageView) return;
    if (!image_ || !master_) return imageView->setImage(nullptr);
    auto source = master_->getSource(image_, imageView->layoutWidth(), imageView->layoutHeight());
    imageView->loadSource(source, false, image_->getRotation());
}

void ImageField::markError() {
    if (backgroundView) backgroundView->setState("invalid");
}

void ImageField::clearError() {
    if (backgroundView) backgroundView->setState("");
}

}  // namespace mobile::ui::input
