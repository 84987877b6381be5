// The guest reset after the web-shop checkout.
#include "mobile/module/integrations/talgrove/controller/TGPostCheckoutCommands.h"

#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/model/events/SocialAsyncEvent.h"
#include "mobile/module/account/LogoutCommands.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"
#include "mobile/service/local/LocalPersistenceEvent.h"

namespace {

using namespace account_test;
namespace tg = mobile::module::integrations::talgrove;
using mobile::service::local::LocalPersistenceEvent;
using Event = tg::TGPostCheckoutActionEvent;
using Strings = std::vector<std::string>;

// Reports success at once. The event is asynchronous, so a logout waiting for its completion can
// go on within the same dispatch.
struct SocialLogout : platform::Command {
    void execute() override { eventAs<mobile::model::events::SocialAsyncEvent>().complete(true); }
};
// Takes the place of the step that loads the cart: it announces the items as read back without
// reading any, which is the signal the end of the reset waits for.
struct CartReadBack : platform::Command {
    void execute() override { dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED); }
};

// Wires the reset's two commands to their events and replaces the social logout and the cart
// loading, so that one TG_RESET_USER runs through to the end. The subscriptions write to `events`,
// where the test compares the whole sequence.
class GuestReset : public SessionTest {
protected:
    void SetUp() override {
        commands.mapEvent<SocialLogout, mobile::model::events::SocialAsyncEvent>("deauthenticateAll");
        mobile::controller::startup::registerStep<CartReadBack, LocalPersistenceEvent>(
            injector, mobile::controller::startup::LOAD_CART_ITEM_STEP);
        mapModule();
        commands.mapEvent<tg::TGPostCheckout, Event>(Event::TG_RESET_USER);
        commands.mapEvent<tg::TGCreateEmptyCustomer, Event>(Event::TG_EMPTY_CUSTOMER_CREATION_REQUIRED);
        heard.push_back(bus->subscribe(Event::TG_EMPTY_CUSTOMER_CREATION_REQUIRED,
                                       [this](platform::Event& e) { events.push_back(e.type()); }));
        heard.push_back(bus->subscribe(LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED,
                                       [this](platform::Event& e) { events.push_back(e.type()); }));
    }
};

TEST_F(GuestReset, MakesANewAnonymousCustomerEvenWhenOneIsStored) {
    // Stored beforehand so that a reset reusing an existing anonymous customer would be caught by
    // its id.
    auto anonymous = storeCustomer(0, "", 0);
    auto guest = storeCustomer(0, "guest@example.com", 9000, "", true);
    account->setCustomer(guest);
    guests->setGuest(guest);
    guests->setSessionId("G-S");
    send<Event>(Event::TG_RESET_USER);
    auto current = account->customer();
    ASSERT_TRUE(current);
    EXPECT_NE(current->id, anonymous->id) << "never the stored anonymous customer";
    EXPECT_NE(current->id, guest->id);
    EXPECT_EQ(current->getRemoteId(), 0);
    EXPECT_EQ(current->emailAddress, "");
    EXPECT_EQ(current->firstName, "");
    EXPECT_EQ(current->lastName, "");
    EXPECT_FALSE(guests->sessionId()) << "the guest's session is gone";
    // Three records: the anonymous customer, the guest and the new one. The reset deletes neither
    // of the first two.
    EXPECT_EQ(stored<domain::Customer>().size(), 3u) << "the new customer is stored";
    // The order matters as much as the content: the new customer exists before albums and cart
    // items are reported as retrieved.
    EXPECT_EQ(events, (Strings{"tgEmptyGuestCustomerCreationRequired", "customerCreated", "localAlbumsRetrieved",
                               "localCartItemsRetrieved"}))
        << "not the standard request for an empty customer";
    // The command is mapped for the time of the logout and gone once it has run. The extra
    // parentheses keep the macro from splitting its argument at the comma between the template
    // arguments.
    EXPECT_FALSE((commands.hasEventCommand<mobile::module::account::PostLogoutCommand, LocalPersistenceEvent>(
        LocalPersistenceEvent::LOCAL_CART_ITEMS_RETRIEVED)))
        << "the home flow was opened once the cart items were read back";
}

}  // namespace
