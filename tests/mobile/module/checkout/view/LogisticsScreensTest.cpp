// The logistics selection screens in the composition, on phone and tablet:
// the option list of both modes, the store step for a delivery and a
// pick-up, the address step for a guest and for a registered customer, with
// review pictures of each.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/ConnectionStatus.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/dataSources/IRemoteDataSource.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Logistic.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/checkout/KioskLogisticChoices.h"
#include "mobile/module/checkout/view/LogisticsScreens.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/ui/input/SelectField.h"
#include "mobile/ui/input/TextInputField.h"
#include "mobile/ui/input/ViewFormField.h"

namespace mobile::module::checkout::test {
namespace {

using common::util::date::Date;
using model::domain::Logistic;
using model::domain::Store;
using model::transient::Address;
using ui::test::PHONE;
using ui::test::TABLET;
namespace nav = controller::navDef;

// A list source that answers at once.
class FixedSource : public model::dataSources::IRemoteDataSource {
public:
    // While this is empty, load() reports an error, so a test makes the source fail by leaving it
    // unset.
    mobile::ui::DataList data;
    std::optional<std::string> loadingLocale() const override { return std::string("loadingStockSource"); }
    // The callback runs before load() returns, so a screen has its rows or its error as soon as it
    // asks, and cancel() below has nothing to stop.
    bool load(const mobile::ui::LoadCallback& done) override {
        (*done)(data, data ? std::nullopt : std::optional<std::string>("loadStockSourceError"));
        return false;
    }
    void cancel(const mobile::ui::LoadCallback&) override {}
    void synchronize() override {}
};

// Bound in open(), so the screens run without a network connection.
class Offline : public model::ConnectionStatus {
public:
    bool hasConnection() const override { return false; }
};

// Shows one screen and keeps what it hands on.
class OneScreenProcess : public navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(OneScreenProcess, NavProcess)
    using NavProcess::NavProcess;
    // Reads the static name at the moment the process starts; show() therefore sets it beforehand.
    void start() override { push(screen); }
    // Records the data instead of moving to a next step, which keeps the tested screen on top.
    void continueWithData(const navigation::NavData& data = {}) override { handed.push_back(data); }
    // Both members are static because the manager starts the process by its class name and the
    // test never holds the instance. They outlive a single test, so open() empties the handed
    // data.
    static inline std::string screen;
    static inline std::vector<navigation::NavData> handed;
};

// A test calls open(), fills the cart and the option rows, selects an option where the step
// depends on one, and calls show() last, since the screen reads that state when it appears. Views
// are then looked up through the top controller or by their text.
class LogisticsScreens : public ui::test::AppScreens {
protected:
    // May be called again within a test to start over on another device. The two list sources
    // belong to the fixture and keep their data across such calls.
    void open(const ui::test::Device& device, const std::string& mode = "mode_standard") {
        start(device, mode);
        // These are the texts the checks compare with, so a wording changed here must change in
        // the tests too. {0} is replaced by the screen, as in "Ready in 3 days".
        for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{
                 {"logisticsSelectionScreen", "Delivery or pick-up"},
                 {"logisticsSelectionDesc", "How would you like to receive your order?"},
                 {"turnaroundTime", "Ready in {0} days"},
                 {"kioskPickupToday", "Ready today"},
                 {"kioskPickupTurnaround", "Delivered in {0} days"},
                 {"kioskLogiticPickupTitle", "Pick up in {0}"},
                 {"kioskLogiticDeliveryTitle", "Deliver to my address"},
                 {"kioskPickupTurnaroundHours", "{0} hours"},
                 {"kioskPickupTurnaroundHoursMin", "{0} hours and some minutes"},
                 {"kioskPickupTurnaroundDays", "{0} days"},
                 {"selectStoreScreen", "Select store"},
                 {"selectStoreDeliveryFilterTitle", "Deliver from a store"},
                 {"selectStorePickupFilterTitle", "Pick up from a store"},
                 {"selectStoreDescLong", "Find your store by its location, then tap it."},
                 {"selectStoreDeliveryDesc", "Choose the store that sends your order"},
                 {"selectStoreDesc", "Choose the store where you collect your order"},
                 {"shippingAddressScreen", "Shipping address"},
                 {"continue", "Continue"},
                 {"chooseFromAddressBook", "Choose from your address book"},
             })
            texts->texts[key] = text;
        auto settings = std::make_shared<model::domain::GeneralSettings>(false, 10.0);
        // Only Monday to Wednesday have hours. The kiosk test's clock stands on a Tuesday and
        // needs that day and the next.
        settings->tradingHours = R"({"MONDAY_OPEN":"09:00","MONDAY_CLOSE":"17:00","TUESDAY_OPEN":"09:00","TUESDAY_CLOSE":"17:00",)"
                                 R"("WEDNESDAY_OPEN":"09:00","WEDNESDAY_CLOSE":"17:00"})";
        // Decides which fields the address form asks for. There is no entry for the description,
        // whose presence the guest and registered tests check separately.
        settings->deliveryDataCapture =
            R"([{"field_name":"TITLE","is_mandatory":false},{"field_name":"FIRST_NAME","is_mandatory":true},)"
            R"({"field_name":"LAST_NAME","is_mandatory":true},{"field_name":"EMAIL","is_mandatory":true},)"
            R"({"field_name":"PHONE","is_mandatory":false},{"field_name":"ADDRESS","is_mandatory":true},)"
            R"({"field_name":"SUBURB","is_mandatory":true},{"field_name":"COUNTRY","is_mandatory":true},)"
            R"({"field_name":"POST_CODE","is_mandatory":true}])";
        settings->kioskDeliveryChargeMethod = "ORDER";
        settings->kioskOrderDeliveryPrice = 5;
        stock->setGeneralSettings(settings);
        // The code "C" ties this category to the cart product of addPrints() and to the rows of
        // onlineRows(). Its 48 counts as hours in the turnaround, despite the field's name.
        auto maincats = std::make_shared<std::vector<std::shared_ptr<model::domain::Maincat>>>();
        auto prints = std::make_shared<model::domain::Maincat>();
        prints->code = "C";
        prints->maximumTurnaroundDays = 48;
        maincats->push_back(prints);
        stock->setMaincats(maincats);
        // Two countries are enough to tell the domestic choice from the international one in the
        // address step.
        stock->addCountry("Australia", "AU");
        stock->addCountry("New Zealand", "NZ");
        // The sources are mapped under their names before a screen opens, so it loads from the
        // fixture's objects. Tests can still fill their data after open().
        injector->mapValue<model::dataSources::IRemoteDataSource>(rows, "LogisticsSource");
        injector->mapValue<model::dataSources::IRemoteDataSource>(stores, "LogisticStoresSource");
        injector->mapValue<model::ConnectionStatus>(std::make_shared<Offline>());
        navigation::mapProcess<OneScreenProcess>(*injector);
        OneScreenProcess::handed.clear();
    }
    // The name must be set before the process starts, because start() pushes it at once. Settling
    // afterwards lets the screen finish its layout before the views are read.
    void show(const std::string& screen) {
        OneScreenProcess::screen = screen;
        manager->setCurrentProcess("OneScreenProcess", false, true);
        settle();
    }
    // Allows both ways of receiving the order. The kiosk rows derive from these minutes: 60 gives
    // "Pick up in 1 hours" and 3 * 1440 gives "Delivered in 3 days".
    void addPrints(int32_t quantity) {
        auto entry = cart_test::product(1, {{1, 0.50}}, "C");
        entry->getProduct()->allowPickup = true;
        entry->getProduct()->allowDelivery = true;
        entry->getProduct()->turnaroundMinutes = 60;
        entry->getProduct()->deliveryTurnaroundMinutes = 3 * 1440;
        auto item = cart->addCartItem(entry);
        item->savedCartItem = std::make_shared<model::domain::SavedCartItem>();
        item->setQuantity(quantity);
    }
    // The order of the rows matters: tests take the front one as the domestic delivery and the
    // back one as the international delivery, with the pick-up between them. Stock and list source
    // share the same objects, so the options known to the order and the rows on screen agree.
    void onlineRows() {
        auto list = std::make_shared<std::vector<std::shared_ptr<Logistic>>>();
        list->push_back(std::make_shared<Logistic>(1.21, "Express post", "", false, 5, "D", "C", 0, 1, 24));
        list->push_back(std::make_shared<Logistic>(0, "Pick up in store", "", false, 6, "P", "C", 0, 1, 0));
        list->push_back(std::make_shared<Logistic>(0.5, "International", "", true, 7, "D", "C", 0, 1, 96));
        stock->setLogistics(list);
        rows->data = mobile::ui::DataList::of(std::vector<std::shared_ptr<Logistic>>(list->begin(), list->end()));
    }
    // Null when the top controller is of another class, so tests assert the result before they use
    // it.
    template <class C>
    std::shared_ptr<C> screenAs() {
        return std::dynamic_pointer_cast<C>(manager->topController());
    }
    // Asks for the view at each adapter position and keeps those that are option rows. Positions
    // with another kind of view are skipped, so indexes into the result count option rows, not
    // adapter positions.
    std::vector<LogisticChoiceView*> rowsShown(::ui::view::AdapterView& list) {
        std::vector<LogisticChoiceView*> shown;
        for (std::size_t i = 0; i < list.adapter()->getCount(); ++i)
            if (auto* row = dynamic_cast<LogisticChoiceView*>(list.getViewAt(static_cast<int>(i)).get())) shown.push_back(row);
        return shown;
    }
    std::shared_ptr<nav::LogisticChoices> choices() { return get<nav::LogisticChoices>(); }
    static std::shared_ptr<Store> store(const std::string& business, const std::string& suburb, int32_t group) {
        auto s = std::make_shared<Store>("1 " + suburb + " Street", business, "Australia", "AU");
        s->suburb = suburb;
        s->state = "NSW";
        s->postCode = "2000";
        s->userGroupRemoteId = group;
        return s;
    }
    // The id also becomes the house number, which lets a test recognise an address by its first
    // line. An empty first name drops the surname as well, leaving an address without a name. A
    // code other than "AU" gives New Zealand.
    static std::shared_ptr<Address> address(int32_t id, const std::string& first, const std::string& country,
                                            const std::string& description = "Home") {
        return std::make_shared<Address>(id, std::to_string(id) + " Harbour Road", "", country == "AU" ? "Australia" : "New Zealand",
                                         country, description, "", first, first.empty() ? "" : "Moss", "2000", "NSW",
                                         "Sydney");
    }

