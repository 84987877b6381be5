/*
 * Replaces the product designers with screens that only offer "Add to cart" and back. Adding to
 * the cart first gives the current cart item a minimal design document built from its photos, then
 * lets the flow continue with empty data.
 */
#include "support/mobile/standins/designers/DesignerStandIns.h"

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/ShoppingCart.h"
#include "support/mobile/module/ui/StandInScreens.h"
#include "platform/framework/Injector.h"
#include "project_designer/views/containers/CalendarDataVO.h"

namespace mobile::standins::designers {

using module::ui::StandInAnswer;
using module::ui::StandInScreenController;
namespace nav = controller::navDef;
using project_designer::views::containers::CalendarDataVO;

namespace {

// What a real designer hands over before the item is saved: a design, here
// one page with a holder for each of the item's photos.
module::navigation::NavData handOverDesign(platform::Injector& injector) {
    auto cart = injector.tryGet<model::ShoppingCart>();
    auto item = cart ? cart->currentCartItem() : nullptr;
    // An item that already has its design XML keeps it. The flow gets the same empty data whether
    // or not a design was made.
    if (!item || item->moduleDataXML()) return {};
    auto design = std::make_shared<pugi::xml_document>();
    auto page = design->append_child("module").append_child("page");
    // Without a photo list the page simply has no holders. Photos with the ids 5 and 9 give two
    // holders, whose data/local_image_id hold 5 and 9. The cast settles which set() overload is
    // used.
    if (const auto& photos = item->projectImages.source())
        for (const auto& photo : *photos)
            page.append_child("holder").append_child("data").append_child("local_image_id").text().set(
                static_cast<long long>(photo->id));
    item->prepareForSaving(design);
    return {};
}

StandInAnswer addToCart() { return StandInAnswer::continueWith("Add to cart", handOverDesign); }

// A calendar screen: it keeps the document the flow hands it.
class CalendarScreen : public StandInScreenController, public nav::ICalendarScreenController {
public:
    BRISOLA_NAV_CLASS(CalendarScreen, StandInScreenController)
    using StandInScreenController::StandInScreenController;
    void init(const std::shared_ptr<CalendarDataVO>& calendar) override { calendar_ = calendar; }

protected:
    std::shared_ptr<CalendarDataVO> calendar_;
};

class CalendarDesign : public CalendarScreen {
public:
    BRISOLA_NAV_CLASS(CalendarDesign, CalendarScreen)
    using CalendarScreen::CalendarScreen;

protected:
    std::vector<StandInAnswer> answers() override {
        return {addToCart(), StandInAnswer::goBack()};
    }
};

}  // namespace

void mapStandIns(platform::Injector& injector, platform::CommandMap&) {
    // These three have fixed buttons, so a spec will do; the calendar needs a class because the
    // flow calls init() on it.
    for (const char* designer : {"BookDesignController", "CardDesignController", "CanvasDesignController"})
        module::ui::mapStandInScreen(injector, designer, {{addToCart(), StandInAnswer::goBack()}});
    module::ui::mapStandIn<CalendarDesign>(injector, "CalendarDesignController");
}

}  // namespace mobile::standins::designers
