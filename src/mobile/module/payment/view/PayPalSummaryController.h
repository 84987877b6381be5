#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/ui/NavScreenController.h"
#include "mobile/ui/controls/Button.h"
#include "platform/core/Signal.h"
#include "platform/core/Value.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::payment {

// The review's content (layout "PayPalReview"): the order's total and the
// "orderNow" button.
class PayPalReview : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> totalView;
    mobile::ui::controls::ButtonPtr orderNowButton;
};

// PayPal's review ("orderSummary"), after the customer approved on PayPal's
// page: "orderNow" (then disabled for good) validates the order's
// promotions with the backend (standard mode only; refused ones lead to the
// cart), fetches the checkout details with the cart's token and completes
// the payment with them; its success continues the flow (the
// confirmation). A failed details call ("S1004", also a details answer
// without success) and a failed payment call ("S1003") may be retried,
// each repeating only the step that failed; a payment answered without
// success ("S1002") leads to the cart. The navigation bar is hidden in the
// in-store mode. It shows the order's total until the full order summary
// takes its place.
class PayPalSummaryController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(PayPalSummaryController, NavScreenController)
    static constexpr const char* ERROR_PAYMENT_NOT_SUCCESSFUL = "S1002";
    static constexpr const char* ERROR_PAYMENT_FAILED = "S1003";
    static constexpr const char* ERROR_DETAILS_FAILED = "S1004";
    using NavScreenController::NavScreenController;

    const std::shared_ptr<PayPalReview>& content() const { return content_; }
    const std::optional<platform::Value>& checkoutDetails() const { return details_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("orderSummary"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;

private:
    void orderNow();
    void validatePromotions();
    void requestDetails();
    void pay();
    void retryable(const std::string& code);
    void wait();

    std::shared_ptr<PayPalReview> content_;
    bool pressed_ = false;
    bool validated_ = false;
    std::optional<platform::Value> details_;
    std::vector<platform::ScopedConnection> clicks_;
};

void defineReviewViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::payment
