#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"

namespace mobile::module::selectAppMode {

// The frame of the mode choice (layout "AppModeSelectionScreen"): a header
// with the back button and the retailer's header logo, a title panel
// ("printModeTitle", "printModeDescription") and the content over the mode
// background picture.
class AppModeSelectionScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
    std::shared_ptr<::ui::view::ImageView> headerLogo;
};

// The three mode buttons in a column (layout "AppModeSelection"): the
// transfer to a kiosk, mobile ordering and in-store ordering, each a row
// of icon, label and description; the last row draws no line under it.
class AppModeSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    mobile::ui::controls::ButtonPtr transferButton;
    mobile::ui::controls::ButtonPtr mobileButton;
    mobile::ui::controls::ButtonPtr byodButton;
};

// Defines the app-mode module's view classes (once).
void defineAppModeViews();

}  // namespace mobile::module::selectAppMode
