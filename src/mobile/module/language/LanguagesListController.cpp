/*
 * Shows the stock's languages and sends the customer's choice out as a request event. The
 * controller does not change the language itself: it waits for the stock's update event or the
 * failure event, which it hears only while enabled. On success it marks the new language and
 * leaves the screen. The current language is read from the stock's localisation each time, so
 * selection and tap test use the same source.
 */
#include "mobile/module/language/LanguagesListController.h"

#include "common/util/logging/Log.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Language.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/language/LanguageViews.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::language {

using common::util::logging::Log;
using mobile::ui::view::ClassRegistry;

// The adapter is required and used without a test; the settings are optional.
LanguagesListController::LanguagesListController(platform::Injector& injector)
    : NavScreenController(injector),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()),
      settings_(injector.tryGet<service::local::AppSettings>()) {}

::ui::view::ViewPtr LanguagesListController::createContentView() {
    list_ = inflater->inflate<LanguagesList>();
    if (!list_) throw std::logic_error("The language list's layout LanguagesList cannot be inflated");
    adapter_->setConfig(mobile::ui::view::ListConfig(ClassRegistry::shared().of<LanguageView>()));
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    // Without a stock or its languages the adapter gets an empty list, not a null one.
    if (stock && stock->languages())
        for (const auto& language : *stock->languages()) items->push_back(language);
    adapter_->setItems(items);
    // The items and the selection are in place before the list gets the adapter, so its first rows
    // can already show the tick.
    selectCurrent();
    list_->setAdapter(adapter_);
    return list_;
}

void LanguagesListController::selectCurrent() {
    // Falls back to 0 when there is no localisation. With remote ids 3, 7 and 9 and 7 in force,
    // the second language is selected; with 5 in force none matches and the selection is cleared
    // below.
    const int32_t current = stock && stock->localization() ? stock->localization()->languageRemoteId : 0;
    if (stock && stock->languages())
        for (const auto& language : *stock->languages())
            if (language && language->getRemoteId() == current) {
                adapter_->setSelectedItem(language);
                return;
            }
    adapter_->setSelectedItem({});
}

// The three handlers capture this, so disableController() must end them before the controller
// goes.
void LanguagesListController::enableController() {
    auto& bus = eventDispatcher();
    updated_ = bus.subscribe(model::events::StockEvent::STOCK_LOCALIZATION_UPDATED,
                             [this](platform::Event&) { languageInForce(); });
    failed_ = bus.subscribe(service::events::UpdateServiceFailureEvent::GET_LOCALIZATION_FAILURE,
                            [this](platform::Event&) { languageFailed(); });
    taps_ = adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) { tapped(row); });
}

void LanguagesListController::disableController() {
    updated_.cancel();
    failed_.cancel();
    taps_.disconnect();
}

void LanguagesListController::tapped(mobile::ui::view::ItemView* row) {
    auto* view = dynamic_cast<LanguageView*>(row);
    // Rows of another class, and rows whose item was no language, are ignored.
    if (!view || !view->language) return;
    const int32_t current = stock && stock->localization() ? stock->localization()->languageRemoteId : 0;
    if (view->language->getRemoteId() == current) {
        Log::d("No language change", TAG);
        return;
    }
    // Shown before the request goes out. Should the answer come during the dispatch,
    // languageInForce() would otherwise clear the panel before it was shown.
    if (commProxy) commProxy->wait("waitForLanguageData", std::string("downloading"));
    dispatch<service::stock::UpdateServiceRequestEvent>(service::stock::UpdateServiceRequestEvent::CHANGE_LOCALIZATION_REQUESTED,
                                                        std::to_string(view->language->getRemoteId()));
}

// Runs on any localisation update of the stock while the screen is enabled, not only after a tap.
// A user group of 0 means no retailer is set, and then the setting is left alone.
void LanguagesListController::languageInForce() {
    if (appProperties && appProperties->userGroupId() != 0 && settings_)
        settings_->save(service::local::AppSettings::USE_DEFAULT_LANGUAGE, "false");
    if (commProxy) commProxy->clearWait();
    // The stock now holds the new localisation, so this moves the selection to it before the
    // screen is left.
    selectCurrent();
    if (auto process = navProcess()) process->navigateBack();
}

void LanguagesListController::languageFailed() {
    if (commProxy) commProxy->show("problemLoadingLanguageData", std::string("information"), std::string("ok"));
}

// Ends the subscriptions before the adapter is disposed, so that no handler can reach a disposed
// adapter.
void LanguagesListController::onDispose() {
    disableController();
    adapter_->dispose();
}

}  // namespace mobile::module::language
