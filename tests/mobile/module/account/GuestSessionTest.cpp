// The online guest: registered or logged in again quietly when photos wait
// and nobody is logged in; the offline guest and the guest's address.
#include "mobile/module/account/GuestCommands.h"

#include <map>

#include "mobile/model/Stock.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Clock.h"

namespace {

using namespace account_test;
using mobile::model::events::GuestEvent;
using Response = mobile::service::events::AccountServiceResponseEvent;
using Strings = std::vector<std::string>;

// Records the guest calls in the same list as the other account calls and answers nothing. A
// request therefore stays open until the test sends an answer, which is how the tests look at the
// time in between.
class GuestService : public RecordedAccountService {
public:
    void registerGuest(Value guest) override { calls.push_back("registerGuest " + guest["EMAIL"].toString()); }
    void loginGuest(const std::string& e) override { calls.push_back("loginGuest " + e); }
};

class GuestSession : public SessionTest {
protected:
    // The guest domain, the recording service and the translator are in place before the commands
    // that use them are mapped. The guest commands have a mapping of their own, which is run here
    // by hand after the module's.
    void SetUp() override {
        domain::Customer::setGuestEmailDomain("@guest.brisola.test");
        injector.mapValue<mobile::service::remote::AccountService>(guestService);
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        mapModule();
        commands.execute<mobile::module::account::DoGuestMappingCommand, platform::Event>();
        for (const char* type : {"queueCartUploadsRequest", "guestSessionCreated"})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) { events.push_back(e.type()); }));
        // A customer without remote id, address or password: the state of a new installation, from
        // which a guest has to be registered.
        customer = storeCustomer(0, "", 0);
        account->setCustomer(customer);
    }
    // The domain is set through a static function and outlives the fixture, so it is reset here to
    // keep it away from other tests.
    void TearDown() override { domain::Customer::setGuestEmailDomain(""); }
    void required() { send<GuestEvent>(GuestEvent::GUEST_SESSION_REQUIRED); }
    // The shape of a successful guest answer: the customer with its session id, and one album
    // marked as the mobile one, which becomes the guest's upload album.
    static Value guestAnswer(int id, int albumId) {
        return Value::object({{"customer", Value::object({{"id", id}, {"session_id", "G-1"}})},
                              {"albums", Value::array({Value::object({{"album_id", albumId}, {"is_mobile", 1}})})}});
    }
    std::shared_ptr<GuestService> guestService = std::make_shared<GuestService>();
    std::shared_ptr<domain::Customer> customer;
};

// The blank customer itself becomes the guest: it gets a guest name and address before the request
// goes out, and the remote id 55 from the answer. The cart's uploads are queued before the session
// is announced.
TEST_F(GuestSession, ANewInstallationRegistersAGuestStoresItsUploadAlbumAndQueuesTheCart) {
    required();
    ASSERT_EQ(guestService->calls.size(), 1u);
    EXPECT_EQ(guestService->calls[0].rfind("registerGuest ", 0), 0u);
    EXPECT_TRUE(customer->isGuestEmailAddress());
    EXPECT_TRUE(customer->isGuestName());
    // The first request is still unanswered, so this one must not send a second registration.
    required();
    EXPECT_EQ(guestService->calls.size(), 1u) << "one registration at a time";
    answer(Response::GUEST_REGISTRATION_RESPONSE, guestAnswer(55, 800));
    EXPECT_EQ(customer->getRemoteId(), 55);
    EXPECT_EQ(guests->sessionId(), std::optional<std::string>("G-1"));
    ASSERT_TRUE(guests->mobileAlbum());
    // A local id above 0 shows that the album from the answer was stored, not only kept in memory.
    EXPECT_GT(guests->mobileAlbum()->id, 0);
    EXPECT_EQ(events, (Strings{"queueCartUploadsRequest", "guestSessionCreated"}));
    // The new variable hides the fixture's function of the same name already in its own
    // initialiser, so the call needs `this->`.
    auto stored = this->stored<domain::Customer>();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0]->isGuest);
    EXPECT_EQ(stored[0]->getRemoteId(), 55);
}

// A customer marked as a guest with a remote id is logged in, not registered again. The answer
// names album 800, so the earlier album 700 is removed. Its photo goes from the remote id 4242
// back to 0, which marks it as not uploaded, so it will be sent to the new album.
TEST_F(GuestSession, AKnownGuestIsLoggedInAgainAndAnEarlierUploadAlbumsPhotosAreUploadedAnew) {
    customer->isGuest = true;
    customer->setRemoteId(55);
    customer->emailAddress = "known@guest.brisola.test";
    store->saveDomainObject(customer);
    settle();
    auto earlier = storeAlbum(*customer, 700, true);
    auto photo = std::make_shared<domain::AlbumImage>();
    // The photo is tied to its album by the album's remote id here, not by the local one.
    photo->albumRemoteId = 700;
    photo->setRemoteId(4242);
    photo->mediaSource = "device";
    store->createRecord(photo);
    settle();
    required();
    EXPECT_EQ(guestService->calls, (Strings{"loginGuest known@guest.brisola.test"}));
    answer(Response::GUEST_LOGIN_RESPONSE, guestAnswer(55, 800));
    std::vector<int> albums;
    for (const auto& a : stored<domain::Album>()) albums.push_back(a->getRemoteId());
    EXPECT_EQ(albums, (std::vector<int>{800}));
    EXPECT_EQ(stored<domain::AlbumImage>().front()->getRemoteId(), 0);
    EXPECT_EQ(guests->sessionId(), std::optional<std::string>("G-1"));
}

