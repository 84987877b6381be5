#pragma once

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/NavigableScreen.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::integrations::talgrove {

// The frame of the web-shop checkout (layout "TGCheckoutNavigableScreen"):
// the standard frame whose back button is the text button "TGCancelButton".
class TGCheckoutNavigableScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
};

// The checkout's own nav-bar button (layout "TGCloseButton"), labelled
// "Checkout" or "Close" as the shop's page asks.
class TGCloseButton : public mobile::ui::controls::Button {
public:
    using Button::Button;
};

// Both classes with the inflater's registry (once per run).
void defineTGCheckoutViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::integrations::talgrove
