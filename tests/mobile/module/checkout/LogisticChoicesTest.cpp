// The standard mode's options from the retailer's rows (grouping, estimate,
// turnaround, restore from preferences) and the in-store mode's pick-up
// times from the trading hours, with TZ pinned and the clock injected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "CheckoutFixtures.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/module/checkout/KioskLogisticChoices.h"
#include "mobile/module/checkout/OnlineLogisticChoices.h"

namespace checkout_test {
namespace {

using common::util::date::Date;
using mobile::model::domain::CustomerPreference;
using mobile::module::checkout::KioskLogistic;
using mobile::module::checkout::KioskLogisticChoices;
using mobile::module::checkout::LogisticChoicePerMaincat;
using mobile::module::checkout::LogisticGroup;
using mobile::module::checkout::OnlineLogisticChoices;

// --- the estimate of one main category ---------------------------------------------

double estimate(const std::vector<std::shared_ptr<Logistic>>& rows, int32_t quantity) {
    CheckoutModels m;
    auto item = m.add(1, {{1, 1.0}}, quantity);
    LogisticChoicePerMaincat part(maincat("C"));
    part.addItem(item);
    // The item goes in twice, yet the expected costs count its quantity once: 30 pieces at 0.50
    // are 15.00, not 30.00. Adding an item that is already there must change nothing.
    part.addItem(item);
    for (const auto& r : rows) part.addLogistic(r);
    return part.cost();
}

TEST(LogisticEstimate, TopRateAboveTheTopThresholdBulkChargeBelow) {
    // Each row gives a starting quantity and a price. From the top threshold on, the price is a
    // rate for each piece, counted from the threshold inclusive, on top of the flat price of the
    // row below: 120 pieces cost (120 - 100 + 1) * 0.10 + 10.00 = 12.10. Below the top threshold
    // the highest row reached is charged flat, so 30 pieces cost 5.00 and 70 cost 10.00.
    const std::vector<std::shared_ptr<Logistic>> tiers{row(1, "C", 1, 5.00), row(1, "C", 50, 10.00), row(1, "C", 100, 0.10)};
    struct Case {
        std::vector<std::shared_ptr<Logistic>> rows;
        int32_t quantity;
        double cost;
    };
    // A single row has no flat part below it, so its rate applies to each piece: 30 * 0.50. A
    // quantity below every threshold is also charged at the top row's rate: 5 * 0.10 = 0.50 and 3
    // * 0.30 = 0.90, not the 1.0 or 4.00 of the lower rows. Without rows the cost is 0.
    const std::vector<Case> cases = {
        {tiers, 30, 5.00},
        {tiers, 70, 10.00},
        {tiers, 100, 10.10},
        {tiers, 120, 12.10},
        {{row(1, "C", 1, 0.50)}, 30, 15.00},
        {{row(1, "C", 10, 2.00)}, 3, 6.00},
        {{row(1, "C", 100, 0.10), row(1, "C", 50, 1.0), row(1, "C", 10, 1.0)}, 5, 0.50},
        {{row(1, "C", 20, 0.30), row(1, "C", 5, 4.00)}, 3, 0.90},
        {{}, 3, 0},
    };
    for (const auto& c : cases) EXPECT_NEAR(estimate(c.rows, c.quantity), c.cost, 1e-9) << "quantity " << c.quantity;
}

// --- the standard mode's options -----------------------------------------------------

class OnlineChoices : public ::testing::Test, public CheckoutModels {
protected:
    OnlineLogisticChoices choicesModel{injector};
    std::vector<int32_t> offeredIds() {
        std::vector<int32_t> ids;
        for (const auto& c : choicesModel.choices()) ids.push_back(c->logisticRemoteId());
        return ids;
    }
    void remember(const char* name, const std::string& value) { account->getCustomerPreference(name)->preferenceValue = value; }
    void addressBook(std::vector<std::shared_ptr<Address>> addresses) {
        account->setAddresses(std::make_shared<const std::vector<std::shared_ptr<Address>>>(std::move(addresses)));
    }
};

TEST_F(OnlineChoices, AMethodIsOfferedWhenEveryMainCategoryOfTheCartHasARow) {
    add(1, {{1, 1.0}}, 2);
    add(2, {{1, 1.0}}, 1, "F");
    // The methods first appear as 5, 6, 7, 4, and only 6 and 4 have a row for both C and F. The
    // row of 5 for D does not help it, because no item in the cart is of D.
    setRows({row(5, "C", 1, 1.0), row(6, "C", 1, 2.0), row(6, "F", 1, 3.0), row(5, "D", 1, 9.0), row(7, "F", 1, 1.0),
             row(4, "C", 1, 1.0), row(4, "F", 1, 1.0)});
    EXPECT_EQ(offeredIds(), (std::vector<int32_t>{6, 4})) << "5 lacks F, 7 lacks C; in order of first appearance";
    auto six = choicesModel.choices().front();
    EXPECT_DOUBLE_EQ(six->cost(), 2 * 2.0 + 3.0);
    EXPECT_EQ(six->logisticType(), "D");
    EXPECT_TRUE(six->isDelivery());
    EXPECT_EQ(six->getLocale(), "method6");
    EXPECT_EQ(six->getStringValue(), "Method 6");
    EXPECT_FALSE(six->isKiosk());
}

TEST_F(OnlineChoices, ChoicesAreBuiltOnceUntilClearedAndRowsSortedOnce) {
    add(1, {{1, 1.0}}, 2);
    setRows({row(5, "C", 1, 1.0), row(5, "C", 10, 0.5)});
    auto first = choicesModel.choices();
    // The cart changes, but the options stay as they are until clearChoices(), so whoever changes
    // the cart has to clear them. The loop compares pointers: it must get the very same objects
    // back.
    add(2, {{1, 1.0}}, 1, "F");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(choicesModel.choices(), first);
        (void)first.front()->cost();
        (void)first.front()->totalTurnaroundMinutes();
    }
    EXPECT_EQ(choicesModel.builds(), 1);
    const auto* part = std::dynamic_pointer_cast<LogisticGroup>(first.front())->perMaincat("C");
    EXPECT_EQ(part->sorts(), 1);
    choicesModel.clearChoices();
    EXPECT_TRUE(choicesModel.choices().empty()) << "F has no row now";
    EXPECT_EQ(choicesModel.builds(), 2);
}

TEST_F(OnlineChoices, TurnaroundIsTheLongestHoursPlusTheLongestTopRowDays) {
    stock->setMaincats(std::make_shared<std::vector<std::shared_ptr<Maincat>>>(
        std::vector<std::shared_ptr<Maincat>>{maincat("C", NAN, 24), maincat("F", NAN, 48)}));
    add(1, {{1, 1.0}}, 1);
    add(2, {{1, 1.0}}, 1, "F");
    setRows({row(5, "C", 1, 1.0, "D", 2 * 24), row(5, "F", 1, 1.0, "D", 5 * 24 + 3)});
    const auto option = choicesModel.choices().front();
    // The two maxima are taken separately and then added. The 48 hours of F are 2880 minutes; the
    // longest row time, 5 * 24 + 3 hours, counts as 5 whole days or 7200 minutes, and the 3 odd
    // hours are dropped. Together they are 10080 minutes, 7 days.
    EXPECT_EQ(option->totalTurnaroundMinutes(), 48 * 60 + 5 * 1440);
    EXPECT_EQ(option->totalTurnaroundDays(), 7);
    stock->setMaincats(std::make_shared<std::vector<std::shared_ptr<Maincat>>>(
        std::vector<std::shared_ptr<Maincat>>{maincat("C", NAN, 24)}));
    // The model still holds the option built above, so it must be cleared before choices() is
    // asked again. With a row time of 0 only the 24 hours of C remain, which is 1 day.
    cart->clear();
    add(1, {{1, 1.0}}, 1);
    setRows({row(5, "C", 1, 1.0, "D", 0)});
    choicesModel.clearChoices();
    EXPECT_EQ(choicesModel.choices().front()->totalTurnaroundDays(), 1);
}

TEST_F(OnlineChoices, RestoreSelectsTheRememberedOptionWithItsAddressOrStore) {
    add(1, {{1, 1.0}}, 1);
    setRows({row(5, "C", 1, 1.0, "D"), row(6, "C", 1, 1.0, "P")});
    auto home = homeAddress(55, "AU");
    auto abroad = homeAddress(56, "NZ");
    addressBook({home, abroad});

    remember(CustomerPreference::LOGISTIC_METHOD_REMOTE_ID, "-1");
    choicesModel.restoreFromPreferences();
    EXPECT_FALSE(choicesModel.selected()) << "nothing remembered";

    // Preferences hold ids as text. The method id has to match an option on offer and the address
    // id an entry of the address book; here both do, so both are set and the flag is raised.
    remember(CustomerPreference::LOGISTIC_METHOD_REMOTE_ID, "5");
    remember(CustomerPreference::LOGISTIC_DELIVERY_ADDRESS_ID, "55");
    choicesModel.restoreFromPreferences();
    ASSERT_TRUE(choicesModel.selected());
    EXPECT_EQ(choicesModel.selected()->logisticRemoteId(), 5);
    EXPECT_EQ(choicesModel.deliveryAddress(), home);
    EXPECT_TRUE(choicesModel.isRestoredFromPreferences());
    choicesModel.setSelected(choicesModel.selected());
    EXPECT_FALSE(choicesModel.isRestoredFromPreferences()) << "any assignment clears the flag";

    // A full restore is all or nothing: method 5 is on offer, but address 56 lies in NZ, so the
    // option is not kept either. Passing false leaves the address aside, which keeps the option
    // selected with its address still to be given.
    remember(CustomerPreference::LOGISTIC_DELIVERY_ADDRESS_ID, "56");
    choicesModel.restoreFromPreferences();
    EXPECT_FALSE(choicesModel.selected()) << "a domestic option with a foreign address is dropped";
    choicesModel.restoreFromPreferences(false);
    ASSERT_TRUE(choicesModel.selected()) << "without full restore only the option";
    EXPECT_FALSE(choicesModel.deliveryAddress());
    EXPECT_TRUE(choicesModel.isAddressRequired());

    remember(CustomerPreference::LOGISTIC_METHOD_REMOTE_ID, "6");
    remember(CustomerPreference::LOGISTIC_STORE_ID, "300");
    choicesModel.restoreFromPreferences();
    EXPECT_FALSE(choicesModel.selected()) << "the store list is not loaded";

    remember(CustomerPreference::LOGISTIC_METHOD_REMOTE_ID, "9");
    choicesModel.restoreFromPreferences(false);
    EXPECT_FALSE(choicesModel.selected()) << "no longer offered";
}

TEST_F(OnlineChoices, StoreAndAddressRequirements) {
    add(1, {{1, 1.0}}, 1);
    setRows({row(5, "C", 1, 1.0, "D"), row(6, "C", 1, 1.0, "P")});
    auto options = choicesModel.choices();
    choicesModel.setSelected(options[0]);
    EXPECT_TRUE(choicesModel.isAddressRequired());
    EXPECT_FALSE(choicesModel.isStoreRequired());
    // With this setting a delivery needs a store as well as an address. The answer changes while
    // the same option stays selected, so it must not be stored at selection time.
    settings->selectDeliveryFrom = true;
    EXPECT_TRUE(choicesModel.isStoreRequired());
    choicesModel.setSelected(options[1]);
    EXPECT_FALSE(choicesModel.isAddressRequired());
    EXPECT_TRUE(choicesModel.isStoreRequired());
    choicesModel.setSelectedStore(std::make_shared<Store>());
    EXPECT_FALSE(choicesModel.isStoreRequired());
    // A method of another type does not leave the previous option in place: the selection becomes
    // empty.
    choicesModel.setSelected(std::make_shared<Method>("D"));
    EXPECT_FALSE(choicesModel.selected()) << "only options of this mode are kept";
}

// --- the in-store mode's options -----------------------------------------------------

// Pins the time zone for the test's life.
class PinnedZone {
public:
    // The old value is copied before setenv(), since the pointer from getenv() may no longer be
    // valid once the environment changes. TZ belongs to the whole process, and tzset() makes the C
    // library take up the new value.
    explicit PinnedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // A TZ that was not set differs from an empty one, so the variable is removed if there was
    // none before. Without this step the pinned zone would carry over into later tests of the same
    // process.
    ~PinnedZone() {
        if (old_) ::setenv("TZ", old_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

class KioskChoices : public ::testing::Test, public CheckoutModels {
protected:
    KioskChoices() { everyDay(9 * 60, 17 * 60); }
    // The in-store mode's properties, bound before the choices are made.
    struct InStore : mobile::service::local::ApplicationPropertiesImpl {
        bool isBYOD() const override { return true; }
    };
    // Returns a value only so that a member initialiser can call it: the properties have to be
    // mapped before choicesModel is constructed from the injector.
    bool inStore() {
        properties = std::make_shared<InStore>();
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        return true;
    }
    void everyDay(int open, int close) {
        std::string text;
        for (const char* day : {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"})
            text += std::string(text.empty() ? "" : ",") + "\"" + day + "_OPEN\":\"" + hhmm(open) + "\",\"" + day +
                    "_CLOSE\":\"" + hhmm(close) + "\"";
        hours("{" + text + "}");
    }
    static std::string hhmm(int minutes) {
        char text[8];
        std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
        return text;
    }
    void hours(const std::string& json) {
        // A new record: the settings keep the hours they first read.
        auto fresh = std::make_shared<mobile::model::domain::GeneralSettings>(false, 10.0);
        fresh->tradingHours = json;
        // Both the fixture's pointer and the stock have to move to the new record, or later writes
        // through settings would miss the one the stock holds. Anything set on the old record is
        // lost, so call this before changing other settings.
        settings = fresh;
        stock->setGeneralSettings(settings);
    }
    // A product of the cart with its pick-up and delivery facts.
    CartItemPtr product(int32_t id, int32_t turnaround, bool pickup = true, bool delivery = true, double price = 0,
                        int32_t quantity = 1, const std::string& code = "C") {
        auto item = add(id, {{1, 1.0}}, quantity, code);
        auto& p = *item->getFirstProduct()->getProduct();
        p.turnaroundMinutes = turnaround;
        p.allowPickup = pickup;
        p.allowDelivery = delivery;
        p.deliveryPrice = price;
        p.deliveryTurnaroundMinutes = 2 * 1440;
        return item;
    }
    std::vector<nav::LogisticMethodPtr> at(Date now) {
        // The clock captures the moment by value, because the model keeps it after this call has
        // returned. Clearing is needed as options are built once: without it a second call would
        // return those of the first moment, cart or trading hours.
        choicesModel.setClock([now] { return now; });
        choicesModel.clearChoices();
        return choicesModel.choices();
    }
    static std::string local(const std::optional<Date>& d) {
        if (!d) return "none";
        char text[32];
        std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d", d->fullYear(), d->month() + 1, d->date(), d->hours(),
                      d->minutes());
        return text;
    }
    static std::string described(const nav::LogisticMethodPtr& option) {
        std::string text = option->getLocale().value_or("");
        // The title carries its turnaround as a nested localizable parameter, so both levels are
        // written out: the outer key, then the inner key with its values, such as
        // "kioskPickupTurnaroundHoursMin 1 40". Other parameters are skipped.
        for (const auto& param : option->getLocaleParams()) {
            const auto* inner = dynamic_cast<const ::ui::localization::ILocalizableWithParams*>(param.object());
            if (!inner) continue;
            text += " " + inner->getLocale().value_or("");
            for (const auto& p : inner->getLocaleParams()) text += " " + p.value().toString();
        }
        return text;
    }
    // The order of these three members matters, as they are initialised from top to bottom: the
    // zone is pinned, the in-store properties are mapped, and only then is the model made.
    // Destruction runs the other way, so the zone is restored last of the three.
    PinnedZone zone{"Europe/Berlin"};
    bool inStore_ = inStore();
    KioskLogisticChoices choicesModel{injector};
};

// Tuesday 2026-12-29 in Berlin.
Date tuesday(int hour, int minute) { return Date::fromLocal(2026, 11, 29, hour, minute); }

TEST_F(KioskChoices, PickupTimesFromTheTradingHours) {
    struct Case {
        const char* what;
        Date now;
        int32_t turnaround;
        std::vector<std::string> times;
        // For today a title gives minutes, hours, or both: a turnaround of 100 minutes reads 1 40.
        // For the next day the minutes are dropped: 16:30 to 09:00 is 16.5 hours and reads 16. A
        // case may list fewer titles than times; only those listed are compared.
        std::vector<std::string> titles;
    };
    // The first time is now plus the turnaround, and the next two follow two hours apart. A time
    // past closing moves to the next opening, and counting goes on from there: 15:30 gives 16:30,
    // then 18:30 is too late and becomes 09:00, then 11:00. The opening hour does not hold a time
    // back on the same day: 07:00 plus 60 minutes stays 08:00.
    const std::vector<Case> cases = {
        {"a morning", tuesday(10, 0), 60, {"2026-12-29 11:00", "2026-12-29 13:00", "2026-12-29 15:00"},
         {"kioskLogiticPickupTitle kioskPickupTurnaroundHours 1", "kioskLogiticPickupTitle kioskPickupTurnaroundHours 3",
          "kioskLogiticPickupTitle kioskPickupTurnaroundHours 5"}},
        {"late afternoon", tuesday(16, 30), 60, {"2026-12-30 09:00", "2026-12-30 11:00", "2026-12-30 13:00"},
         {"kioskLogiticPickupTitle kioskPickupTurnaroundHours 16", "kioskLogiticPickupTitle kioskPickupTurnaroundHours 18",
          "kioskLogiticPickupTitle kioskPickupTurnaroundHours 20"}},
        {"the second reaches closing", tuesday(15, 30), 60, {"2026-12-29 16:30", "2026-12-30 09:00", "2026-12-30 11:00"}, {}},
        {"hours and minutes today", tuesday(10, 10), 100, {"2026-12-29 11:50", "2026-12-29 13:50", "2026-12-29 15:50"},
         {"kioskLogiticPickupTitle kioskPickupTurnaroundHoursMin 1 40"}},
        {"minutes", tuesday(10, 10), 45, {"2026-12-29 10:55", "2026-12-29 12:55", "2026-12-29 14:55"},
         {"kioskLogiticPickupTitle kioskPickupTurnaroundMin 45"}},
        {"before opening is offered unchanged", tuesday(7, 0), 60, {"2026-12-29 08:00", "2026-12-29 10:00", "2026-12-29 12:00"}, {}},
    };
    for (const auto& c : cases) {
        cart->clear();
        product(1, c.turnaround);
        const auto options = at(c.now);
        std::vector<std::string> times, titles;
        for (const auto& o : options)
            if (o->isPickup()) {
                times.push_back(local(o->pickupDate()));
                if (titles.size() < c.titles.size()) titles.push_back(described(o));
            }
        EXPECT_EQ(times, c.times) << c.what;
        EXPECT_EQ(titles, c.titles) << c.what;
        ASSERT_TRUE(options.back()->isDelivery()) << c.what;
    }
    cart->clear();
    product(1, 60);
    const auto late = at(tuesday(16, 30));
    // From 16:30 to midnight are 450 minutes and to 09:00 another 540, so 990; the next two add
    // 120 each. The total includes the wait for the opening, not just the product's 60 minutes.
    EXPECT_EQ(late[0]->totalTurnaroundMinutes(), 990);
    EXPECT_EQ(late[1]->totalTurnaroundMinutes(), 1110);
    EXPECT_EQ(late[2]->totalTurnaroundMinutes(), 1230);
    EXPECT_FALSE(late[0]->isPickupDateToday());
    EXPECT_TRUE(at(tuesday(10, 0))[0]->isPickupDateToday());
}

TEST_F(KioskChoices, ClosedDaysMoveThePickupToTheNextOpening) {
    product(1, 60);
    // Saturday 2027-01-02 18:00 with Sunday closed: Monday 09:00, 39 hours ahead.
    hours(R"({"MONDAY_OPEN":"09:00","MONDAY_CLOSE":"17:00","SATURDAY_OPEN":"09:00","SATURDAY_CLOSE":"17:00"})");
    // Months count from 0, so this is January. Sunday has no entry in the hours, which makes it a
    // closed day: 6 + 24 + 9 hours are 39. The title says 1 day because only whole days count.
    auto options = at(Date::fromLocal(2027, 0, 2, 18, 0));
    EXPECT_EQ(local(options[0]->pickupDate()), "2027-01-04 09:00");
    EXPECT_EQ(options[0]->totalTurnaroundMinutes(), 39 * 60);
    EXPECT_EQ(described(options[0]), "kioskLogiticPickupTitle kioskPickupTurnaroundDays 1");
    // Only Mondays, Monday 18:00: the next Monday.
    hours(R"({"MONDAY_OPEN":"09:00","MONDAY_CLOSE":"17:00"})");
    // The search has to reach a full seven days ahead, back to the weekday it started from.
    options = at(Date::fromLocal(2027, 0, 4, 18, 0));
    EXPECT_EQ(local(options[0]->pickupDate()), "2027-01-11 09:00");
    // No day open: no pick-up, the delivery is still offered.
    hours("{}");
    options = at(tuesday(10, 0));
    ASSERT_EQ(options.size(), 1u);
    EXPECT_TRUE(options[0]->isDelivery());
}

TEST_F(KioskChoices, TimesAreElapsedMinutesAcrossADaylightSavingChange) {
    // Saturday 2027-03-27 16:30 in Berlin; the clocks go forward on Sunday at 02:00.
    product(1, 60);
    // 16:30 plus 60 minutes is past closing, so the pick-up moves to Sunday. The opening is taken
    // as 540 minutes after midnight, and since the clock skips an hour that night, it reads 10:00.
    const auto options = at(Date::fromLocal(2027, 2, 27, 16, 30));
    EXPECT_EQ(local(options[0]->pickupDate()), "2027-03-28 10:00") << "midnight plus 09:00 of elapsed time";
    EXPECT_EQ(local(options[1]->pickupDate()), "2027-03-28 12:00");
}

TEST_F(KioskChoices, WhatTheProductsAllow) {
    // Neither pick-up nor delivery: one pick-up 30 minutes after the longest turnaround, restored by itself.
    product(1, 60, false, false);
    auto options = at(tuesday(10, 0));
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(local(options[0]->pickupDate()), "2026-12-29 11:30");
    // No method is remembered in this test. The only option is selected all the same and counts as
    // restored, until clearing the options lowers the flag.
    choicesModel.restoreFromPreferences();
    EXPECT_EQ(choicesModel.selected(), choicesModel.choices().front());
    EXPECT_TRUE(choicesModel.isRestoredFromPreferences());
    choicesModel.clearChoices();
    EXPECT_FALSE(choicesModel.isRestoredFromPreferences());

    cart->clear();
    product(1, 60, false, true);
    options = at(tuesday(10, 0));
    ASSERT_EQ(options.size(), 1u) << "delivery only";
    EXPECT_TRUE(options[0]->isDelivery());
    EXPECT_EQ(options[0]->totalTurnaroundDays(), 2);
    EXPECT_EQ(options[0]->getLocale(), "kioskLogiticDeliveryTitle");

    cart->clear();
    product(1, 60, true, false);
    options = at(tuesday(10, 0));
    EXPECT_EQ(options.size(), 3u) << "no delivery";

    cart->clear();
    // An empty cart has a turnaround of 0, so its single pick-up lies 30 minutes ahead. A delivery
    // is offered too, with nothing to charge.
    options = at(tuesday(10, 0));
    ASSERT_EQ(options.size(), 2u) << "an empty cart";
    EXPECT_EQ(local(options[0]->pickupDate()), "2026-12-29 10:30");
    EXPECT_DOUBLE_EQ(options[1]->cost(), 0);
    EXPECT_EQ(options[1]->totalTurnaroundMinutes(), 0);
}

TEST_F(KioskChoices, DeliveryEstimateByChargeMethod) {
    // PRODUCT adds up price times quantity: 10 * 0.50 + 2 * 0.25 = 5.50. MAINCAT charges the 4.00
    // of C once, although two items belong to it. ORDER takes the one price from the settings, and
    // an empty method charges nothing.
    product(1, 60, true, true, 0.50, 10);
    product(2, 60, true, true, 0.25, 2);
    stock->setMaincats(std::make_shared<std::vector<std::shared_ptr<Maincat>>>(
        std::vector<std::shared_ptr<Maincat>>{maincat("C", 4.00)}));
    settings->kioskOrderDeliveryPrice = 7.00;
    for (const auto& [method, cost] : std::vector<std::pair<std::string, double>>{
             {"PRODUCT", 5.50}, {"MAINCAT", 4.00}, {"ORDER", 7.00}, {"", 0}}) {
        settings->kioskDeliveryChargeMethod = method;
        EXPECT_DOUBLE_EQ(at(tuesday(10, 0)).back()->cost(), cost) << method;
    }
}

TEST_F(KioskChoices, TheStoreIsTheAppsAndTheAddressMustBeDomestic) {
    product(1, 60);
    const auto delivery = at(tuesday(10, 0)).back();
    choicesModel.setSelected(delivery);
    EXPECT_FALSE(choicesModel.isStoreRequired());
    EXPECT_TRUE(choicesModel.isAddressRequired());
    // For a guest the address comes from the guest record. It is taken only if it lies in the
    // default country, so NZ leaves the delivery address empty and AU fills it.
    customer->isGuest = true;
    guest->setAddress(homeAddress(0, "NZ"));
    choicesModel.populateDelivery();
    EXPECT_FALSE(choicesModel.deliveryAddress()) << "outside the default country";
    guest->setAddress(homeAddress(0, "AU"));
    choicesModel.populateDelivery();
    EXPECT_EQ(choicesModel.deliveryAddress(), guest->address());
    choicesModel.setSelectedStore(std::make_shared<Store>());
    EXPECT_EQ(choicesModel.selectedStore(), nullptr) << "the app has no store here; setting is ignored";
}

}  // namespace
}  // namespace checkout_test