    // A text view reading `text` shows on the stage.
    bool textOnScreen(const std::string& text) { return shows(frame(), text); }
    // Searches depth first for an exact match. A hidden view ends the search in its branch, so a
    // text inside a hidden container does not count as shown.
    static bool shows(const std::shared_ptr<::ui::view::View>& view, const std::string& text) {
        if (!view || !view->visible()) return false;
        if (auto t = std::dynamic_pointer_cast<::ui::view::TextView>(view); t && t->text() == text) return true;
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (shows(container->getViewAt(i), text)) return true;
        return false;
    }
    std::shared_ptr<LogisticAddressEntryController> form() { return screenAs<LogisticAddressEntryController>(); }
    // Tells a missing field from an empty one: no form or no such field gives "(no field)", while
    // a field without a value gives an empty string.
    std::string fieldValue(const std::string& key) {
        auto f = form() ? form()->field<mobile::ui::input::FormField>(key) : nullptr;
        return f ? f->value().value_or("") : "(no field)";
    }
    // A field that exists but is hidden counts as absent.
    bool hasField(const std::string& key) {
        auto f = form() ? form()->field<mobile::ui::input::ViewFormField>(key) : nullptr;
        return f && f->visible();
    }
    // Returns the codes in the order of the drop-down. A missing form, field, menu or adapter
    // gives an empty list, which fails the comparison in the test without a null access.
    std::vector<std::string> countriesOffered() {
        std::vector<std::string> codes;
        auto f = form() ? form()->field<mobile::ui::input::SelectField>("country") : nullptr;
        if (!f || !f->dropDownMenu || !f->dropDownMenu->adapter() || !f->dropDownMenu->adapter()->items()) return codes;
        for (const auto& item : *f->dropDownMenu->adapter()->items())
            if (auto c = item.as<model::domain::Country>()) codes.push_back(c->code);
        return codes;
    }

