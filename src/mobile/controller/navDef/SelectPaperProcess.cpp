/*
 * Settles the paper type of one product in the current cart item, either through a selection
 * screen or, when just one type is offered, without asking. The product is the one handed over
 * before start, or else the item's first. Both routes end in choose, which stores the type on the
 * item and finishes the flow.
 */
#include "mobile/controller/navDef/ProductProcesses.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/PaperTypeEntries.h"

namespace mobile::controller::navDef {

SelectPaperProcess::SelectPaperProcess(platform::Injector& injector)
    : Flow(injector), shoppingCart_(injector.tryGet<model::ShoppingCart>()) {}

void SelectPaperProcess::setSelectedProduct(model::transient::ProductPriceBreaksLksPtr productLks) {
    // The first product given is kept, so a later call changes nothing.
    if (!product_) product_ = std::move(productLks);
}

void SelectPaperProcess::start() {
    auto item = shoppingCart_ ? shoppingCart_->currentCartItem() : nullptr;
    if (!product_ && item) {
        product_ = item->getFirstProduct();
        tracking_ = item->isNewProject();
    }
    if (!product_ || !product_->paperType || product_->paperType->empty()) return finish();
    if (product_->paperType->size() == 1) {
        // Switched off before choose, so that a type nobody picked is not reported to analytics as
        // a selected option.
        tracking_ = false;
        return choose(product_->paperType->front());
    }
    push("PaperTypeSelectionController");
}

void SelectPaperProcess::onNavControllerCreated(NavViewController& controller, bool) {
    auto* screen = dynamic_cast<IPaperTypeSelectionScreen*>(&controller);
    if (!screen) return;
    auto item = shoppingCart_ ? shoppingCart_->currentCartItem() : nullptr;
    // Without a stored paper type for this product, a presented screen offers no way back.
    if (isPresented() && item && product_ && !item->getPaperTypeSelected(product_->getRemoteId()))
        screen->disableBackNavigation();
    screen->setProductLks(product_);
}

void SelectPaperProcess::continueWithData(const NavData& data) {
    if (!topIs("PaperTypeSelectionController")) return;
    if (auto paperType = data.as<model::transient::PaperTypePriceBreakLks>()) choose(paperType);
}

void SelectPaperProcess::choose(const model::transient::PaperTypePriceBreakLksPtr& paperType) {
    auto item = shoppingCart_ ? shoppingCart_->currentCartItem() : nullptr;
    if (item && paperType && product_) {
        if (tracking_) track(FlowAnalytics::addOnOptionSelected(*item, "paper type", paperType->getTitle()));
        item->addPaperType(paperType, *product_);
    }
    finish();
}

}  // namespace mobile::controller::navDef
