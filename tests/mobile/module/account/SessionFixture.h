#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/util/crypt/Obfuscator.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/DomainTables.h"
#include "mobile/model/domain/StoredCredential.h"
#include "mobile/module/account/DoAccountMappingCommand.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/local/DomainRecordRelations.h"
#include "mobile/service/local/LocalDataStore.h"
#include "mobile/service/local/StoreTurns.h"
#include "mobile/model/transient/AlbumSource.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/ui/input/Form.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "support/ScopedTempFolder.h"

namespace account_test {

namespace domain = mobile::model::domain;
using mobile::service::local::Records;
using platform::Value;

// The account service's calls as lines ("login a@b pw"), answered by the test.
class RecordedAccountService : public mobile::service::remote::AccountService {
public:
    // Lines stand in call order. Overrides with an empty body leave no line, so an empty list says
    // nothing about those calls.
    std::vector<std::string> calls;
    void login(const std::string& e, const std::string& p, const Value&) override { calls.push_back("login " + e + " " + p); }
    void autoLogin(const std::string& e, const std::string& p, const Value&) override {
        calls.push_back("autoLogin " + e + " " + p);
    }
    void restoreSession(const std::string&, const std::string&) override {}
    void loginGuest(const std::string&) override {}
    void restoreGuestSession(const std::string&) override {}
    void register_(const Value&) override {}
    void registerGuest(Value) override {}
    void convertGuestToCustomer(const std::string& e, const std::string& p, const std::string& g, int id) override {
        calls.push_back("convertGuest " + e + " " + p + " " + g + " " + std::to_string(id));
    }
    void validateSession() override { calls.push_back("validateSession"); }
    void updateCustomer(const Value&) override {}
    void updatePassword(const std::string& n, const std::string& o) override {
        calls.push_back("updatePassword " + n + " " + o);
    }
    void requestForgottenPasswordEmail(const std::string& e) override { calls.push_back("reminder " + e); }
    void createAddress(const Value&) override {}
    void updateAddress(const Value&) override {}
    void loadAddresses() override {}
    void loadOrders() override {}
    void createAlbum(const std::string&) override {}
    // Lets a test act at the moment albums are asked for; while it is unset, loadAlbums does
    // nothing.
    std::function<void()> onLoadAlbums;
    void loadAlbums() override {
        if (onLoadAlbums) onLoadAlbums();
    }
    void refreshAlbums() override {}
    void addEvent(const std::string&) override {}
    void checkImagesAvailability(const std::vector<long long>&) override {}
    void checkImagesUploadStatus(const std::vector<long long>&) override {}
    void convertFacebookToken(const std::string&, mobile::service::remote::ResponseHandler,
                              mobile::service::remote::ResponseHandler) override {}
};

// A submitted form: its fields by name.
class FieldValues : public mobile::ui::input::IForm {
public:
    explicit FieldValues(std::map<std::string, std::string> values = {}) : values(std::move(values)) {}
    std::map<std::string, std::string> values;
    bool hasField(const std::string& n) const override { return values.count(n) > 0; }
    // A field that is missing gives the caller's default, while a field that is present but empty
    // gives the empty string.
    std::optional<std::string> getFieldValue(const std::string& n, std::optional<std::string> d) const override {
        auto it = values.find(n);
        return it == values.end() ? d : std::optional(it->second);
    }
};

// Settings as plain fields. The injector holds the same object as the fixture, so a test can
// change a field and the next read sees it.
class ModeProperties : public mobile::service::local::ApplicationPropertiesImpl {
public:
    std::string modeName = "mode_standard";
    bool brisolaAir = false;
    bool dataMode = false;
    std::string mode() const override { return modeName; }
    bool isDataMode() const override { return dataMode; }
    bool isBrisolaAir() const override { return brisolaAir; }
};

class AlwaysConnected : public mobile::model::ConnectionStatus {
public:
    bool hasConnection() const override { return true; }
};

// The account module over a real local database in a temporary folder and a
// recorded account service; the events dispatched are kept in order.
// A registry of photo sources with none registered.
class NoSources : public mobile::model::transient::SourceManager {
public:
    // Null means there is no online album type, so code under test gets no source to work on.
    std::shared_ptr<mobile::model::transient::AlbumSource> onlineAlbumType() const override { return nullptr; }
    void unloadSource(const std::string&) override {}
    void clearSelection() override {}
};

class SessionTest : public ::testing::Test {
protected:
    // The order matters: keys first, then the store, then the mappings, and the models last,
    // because they are resolved from those mappings.
    SessionTest() {
        // The key file lies in the temporary folder, so each test starts with its own.
        domain::StoredCredential::setKeyFile(tmp / "credentials.key");
        common::util::crypt::Obfuscator::setDefaultKey("MDEyMzQ1Njc4OWFiY2RlZg==");
        store = std::make_shared<mobile::service::local::LocalDataStore>(
            mobile::service::local::LocalDataStore::Files{tmp / "brisola_database_cache.db", tmp / "seed.db"},
            domain::allTables(), nullptr, std::make_shared<mobile::service::local::DomainRecordRelations>());
        bool opened = false, ready = false;
        // Creating and initialising both report through a callback, so each is waited for before
        // the next step begins. The flag only says that the callback came; the value passed to it
        // is ignored.
        store->createStorage([&](bool) { opened = true; });
        until([&] { return opened; });
        store->initialise([&] { ready = true; });
        until([&] { return ready; });
        injector.mapValue(bus);
        // One store object serves both interfaces, so records written through one are seen through
        // the other.
        injector.mapValue<mobile::service::local::LocalPersistence>(store);
        injector.mapValue<mobile::service::local::RawDataManipulator>(store);
        injector.mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector.mapValue<mobile::service::remote::AccountService>(service);
        injector.mapValue<mobile::model::ConnectionStatus>(std::make_shared<AlwaysConnected>());
        injector.mapSingleton<mobile::model::Stock>();
        injector.mapSingleton<mobile::model::Account>();
        injector.mapSingleton<mobile::model::GuestAccount>();
        // The photo sources the program always has (the logout empties the online one).
        injector.mapValue<mobile::model::transient::SourceManager>(std::make_shared<NoSources>());
        // Taken from the injector so that the test and the commands work on the same singletons.
        account = injector.get<mobile::model::Account>();
        guests = injector.get<mobile::model::GuestAccount>();
        // Only these types reach the events list; another type has to be added here before a test
        // can expect it.
        for (const char* type : {"loadPreferencesRequest", "existingCustomerPopulated", "customerCreated",
                                 "emptyCustomerCreationRequired", "localAlbumsRetrieved", "localCustomerSessionCreated",
                                 "localGuestConverted", "localGuestImageConverted", "loginComplete"})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) { events.push_back(e.type()); }));
    }
    ~SessionTest() override {
        // Pending store work is finished while the keys and the members it may use are still
        // there.
        local_test::settleStore(store.get());
        // These settings are static and would otherwise carry over into the next test.
        domain::StoredCredential::setKeyFile(std::nullopt);
        common::util::crypt::Obfuscator::setDefaultKey(std::nullopt);
    }

    // Left to the derived fixture or test to call, which gives it the chance to change mappings or
    // properties beforehand.
    void mapModule() { commands.execute<mobile::module::account::DoAccountMappingCommand, platform::Event>(); }

    template <class F>
    void until(F done) {
        local_test::turnUntil(done);
    }
    void settle() { local_test::settleStore(store.get()); }
    void dispatch(const std::string& type) {
        bus->dispatchEvent(std::make_shared<platform::Event>(type));
        settle();
    }
    template <class E, class... A>
    void send(A&&... args) {
        // The store is settled after the dispatch, so a caller can check the results on its next
        // line.
        bus->dispatchEvent(std::make_shared<E>(std::forward<A>(args)...));
        settle();
    }
    // Plays the backend's reply. With an error the result is dropped and a fault is sent in its
    // place; without one the fault is null and the result goes out as given.
    void answer(const char* type, Value result, mobile::service::remote::ResponseErrorPtr error = nullptr) {
        using mobile::service::remote::Response;
        using mobile::service::remote::ResponseFault;
        auto response = std::make_shared<const Response>("m", nullptr, Value::array(), error ? Value() : std::move(result),
                                                         error ? std::make_shared<const ResponseFault>(error) : nullptr);
        bus->dispatchEvent(std::make_shared<mobile::service::events::AccountServiceResponseEvent>(type, response));
        settle();
    }
    // The shape of a successful login answer, with an empty album list and a session id the caller
    // may choose.
    static Value loginAnswer(int id, const std::string& email, const std::string& session = "S-1") {
        return Value::object({{"customer", Value::object({{"id", id}, {"email", email}, {"firstName", "Ada"},
                                                          {"lastName", "Lovelace"}, {"subscriptionStatus", "1"}})},
                              {"albums", Value::array()},
                              {"session_id", session}});
    }

    template <class R>
    std::vector<std::shared_ptr<R>> stored() {
        // Stays without a value until the callback comes, which tells a reply still awaited from
        // an empty table.
        std::optional<Records> out;
        store->retrieveRecords(R::table(), [&](Records rs) { out = std::move(rs); });
        until([&] { return out.has_value(); });
        std::vector<std::shared_ptr<R>> typed;
        // The cast is unchecked and relies on the table of R holding records of type R.
        for (const auto& r : *out) typed.push_back(std::static_pointer_cast<R>(r));
        return typed;
    }
    std::shared_ptr<domain::Customer> storeCustomer(int remoteId, const std::string& email, double loggedInAt,
                                                    const std::string& password = "", bool guest = false) {
        auto c = std::make_shared<domain::Customer>(remoteId, email, "F", "L");
        c->loggedInAt = common::util::date::Date(loggedInAt);
        c->isGuest = guest;
        // Without a password the field keeps what the constructor gave it. The result of encrypt
        // is used unchecked, so a default key has to be set by then.
        if (!password.empty()) c->cryptedPassword = *common::util::crypt::Obfuscator::encrypt(password);
        store->createRecord(c);
        settle();
        return c;
    }
    std::shared_ptr<domain::Album> storeAlbum(const domain::Customer& owner, int remoteId, bool mobile = false) {
        auto a = std::make_shared<domain::Album>(remoteId);
        // A remote id of 0 makes the album a local one, for example storeAlbum(*ada, 0) is named
        // local_tmp, while 5 gives online.
        a->name = remoteId == 0 ? "local_tmp" : "online";
        // The album is tied to its owner by the record's id, narrowed to 32 bits, and not by the
        // email address.
        a->customerId = static_cast<int32_t>(owner.id);
        a->isMobileAlbum = mobile;
        store->createRecord(a);
        settle();
        return a;
    }

    // Declared first and therefore destroyed last, so the folder outlives the store whose database
    // files lie in it.
    test_support::ScopedTempFolder tmp{"account-session"};
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    // Holds on to the bus and the injector, so it has to be declared after both.
    platform::CommandMap commands{*bus, injector};
    std::shared_ptr<mobile::service::local::LocalDataStore> store;
    std::shared_ptr<ModeProperties> properties = std::make_shared<ModeProperties>();
    std::shared_ptr<RecordedAccountService> service = std::make_shared<RecordedAccountService>();
    std::shared_ptr<mobile::model::Account> account;
    std::shared_ptr<mobile::model::GuestAccount> guests;
    // Types of the events subscribed to in the constructor, in the order they were dispatched.
    std::vector<std::string> events;
    std::vector<platform::Subscription> heard;
};

}  // namespace account_test