    // Created with the fixture, so both exist before open() maps them. Each starts without data,
    // which means a failed load until a test fills it.
    std::shared_ptr<FixedSource> rows = std::make_shared<FixedSource>();
    std::shared_ptr<FixedSource> stores = std::make_shared<FixedSource>();
};

TEST_F(LogisticsScreens, TheOnlineOptionListShowsCostsAndTurnaroundsAndHandsTheTappedOption) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        addPrints(10);
        onlineRows();
        show("LogisticsSelectionController");
        auto screen = screenAs<LogisticsSelectionController>();
        ASSERT_TRUE(screen && screen->content());
        auto shown = rowsShown(*screen->content()->logisticsList);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0]->titleView->text(), "Express post");
        // The cost of 1.21 is per unit: 10 prints make 12.10.
        EXPECT_EQ(shown[0]->priceView->text(), "$12.10");
        // The category's 48 hours and the row's 24 make 72 hours, shown as 3 days.
        EXPECT_EQ(shown[0]->descriptionView->text(), "Ready in 3 days") << "48 hours and a day's top row";
        EXPECT_EQ(shown[1]->priceView->text(), "$0.00");
        auto picture = writeReview(std::string("logistics-online-") + device->name);
        // Only the phone picture is compared with a stored one; the tablet picture is just
        // written.
        if (device == &PHONE) compareWithGolden(*picture, "logistics-online-phone");
        tap(screen->content()->logisticsList->getViewAt(0));
        settle();
        // One tap must hand on exactly one item. The remote id 5 belongs to the express row, the
        // first in the list.
        ASSERT_EQ(OneScreenProcess::handed.size(), 1u);
        auto handed = OneScreenProcess::handed[0].as<nav::LogisticMethod>();
        ASSERT_TRUE(handed);
        EXPECT_EQ(handed->logisticRemoteId(), 5);
        EXPECT_FALSE(choices()->selected()) << "the screen never sets the choice itself";
    }
}

