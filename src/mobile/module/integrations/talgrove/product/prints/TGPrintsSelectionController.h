#pragma once

#include "mobile/module/product/prints/PrintsSelectionController.h"

namespace mobile::module::integrations::talgrove {

// The edition's prints editor: the standard one, whose save buttons for a
// new project (an item with no saved record yet) read "genericContinue"
// instead of "addToCart", the order going on to the retailer's checkout:
// the frame's button (tablets) with the embedded image "icon_cart", the
// content's button (phones). Editing an item already in the cart keeps the
// standard labels. Either button may be absent.
class TGPrintsSelectionController : public product::PrintsSelectionControllerImpl {
public:
    BRISOLA_NAV_CLASS(TGPrintsSelectionController, PrintsSelectionControllerImpl)
    static constexpr const char* NEW_PROJECT_LABEL = "genericContinue";
    static constexpr const char* NEW_PROJECT_IMAGE = "icon_cart";

    using PrintsSelectionControllerImpl::PrintsSelectionControllerImpl;

protected:
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;

private:
    bool editsNewProject() const;
};

}  // namespace mobile::module::integrations::talgrove
