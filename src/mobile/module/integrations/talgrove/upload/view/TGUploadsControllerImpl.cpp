#include "mobile/module/integrations/talgrove/upload/view/TGUploadsControllerImpl.h"

#include <stdexcept>

#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::integrations::talgrove {

using mobile::ui::view::childProperty;

::ui::view::ViewPtr TGUploadsControllerImpl::createContentView() {
    content_ = inflater->inflate<TGUploadsContent>();
    if (!content_) throw std::logic_error("The edition's uploads menu TGUploadsContent cannot be inflated");
    return content_;
}

void TGUploadsControllerImpl::enableController() {
    if (!content_) return;
    for (const auto& entry : {content_->uploadButton, content_->onlineUploadsButton}) {
        if (!entry || !entry->clicked()) continue;
        clicks_.emplace_back(entry->clicked()->connect([this](::ui::controls::BaseControl* tapped) { chosen(tapped); }));
    }
}

void TGUploadsControllerImpl::chosen(::ui::controls::BaseControl* entry) {
    if (!isEnabled() || !entry || entry->data.isNone()) return;
    if (auto process = navProcess()) process->continueWithData(entry->data);
}

void defineTGUploadsViews(mobile::ui::view::ClassRegistry& registry) {
    registry
        .define<TGUploadsContent>("TGUploadsContent", &registry.of<::ui::view::LinearContainer>(),
                                  mobile::ui::view::LayoutKind::Linear, mobile::ui::view::linearViewFactory<TGUploadsContent>())
        .property("uploadButton", childProperty(&TGUploadsContent::uploadButton))
        .property("onlineUploadsButton", childProperty(&TGUploadsContent::onlineUploadsButton));
}

}  // namespace mobile::module::integrations::talgrove