TEST_F(LogisticsScreens, TheOptionListShowsTheSourcesFailureInsteadOfRows) {
    open(PHONE);
    addPrints(1);
    // onlineRows() is not called, so the source has no data and answers with its error. The screen
    // must still open, with an empty option list.
    show("LogisticsSelectionController");
    auto screen = screenAs<LogisticsSelectionController>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(rowsShown(*screen->content()->logisticsList).empty());
    writeReview("logistics-online-phone-failed");
}

// Pins Berlin's time zone for a test.
struct Berlin {
    // tzset() makes the C library read TZ again; without it, local times could still follow the
    // earlier zone.
    Berlin() {
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
    }
    // The setting belongs to the whole process, so it is removed when the object goes out of
    // scope.
    ~Berlin() {
        ::unsetenv("TZ");
        ::tzset();
    }
};

TEST_F(LogisticsScreens, TheKioskListShowsTodayTomorrowAndTheDelivery) {
    Berlin zone;
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device, "mode_byod_kiosk");
        addPrints(2);
        // Tuesday 2026-12-29 at 14:30: 15:30 today, then Wednesday 09:00 and 11:00.
        const Date now = Date::fromLocal(2026, 11, 29, 14, 30);
        // Kiosk mode must supply the kiosk implementation; the cast proves this and gives access
        // to its clock.
        auto kiosk = std::dynamic_pointer_cast<KioskLogisticChoices>(choices());
        ASSERT_TRUE(kiosk);
        // The fixed clock goes in before the choices are cleared and the screen is shown, so that
        // the rows are worked out from 14:30 and not from the real time.
        kiosk->setClock([now] { return now; });
        kiosk->clearChoices();
        show("LogisticsSelectionController");
        auto screen = screenAs<LogisticsSelectionController>();
        ASSERT_TRUE(screen);
        auto shown = rowsShown(*screen->content()->logisticsList);
        // Three pick-up times and the delivery, which comes last.
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[0]->titleView->text(), "Pick up in 1 hours");
        EXPECT_EQ(shown[0]->descriptionView->text(), "Ready today");
        EXPECT_NE(shown[1]->descriptionView->text(), "Ready today");
        // The month passed to fromLocal() counts from zero, so 11 is December, and the day after
        // the 29th must read 30/12/2026.
        EXPECT_NE(shown[1]->descriptionView->text().find("30/12/2026"), std::string::npos)
            << shown[1]->descriptionView->text();
        EXPECT_EQ(shown[3]->titleView->text(), "Deliver to my address");
        EXPECT_EQ(shown[3]->descriptionView->text(), "Delivered in 3 days");
        // Kiosk rows leave the price empty, even for the delivery and although open() sets a
        // delivery price of 5.
        EXPECT_EQ(shown[0]->priceView->text(), "");
        EXPECT_EQ(shown[3]->priceView->text(), "");
        writeReview(std::string("logistics-kiosk-") + device->name);
    }
}

