/*
 * Binds one grid cell to one upload and keeps its picture, status text, progress bar and cancel
 * button in step with it. update() swaps the upload and its subscription, then draws the picture
 * once; after that the upload's stateUpdated signal runs refresh() alone, so progress never
 * reloads the photo. The subscription ends on completion, on another upload, or on disposal. The
 * registration function at the end ties the cell and the two screen layouts to the names of their
 * child views.
 */
#include "mobile/module/upload/view/UploadStatusViews.h"

#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::upload {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;

// Being handed the same upload again keeps the running subscription and only redraws.
void ImageUploadView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    auto upload = item.as<model::transient::ImageUpload>();
    if (upload != upload_) {
        // Cut before the swap because an item without an upload makes no new connection, and the
        // old upload would then go on refreshing this cell.
        following_.disconnect();
        upload_ = std::move(upload);
        // The handler holds a bare this; the connection is a member, so it cannot outlive the
        // cell.
        if (upload_) following_ = upload_->stateUpdated().connect([this](model::transient::ImageUpload&) { refresh(); });
    }
    if (cancelButton) cancelButton->data = upload_;
    showPicture(cachedContent);
    refresh();
}

void ImageUploadView::showPicture(const ::util::memory::ICacheEntryPtr& cachedContent) {
    if (!imageView) return;
    // The cast gives null both for no entry and for an entry of another type, and either way the
    // photo is loaded from its source instead.
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
        imageView->setImage(cached);
        return;
    }
    const auto& photo = upload_ ? upload_->image() : nullptr;
    auto source = photo && master ? master->getSource(photo, imageView->layoutWidth(), imageView->layoutHeight()) : nullptr;
    // Without a source the image is cleared, otherwise a reused cell would keep showing the
    // previous upload's photo.
    if (source) imageView->loadSource(source, true, photo->getRotation());
    else imageView->setImage(nullptr);
}

void ImageUploadView::refresh() {
    if (!upload_) return;
    const bool complete = upload_->isComplete();
    // Completion wins over failure: an upload reporting both shows "uploaded", and its cancel
    // button stays hidden.
    const bool failed = !complete && upload_->isFailed();
    if (statusView) {
        statusView->setVisible(complete || failed);
        if (complete || failed) statusView->setLocale(complete ? "uploaded" : "failed");
    }
    if (progressBar) {
        progressBar->setVisible(!complete && !failed);
        // Set even while the bar is hidden, so it already has the current value when a failed
        // upload starts again.
        progressBar->setProgress(upload_->progress());
    }
    if (cancelButton) cancelButton->setVisible(!complete && cancelAllowed && upload_->isCancelable);
    // A complete upload changes no more.
    if (complete) following_.disconnect();
}

::util::memory::ICacheEntryPtr ImageUploadView::getContentForCaching() {
    return imageView ? imageView->getCachedImage() : nullptr;
}

void ImageUploadView::onDispose() {
    // Disconnecting comes first so no state change reaches the cell while it is being taken apart.
    following_.disconnect();
    upload_ = nullptr;
    UIItemView::onDispose();
}

void defineUploadStatusViews(ClassRegistry& registry) {
    registry
        .define<ImageUploadView>("ImageUploadView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) -> ::ui::view::ViewPtr {
                                     return std::make_shared<ImageUploadView>(layout, style);
                                 })
        .property("imageView", childProperty(&ImageUploadView::imageView))
        .property("statusView", childProperty(&ImageUploadView::statusView))
        .property("progressBar", childProperty(&ImageUploadView::progressBar))
        .property("cancelButton", childProperty(&ImageUploadView::cancelButton));
    registry
        .define<UploadStatusContent>("UploadStatusContent", &registry.of<::ui::view::LinearContainer>(),
                                     LayoutKind::Linear, mobile::ui::view::linearViewFactory<UploadStatusContent>())
        .property("titleView", childProperty(&UploadStatusContent::titleView))
        .property("uploadsMessage", childProperty(&UploadStatusContent::uploadsMessage))
        .property("uploadsList", childProperty(&UploadStatusContent::uploadsList))
        .property("continueShoppingButton", childProperty(&UploadStatusContent::continueShoppingButton))
        .property("retryUploadsButton", childProperty(&UploadStatusContent::retryUploadsButton))
        .property("pauseUploadsButton", childProperty(&UploadStatusContent::pauseUploadsButton))
        .property("checkoutButton", childProperty(&UploadStatusContent::checkoutButton))
        .property("closeButton", childProperty(&UploadStatusContent::closeButton));
    registry
        .define<KioskOrderUploadContent>("KioskOrderUploadContent", &registry.of<::ui::view::LinearContainer>(),
                                         LayoutKind::Linear, mobile::ui::view::linearViewFactory<KioskOrderUploadContent>())
        .property("transferInfoPanel", childProperty(&KioskOrderUploadContent::transferInfoPanel))
        .property("uploadsList", childProperty(&KioskOrderUploadContent::uploadsList))
        .property("transferDonePanel", childProperty(&KioskOrderUploadContent::transferDonePanel))
        .property("cancelButton", childProperty(&KioskOrderUploadContent::cancelButton))
        .property("continueButton", childProperty(&KioskOrderUploadContent::continueButton));
}

}  // namespace mobile::module::upload
