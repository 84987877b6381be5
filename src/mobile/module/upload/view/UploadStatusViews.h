#pragma once

#include <memory>

#include "mobile/model/transient/ImageUpload.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ProgressBar.h"
#include "platform/core/Signal.h"
#include "ui/view/GridView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::upload {

// One upload in a grid (layout "ImageUploadView"): the photo filling the
// cell, a status text or a progress bar over its lower edge and a cancel
// button carrying the upload as its data.
//
// | upload               | status     | progress bar        | cancel button     |
// | complete             | "uploaded" | hidden              | hidden            |
// | failed               | "failed"   | hidden              | when cancelable   |
// | waiting or uploading | hidden     | at the share sent   | when cancelable   |
//
// The cell follows its upload's changes (progress only while the upload
// reports it) until the upload completes or the cell is given another one.
// `cancelAllowed` is the queue's: false leaves the button hidden whatever
// the upload says.
class ImageUploadView : public ui::UIItemView {
public:
    ImageUploadView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> statusView;
    std::shared_ptr<mobile::ui::controls::ProgressBar> progressBar;
    mobile::ui::controls::ButtonPtr cancelButton;
    bool cancelAllowed = true;

    const model::transient::ImageUploadPtr& imageUpload() const { return upload_; }
    bool isFollowing() const { return following_.connected(); }

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    void refresh() override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

protected:
    void onDispose() override;

private:
    void showPicture(const ::util::memory::ICacheEntryPtr& cachedContent);

    model::transient::ImageUploadPtr upload_;
    platform::ScopedConnection following_;
};

// The upload status screens' layout. The full-screen variant has the
// message, grid, continue-shopping, retry, pause and check-out buttons; the
// dialogue variant ("UploadStatusContentDialogue") the title, message, grid,
// retry, pause and close buttons. A screen leaves out what its variant lacks.
class UploadStatusContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> uploadsMessage;
    std::shared_ptr<::ui::view::GridView> uploadsList;
    mobile::ui::controls::ButtonPtr continueShoppingButton;
    mobile::ui::controls::ButtonPtr retryUploadsButton;
    mobile::ui::controls::ButtonPtr pauseUploadsButton;
    mobile::ui::controls::ButtonPtr checkoutButton;
    mobile::ui::controls::ButtonPtr closeButton;
};

// The kiosk order upload screen's layout: the transfer's title and message,
// the grid of photos being sent, and the panel of an order already sent
// with its cancel and continue buttons.
class KioskOrderUploadContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    ::ui::view::ViewPtr transferInfoPanel;
    std::shared_ptr<::ui::view::GridView> uploadsList;
    ::ui::view::ViewPtr transferDonePanel;
    mobile::ui::controls::ButtonPtr cancelButton;
    mobile::ui::controls::ButtonPtr continueButton;
};

void defineUploadStatusViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::upload
