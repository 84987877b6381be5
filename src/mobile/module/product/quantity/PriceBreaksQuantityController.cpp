/*
 * Builds the quantity screen from its inflated layout, fills it from the cart's current item and
 * writes stepper changes back to that item. Methods look the current item up afresh instead of
 * keeping it, and each has a path for when there is none. Content has to be created before the
 * controller is enabled, since enabling returns early without it. The stepper and button
 * connections are held in one list from enabling to disabling.
 */
#include "mobile/module/product/quantity/PriceBreaksQuantityController.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product {

using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using model::transient::CartItemDigitalPrint;

PriceBreaksQuantityController::PriceBreaksQuantityController(platform::Injector& injector) : NavScreenController(injector) {}

std::optional<std::string> PriceBreaksQuantityController::title() const {
    auto item = cart ? cart->currentCartItem() : nullptr;
    auto texts = ::ui::view::TextView::localeResolver();
    if (!texts) return std::nullopt;
    ::ui::localization::LocaleParams params;
    // Without an item or first product the title is still looked up, with no parameters; only a
    // missing resolver gives no title.
    if (item && item->getFirstProduct()) params.emplace_back(item->getFirstProduct());
    return texts->getLocalizedText("quantityPriceBreakScreenTitle", params);
}

::ui::view::ViewPtr PriceBreaksQuantityController::createContentView() {
    content_ = inflater->inflate<PriceBreaksQuantity>();
    // A missing layout is fatal, whereas each child view may be absent and is tested before use.
    if (!content_) throw std::logic_error("The quantity screen's layout PriceBreaksQuantity cannot be inflated");
    auto item = cart ? cart->currentCartItem() : nullptr;
    if (auto& stepper = content_->quantityStepper) {
        // The stepper's handler is connected only on enabling, so this starting value is not
        // written back to the item.
        stepper->setQuantity(item ? item->getDefaultQuantity() : 1);
        stepper->setLimits(1, mobile::ui::controls::NumStepper::NO_LIMIT);
    }
    // False without an item as well, which selects the other heading and hides the total.
    const bool prints = item && dynamic_cast<CartItemDigitalPrint*>(item.get());
    if (content_->quantityHeading)
        content_->quantityHeading->setLocale(prints ? "quantityPriceBreakPrintHeading" : "quantityPriceBreakOtherHeading");
    if (content_->quantityTotal) content_->quantityTotal->setVisible(prints);
    showTotal();
    table_ = addController<PricesTableController>();
    const auto product = item ? item->getFirstProduct() : nullptr;
    // Hands over the address of the product's own price breaks, or null when there is no item,
    // product or breaks.
    table_->setPriceBreaks(product && product->getPriceBreaks() ? &*product->getPriceBreaks() : nullptr);
    if (content_->tableContainer) content_->tableContainer->addView(table_->view());
    return content_;
}

void PriceBreaksQuantityController::showTotal() {
    auto item = cart ? cart->currentCartItem() : nullptr;
    if (!content_ || !content_->quantityTotal || !item || !dynamic_cast<CartItemDigitalPrint*>(item.get())) return;
    const auto photos = static_cast<int32_t>(item->projectImages.length());
    // With 12 photos and a default quantity of 3 this shows 36.
    content_->quantityTotal->setLocale("quantityPriceBreakTotal", {::ui::localization::LocaleParam(photos * item->getDefaultQuantity())},
                                       std::nullopt, true);
}

void PriceBreaksQuantityController::enableController() {
    if (!content_) return;
    if (auto& stepper = content_->quantityStepper)
        enabled_.emplace_back(stepper->quantityChanged().connect([this](mobile::ui::controls::NumStepper* s) {
            auto item = cart ? cart->currentCartItem() : nullptr;
            if (!item || !s) return;
            // Must precede showTotal(), which reads the quantity from the item and not from the
            // stepper.
            item->setInitialQuantity(static_cast<int32_t>(s->quantity()));
            showTotal();
        }));
    if (auto& button = content_->continueButton; button && button->clicked())
        enabled_.emplace_back(button->clicked()->connect([this](::ui::controls::BaseControl*) {
            // The process is looked up at the click; without one the click does nothing.
            if (auto process = navProcess()) process->continueWithData();
        }));
}

// Dropping the connections here keeps a later enabling from adding second handlers beside the old
// ones.
void PriceBreaksQuantityController::disableController() { enabled_.clear(); }

void defineQuantityViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    // Ties each child name to its field; a field that is never filled stays null.
    registry
        .define<PriceBreaksQuantity>("PriceBreaksQuantity", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                                     mobile::ui::view::linearViewFactory<PriceBreaksQuantity>())
        .property("quantityHeading", childProperty(&PriceBreaksQuantity::quantityHeading))
        .property("quantityStepper", childProperty(&PriceBreaksQuantity::quantityStepper))
        .property("quantityTotal", childProperty(&PriceBreaksQuantity::quantityTotal))
        .property("tableContainer", childProperty(&PriceBreaksQuantity::tableContainer))
        .property("continueButton", childProperty(&PriceBreaksQuantity::continueButton));
}

}  // namespace mobile::module::product
