#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/ui/NativeWebViewScreenController.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/service/remote/RequestToken.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::controls {
class ToggleButton;
}
namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::service::events {
class ServiceResponseEvent;
}

namespace mobile::module::settings {

// A scrolling HTML text (layout "TermsContent"): the terms, or the privacy
// policy's text laid over the web view.
class TermsContent : public ::ui::view::TextView {
public:
    using TextView::TextView;
};

// The privacy screen's footer: the switch sharing analytics ("shareAnalytics").
class PrivacyFooter : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<mobile::ui::controls::ToggleButton> analyticsToggle;
};

// The retailer's terms and conditions (title "termsOfServiceStar"): the
// text of the general settings' `termsConditionsLocale`, or their
// `termsConditions` where the locale files have no text for that key; an
// empty page when both are empty. The settings, the registration form and
// the order summary show the same text.
class TermsContentController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(TermsContentController, NavScreenController)
    explicit TermsContentController(platform::Injector& injector) : NavScreenController(injector) {}

    std::optional<std::string> titleLocale() const override { return std::string("termsOfServiceStar"); }
    const std::shared_ptr<TermsContent>& termsContent() const { return content_; }

protected:
    ::ui::view::ViewPtr createContentView() override;

private:
    std::shared_ptr<TermsContent> content_;
};

// The retailer's privacy policy (title "privacyPolicy"), asked of the
// backend each time the screen is enabled, over a web view without wait
// panel: a loading view lies over the page until the answer, then the
// policy's HTML text ("TEXT"), the page itself ("URL", an http or https
// address only), or the error "privacyPolicyLoadError" with a retry button
// that answers its first tap. The footer's switch flips the analytics
// consent 5000 ms after the last change that leaves it differing from the
// consent (a change taken back in time does nothing); leaving the screen
// applies a pending change at once and drops a pending request.
class PrivacyContentController : public ui::NativeWebViewScreenController {
public:
    BRISOLA_NAV_CLASS(PrivacyContentController, NativeWebViewScreenController)
    static constexpr double SWITCH_DELAY_MS = 5000;

    explicit PrivacyContentController(platform::Injector& injector);
    ~PrivacyContentController() override;

    std::optional<std::string> titleLocale() const override { return std::string("privacyPolicy"); }
    const std::shared_ptr<PrivacyFooter>& footer() const { return footer_; }
    using NativeWebViewScreenController::overlayView;
    using NativeWebViewScreenController::webView;

protected:
    ::ui::view::ViewPtr createFooter() override;
    void enableController() override;
    void disableController() override;

private:
    void requestPolicy();
    void onPolicy(const service::events::ServiceResponseEvent& event);
    void showError();
    void onToggleChanged();
    void applySwitch();
    bool consent() const;

    std::shared_ptr<PrivacyFooter> footer_;
    service::remote::RequestTokenPtr token_;
    std::unique_ptr<platform::Timer> delay_;
    platform::ScopedConnection toggleTaps_;
    platform::ScopedConnection delayTicks_;
    platform::ScopedConnection retryTaps_;
};

// Registers the legal screens' views with the inflater's classes (once per run).
void defineLegalViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::settings
