// The login chain from the server's answer to "loginComplete": whose record
// the customer gets and what local data goes with it.
#include "mobile/module/account/LoginSequenceCommands.h"

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/transient/CartItemFixtures.h"

#include "common/util/logging/Log.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/remote/ResponseError.h"

namespace {

using namespace account_test;
using mobile::module::account::AccountActionEvent;
using mobile::module::account::AccountFormEvent;
using mobile::module::account::TransientAccountData;
using Response = mobile::service::events::AccountServiceResponseEvent;
using Strings = std::vector<std::string>;

class LoginSequence : public SessionTest {
protected:
    void SetUp() override { mapModule(); }
    void becomeCurrent(const std::shared_ptr<domain::Customer>& customer) {
        account->setCustomer(customer);
        account->setTempAlbum(storeAlbum(*customer, 0));
    }
    void submitLogin(const std::string& email, const std::string& password) {
        auto form = std::make_shared<account_test::FieldValues>();
        form->values = {{"emailAddress", email}, {"password", password}};
        send<AccountFormEvent>(AccountFormEvent::LOGIN_FORM_SUBMISSION, form);
    }
    void preference(const domain::Customer& owner, const std::string& name, const std::string& value) {
        auto p = std::make_shared<domain::CustomerPreference>();
        p->customerId = static_cast<int32_t>(owner.id);
        p->preferenceName = name;
        p->preferenceValue = value;
        store->createRecord(p);
        settle();
    }
    std::vector<std::int64_t> preferenceOwners() {
        std::vector<std::int64_t> owners;
        for (const auto& p : stored<domain::CustomerPreference>()) owners.push_back(p->customerId);
        return owners;
    }
    std::vector<std::string> customerEmails() {
        std::vector<std::string> emails;
        for (const auto& c : stored<domain::Customer>()) emails.push_back(c->emailAddress);
        return emails;
    }
    std::shared_ptr<TransientAccountData> transient() { return injector.get<TransientAccountData>(); }
};

TEST_F(LoginSequence, TheLoginFormKeepsThePasswordObfuscatedOnlyAndAsksTheServer) {
    submitLogin("ada@example.com", "secret");
    EXPECT_EQ(service->calls, (Strings{"login ada@example.com secret"}));
    EXPECT_EQ(transient()->emailAddress, "ada@example.com");
    EXPECT_EQ(common::util::crypt::Obfuscator::decrypt(transient()->rememberedCryptedPassword()),
              std::optional<std::string>("secret"));
    EXPECT_NE(transient()->rememberedCryptedPassword(), "secret");
}

TEST_F(LoginSequence, AFirstLoginMakesTheEmptyCustomerTheRegisteredOneWithItsDataUnchanged) {
    auto empty = storeCustomer(0, "", 0);
    becomeCurrent(empty);
    preference(*empty, "deliveryAddressId", "12");
    submitLogin("ada@example.com", "secret");
    answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
    ASSERT_EQ(account->customer(), empty);
    EXPECT_EQ(empty->getRemoteId(), 7);
    EXPECT_EQ(common::util::crypt::Obfuscator::decrypt(empty->cryptedPassword), std::optional<std::string>("secret"));
    EXPECT_TRUE(transient()->rememberedCryptedPassword().empty()) << "only the record holds it now";
    EXPECT_EQ(customerEmails(), (Strings{"ada@example.com"}));
    EXPECT_EQ(preferenceOwners(), (std::vector<std::int64_t>{empty->id}));
    EXPECT_EQ(events.back(), "loginComplete");
}

TEST_F(LoginSequence, AKnownCustomerTakesOverTheEmptyCustomersDataAndTheEmptyRecordGoes) {
    auto ada = storeCustomer(7, "ada@example.com", 5000);
    preference(*ada, "deliveryAddressId", "3");
    auto empty = storeCustomer(0, "", 0);
    becomeCurrent(empty);
    empty->dropboxAccessToken = "dropbox-token";
    preference(*empty, "logisticPickupStoreId", "44");
    submitLogin("ada@example.com", "secret");
    answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
    ASSERT_TRUE(account->customer());
    EXPECT_EQ(account->customer()->id, ada->id);
    EXPECT_EQ(account->customer()->dropboxAccessToken, "dropbox-token");
    EXPECT_EQ(customerEmails(), (Strings{"ada@example.com"}));
    EXPECT_EQ(preferenceOwners(), (std::vector<std::int64_t>{ada->id, ada->id}));
    EXPECT_EQ(account->getCustomerPreference("deliveryAddressId")->preferenceValue, "3");
    EXPECT_EQ(account->getCustomerPreference("logisticPickupStoreId")->preferenceValue, "44")
        << "the moved preferences are read after the move committed";
    EXPECT_EQ(stored<domain::Album>().front()->customerId, ada->id) << "the temporary album moved";
    EXPECT_EQ(events.back(), "loginComplete");
}

TEST_F(LoginSequence, AnotherRegisteredCustomerKeepsItsRecordAndDataAndOnlyTheSingleSignOnTokenMoves) {
    for (bool bySingleSignOn : {false, true}) {
        SCOPED_TRACE(bySingleSignOn ? "single sign-on" : "password");
        store->exterminate(domain::Customer::table());
        store->exterminate(domain::CustomerPreference::table());
        settle();
        auto bob = storeCustomer(9, "bob@example.com", 4000, "bobs");
        bob->dropboxAccessToken = "bobs-dropbox";
        bob->loginId = "bob-login";
        if (bySingleSignOn) bob->facebookAccessToken = "token-of-this-login";
        store->saveDomainObject(bob);
        settle();
        becomeCurrent(bob);
        preference(*bob, "deliveryAddressId", "5");
        if (bySingleSignOn)
            transient()->forgetPassword();
        else
            submitLogin("ada@example.com", "secret");
        answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
        auto current = account->customer();
        ASSERT_TRUE(current);
        EXPECT_NE(current->id, bob->id);
        EXPECT_EQ(current->getRemoteId(), 7);
        EXPECT_EQ(current->emailAddress, "ada@example.com") << "bob's login id stays his";
        EXPECT_TRUE(current->dropboxAccessToken.empty());
        EXPECT_EQ(current->facebookAccessToken, bySingleSignOn ? "token-of-this-login" : "");
        EXPECT_EQ(current->facebookLinked, bySingleSignOn);
        auto records = stored<domain::Customer>();
        ASSERT_EQ(records.size(), 2u);
        auto storedBob = records.front();
        EXPECT_EQ(storedBob->emailAddress, "bob@example.com");
        EXPECT_EQ(storedBob->dropboxAccessToken, "bobs-dropbox");
        EXPECT_EQ(storedBob->cryptedPassword, bob->cryptedPassword);
        EXPECT_TRUE(storedBob->facebookAccessToken.empty());
        EXPECT_EQ(preferenceOwners(), (std::vector<std::int64_t>{bob->id}));
        EXPECT_EQ(account->getCustomerPreference("deliveryAddressId")->preferenceValue, "-1");
        EXPECT_EQ(events.back(), "loginComplete");
    }
}

// The cart holds the designs of the customer who made them: a login that
// makes another customer current empties it (the current design excepted);
// the first login of the empty customer, who becomes the registered one,
// keeps it.
class LoginWithACart : public LoginSequence {
protected:
    void SetUp() override {
        LoginSequence::SetUp();
        cart_test::mapCartServices(injector);
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector.mapSingleton<mobile::model::ShoppingCart>();
        cart = injector.get<mobile::model::ShoppingCart>();
    }
    // Two designs in the cart, the second one current.
    void fillCart() {
        cart->addCartItem(cart_test::product(11, {{1, 5.0}}));
        cart->addCartItem(cart_test::product(12, {{1, 5.0}}));
        ASSERT_EQ(cart->loadedCartItems().size(), 2u);
    }
    void logInAsAda() {
        submitLogin("ada@example.com", "secret");
        answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
        ASSERT_EQ(events.back(), "loginComplete");
    }
    std::shared_ptr<mobile::model::ShoppingCart> cart;
};

TEST_F(LoginWithACart, TheEmptyCustomersFirstLoginKeepsTheCart) {
    becomeCurrent(storeCustomer(0, "", 0));
    fillCart();
    logInAsAda();
    EXPECT_EQ(cart->loadedCartItems().size(), 2u);
}

TEST_F(LoginWithACart, TheEmptyCustomerBecomingAKnownCustomerEmptiesTheCartButTheCurrentDesign) {
    storeCustomer(7, "ada@example.com", 5000);
    becomeCurrent(storeCustomer(0, "", 0));
    fillCart();
    logInAsAda();
    EXPECT_EQ(account->customer()->getRemoteId(), 7);
    EXPECT_EQ(cart->loadedCartItems().size(), 1u) << "the known customer's own items are restored afterwards";
}

TEST_F(LoginWithACart, AnotherRegisteredCustomerEmptiesTheCartButTheCurrentDesign) {
    becomeCurrent(storeCustomer(9, "bob@example.com", 4000, "bobs"));
    fillCart();
    logInAsAda();
    EXPECT_EQ(account->customer()->getRemoteId(), 7);
    EXPECT_EQ(cart->loadedCartItems().size(), 1u) << "bob's items are not ada's";
}

class GuestLogin : public LoginSequence {
protected:
    void SetUp() override {
        LoginSequence::SetUp();
        guest = storeCustomer(55, "g@guest", 2000, "", true);
        becomeCurrent(guest);
        guestAlbum = storeAlbum(*guest, 800, true);
        photo = std::make_shared<domain::AlbumImage>();
        photo->albumId = static_cast<int32_t>(account->tempAlbum()->id);
        photo->albumRemoteId = 800;
        photo->setRemoteId(4242);
        photo->mediaSource = "device";
        store->createRecord(photo);
        settle();
        guests->setGuest(guest);
        account->setMobileAlbum(std::make_shared<domain::Album>(900));
    }
    std::shared_ptr<domain::Customer> guest;
    std::shared_ptr<domain::Album> guestAlbum;
    std::shared_ptr<domain::AlbumImage> photo;
};

TEST_F(GuestLogin, AConvertedGuestsUploadsPointToTheAccountsAlbumAndAreNotUploadedAgain) {
    submitLogin("ada@example.com", "secret");
    answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
    EXPECT_EQ(service->calls.back(), "convertGuest ada@example.com secret g@guest 55");
    answer(Response::GUEST_CONVERSION_RESPONSE, Value(true));
    auto photos = stored<domain::AlbumImage>();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0]->albumRemoteId, 900);
    EXPECT_EQ(photos[0]->getRemoteId(), 4242);
    EXPECT_FALSE(guests->guest());
    EXPECT_EQ(stored<domain::Customer>().size(), 1u) << "the adopted guest record is the customer's";
    EXPECT_EQ(events.back(), "loginComplete");
}

