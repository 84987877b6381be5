#pragma once

#include "mobile/module/home/HomeScreenController.h"
#include "mobile/module/home/HomeViews.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::integrations::talgrove {

// The edition's home content (layout "TGHomeContent", phone and tablet): the
// standard home content's views under the same ids (mode panel, transfer
// button, search, the grids of main categories and of results) without the
// slideshow, which stays empty.
class TGHomeContent : public home::HomeContent {
public:
    using HomeContent::HomeContent;
};

// The edition's home screen: the standard home screen over the edition's
// content, set before the standard screen completes it, so that the mode
// panel, the transfer button, the search, the main categories and the best
// sellers work as there. No slideshow is shown or played, whatever
// slideshow pictures the retailer has.
class TGHomeScreenController : public home::HomeScreenController {
public:
    BRISOLA_NAV_CLASS(TGHomeScreenController, HomeScreenController)
    using HomeScreenController::HomeScreenController;

protected:
    ::ui::view::ViewPtr createContentView() override;
};

// Registers the edition's home content with the inflater's classes.
void defineTGHomeViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::integrations::talgrove
