#include "mobile/module/product/util/ProductDesignerSupport.h"

#include "mobile/model/domain/Product.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/navigation/NavViewController.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product::util {

std::optional<std::string> firstProductTitleLocale(const model::transient::CartItem* item) {
    auto first = item ? item->getFirstProduct() : nullptr;
    if (!first || !first->getProduct() || first->getProduct()->brisolaIdTitle.empty()) return std::nullopt;
    return first->getProduct()->brisolaIdTitle;
}

std::optional<std::string> firstProductTitle(const model::transient::CartItem* item) {
    auto first = item ? item->getFirstProduct() : nullptr;
    if (!first || !first->getProduct()) return std::nullopt;
    return first->getProduct()->title;
}

void leaveUnsupportedProduct(navigation::NavViewController& designer, const std::weak_ptr<void>& alive) {
    auto alerts = designer.controllerInjector().tryGet<mobile::ui::dialogues::CommunicationProxy>();
    auto leave = [screen = &designer, alive] {
        if (alive.expired()) return;
        if (auto process = screen->navProcess()) process->navigateBack();
    };
    if (alerts) alerts->show("productNotSupported", std::string("errorLoadingProduct"), std::nullopt, leave);
    else leave();
}

}  // namespace mobile::module::product::util
