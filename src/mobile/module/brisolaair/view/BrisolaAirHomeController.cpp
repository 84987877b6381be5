/*
 * Runs the transfer mode's home from loading to disposal. Loading inflates the layout and fills in
 * the logo and flag, and enabling connects the buttons and listens for stock localization changes,
 * which refresh the language button. Click connections end when the controller is disabled or
 * disposed. Automatic notifications are switched over the bus as the view becomes active or
 * inactive.
 */
#include "mobile/module/brisolaair/view/BrisolaAirHomeController.h"

#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/retailers/StockPictures.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/view/ViewInflater.h"

namespace mobile::module::brisolaair {

using controller::notifications::AutomaticNotificationEvent;

::ui::view::ViewPtr BrisolaAirHomeController::loadView() {
    // Must come before inflating, which needs the view classes to be defined; it returns at once
    // if mapScreens() has already done this.
    defineBrisolaAirViews();
    home_ = inflater->inflate<BrisolaAirHome>();
    // Stopping here lets enableController() use home_ without a null check.
    if (!home_) throw std::logic_error("The layout BrisolaAirHome does not make a BrisolaAirHome");
    if (home_->brisolaAirTransferContent)
        home_->brisolaAirTransferContent->setVisible(appProperties && appProperties->allowDeviceTransfers());
    if (home_->logoView) logo_ = retailers::showRetailerAsset(injector(), *home_->logoView, "LOGO_HEADER");
    updateLanguageButton();
    return home_;
}

void BrisolaAirHomeController::enableController() {
    // The process name is captured as a bare pointer, so callers must pass text that outlives the
    // connection, as the literals below do. A button the layout lacks is skipped.
    auto on = [this](const mobile::ui::controls::ButtonPtr& button, const char* process) {
        if (button && button->clicked())
            clicks_.emplace_back(button->clicked()->connect([this, process](::ui::controls::BaseControl*) {
                if (navManager) navManager->presentProcess(process);
            }));
    };
    on(home_->transferButton, "BrisolaAirTransferProcess");
    on(home_->languageButton, "ChangeLanguageProcess");
    eventMap().mapListener(bus_, model::events::StockEvent::STOCK_LOCALIZATION_UPDATED,
                           [this](platform::Event&) { updateLanguageButton(); });
}

void BrisolaAirHomeController::updateLanguageButton() {
    auto button = home_ ? home_->languageButton : nullptr;
    if (!button) return;
    // The application's language, else English (as the retailer-code screen
    // shows it); without either no empty button shows.
    std::shared_ptr<model::domain::Language> language;
    if (stock && stock->languages() && appProperties) {
        language = stock->getLanguageById(appProperties->languageId());
        // A language found by id is kept; otherwise the first match in the list wins.
        for (const auto& candidate : *stock->languages())
            if (!language && candidate && candidate->nativeText == "English") language = candidate;
    }
    button->setVisible(language != nullptr);
    // The button's data remembers the language shown, so a stock update that brings the same
    // object does not load the flag again. Visibility is set before this return, so it is right in
    // either case.
    if (!language || button->data.as<model::domain::Language>() == language) return;
    button->data = language;
    // Assigning flag_ replaces the subscription of the flag shown before.
    if (button->imageView) flag_ = retailers::showStockPicture(injector(), *button->imageView, *language);
}

void BrisolaAirHomeController::viewBecameActive() {
    bus_->dispatchEvent(std::make_shared<AutomaticNotificationEvent>(AutomaticNotificationEvent::ENABLE));
}

void BrisolaAirHomeController::viewBecameInactive() {
    bus_->dispatchEvent(std::make_shared<AutomaticNotificationEvent>(AutomaticNotificationEvent::DISABLE));
}

void BrisolaAirHomeController::onDispose() {
    // The controller's own connections and picture subscriptions are released before the base
    // class disposes of the rest.
    clicks_.clear();
    logo_ = {};
    flag_ = {};
    NavViewController::onDispose();
}

}  // namespace mobile::module::brisolaair