TEST_F(LogisticsScreens, TheStoreStepIsTitledForADeliveryOrAPickup) {
    for (const auto* device : {&PHONE, &TABLET}) {
        for (const char* type : {"D", "P"}) {
            SCOPED_TRACE(std::string(device->name) + " " + type);
            open(*device);
            addPrints(1);
            onlineRows();
            stores->data = mobile::ui::DataList::of(std::vector<std::shared_ptr<Store>>{
                store("Bondi Snaps", "Bondi", 301), store("Manly Prints", "Manly", 302), store("Glebe Photo", "Glebe", 303)});
            // The loop does not stop at the first match. For "D" the express row is selected first
            // and the international row after it, so the last one stands.
            for (const auto& option : choices()->choices())
                if (option->logisticType() == type) choices()->setSelected(option);
            show("LogisticStoreController");
            auto screen = manager->topController();
            ASSERT_TRUE(screen && screen->isKindOf("LogisticStoreController"));
            const bool tablet = device == &TABLET;
            const bool delivery = std::string(type) == "D";
            std::string name = std::string("logistics-store-") + (delivery ? "delivery-" : "pickup-") + device->name;
            auto picture = writeReview(name);
            // Of the four pictures, only the pick-up on the tablet is compared with a stored one.
            // The others are written for viewing, and their texts are checked below.
            if (tablet && !delivery) compareWithGolden(*picture, "logistics-store-pickup-tablet");
            // The texts the customer reads, found on the screen.
            std::vector<std::string> wanted;
            // The tablet shows a title for the way of receiving plus one description shared by
            // both ways. The phone has a single line, which itself differs between delivery and
            // pick-up.
            if (tablet) wanted = {delivery ? "Deliver from a store" : "Pick up from a store", "Find your store by its location, then tap it."};
            else wanted = {delivery ? "Choose the store that sends your order" : "Choose the store where you collect your order"};
            for (const auto& text : wanted) EXPECT_TRUE(textOnScreen(text)) << text;
            EXPECT_TRUE(textOnScreen("Bondi Snaps"));
        }
    }
}

