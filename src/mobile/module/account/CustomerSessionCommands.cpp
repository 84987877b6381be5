#include "mobile/module/account/CustomerSessionCommands.h"

#include "common/util/crypt/Obfuscator.h"
#include "common/util/logging/Log.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/domain/Album.h"
#include "mobile/model/domain/StoredCredential.h"
#include "mobile/model/events/AccountEvent.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionSupport.h"
#include "mobile/service/remote/SingleSignOnService.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistenceEvent.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using common::util::logging::Log;
using model::domain::Album;
using model::domain::Customer;
using model::domain::CustomerPreference;
using model::events::AccountEvent;
using service::events::AccountServiceResponseEvent;
using service::local::LocalPersistence;
using service::local::LocalPersistenceEvent;
using service::local::Records;

namespace {
constexpr const char* kCustomerSessionCommandsTag = "CustomerSession";

bool readFlag(const platform::Value& v) {
    if (v.isBoolean()) return v.asBool();
    if (v.isNumber()) return v.toNumber() == 1;
    const std::string text = v.isText() ? v.asText() : "";
    return text == "1" || text == "true" || text == "TRUE";
}

std::string readText(const platform::Value& v) { return v.isNullish() ? "" : v.toString(); }
}  // namespace

// --- preferences -------------------------------------------------------------

void LoadCustomerPreferencesCommand::execute() {
    auto account = injector().get<model::Account>();
    auto customer = account->customer();
    if (!customer) return;
    detain();
    injector().get<LocalPersistence>()->retrieveCustomerPreferences(*customer, life_.bound([this, account](Records records) {
        for (const auto& r : records)
            if (auto p = std::dynamic_pointer_cast<CustomerPreference>(r)) account->addCustomerPreference(p);
        release();
    }));
}

void SaveCustomerPreferenceCommand::execute() {
    const auto& event = eventAs<CustomerPreferenceEvent>();
    if (event.cPreference) injector().get<LocalPersistence>()->saveDomainObject(event.cPreference);
}

// --- start-up ----------------------------------------------------------------

bool SetupCustomerCommand::isSingleSignOnPossible(const Customer& customer) const {
    auto sso = injector().tryGet<service::remote::SingleSignOnService>();
    return sso ? sso->isAutoLoginPossible(std::make_shared<Customer>(customer)) : customer.isSocialUser();
}

void SetupCustomerCommand::execute() {
    if (injector().get<service::local::ApplicationProperties>()->isBrisolaAir()) return;
    detain();
    injector().get<LocalPersistence>()->retrieveLastLoggedInCustomer(life_.bound([this](Records records) {
        release();
        auto account = injector().get<model::Account>();
        auto customer = records.empty() ? nullptr : std::dynamic_pointer_cast<Customer>(records.front());
        if (customer && !customer->isGuest && customer->getRemoteId() != 0 && customer->cryptedPassword.empty() &&
            model::domain::StoredCredential::droppedUnderALostKey()) {
            // Forgotten in the database too, so that no later start tries it.
            Log::w("The remembered customer's stored password can no longer be read (the credential key was lost and "
                   "a new one made): it is forgotten and the customer is asked to log in again",
                   kCustomerSessionCommandsTag);
            customer->update();
        }
        if (customer && (account->isAutoLoginPossible(customer) || isSingleSignOnPossible(*customer))) {
            account->setCustomer(customer);
            Log::i("customer set up: the remembered customer, local id " + std::to_string(customer->id), kCustomerSessionCommandsTag);
            identifyForAnalytics(customer->getRemoteId());
            dispatch<AccountActionEvent>(AccountActionEvent::LOAD_PREFERENCES_REQUEST);
            dispatch<AccountEvent>(AccountEvent::EXISTING_CUSTOMER_POPULATED);
            return;
        }
        dispatch<AccountActionEvent>(AccountActionEvent::EMPTY_CUSTOMER_CREATION_REQUIRED);
    }));
}

void UseEmptyCustomerCommand::execute() {
    detain();
    injector().get<LocalPersistence>()->retrieveDummyCustomer(lifetime_.bound([this](Records records) { handleDummyCustomer(records); }));
}

