/*
 * Builds the help overlay's view, wires its button to dismiss(), and records in the property store
 * that the help has been closed.
 */
#include "mobile/module/product/util/PageEditHelpController.h"

#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "ui/view/ViewContainer.h"

namespace mobile::module::product::util {

PageEditHelpController::PageEditHelpController(platform::Injector& injector)
    : OverlayViewController(injector), store_(injector.tryGet<service::local::MutablePropertyStore>()) {}

// Only the address is kept, so the editor must outlive this overlay.
void PageEditHelpController::init(IEditablePageController& editor) { editor_ = &editor; }

::ui::view::ViewPtr PageEditHelpController::loadView() {
    auto view = inflater->inflateResource("PageEditHelpStandIn");
    auto* container = dynamic_cast<::ui::view::ViewContainer*>(view.get());
    // Only direct children are searched, so a button nested deeper is not wired.
    if (container)
        for (const auto& child : container->children())
            if (auto button = std::dynamic_pointer_cast<mobile::ui::controls::Button>(child); button && button->clicked())
                done_ = platform::ScopedConnection(button->clicked()->connect([this](::ui::controls::BaseControl*) { dismiss(); }));
    return view;
}

void PageEditHelpController::viewWillBeRemoved(const ::ui::view::AdapterItem&) {
    done_.disconnect();
    // PageEditManager's enableEditing() reads this property with the default "0" and opens help by
    // itself only on that value.
    if (store_) store_->setProperty(PageEditManager::HELP_ENTITY, PageEditManager::HELP_ATTRIBUTE, "1");
}

}  // namespace mobile::module::product::util
