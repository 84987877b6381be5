/*
 * Drives the account module's password flows over the event bus and checks what comes out: refusal
 * keys, the lines noted by the recorded account service, and the customer's stored password. A
 * form event goes in through submit or send, and the test then plays the backend by calling
 * answer, because the recorded service does not reply by itself. The module has to be mapped
 * before the first event.
 */
#include "mobile/module/account/PasswordCommands.h"

#include <map>

#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/TransientAccountData.h"

namespace {

using namespace account_test;
using mobile::module::account::AccountErrorEvent;
using mobile::module::account::AccountFormEvent;
using Response = mobile::service::events::AccountServiceResponseEvent;
using Strings = std::vector<std::string>;

class PasswordChange : public SessionTest {
protected:
    void SetUp() override {
        // Mapping comes first so that the module's commands are in place for what follows; ada
        // then becomes the current customer, whose encrypted old-one is what a typed old password
        // is held against.
        mapModule();
        ada = storeCustomer(7, "ada@example.com", 5000, "old-one");
        account->setCustomer(ada);
        refusals = bus->subscribe(AccountErrorEvent::RESET_PASSWORD_INVALID_INPUT, [this](platform::Event& e) {
            refused.push_back(static_cast<AccountErrorEvent&>(e).messageKey());
        });
    }
    void submit(std::map<std::string, std::string> values) {
        auto form = std::make_shared<account_test::FieldValues>();
        form->values = std::move(values);
        send<AccountFormEvent>(AccountFormEvent::RESET_PASSWORD_FORM_SUBMISSION, form);
    }
    std::shared_ptr<domain::Customer> ada;
    std::vector<std::string> refused;
    platform::Subscription refusals;
};

TEST_F(PasswordChange, TheOldPasswordIsCheckedFirstThenTheConfirmationCaseCounting) {
    struct Case {
        const char *old, *fresh, *confirm, *refusal;
    };
    // The first row has both a wrong old password and a wrong confirmation, yet expects a single
    // refusal, which fixes the order of the checks.
    const std::vector<Case> cases = {
        {"wrong", "new-one", "other", "incorrectOldPassword"},
        {"old-one", "New-One", "new-one", "newPasswordAndConfirmMismatch"},
        {"", "new-one", "new-one", "incorrectOldPassword"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // Emptied for each row, since the rows share one fixture.
        refused.clear();
        submit({{"password", c.old}, {"newPassword", c.fresh}, {"newPasswordConfirm", c.confirm}});
        EXPECT_EQ(refused, (Strings{c.refusal}));
    }
    EXPECT_TRUE(service->calls.empty()) << "nothing is sent after a refusal";
}

TEST_F(PasswordChange, AnAgreedChangeReplacesTheStoredPasswordAndAnAutoLoginUsesIt) {
    submit({{"password", "old-one"}, {"newPassword", "new-one"}, {"newPasswordConfirm", "new-one"}});
    EXPECT_EQ(service->calls, (Strings{"updatePassword new-one old-one"}));
    // An answer with an error must leave the old password in place, still readable as old-one.
    answer(Response::PASSWORD_UPDATE_RESPONSE, Value(), mobile::service::remote::ResponseError::INVALID_USER());
    EXPECT_EQ(common::util::crypt::Obfuscator::decrypt(ada->cryptedPassword), std::optional<std::string>("old-one"));
    answer(Response::PASSWORD_UPDATE_RESPONSE, Value(true));
    // Comparing two encrypted texts works because the same text under the same key gives the same
    // result here.
    EXPECT_EQ(ada->cryptedPassword, *common::util::crypt::Obfuscator::encrypt("new-one"));
    EXPECT_TRUE(injector.get<mobile::module::account::TransientAccountData>()->rememberedCryptedPassword().empty());
    auto stored = this->stored<domain::Customer>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->cryptedPassword, ada->cryptedPassword) << "the record was written";
    send<mobile::module::account::AccountActionEvent>(mobile::module::account::AccountActionEvent::AUTO_LOGIN_REQUEST);
    EXPECT_EQ(service->calls.back(), "autoLogin ada@example.com new-one");
}

TEST_F(PasswordChange, TheReminderGoesToTheEnteredAddress) {
    auto form = std::make_shared<account_test::FieldValues>();
    form->values = {{"emailAddress", "ada@example.com"}};
    send<AccountFormEvent>(AccountFormEvent::FORGOTTEN_PASSWORD_FORM_SUBMISSION, form);
    EXPECT_EQ(service->calls, (Strings{"reminder ada@example.com"}));
}

}  // namespace
