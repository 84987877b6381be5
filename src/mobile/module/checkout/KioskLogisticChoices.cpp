/*
 * Works out the in-store pick-up and delivery options from the valid cart items, the general
 * settings and the clock. The first call to choices() runs build(), which folds the products into
 * turnarounds, flags and a charge, then has pickupAfter() place each time within trading hours.
 * The result is held until clearChoices(), so cart changes after that call do not show.
 * populateDelivery() depends on the selection and has to run after a delivery has been selected.
 */
#include "mobile/module/checkout/KioskLogisticChoices.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/module/checkout/OnlineLogisticChoices.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "platform/framework/Injector.h"

namespace mobile::module::checkout {

using common::util::date::Date;
using model::domain::CustomerPreference;
using LM = controller::navDef::LogisticMethod;

namespace {

// Milliseconds in a minute, the unit of Date::time(); a double, so that the products below are not
// computed in 32-bit integers.
constexpr double MINUTE = 60000;
constexpr int32_t NOTHING_FULFILLABLE_EXTRA = 30;
constexpr int32_t PICKUP_SPACING = 120;

Date plusMinutes(Date date, double minutes) { return Date(date.time() + minutes * MINUTE); }
Date midnightOf(Date date) { return Date::fromLocal(date.fullYear(), date.month(), date.date()); }

::ui::localization::LocaleParams turnaroundText(int32_t minutes, bool today) {
    // From one day up only whole days are told: 1500 minutes reads as 1 day.
    if (minutes / 1440 != 0) return {std::make_shared<LocalizedKey>("kioskPickupTurnaroundDays", ::ui::localization::LocaleParams{minutes / 1440})};
    const int32_t hours = minutes / 60;
    if (hours != 0) {
        const int32_t rest = minutes - 60 * hours;
        // The odd minutes are told only for a pick-up today: 150 minutes gives 2 hours 30 today,
        // but plain 2 hours for another day.
        if (today && rest != 0)
            return {std::make_shared<LocalizedKey>("kioskPickupTurnaroundHoursMin", ::ui::localization::LocaleParams{hours, rest})};
        return {std::make_shared<LocalizedKey>("kioskPickupTurnaroundHours", ::ui::localization::LocaleParams{hours})};
    }
    return {std::make_shared<LocalizedKey>("kioskPickupTurnaroundMin", ::ui::localization::LocaleParams{minutes})};
}

}  // namespace

// The injector is held by reference for the later guest lookup, so it must outlive this object.
KioskLogisticChoices::KioskLogisticChoices(platform::Injector& injector)
    : stock_(injector.get<model::Stock>()),
      cart_(injector.get<model::ShoppingCart>()),
      account_(injector.get<model::Account>()),
      injector_(injector),
      properties_(injector.get<service::local::ApplicationProperties>()),
      clock_([] { return Date::now(); }) {}

// Every selection made through here drops the restored mark; restoreFromPreferences() therefore
// sets the mark after calling it.
void KioskLogisticChoices::setSelected(LogisticMethodPtr method) {
    selected_ = std::move(method);
    restored_ = false;
}

// Null when the app's store is not a domain Store, as the cast then fails.
std::shared_ptr<model::domain::Store> KioskLogisticChoices::selectedStore() const {
    return std::dynamic_pointer_cast<model::domain::Store>(properties_->store());
}

std::vector<KioskLogisticChoices::LogisticMethodPtr> KioskLogisticChoices::choices() const {
    if (!choices_) choices_ = build();
    return *choices_;
}

void KioskLogisticChoices::clearChoices() {
    choices_.reset();
    setSelected(nullptr);
    address_.reset();
}

// The argument has no effect. Outside BYOD mode this only clears, and the options are built at the
// next choices() call.
void KioskLogisticChoices::restoreFromPreferences(bool) {
    clearChoices();
    if (!properties_->isBYOD()) return;
    const auto offered = choices();
    if (offered.size() == 1 && offered.front()->isPickup()) {
        setSelected(offered.front());
        restored_ = true;
    }
}

// Accepts an address only in the settings' default country, or in "AU" while no settings are
// loaded; a null address is refused.
bool KioskLogisticChoices::isValidAddress(const model::transient::Address* address) const {
    const auto& settings = stock_->generalSettings();
    return address && address->countryCode == (settings ? settings->defaultCountryCode : std::string("AU"));
}

// The old address is dropped first, so every early return leaves none and isAddressRequired()
// stays true for a delivery.
void KioskLogisticChoices::populateDelivery() {
    address_.reset();
    if (!selected_ || !selected_->isDelivery()) return;
    const auto customer = account_->customer();
    if (customer && customer->isGuest) {
        // The guest session is looked up when asked for: it is made after the choices.
        const auto guest = injector_.tryGet<model::GuestAccount>();
        if (guest && isValidAddress(guest->address().get())) address_ = guest->address();
        return;
    }
    // For a signed-in customer the remembered address is looked up again among the account's own,
    // and is not used if it fails the country check.
    if (!account_->addresses()) return;
    const auto id = rememberedId(*account_, CustomerPreference::LOGISTIC_DELIVERY_ADDRESS_ID);
    auto address = id ? account_->getAddressById(*id) : nullptr;
    if (isValidAddress(address.get())) address_ = address;
}

// Finds the pick-up time for start plus the given minutes, or null when no day has trading hours.
// The general settings are dereferenced unchecked, so the caller must make sure they exist.
std::shared_ptr<KioskLogistic> KioskLogisticChoices::pickupAfter(Date start, int32_t minutes, Date now) const {
    const auto& settings = *stock_->generalSettings();
    const int32_t weekday = start.day();
    std::optional<Date> candidate;
    if (const auto& hours = settings.getTradingHours(weekday); hours.isOpen()) {
        const Date closing = plusMinutes(midnightOf(start), hours.closeTimeMinutes);
        // Strictly before closing: with closing at 17:00, 15:00 plus 120 minutes lands on 17:00
        // and moves to another day.
        if (const Date at = plusMinutes(start, minutes); at < closing) candidate = at;
    }
    // Looks up to seven days ahead, so the last try is the same weekday a week later. The offset
    // counts from the start day's midnight: opening at 540 minutes on the next day is 1440 + 540 =
    // 1980.
    for (int32_t ahead = 1; !candidate && ahead <= 7; ++ahead) {
        const auto& hours = settings.getTradingHours((weekday + ahead) % 7);
        if (hours.isOpen()) candidate = plusMinutes(midnightOf(start), ahead * 1440.0 + hours.openTimeMinutes);
    }
    if (!candidate) {
        common::util::logging::Log::e("Not available trading hours could be found to estimate pickup date",
                                      "KioskLogisticChoices");
        return nullptr;
    }
    // Measured from now, not from start, so the second and third options tell the whole wait
    // rather than the step between them.
    const auto turnaround = static_cast<int32_t>(std::trunc((candidate->time() - now.time()) / MINUTE));
    const bool today = candidate->date() == now.date() && candidate->month() == now.month();
    auto option = std::make_shared<KioskLogistic>(LM::TYPE_PICKUP, 0, turnaround, candidate, today);
    option->setLocalizedDescription("kioskLogiticPickupTitle", turnaroundText(turnaround, today));
    return option;
}

// Makes one pass over the products. The slowest product sets both turnarounds, while a single
// product without delivery rules delivery out.
std::vector<KioskLogisticChoices::LogisticMethodPtr> KioskLogisticChoices::build() const {
    int32_t pickupMinutes = 0;
    int32_t deliveryMinutes = 0;
    double deliveryCost = 0;
    std::set<std::string> chargedMaincats;
    bool pickupPossible = true;
    bool deliveryPossible = true;
    bool nothingFulfillable = true;
    const auto& settings = stock_->generalSettings();
    const std::string charge = settings ? settings->kioskDeliveryChargeMethod : std::string();
    for (const auto& item : cart_->validCartItems()) {
        const auto* prints = dynamic_cast<const model::transient::CartItemDigitalPrint*>(item.get());
        const auto products = prints ? prints->getUsedProductsLks() : item->getProductsLks();
        for (const auto& entry : products) {
            const auto& product = entry ? entry->getProduct() : nullptr;
            if (!product) continue;
            pickupMinutes = std::max(pickupMinutes, product->turnaroundMinutes);
            deliveryMinutes = std::max(deliveryMinutes, product->deliveryTurnaroundMinutes);
            // Only a product that can be delivered but not picked up rules pick-up out. One that
            // allows neither leaves pick-up open, so such a cart still gets an option.
            if (product->allowPickup) nothingFulfillable = false;
            else if (product->allowDelivery) pickupPossible = false;
            if (!product->allowDelivery) {
                deliveryPossible = false;
                continue;
            }
            nothingFulfillable = false;
            // Once delivery is ruled out its cost no longer matters, but the loop goes on because
            // later products still affect the pick-up turnaround and the flags.
            if (!deliveryPossible) continue;
            // By product, the price counts per unit: 3 units at 2.00 add 6.00. By main category,
            // the set lets each code be charged only once, however many products share it.
            if (charge == "PRODUCT") {
                deliveryCost += item->getQuantityByProduct(product->getRemoteId()) * product->deliveryPrice;
            } else if (charge == "MAINCAT" && chargedMaincats.insert(product->maincatCode).second) {
                const auto maincat = stock_->getMaincatByCode(product->maincatCode);
                // NaN stands for no price here; adding it would turn the whole cost into NaN.
                if (maincat && !std::isnan(maincat->deliveryPrice)) deliveryCost += maincat->deliveryPrice;
            }
        }
    }
    // Read once, so that all options are measured from the same moment.
    const Date now = clock_();
    // Also reached with no products in the cart, where the turnaround becomes 0 + 30 minutes.
    if (nothingFulfillable) pickupMinutes += NOTHING_FULFILLABLE_EXTRA;
    std::vector<LogisticMethodPtr> offered;
    if (pickupPossible && settings) {
        auto pickup = pickupAfter(now, pickupMinutes, now);
        // Offers three times, or one when nothing is fulfillable, and stops early if no time is
        // found. With trading from 9:00 to 17:00 daily, a 60 minute turnaround at 15:30 gives
        // 16:30; 18:30 is past closing, so 9:00 the next day follows, then 11:00.
        for (int more = nothingFulfillable ? 0 : 2; pickup; --more) {
            offered.push_back(pickup);
            if (more == 0) break;
            pickup = pickupAfter(*pickup->pickupDate(), PICKUP_SPACING, now);
        }
    }
    if (deliveryPossible) {
        // The order price is charged once, whatever the cart holds. An unknown charge method
        // leaves the cost at 0.
        if (charge == "ORDER") deliveryCost = settings ? settings->kioskOrderDeliveryPrice : 0;
        auto delivery = std::make_shared<KioskLogistic>(LM::TYPE_DELIVERY, deliveryCost, deliveryMinutes);
        delivery->setLocalizedDescription("kioskLogiticDeliveryTitle");
        // Delivery goes in after the pick-ups, so a lone option at the front can be either kind;
        // restoreFromPreferences() checks for that.
        offered.push_back(delivery);
    }
    return offered;
}

}  // namespace mobile::module::checkout