TEST_F(GuestSession, AFailedOrAlbumlessAnswerAsksAgainThirtySecondsLater) {
    // The virtual clock lets the thirty seconds pass at once.
    platform::ScopedVirtualClock clock{0};
    // Two ways to fail: an error instead of a result, and an answer that arrives but brings
    // neither an album nor a session id. The empty value stands for the first and selects the
    // error branch below.
    for (Value reply : {Value(), Value::object({{"customer", Value::object({{"id", 55}})}, {"albums", Value::array()}})}) {
        guestService->calls.clear();
        // The round before ends with a repeated request still open. Clearing the guest account
        // drops that state, so the next request is sent and not held back as a duplicate.
        guests->clear();
        required();
        if (reply.isNullish())
            answer(Response::GUEST_REGISTRATION_RESPONSE, Value(), mobile::service::remote::ResponseError::INVALID_USER());
        else
            answer(Response::GUEST_REGISTRATION_RESPONSE, reply);
        EXPECT_FALSE(guests->sessionId());
        EXPECT_EQ(guestService->calls.size(), 1u);
        // The 30000 milliseconds bring the number of calls from one to two: the repeat comes from
        // the timer, not from another event.
        platform::FrameLoop::main().advance(30000);
        settle();
        EXPECT_EQ(guestService->calls.size(), 2u);
    }
}

// While the auto-login is running, the guest set-up stays scheduled, since its outcome decides
// whether a guest is needed.
TEST_F(GuestSession, ARememberedRegisteredCustomerGetsAnAutoLoginInsteadOfAGuest) {
    auto ada = storeCustomer(7, "ada@example.com", 5000, "secret");
    account->setCustomer(ada);
    required();
    EXPECT_EQ(guestService->calls, (Strings{"autoLogin ada@example.com secret"}));
    EXPECT_TRUE(guests->isSetupScheduled());
    // Plays the refused login by setting its outcome directly: no login running, an error kept,
    // and nothing scheduled. The next request must then send neither another login nor a guest
    // registration.
    account->isAutoLoggingIn = false;
    account->autoLoginError = mobile::service::remote::ResponseError::INVALID_USER();
    guests->clear();
    required();
    EXPECT_EQ(guestService->calls.size(), 1u) << "a refused password ends the guest set-up";
}

TEST_F(GuestSession, TheKioskModeHasNoOnlineGuest) {
    // The fixture's own command map already got the guest commands in SetUp, so a fresh one is
    // needed to see what the mapping does in the kiosk mode.
    platform::CommandMap kioskCommands{*bus, injector};
    properties->modeName = "mode_byod_kiosk";
    kioskCommands.execute<mobile::module::account::DoGuestMappingCommand, platform::Event>();
    const bool mapped = kioskCommands.hasEventCommand<mobile::module::account::SetupGuestCommand, GuestEvent>(
        GuestEvent::GUEST_SESSION_REQUIRED);
    EXPECT_FALSE(mapped);
}

// The form carries both a typed and a listed state, and the flag of the event chooses between
// them: with it the address gets "NSW", without it "Typed". The country arrives as a code and is
// looked up in the stock's list, so "AU" becomes "Australia", while an empty code leaves the name
// empty.
TEST_F(GuestSession, TheGuestsAddressTakesTheTypedOrListedStateAndTheCountrysName) {
    injector.get<mobile::model::Stock>()->setCountries(std::make_shared<std::vector<std::shared_ptr<domain::Country>>>(
        std::vector<std::shared_ptr<domain::Country>>{std::make_shared<domain::Country>(13, "Australia", "AU")}));
    struct Case {
        bool useList;
        const char* country;
        const char *state, *countryName;
    };
    for (const Case& c : {Case{true, "AU", "NSW", "Australia"}, Case{false, "", "Typed", ""}}) {
        auto form = std::make_shared<account_test::FieldValues>();
        form->values = {{"name", "Ada"}, {"state", "Typed"}, {"stateList", "NSW"}, {"country", c.country}};
        send<mobile::module::account::AddressFormEvent>("guestAddressFormSubmission", form, c.useList);
        ASSERT_TRUE(guests->address());
        EXPECT_EQ(guests->address()->firstName, "Ada");
        EXPECT_EQ(guests->address()->state, c.state);
        EXPECT_EQ(guests->address()->country, c.countryName);
    }
}

}  // namespace
