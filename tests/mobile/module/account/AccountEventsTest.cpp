/*
 * Checks three things about the account module: how a form event turns submitted fields into
 * values, how the transient account data keeps and forgets a password, and what the mapped module
 * does with start-up and login events. The form tests work on the event alone. The other tests use
 * the shared session fixture: they map the module, send an event or a server answer, and compare
 * the `events` list, so the order of the commands is part of the result.
 */
#include "mobile/module/account/AccountEvents.h"

#include <gtest/gtest.h>

#include <map>

#include "mobile/controller/startup/RegisteredStep.h"
#include "mobile/controller/startup/events/StartupEvent.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/local/LocalPersistenceEvent.h"

namespace {

using mobile::module::account::AccountFormEvent;
using mobile::module::account::TransientAccountData;

// A field that exists but has no form key, such as LOGIN_ID, and an unknown name both give an
// empty key, so a caller cannot tell the two apart by the result.
TEST(AccountFormEventTest, ARegistrationFieldFindsItsFormKeyByItsConstantsName) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"FIRST_NAME", "firstName"}, {"EMAIL", "emailAddress"},  {"PASS_WORD", "password"},
        {"MOBILE", "mobileNumber"},  {"ACCEPT_MARKETING", "marketingOptIn"}, {"POST_CODE", "postcode"},
        {"ABN_ACN_NO", "abnAcnNo"},  {"LOGIN_ID", ""},                {"NO_SUCH_FIELD", ""},
    };
    for (const auto& [field, key] : cases) EXPECT_EQ(AccountFormEvent::fieldKeyFor(field), key) << field;
}

// A tick must be exactly "1". An absent field, or a form event with no field source at all, reads
// as an empty string or an unticked box.
TEST(AccountFormEventTest, MissingFieldsReadEmptyAndOnlyOneCountsAsATick) {
    auto form = std::make_shared<account_test::FieldValues>();
    form->values = {{"marketingOptIn", "true"}, {"tocConfirmation", "1"}, {"firstName", "Ada"}};
    AccountFormEvent event(AccountFormEvent::REGISTRATION_FORM_SUBMISSION, form);
    EXPECT_FALSE(event.marketingOptIn()) << "\"true\" is not \"1\"";
    EXPECT_TRUE(event.tocConfirmation());
    EXPECT_EQ(event.firstName(), "Ada");
    EXPECT_EQ(event.lastName(), "");
    AccountFormEvent empty(AccountFormEvent::REGISTRATION_FORM_SUBMISSION, nullptr);
    EXPECT_EQ(empty.emailAddress(), "");
    EXPECT_FALSE(empty.tocConfirmation());
}

class TransientData : public account_test::SessionTest {};

TEST_F(TransientData, ClearForgetsThePasswordAndItCanBeRememberedAgain) {
    TransientAccountData data;
    data.rememberPassword("secret");
    ASSERT_FALSE(data.rememberedCryptedPassword().empty());
    EXPECT_NE(data.rememberedCryptedPassword(), "secret");
    data.emailAddress = "ada@example.com";
    data.clear();
    EXPECT_TRUE(data.rememberedCryptedPassword().empty());
    EXPECT_TRUE(data.emailAddress.empty());
    data.rememberPassword("again");
    EXPECT_EQ(common::util::crypt::Obfuscator::decrypt(data.rememberedCryptedPassword()),
              std::optional<std::string>("again"));
}

// The mapping's conditions and the order of the commands of one event.
class AccountMapping : public account_test::SessionTest {};

// The data mode is set before mapModule(), because the mapping looks at it: with it on,
// STARTUP_COMPLETE finds no command to run.
TEST_F(AccountMapping, TheDataBuildRunHasNoCustomerSetUp) {
    properties->dataMode = true;
    mapModule();
    send<mobile::controller::startup::events::StartupEvent>(
        mobile::controller::startup::events::StartupEvent::STARTUP_COMPLETE);
    EXPECT_FALSE(account->customer());
    EXPECT_TRUE(events.empty());
}

// Records when the cart's restore ran: after the login's photo conversion.
struct CartRestoreProbe : platform::Command {
    // Static, because the step is registered by type and the test never holds the command object
    // it could hand a list to.
    static inline std::vector<std::string>* events = nullptr;
    void execute() override { events->push_back("cart restore"); }
};

TEST_F(AccountMapping, TheCartIsRestoredAfterTheCustomersAlbumsAreReadyAndAfterThePhotoConversion) {
    CartRestoreProbe::events = &events;
    mobile::controller::startup::registerStep<CartRestoreProbe, mobile::service::local::LocalPersistenceEvent>(
        injector, mobile::controller::startup::LOAD_CART_ITEM_STEP);
    mapModule();
    // The local record and the answer below both carry the remote id 7, so the login belongs to
    // the current customer.
    account->setCustomer(storeCustomer(7, "ada@example.com", 5000, "secret"));
    answer(mobile::service::events::AccountServiceResponseEvent::ACCOUNT_AUTO_LOGIN_RESPONSE,
           loginAnswer(7, "ada@example.com"));
    EXPECT_EQ(events, (std::vector<std::string>{"localCustomerSessionCreated", "localGuestConverted",
                                                "localAlbumsRetrieved", "localGuestImageConverted", "loginComplete",
                                                "cart restore"}))
        << "the conversion announces at once without a guest album, before the restore runs";
}

}  // namespace
