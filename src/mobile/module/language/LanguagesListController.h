#pragma once

#include <memory>

#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/EventDispatcher.h"

namespace mobile::service::local {
class AppSettings;
}

namespace mobile::module::language {

class LanguagesList;

// The language list (title "languageScreen"): the stock's languages in their
// order, the one in force selected (none without a localisation). A tap on
// it changes nothing; a tap on another shows the wait panel ("downloading",
// "waitForLanguageData") and asks for "changeLocalizationRequested" with its
// remote id; the selection stays until the new texts are in force. Then,
// where a retailer is set (a user group), "LanguageCustomerSelect" is saved
// "false" (the pipeline keeps the customer's choice from then on), the wait
// panel goes and the flow goes back. A failure shows
// "problemLoadingLanguageData" and the screen stays, the old language in
// force.
class LanguagesListController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(LanguagesListController, NavScreenController)
    static constexpr const char* TAG = "LanguagesListController";

    explicit LanguagesListController(platform::Injector& injector);

    std::optional<std::string> titleLocale() const override { return std::string("languageScreen"); }
    const std::shared_ptr<LanguagesList>& list() const { return list_; }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& adapter() const { return adapter_; }

protected:
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    void selectCurrent();
    void tapped(mobile::ui::view::ItemView* row);
    void languageInForce();
    void languageFailed();

    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<service::local::AppSettings> settings_;
    std::shared_ptr<LanguagesList> list_;
    platform::ScopedConnection taps_;
    platform::Subscription updated_;
    platform::Subscription failed_;
};

}  // namespace mobile::module::language
