// The address book: rows on phones, cards after an add tile on tablets,
// the empty book, what a tap hands the flow, and a book that follows added
// and changed addresses; review pictures under build/review/account/.
#include <gtest/gtest.h>

#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/dataSources/IStockSourceServices.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/addressBook/AddressBookScreen.h"
#include "mobile/module/account/orders/OrderScreens.h"
#include "mobile/module/account/screens/AccountScreensFixture.h"

namespace account_screens_test {
namespace {

using mobile::model::transient::Address;
using mobile::module::account::AddressBookController;
using mobile::module::account::AddressViewPhone;
using mobile::module::account::AddressViewTablet;
using Addresses = mobile::model::Account::Addresses;

// Lets a test decide what happens when the book is loaded. The answer runs inside loadAddresses,
// so the addresses are there when the call returns; without an answer the load has no effect.
class AddressBookService : public account_test::RecordedAccountService {
public:
    std::function<void()> answer;
    void loadAddresses() override {
        if (answer) answer();
    }
};

// The stock's countries are all there: nothing to fetch.
class StockAtHand : public mobile::model::dataSources::IStockSourceServices {
public:
    void requestFromBackend(const std::string&, const Value&) override {}
    void requestFromDatabase(const std::string&, const Value&) override {}
    bool hasLocalVersion(const std::string&, const Value&) const override { return true; }
    bool isEntityUpToDate(const std::string&, const Value&) const override { return true; }
};

class AddressBookScreen : public AccountScreens {
protected:
    // Runs inside open, after the composition has started and the account screens are mapped, but
    // before the flow opens the screen. The book therefore finds its sources and addresses ready.
    void beforeOpen() override {
        injector->mapValue<mobile::service::remote::AccountService>(service);
        // Mapped only when absent, so a queue or service that the composition already has stays in
        // use.
        if (!injector->hasMapping<mobile::model::dataSources::StockLoadQueue>())
            injector->mapValue(std::make_shared<mobile::model::dataSources::StockLoadQueue>());
        if (!injector->hasMapping<mobile::model::dataSources::IStockSourceServices>())
            injector->mapValue<mobile::model::dataSources::IStockSourceServices>(std::make_shared<StockAtHand>());
        injector->mapSingleton<mobile::model::dataSources::CountriesSource>();
        injector->mapSingleton<mobile::model::dataSources::StatesSource>();
        stock->setCountries(std::make_shared<std::vector<std::shared_ptr<mobile::model::domain::Country>>>(
            std::vector{std::make_shared<mobile::model::domain::Country>(1, "Australia", "AU")}));
        stock->setStates(std::make_shared<const std::vector<std::shared_ptr<mobile::model::domain::State>>>());
        injector->mapSingleton<mobile::model::dataSources::AddressesSource>();
        // The list is copied when the answer runs, so a test has to fill addresses before it calls
        // open. Only the pointers are copied: the account and the test share the same Address
        // objects.
        service->answer = [this] { account->setAddresses(std::make_shared<const Addresses>(addresses)); };
        logIn(true);
        // Comes after the answer is set and the login is done, since a load without an answer
        // would leave the book unfilled.
        injector->get<mobile::model::dataSources::AddressesSource>()->synchronize();
    }
    // Collects the children of the list that are of the type asked for, in display order, and
    // skips the others. The pointers do not own their views, so fetch them again once the list may
    // have been rebuilt.
    template <class Row>
    std::vector<Row*> rows() {
        std::vector<Row*> found;
        auto list = std::dynamic_pointer_cast<::ui::view::ViewContainer>(screenAs<AddressBookController>()->book()->addressList);
        for (unsigned i = 0; list && i < list->numChildren(); ++i)
            if (auto* row = dynamic_cast<Row*>(list->getViewAt(i).get())) found.push_back(row);
        return found;
    }
    // The billing address with a description, against work, which has neither; together they cover
    // both ways a row can look.
    std::shared_ptr<Address> home() {
        auto a = std::make_shared<Address>(31, "1 Demo Street", "Flat 2", "Australia", "AU", "Home", "", "Ida", "Moss",
                                           "2000", "NSW", "Sydney");
        a->isBilling = true;
        return a;
    }
    std::shared_ptr<Address> work() {
        return std::make_shared<Address>(32, "7 Harbour Road", "", "Australia", "AU", "", "", "Ida", "Moss", "3000", "VIC",
                                         "Melbourne");
    }

