#include "mobile/standins/designers/DesignerStandIns.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/module/ui/StandInScreens.h"
#include "platform/framework/Injector.h"

namespace mobile::standins::designers {

using module::ui::StandInAnswer;

namespace {

// What a real designer hands over before the item is saved: a design, here
// one page with a holder for each of the item's photos.
module::navigation::NavData handOverDesign(platform::Injector& injector) {
    auto cart = injector.tryGet<model::ShoppingCart>();
    auto item = cart ? cart->currentCartItem() : nullptr;
    if (!item || item->moduleDataXML()) return {};
    auto design = std::make_shared<pugi::xml_document>();
    auto page = design->append_child("module").append_child("page");
    if (const auto& photos = item->projectImages.source())
        for (const auto& photo : *photos)
            page.append_child("holder").append_child("data").append_child("local_image_id").text().set(
                static_cast<long long>(photo->id));
    item->prepareForSaving(design);
    return {};
}

StandInAnswer addToCart() { return StandInAnswer::continueWith("Add to cart", handOverDesign); }

}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    for (const char* designer : {"BookDesignController", "CardDesignController", "CanvasDesignController"})
        module::ui::mapStandInScreen(injector, designer, {{addToCart(), StandInAnswer::goBack()}});
}

}  // namespace mobile::standins::designers
