#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::module::kiosk {

// The in-store mode's start screen (layout "BYODStoreSummaryScreen"): the
// kiosk background, the back button top left and, in one centred panel,
// the retailer's header logo, "storeSummaryDesc", the current store
// (`storeInfoPanel` around `storeNameView`), the continue and find buttons
// and the transfer panel. There is no navigation bar.
class BYODStoreSummaryScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
    std::shared_ptr<::ui::view::ImageView> logoView;
    std::shared_ptr<::ui::view::ViewContainer> storeInfoPanel;
    std::shared_ptr<::ui::view::TextView> storeNameView;
    mobile::ui::controls::ButtonPtr continueButton;
    mobile::ui::controls::ButtonPtr findStoreButton;
    std::shared_ptr<::ui::view::ViewContainer> transferPanel;
    mobile::ui::controls::ButtonPtr transferButton;
};

// The current store with its change button (layout "BYODCurrentStoreContent").
class BYODCurrentStoreContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> storeNameView;
    std::shared_ptr<::ui::view::TextView> storeAddress;
    mobile::ui::controls::ButtonPtr changeStoreButton;
};

// The retailer's contact details (layout "ContactUsContent"): the business
// as a title and a row each, icon beside text, for the address, the phone
// and the e-mail.
class ContactUsContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> businessView;
    std::shared_ptr<::ui::view::ViewContainer> locationPanel;
    std::shared_ptr<::ui::view::TextView> locationView;
    std::shared_ptr<::ui::view::ViewContainer> phonePanel;
    std::shared_ptr<::ui::view::TextView> phoneView;
    std::shared_ptr<::ui::view::ViewContainer> emailPanel;
    std::shared_ptr<::ui::view::TextView> emailView;
};

// The terms of service to accept (layout "TermsOverlay"): the title
// "termsOfServiceStar", the scrolling terms text and the decline and accept
// buttons.
class TermsOverlay : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> termsView;
    mobile::ui::controls::ButtonPtr acceptButton;
    mobile::ui::controls::ButtonPtr declineButton;
};

// Defines the kiosk module's view classes (once).
void defineKioskViews();

}  // namespace mobile::module::kiosk
