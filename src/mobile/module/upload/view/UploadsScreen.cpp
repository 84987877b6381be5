/*
 * Shows the uploads menu and turns a tap on a row into the next step of the navigation flow.
 * createContentView() inflates the layout and keeps it, enableController() connects the rows, and
 * a tap passes the row's data to the process unchanged, so this code needs no branch per action.
 */
#include "mobile/module/upload/view/UploadsScreen.h"

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::upload {

using mobile::ui::view::childProperty;

::ui::view::ViewPtr UploadsControllerImpl::createContentView() {
    content_ = inflater->inflate<UploadsContent>();
    if (!content_) throw std::logic_error("The uploads menu's content UploadsContent cannot be inflated");
    return content_;
}

void UploadsControllerImpl::enableController() {
    if (!content_) return;
    // Connections pile up in clicks_ until disableController() clears them; enabling twice in
    // between would make one tap continue the flow twice.
    for (const auto& row : {content_->uploadButton, content_->onlineUploadsButton, content_->orderUploadsButton}) {
        if (!row || !row->clicked()) continue;
        clicks_.emplace_back(row->clicked()->connect([this](::ui::controls::BaseControl* tapped) {
            // A row without data names no action, so its tap is ignored.
            if (!tapped || tapped->data.isNone()) return;
            // The process is fetched at tap time, and without one the tap does nothing. A row
            // carrying "orderUploads" continues the flow with exactly that value.
            if (auto process = navProcess()) process->continueWithData(tapped->data);
        }));
    }
}

void defineUploadsViews(mobile::ui::view::ClassRegistry& registry) {
    registry
        .define<UploadsContent>("UploadsContent", &registry.of<::ui::view::LinearContainer>(),
                                mobile::ui::view::LayoutKind::Linear, mobile::ui::view::linearViewFactory<UploadsContent>())
        .property("uploadButton", childProperty(&UploadsContent::uploadButton))
        .property("onlineUploadsButton", childProperty(&UploadsContent::onlineUploadsButton))
        .property("orderUploadsButton", childProperty(&UploadsContent::orderUploadsButton));
}

}  // namespace mobile::module::upload
