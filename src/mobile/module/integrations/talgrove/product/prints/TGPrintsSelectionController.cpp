#include "mobile/module/integrations/talgrove/product/prints/TGPrintsSelectionController.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/module/ui/EmbeddedImages.h"
#include "platform/framework/Injector.h"

namespace mobile::module::integrations::talgrove {

bool TGPrintsSelectionController::editsNewProject() const {
    auto item = cart ? cart->currentCartItem() : nullptr;
    return item && item->isNewProject();
}

std::shared_ptr<mobile::ui::view::NavigableScreen> TGPrintsSelectionController::createNavScreen() {
    auto screen = PrintsSelectionControllerImpl::createNavScreen();
    auto frame = editingScreen();
    if (frame && frame->saveChangesButton && editsNewProject()) {
        auto& save = frame->saveChangesButton;
        if (auto images = injector().tryGet<ui::EmbeddedImages>()) save->setImage(images->getEmbeddedImage(NEW_PROJECT_IMAGE));
        save->setLabel(NEW_PROJECT_LABEL);
    }
    return screen;
}

::ui::view::ViewPtr TGPrintsSelectionController::createContentView() {
    auto content = PrintsSelectionControllerImpl::createContentView();
    auto& prints = _printsSelection;
    if (prints && prints->saveChangesButton && _cartItem && _cartItem->isNewProject())
        prints->saveChangesButton->setLabel(NEW_PROJECT_LABEL);
    return content;
}

}  // namespace mobile::module::integrations::talgrove
