// Registering in the program's own composition against the demo backend,
// after the cart made a guest session: the demo retailer's registration form
// leaves the marketing tick to the customer, the new customer keeps the
// password for the next start, and the guest is converted into the new
// account without a refusal in the log.
#include <fstream>

#include <nlohmann/json.hpp>

#include "common/util/crypt/Obfuscator.h"
#include "common/util/logging/LogEvent.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/forms/CustomerDetailsScreens.h"
#include "mobile/module/home/DemoApplication.h"
#include "mobile/ui/input/CheckBoxField.h"
#include "mobile/ui/input/TextInputField.h"
#include "ui/controls/TextInput.h"

namespace mobile::module::home::test {
namespace {

using common::util::logging::Log;
using common::util::logging::LogEvent;
using E = account::AccountFormEvent;

class DemoRegistration : public DemoApplication {
protected:
    // The backend is started once for the suite, before any application connects to it.
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        DemoApplication::SetUp();
        // Log lines reach subscribers only while this is switched on, so it goes with the
        // subscription below and is switched off again in TearDown.
        Log::setDispatchingLogEvents(true);
        warnings_ = Log::dispatcher().subscribe(LogEvent::LOG, [this](platform::Event& e) {
            warnings.push_back(static_cast<LogEvent&>(e).line());
        });
    }
    void TearDown() override {
        // Unsubscribes first, because the handler writes into this fixture; only then are the log
        // events switched off and the application taken down.
        warnings_ = {};
        Log::setDispatchingLogEvents(false);
        DemoApplication::TearDown();
    }

    // Reads the account from the backend's own state file, so a test can check what the server
    // stored and not only what the app believes. An unknown address gives a JSON null, so callers
    // check is_object() before they read a field.
    nlohmann::json storedAccount(const std::string& email) const {
        std::ifstream in(backend_->stateFolder() / "accounts.json");
        const auto all = nlohmann::json::parse(in, nullptr, false);
        for (const auto& a : all["accounts"])
            if (a["email"] == email) return a;
        return nullptr;
    }
    // Sets the text and then emits the change signal by hand, as typing would. The order matters:
    // whoever listens to the signal must already find the new text in the input.
    void type(account::AbstractCustomerDetailsController& form, const char* key, const std::string& text) {
        auto field = form.field<mobile::ui::input::TextInputField>(key);
        ASSERT_TRUE(field && field->textInput) << key;
        field->textInput->setText(text);
        field->textInput->inputChanged().emit(field->textInput.get());
    }
    // The key must name a check box on the current form; otherwise the assertion reports the key
    // and leaves the helper without ticking anything.
    void tick(account::AbstractCustomerDetailsController& form, const char* key) {
        auto field = form.field<mobile::ui::input::CheckBoxField>(key);
        ASSERT_TRUE(field && field->checkToggle) << key;
        field->checkToggle->setSelected(true);
    }
    // The WARN and ERROR lines that hold `text`.
    std::vector<std::string> warned(const std::string& text) const {
        std::vector<std::string> out;
        for (const auto& line : warnings)
            if (line.find(text) != std::string::npos) out.push_back(line);
        return out;
    }

    std::vector<std::string> warnings;

private:
    // Holds the log subscription; assigning an empty one in TearDown ends it.
    platform::Subscription warnings_;
};

// The guest session must exist before the registration, or there would be nothing to convert. The
// walk therefore opens it first, fills in the form, and then compares three places: the customer
// in the app, both accounts in the backend's file, and the log.
TEST_F(DemoRegistration, AGuestRegistersWithoutTheMarketingTickKeepsThePasswordAndIsConvertedIntoTheAccount) {
    start(ui::test::PHONE);
    ASSERT_TRUE(runUntil([&] { return atHome(); })) << enabledScreen();
    auto& injector = app->context()->injector();
    auto account = injector.get<model::Account>();
    auto guests = injector.get<model::GuestAccount>();

    // What the cart asks for before it uploads a guest's photos.
    app->context()->dispatch(std::make_shared<model::events::GuestEvent>(model::events::GuestEvent::GUEST_SESSION_REQUIRED));
    ASSERT_TRUE(runUntil([&] { return guests->sessionId().has_value(); }));
    const auto guest = guests->guest();
    ASSERT_TRUE(guest);
    // Copied now, because the guest's account has to be looked up under this address after the
    // conversion, when the guest object may no longer tell it.
    const std::string guestEmail = guest->emailAddress;
    EXPECT_TRUE(guest->isGuestEmailAddress()) << guestEmail;
    EXPECT_NE(guestEmail.find("@guest.demo.invalid"), std::string::npos) << guestEmail;

    navigation()->presentController("RegistrationController");
    ASSERT_TRUE(runUntil([&] { return enabledScreen() == "RegistrationController"; })) << enabledScreen();
    auto form = top<account::RegistrationControllerImpl>();
    ASSERT_TRUE(form);
    // Without this check a form that lacks the box altogether would also pass as one with the tick
    // left empty.
    ASSERT_TRUE(form->field<mobile::ui::input::CheckBoxField>(E::FIELD_ACCEPT_MARKETING)) << "the form offers the tick";
    int logins = 0;
    // Subscribed before the form is submitted, so that the login cannot complete unheard.
    auto heard = app->context()->eventDispatcher().subscribe("loginComplete", [&](platform::Event&) { ++logins; });
    type(*form, E::FIELD_FIRST_NAME, "Nora");
    type(*form, E::FIELD_LAST_NAME, "Quill");
    type(*form, E::FIELD_EMAIL, "nora.quill@demo.invalid");
    type(*form, E::FIELD_PASS_WORD, "Quill-pw7");
    // The two confirmations are ticked and the marketing box is deliberately left alone; the
    // registration has to go through like that.
    tick(*form, E::FIELD_TOC_CONFIRMATION);
    tick(*form, E::FIELD_PRIVACY_CONFIRMATION);
    writeReview("registration-demo-retailer");
    form->submit();
    ASSERT_TRUE(runUntil([&] { return logins > 0; })) << "registered with the marketing tick left empty";
    // Leaves a little time for work that is still going on after loginComplete, before the records
    // and the log are read.
    settleFor(20);

    const auto customer = account->customer();
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->emailAddress, "nora.quill@demo.invalid");
    EXPECT_FALSE(customer->marketingOptIn);
    EXPECT_EQ(common::util::crypt::Obfuscator::decrypt(customer->cryptedPassword), std::optional<std::string>("Quill-pw7"))
        << "kept for the next start";
    const auto stored = storedAccount("nora.quill@demo.invalid");
    ASSERT_TRUE(stored.is_object());
    // The unticked box must reach the server as 0, not merely stay false in the app.
    EXPECT_EQ(stored["subscriptionStatus"], 0);
    const auto convertedGuest = storedAccount(guestEmail);
    ASSERT_TRUE(convertedGuest.is_object());
    // A guest that was not converted has no such entry and reads as 0, which fails the comparison
    // with the new account's id instead of throwing. The default is a long long so that both sides
    // have the same type.
    EXPECT_EQ(convertedGuest.value("convertedInto", 0LL), stored["id"].get<long long>()) << "the guest joined the account";

    // Comparing with an empty list, and not just asking whether it is empty, prints the offending
    // lines when the check fails.
    EXPECT_EQ(warned("Encryption error"), std::vector<std::string>{});
    EXPECT_EQ(warned("convertGuestToCustomer"), std::vector<std::string>{});
    EXPECT_EQ(warned("The guest was not converted"), std::vector<std::string>{});
}

}  // namespace
}  // namespace mobile::module::home::test