    std::shared_ptr<AddressBookService> service = std::make_shared<AddressBookService>();
    Addresses addresses;
};

TEST_F(AddressBookScreen, OnPhonesEachAddressIsARowThatEditsItAndTheFooterAddsOne) {
    // Set before open, because the answer copies the list during the opening.
    addresses = {home(), work()};
    open(PHONE, "AddressBookController");
    auto phoneRows = rows<AddressViewPhone>();
    ASSERT_EQ(phoneRows.size(), 2u);
    EXPECT_EQ(phoneRows[0]->titleView->text(), "Home");
    EXPECT_EQ(phoneRows[0]->descriptionView->text(), "Billing address");
    EXPECT_EQ(phoneRows[1]->titleView->text(), "7 Harbour Road") << "without a description, the first line";
    EXPECT_FALSE(phoneRows[1]->descriptionView->visible());
    review("address-book", PHONE);
    // The second row is tapped before the footer button, so the flow gets the address first and
    // the empty value after it.
    tap(phoneRows[1]->titleView);
    tap(screenAs<AddressBookController>()->book()->addAddressButton);
    ASSERT_EQ(flow()->handed.size(), 2u);
    // Compares pointers: the flow is handed the very object of the book, not an equal copy.
    EXPECT_EQ(flow()->handed[0].as<Address>(), addresses[1]);
    EXPECT_TRUE(flow()->handed[1].isNone()) << "adding hands nothing";
}

TEST_F(AddressBookScreen, OnTabletsCardsFollowTheAddTileAndTheirAddresses) {
    addresses = {home(), work()};
    open(TABLET, "AddressBookController");
    auto cards = rows<AddressViewTablet>();
    // Two addresses give three cards, because the add tile is a card of the same type at index 0.
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0]->addAddressButton->visible());
    EXPECT_FALSE(cards[0]->addressContent->visible());
    EXPECT_EQ(cards[1]->titleView->text(), "Home");
    EXPECT_TRUE(cards[1]->infoView->visible());
    // The street lines are joined by a space, then suburb, state, post code and country follow on
    // a new line. In the other card the second street line is empty and leaves no space behind.
    EXPECT_EQ(cards[1]->descriptionView->text(), "1 Demo Street Flat 2\nSydney NSW 2000 Australia");
    EXPECT_EQ(cards[2]->titleView->text(), "Ida Moss") << "without a description, the names";
    EXPECT_EQ(cards[2]->descriptionView->text(), "7 Harbour Road\nMelbourne VIC 3000 Australia");
    EXPECT_FALSE(cards[2]->infoView->visible());
    EXPECT_FALSE(cards[2]->removeButton->visible()) << "the book offers no removal";
    review("address-book", TABLET);
    tap(cards[2]->editButton);
    tap(cards[0]->addAddressButton);
    ASSERT_EQ(flow()->handed.size(), 2u);
    EXPECT_EQ(flow()->handed[0].as<Address>(), addresses[1]);
    EXPECT_TRUE(flow()->handed[1].isNone());

    // Changing the field alone tells nobody; update announces it, and the card already on screen
    // takes the new title without being fetched again.
    addresses[1]->description = "Work";
    addresses[1]->update();
    frames(1);
    EXPECT_EQ(cards[2]->titleView->text(), "Work") << "a card follows its address";
    auto added = std::make_shared<Address>(33, "3 New Lane", "", "Australia", "AU", "Holiday");
    account->addAddress(added);
    settle();
    // Fetched again because the list has changed. The tile is 0, Home 1, Work 2 and the added
    // address 3.
    cards = rows<AddressViewTablet>();
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_TRUE(cards[0]->addAddressButton->visible()) << "the add tile stays first";
    EXPECT_EQ(cards[3]->titleView->text(), "Holiday");
}

TEST_F(AddressBookScreen, AnEmptyBookSaysSoOnBothDevices) {
    // The list of addresses is left empty, and open runs once for each device within the same
    // test.
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device, "AddressBookController");
        if (device.name == PHONE.name) {
            // Phones show the empty book with a view type of its own, while tablets use an
            // ordinary card for it.
            auto empty = rows<mobile::module::account::EmptyItemView>();
            ASSERT_EQ(empty.size(), 1u);
            EXPECT_EQ(empty[0]->titleView->text(), "No addresses");
            EXPECT_EQ(empty[0]->descriptionView->text(), "You have not saved any addresses yet.");
        } else {
            auto cards = rows<AddressViewTablet>();
            // The add tile and one card with the notice; that card has no address behind it, so
            // its edit button is hidden.
            ASSERT_EQ(cards.size(), 2u);
            EXPECT_TRUE(cards[0]->addAddressButton->visible());
            EXPECT_EQ(cards[1]->titleView->text(), "No addresses");
            EXPECT_FALSE(cards[1]->editButton->visible());
        }
        review("address-book-empty", device);
    }
}

}  // namespace
}  // namespace account_screens_test