void UseEmptyCustomerCommand::handleDummyCustomer(const Records& records) {
    auto account = injector().get<model::Account>();
    auto found = records.empty() ? nullptr : std::dynamic_pointer_cast<Customer>(records.front());
    if (found) {
        release();
        account->setCustomer(found);
        Log::i(std::string("customer set up: the stored ") + (found->isGuest ? "guest" : "empty customer") +
                   ", local id " + std::to_string(found->id),
               kCustomerSessionCommandsTag);
        if (found->isGuest && injector().get<service::local::ApplicationProperties>()->mode() == std::string(MODE_BYOD_KIOSK))
            injector().get<model::GuestAccount>()->setGuest(found);
        dispatch<AccountActionEvent>(AccountActionEvent::LOAD_PREFERENCES_REQUEST);
        dispatch<AccountEvent>(AccountEvent::EXISTING_CUSTOMER_POPULATED);
        return;
    }
    auto customer = makeEmptyCustomer();
    // Current once stored, so that its albums and cart have its local id; a
    // failed insert still leaves a customer (saved again at its next change).
    // The customer is the one answering: it is held weakly (it holds this).
    insertThen(injector(), customer, lifetime_, [this, account, stored = std::weak_ptr(customer)](bool) {
        const auto created = stored.lock();
        release();
        account->setCustomer(created);
        Log::i("customer set up: a new empty customer, local id " + std::to_string(created->id), kCustomerSessionCommandsTag);
        dispatch<AccountEvent>(AccountEvent::CUSTOMER_CREATED);
    });
}

// --- temporary album ---------------------------------------------------------

void LoadAlbumsIfAvailableCommand::execute() {
    auto account = injector().get<model::Account>();
    account->setTempAlbum(nullptr);
    auto customer = account->customer();
    detain();
    if (!customer) {
        albumsRead({});
        return;
    }
    injector().get<LocalPersistence>()->retrieveAlbums(*customer, whileHere([this](Records albums) { albumsRead(albums); }));
}

void LoadAlbumsIfAvailableCommand::albumsRead(const Records& albums) {
    auto account = injector().get<model::Account>();
    std::shared_ptr<Album> kept;
    std::vector<std::int64_t> old;
    for (auto it = albums.rbegin(); it != albums.rend(); ++it) {
        auto album = std::dynamic_pointer_cast<Album>(*it);
        if (!album || album->getRemoteId() != 0) continue;
        if (!kept)
            kept = album;
        else
            old.push_back(album->id);
    }
    auto db = injector().get<LocalPersistence>();
    // A transaction begun here holds the command until its commit answered
    // and releases it after transactionComplete.
    if (!kept) {
        auto album = std::make_shared<Album>(Album::TEMPORARY_REMOTE_ID);
        album->name = TEMP_ALBUM_NAME;
        album->customerId = account->customer() ? account->customer()->id : 0;
        album->createdAt = common::util::date::Date::now();
        account->setTempAlbum(album);
        callWrappedInTransaction([&] { db->createRecord(album); });
        return;
    }
    account->setTempAlbum(kept);
    if (!old.empty()) {
        callWrappedInTransaction([&] {
            db->updateImagesForTempAlbum(old, *kept);
            db->deleteRecords(Album::table(), old);
        });
        return;
    }
    transactionComplete(true);
    release();
}

void LoadAlbumsIfAvailableCommand::transactionComplete(bool) {
    dispatch<LocalPersistenceEvent>(LocalPersistenceEvent::LOCAL_ALBUMS_RETRIEVED);
}

// --- auto-login --------------------------------------------------------------

void AttemptAutoLoginCommand::execute() {
    auto account = injector().get<model::Account>();
    if (account->sessionId()) {
        Log::w("Already logged in", kCustomerSessionCommandsTag);
        return;
    }
    if (!account->isAutoLoginPossible()) {
        Log::e("Auto login not possible", kCustomerSessionCommandsTag);
        return;
    }
    if (account->isAutoLoggingIn) return;
    auto password = common::util::crypt::Obfuscator::decrypt(account->customer()->cryptedPassword);
    if (!password) {
        Log::e("Auto login not possible", kCustomerSessionCommandsTag);
        return;
    }
    account->isAutoLoggingIn = true;
    injector().get<service::remote::AccountService>()->autoLogin(account->customer()->emailAddress, *password,
                                                               platform::Value());
}

