#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/payment/summary/SummaryController.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "platform/core/Value.h"

namespace mobile::module::payment {

// PayPal's review ("orderSummary"), after the customer approved on PayPal's
// page: the order once more as a read-only summary (its lines, logistics,
// promotions, cost lines and total) whose submit button reads "orderNow".
// "orderNow" (then disabled for good) validates the order's promotions with
// the backend (standard mode only; refused ones lead to the cart), fetches
// the checkout details with the cart's token and completes the payment with
// them; its success continues the flow (the confirmation). A failed details
// call ("S1004", also a details answer without success) and a failed payment
// call ("S1003") may be retried, each repeating only the step that failed; a
// payment answered without success ("S1002") leads to the cart. The
// navigation bar is hidden in the in-store mode.
class PayPalSummaryController : public AbstractSummaryController {
public:
    BRISOLA_NAV_CLASS(PayPalSummaryController, AbstractSummaryController)
    static constexpr const char* ERROR_PAYMENT_NOT_SUCCESSFUL = "S1002";
    static constexpr const char* ERROR_PAYMENT_FAILED = "S1003";
    static constexpr const char* ERROR_DETAILS_FAILED = "S1004";
    explicit PayPalSummaryController(platform::Injector& injector);

    const std::optional<platform::Value>& checkoutDetails() const { return details_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("orderSummary"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    void setupCustomContent() override;
    void enableController() override;
    void disableController() override;

private:
    void orderNow();
    void validatePromotions();
    void requestDetails();
    void pay();
    void retryable(const std::string& code);
    void wait();

    bool pressed_ = false;
    bool validated_ = false;
    std::optional<platform::Value> details_;
    std::vector<platform::ScopedConnection> clicks_;
    platform::Lifetime life_;  // the prompts' answers reach only a live controller
};

}  // namespace mobile::module::payment