TEST_F(LogisticsScreens, AGuestsAddressIsPrefilledFromTheGuestsDetails) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        addPrints(1);
        onlineRows();
        auto customer = std::make_shared<model::domain::Customer>(0, "ida@example.com", "Ida", "Moss");
        customer->isGuest = true;
        customer->phoneNumber = "02 9999 0000";
        account->setCustomer(customer);
        // Name and email are left empty in the address, so the values found in the form must come
        // from the customer. The street is filled, which shows that the form starts from this
        // address and adds only what it lacks.
        auto guestAddress = address(0, "", "AU", "");
        guestAddress->emailAddress = "";
        get<model::GuestAccount>()->setAddress(guestAddress);
        choices()->setSelected(choices()->choices().front());
        show("LogisticAddressEntryController");
        EXPECT_TRUE(textOnScreen("Shipping address"));
        EXPECT_TRUE(textOnScreen("Continue"));
        EXPECT_TRUE(fieldValue("email") == "ida@example.com") << fieldValue("email");
        EXPECT_EQ(fieldValue("name"), "Ida");
        EXPECT_EQ(fieldValue("phoneNumber"), "02 9999 0000");
        EXPECT_EQ(fieldValue("addressOne"), "0 Harbour Road") << "the guest's own address is edited";
        // The description names an entry in an address book, and a guest is not offered that
        // field.
        EXPECT_FALSE(hasField("description"));
        {
            // Checks the text in the input box as well as the field's value, since the two are
            // held apart and could differ.
            auto email = form()->field<mobile::ui::input::TextInputField>("email");
            ASSERT_TRUE(email);
            EXPECT_EQ(email->text(), "ida@example.com");
        }
        writeReview(std::string("logistics-address-guest-") + device->name);
        // Setting the guest's address while the form is open is what makes the screen hand it on.
        // The pointers are compared, so the very same object must arrive and not a copy.
        get<model::GuestAccount>()->setAddress(guestAddress);
        settle();
        ASSERT_FALSE(OneScreenProcess::handed.empty());
        EXPECT_EQ(OneScreenProcess::handed.back().as<Address>(), guestAddress);
    }
}

TEST_F(LogisticsScreens, ARegisteredCustomerPicksFromTheAddressesThatSuitTheOption) {
    for (const auto* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        open(*device);
        addPrints(1);
        onlineRows();
        // Two domestic addresses, one of them without a name, and one in New Zealand. The front
        // option is domestic, so "AU" is the only country offered.
        account->setAddresses(std::make_shared<const std::vector<std::shared_ptr<Address>>>(
            std::vector<std::shared_ptr<Address>>{address(55, "Ida", "AU"), address(56, "", "AU", "Office"),
                                                  address(57, "Tom", "NZ")}));
        choices()->setSelected(choices()->choices().front());
        show("LogisticAddressEntryController");
        EXPECT_TRUE(hasField("description"));
        EXPECT_TRUE(textOnScreen("Choose from your address book"));
        writeReview(std::string("logistics-address-registered-") + device->name);
        // Both countries are in stock; the domestic option has to filter out "NZ".
        EXPECT_EQ(countriesOffered(), (std::vector<std::string>{"AU"}));
    }
    // An international option whose book is all domestic: no panel, no default country.
    open(PHONE);
    addPrints(1);
    onlineRows();
    account->setAddresses(std::make_shared<const std::vector<std::shared_ptr<Address>>>(
        std::vector<std::shared_ptr<Address>>{address(55, "Ida", "AU")}));
    // The back option is the international one. It turns the filter round, so "AU" is no longer
    // offered and the only address in the book does not suit.
    choices()->setSelected(choices()->choices().back());
    show("LogisticAddressEntryController");
    EXPECT_FALSE(textOnScreen("Choose from your address book"));
    EXPECT_EQ(countriesOffered(), (std::vector<std::string>{"NZ"}));
}

// A surname alone still wins over the description: "Moss" is shown and not "Office". The
// description is used only when both names are empty, which keeps such a row from having a blank
// title.
TEST(DeliveryAddressRow, NamesOrElseTheDescription) {
    EXPECT_EQ(DeliveryAddressView::titleOf(Address(1, "1 Road", "", "", "AU", "Office", "", "Ida", "Moss")), "Ida Moss");
    EXPECT_EQ(DeliveryAddressView::titleOf(Address(1, "1 Road", "", "", "AU", "Office", "", "", "Moss")), "Moss");
    EXPECT_EQ(DeliveryAddressView::titleOf(Address(1, "1 Road", "", "", "AU", "Office", "", "", "")), "Office");
}

}  // namespace
}  // namespace mobile::module::checkout::test