TEST_F(GuestLogin, AFailedConversionMarksTheGuestsUploadsForUploadAgainAndTheLoginStillCompletes) {
    submitLogin("ada@example.com", "secret");
    answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
    answer(Response::GUEST_CONVERSION_RESPONSE, Value(), mobile::service::remote::ResponseError::INVALID_USER());
    auto photos = stored<domain::AlbumImage>();
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos[0]->getRemoteId(), 0);
    EXPECT_EQ(photos[0]->albumRemoteId, 0);
    EXPECT_EQ(events.back(), "loginComplete");
}

TEST_F(GuestLogin, AGuestReplacedByAKnownRecordIsDeleted) {
    auto ada = storeCustomer(7, "ada@example.com", 5000);
    submitLogin("ada@example.com", "secret");
    answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
    answer(Response::GUEST_CONVERSION_RESPONSE, Value(true));
    EXPECT_EQ(customerEmails(), (Strings{"ada@example.com"}));
    EXPECT_EQ(account->customer()->id, ada->id);
    EXPECT_EQ(events.back(), "loginComplete");
}

TEST_F(GuestLogin, InTheKioskModeAGuestIsNeverConverted) {
    properties->modeName = "mode_byod_kiosk";
    submitLogin("ada@example.com", "secret");
    answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com"));
    EXPECT_EQ(service->calls, (Strings{"login ada@example.com secret"}));
    EXPECT_FALSE(guests->guest());
    EXPECT_EQ(events.back(), "loginComplete");
}

