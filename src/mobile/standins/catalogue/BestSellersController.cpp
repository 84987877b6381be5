/*
 * Puts the slideshow at the head of the list and otherwise holds only the state its callers ask
 * for.
 */
#include "mobile/standins/catalogue/BestSellersController.h"

namespace mobile::standins::catalogue {

BestSellersController::BestSellersController(platform::Injector&) {}

void BestSellersController::init(const std::shared_ptr<::ui::view::AdapterView>& list,
                                 const ::ui::view::ViewPtr& slideShow) {
    // Held weakly, so this controller does not keep the list alive.
    list_ = list;
    if (list && slideShow) list->setHeaderView(slideShow, false);
}

void BestSellersController::disable() {
    disabled_ = true;
    productSelected_.disconnectAll();
}

void BestSellersController::dispose() {
    disable();
    list_.reset();
}

}  // namespace mobile::standins::catalogue
