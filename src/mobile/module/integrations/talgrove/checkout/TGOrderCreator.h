#pragma once

#include <memory>

#include "mobile/module/checkout/ModeOrderCreators.h"

namespace mobile::model {
class GuestAccount;
}

namespace mobile::module::integrations::talgrove {

// The edition's order: the cart's valid items with their jobs, lines, taxes
// and the retailer's surcharge, and nothing of delivery, logistics or
// payment, which the retailer's web shop settles after the hand-over.
// - Not a delivery; payment status 4; payment and logistics methods -1; no
//   address-book entry, kiosk name or shipping (fee and tax 0, whatever the
//   logistics rows or the choices).
// - The customer is the guest's remote id when the account's customer is a
//   guest, else the registered customer's.
// - Every job: untranslated (pre-translation group -1), data group the
//   application's user group, logistics method -1 and none, fulfilled by its
//   out-store group when that is not -1 (else 0), pick-up site 0.
// - Order total = job totals + surcharge.
// The item checks of the standard creation run on each item before its jobs
// are built, and their OrderValidationError passes to the caller (1001,
// 1002, 1004) with no order; the logistics checks do not run. Keeps no
// state between calls.
class TGOrderCreator : public checkout::OnlineOrderCreator {
public:
    explicit TGOrderCreator(platform::Injector& injector);

    std::shared_ptr<Order> createOrder(bool includeProjectXmls) override;

protected:
    void setLogistics(Job& job, int32_t outstoreUserGroupId) override;

private:
    std::shared_ptr<model::GuestAccount> guests_;
};

}  // namespace mobile::module::integrations::talgrove