// --- the answer of a login ---------------------------------------------------

const AccountServiceResponseEvent& UpdateCustomerAfterLoginCommand::answer() const {
    return eventAs<AccountServiceResponseEvent>();
}

void UpdateCustomerAfterLoginCommand::execute() {
    auto account = injector().get<model::Account>();
    if (answer().isErrorResponse()) {
        if (account->isAutoLoggingIn) {
            account->isAutoLoggingIn = false;
            account->autoLoginError = answer().error();
        }
        return;
    }
    clearUploadQueues(injector());
    onCustomerUpdateRequested(answer().result()["customer"]);
}

void UpdateCustomerAfterLoginCommand::onCustomerUpdateRequested(const platform::Value&) {
    finaliseUpdate(injector().get<model::Account>()->customer());
}

void UpdateCustomerAfterLoginCommand::finaliseUpdate(const model::domain::CustomerPtr& customer) {
    auto account = injector().get<model::Account>();
    const platform::Value result = answer().result();
    const platform::Value albums = result["albums"];
    if (albums.isArray() && !albums.empty()) {
        auto converted = injector().get<service::stock::translator::ObjectTranslator>()->convertObject(
            albums.at(0), "Album");
        if (auto album = std::dynamic_pointer_cast<Album>(converted)) {
            album->isMobileAlbum = true;
            account->setMobileAlbum(album);
        }
    }
    if (!customer) return;
    const platform::Value vo = result["customer"];
    customer->loggedInAt = common::util::date::Date::now();
    customer->setRemoteId(vo["id"].toInt());
    customer->emailAddress = customer->loginId.empty() ? readText(vo["email"]) : customer->loginId;
    customer->firstName = readText(vo["firstName"]);
    customer->lastName = readText(vo["lastName"]);
    customer->marketingOptIn = readFlag(vo["subscriptionStatus"]);
    customer->mobileNumber = readText(vo["mobile"]);
    customer->phoneNumber = readText(vo["phone"]);
    customer->rewardNumber = readText(vo["reward_number"]);
    customer->abnAcnNo = readText(vo["abn_acn_no"]);
    customer->business = readText(vo["business"]);
    customer->faxNumber = readText(vo["fax"]);
    customer->title = readText(vo["title"]);
    customer->birthdate = readText(vo["birthdate"]);
    customer->isGuest = false;
    injector().get<LocalPersistence>()->saveDomainObject(customer);
    account->isAutoLoggingIn = false;
    account->autoLoginError = nullptr;
    // The session is the customer record's (the answer's CustomerVO carries it).
    account->setSessionId(readText(vo.isObject() && vo.has("session_id") ? vo["session_id"] : result["session_id"]));
    if (auto* mixpanel = ane::analytics::Mixpanel::API())
        mixpanel->updateProfile(platform::Value::object({{"Brisola User", customer->getRemoteId()}}));
    dispatch<LoginSequenceEvent>(LoginSequenceEvent::LOCAL_CUSTOMER_SESSION_CREATED);
}

// --- session validation ------------------------------------------------------

void ValidateSessionCommand::execute() {
    const auto& event = eventAs<AccountActionAsyncEvent>();
    auto account = injector().get<model::Account>();
    if (!account->sessionId()) {
        event.complete(false);
        return;
    }
    detain();
    auto sent = std::static_pointer_cast<AccountActionAsyncEvent>(event.clone());
    answer_ = eventDispatcher().subscribe(
        AccountServiceResponseEvent::ACCOUNT_SESSION_VALIDATION_RESPONSE, [this, account, sent](platform::Event& e) {
            auto* response = dynamic_cast<AccountServiceResponseEvent*>(&e);
            if (!response) return;
            const auto customer = account->customer();
            const bool same = !response->isErrorResponse() && customer &&
                              response->result().toInt64() == customer->getRemoteId();
            if (!same) account->setSessionId(std::nullopt);
            answer_ = {};
            release();
            sent->complete(account->sessionId().has_value());
        });
    injector().get<service::remote::AccountService>()->validateSession();
}

}  // namespace mobile::module::account