TEST_F(LoginSequence, ALoginErrorChangesNothingAndKeepsTheRememberedPassword) {
    auto empty = storeCustomer(0, "", 0);
    becomeCurrent(empty);
    submitLogin("ada@example.com", "wrong");
    answer(Response::ACCOUNT_LOGIN_RESPONSE, Value(), mobile::service::remote::ResponseError::INVALID_USER());
    EXPECT_EQ(account->customer(), empty);
    EXPECT_EQ(empty->getRemoteId(), 0);
    EXPECT_FALSE(account->sessionId());
    EXPECT_FALSE(transient()->rememberedCryptedPassword().empty());
    EXPECT_TRUE(events.empty());
}

using common::util::logging::Log;

// A guest's photos converted at a login, then a logout, with the history at
// VERBOSE: no password (clear or obfuscated), session id or guest address in it.
TEST_F(GuestLogin, TheLogHistoryHoldsNoPasswordSessionOrGuestAddress) {
    Log::setRecordingHistory(true);
    Log::setMinimumLevel(Log::VERBOSE);
    Log::clearHistory();
    submitLogin("ada@example.com", "secret");
    answer(Response::ACCOUNT_LOGIN_RESPONSE, loginAnswer(7, "ada@example.com", "SESSION-77"));
    answer(Response::GUEST_CONVERSION_RESPONSE, Value(true));
    send<AccountActionEvent>(AccountActionEvent::AUTO_LOGIN_REQUEST);
    const std::string obfuscated = *common::util::crypt::Obfuscator::encrypt("secret");
    for (const auto& line : Log::lines())
        for (const std::string& secret : {std::string("secret"), obfuscated, std::string("SESSION-77"),
                                          std::string("g@guest")})
            EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
    Log::setMinimumLevel(std::nullopt);
}

}  // namespace
