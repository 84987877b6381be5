/*
 * Fills the two legal screens, terms from the stock's general settings and the privacy policy from
 * the backend, and registers their views. The terms are read once, when the view is made. The
 * privacy screen runs as a cycle: enabling it maps the response listener and asks for the policy,
 * the answer swaps the overlay for text, web page or error, and a retry asks again. Beside it runs
 * the consent switch, whose changes pass through a one-shot timer before an event is sent.
 * Disabling ends both, so neither a request nor a delayed change outlives the active screen.
 */
#include "mobile/module/settings/view/LegalScreens.h"

#include <stdexcept>

#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/analytics/events/AnalyticsRequestEvent.h"
#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/remote/ContentService.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListRows.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "platform/web/UrlOpener.h"

namespace mobile::module::settings {

using service::events::ServiceResponseEvent;
using service::remote::ContentService;

// --- terms --------------------------------------------------------------------------------

::ui::view::ViewPtr TermsContentController::createContentView() {
    content_ = inflater->inflate<TermsContent>();
    if (!content_) throw std::logic_error("The layout TermsContent cannot be inflated");
    auto settings = stock ? stock->generalSettings() : nullptr;
    // Without settings the inflated view is returned as it is, so the screen opens empty and does
    // not fail.
    if (!settings) return content_;
    if (settings->termsConditionsLocale.empty()) content_->setHtmlText(settings->termsConditions);
    else content_->setLocale(settings->termsConditionsLocale, {}, settings->termsConditions, true);
    return content_;
}

// --- privacy ------------------------------------------------------------------------------

PrivacyContentController::PrivacyContentController(platform::Injector& injector)
    : NativeWebViewScreenController(injector, "loading", std::nullopt, false) {}

PrivacyContentController::~PrivacyContentController() = default;

// Without application properties the consent counts as not given, so the switch starts off.
bool PrivacyContentController::consent() const { return appProperties && appProperties->analyticsEnabled(); }

::ui::view::ViewPtr PrivacyContentController::createFooter() {
    footer_ = inflater->inflate<PrivacyFooter>();
    if (footer_ && footer_->analyticsToggle) footer_->analyticsToggle->setSelected(consent());
    return footer_;
}

void PrivacyContentController::enableController() {
    // Mapped before the request goes out, so that the answer finds its listener.
    eventMap().mapListener<ServiceResponseEvent>(eventDispatcher(), ContentService::PRIVACY_POLICY_RESPONSE,
                                                 [this](ServiceResponseEvent& e) { onPolicy(e); });
    if (footer_ && footer_->analyticsToggle && footer_->analyticsToggle->clicked())
        toggleTaps_ = footer_->analyticsToggle->clicked()->connect([this](::ui::controls::BaseControl*) { onToggleChanged(); });
    requestPolicy();
}

void PrivacyContentController::disableController() {
    toggleTaps_.disconnect();
    retryTaps_.disconnect();
    // token_ is emptied before the cancel, so whatever the cancelling sets off finds no request
    // pending.
    if (auto token = std::exchange(token_, nullptr)) token->cancel();
    // The timer runs only while the switch differs from the consent, so a running timer means
    // exactly one change still to be sent.
    if (delay_ && delay_->running()) applySwitch();
}

void PrivacyContentController::requestPolicy() {
    auto loading = inflater->inflate<mobile::ui::view::ListLoadingView>();
    if (loading && loading->messageView) loading->messageView->setLocale("loading");
    // The loading view goes up before the request, so that the answer's view replaces it and not
    // the other way round.
    displayView(loading);
    auto service = injector().tryGet<ContentService>();
    if (service) token_ = service->requestPrivacyPolicy();
    else showError();
}

void PrivacyContentController::onPolicy(const ServiceResponseEvent& event) {
    token_ = nullptr;
    const platform::Value& result = event.result();
    // Reads one text of the answer. An error response or a value that is not text gives an empty
    // string, which fails both checks below and ends in showError().
    auto field = [&](const char* name) {
        if (event.isErrorResponse()) return std::string();
        const platform::Value value = result.get(name);
        return value.isText() ? value.asText() : std::string();
    };
    const std::string preference = field("privacyPolicyPreference");
    // The preference decides alone: "TEXT" with an empty HTML text shows the error even when the
    // answer also carries an address.
    if (preference == "TEXT" && !field("privacyPolicyHtml").empty()) {
        auto text = inflater->inflate<TermsContent>();
        if (text) text->setHtmlText(field("privacyPolicyHtml"));
        return displayView(text);
    }
    // Only a web address goes to the web view (no file:, javascript: or custom scheme).
    const std::string url = field("privacyPolicyUrl");
    if (preference == "URL" && platform::UrlOpener::isWebAddress(url)) {
        // Takes the loading view off first, since it would otherwise cover the page.
        displayView(nullptr);
        return loadWebsite(url);
    }
    showError();
}

void PrivacyContentController::showError() {
    auto error = inflater->inflate<mobile::ui::view::ListErrorView>();
    if (error && error->messageView) error->messageView->setLocale("privacyPolicyLoadError");
    if (error && error->retryButton && error->retryButton->clicked())
        retryTaps_ = error->retryButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            retryTaps_.disconnect();  // the first tap only
            // After the tap: asking again replaces the view whose button is being tapped.
            platform::FrameLoop::main().post(weak_from_this(), [this] {
                // The posted call runs later, and the screen may have been disabled by then; a
                // request made now would miss the cancelling in disableController().
                if (isEnabled()) requestPolicy();
            });
        });
    displayView(error);
}

// Each change restarts the wait. With the consent off, a tap at 0 ms starts the timer; a tap back
// at 2000 ms resets it and, as switch and consent agree again, does not start it; a third tap at
// 3000 ms sends the event at 8000 ms.
void PrivacyContentController::onToggleChanged() {
    if (!footer_ || !footer_->analyticsToggle) return;
    if (!delay_) {
        delay_ = std::make_unique<platform::Timer>(SWITCH_DELAY_MS, 1);
        delayTicks_ = delay_->tick.connect([this] { applySwitch(); });
    } else {
        delay_->reset();
    }
    if (footer_->analyticsToggle->selected() != consent()) delay_->start();
}

void PrivacyContentController::applySwitch() {
    // Reset before the event goes out, so that a disabling right after finds no running timer and
    // does not send the change twice. The event carries no value and asks for a flip, so it must
    // be sent once for each change.
    if (delay_) delay_->reset();
    dispatch<analytics::events::AnalyticsRequestEvent>(analytics::events::AnalyticsRequestEvent::TOGGLE_SHARING_REQUESTED);
}

// --- views --------------------------------------------------------------------------------

void defineLegalViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using mobile::ui::view::LayoutKind;
    registry.define<TermsContent>("TermsContent", &registry.of<::ui::view::TextView>(), LayoutKind::Plain,
                                  [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                      // A style of another kind than TextStyle reaches the view as
                                      // null through the cast.
                                      return std::make_shared<TermsContent>(
                                          l, std::dynamic_pointer_cast<::ui::style::TextStyle>(s));
                                  });
    registry
        .define<PrivacyFooter>("PrivacyFooter", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                               [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                   return std::make_shared<PrivacyFooter>(l, s);
                               })
        .property("analyticsToggle", childProperty(&PrivacyFooter::analyticsToggle));
}

}  // namespace mobile::module::settings
