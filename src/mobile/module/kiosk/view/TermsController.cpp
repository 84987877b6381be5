/*
 * Builds the terms overlay and turns its two buttons into steps of the navigation process. The
 * text is set once, when the view loads. The button connections are kept in clicks_, made when the
 * controller is enabled and dropped when it is disabled.
 */
#include "mobile/module/kiosk/view/TermsController.h"

#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"

namespace mobile::module::kiosk {

::ui::view::ViewPtr TermsController::loadView() {
    // The view classes must be defined before the inflater can make a TermsOverlay from the
    // layout.
    defineKioskViews();
    overlay_ = inflater->inflate<TermsOverlay>();
    if (!overlay_) throw std::logic_error("The layout TermsOverlay does not make a TermsOverlay");
    auto settings = stock ? stock->generalSettings() : nullptr;
    if (settings && overlay_->termsView)
        overlay_->termsView->setLocale(settings->termsConditionsLocale, {}, settings->termsConditions, true);
    return overlay_;
}

void TermsController::enableController() {
    // The handlers capture this, so each tests the weak pointer first and does nothing once the
    // controller has gone.
    std::weak_ptr<mobile::ui::controller::ViewController> alive = weak_from_this();
    auto on = [this](const mobile::ui::controls::ButtonPtr& button, std::function<void()> action) {
        if (button && button->clicked())
            clicks_.emplace_back(button->clicked()->connect([action](::ui::controls::BaseControl*) { action(); }));
    };
    on(overlay_->acceptButton, [this, alive] {
        if (alive.expired()) return;
        // Saved before the flow moves on, so that whatever runs next already finds the terms
        // accepted.
        if (auto settings = injector().tryGet<service::local::AppSettings>())
            settings->save(service::local::AppSettings::TERMS_OF_SERVICE_AGREED, "true");
        if (auto process = navProcess()) process->continueWithData();
    });
    on(overlay_->declineButton, [this, alive] {
        if (alive.expired()) return;
        if (auto process = navProcess()) process->navigateBack();
    });
}

}  // namespace mobile::module::kiosk
