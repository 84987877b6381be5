#include "mobile/module/account/GuestCommands.h"

#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionSupport.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/service/events/SingleSignOnEvent.h"
#include "mobile/service/remote/SingleSignOnService.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/stock/translator/ObjectTranslator.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using common::util::logging::Log;
using model::domain::Album;
using model::domain::Customer;
using model::events::GuestEvent;
using Response = service::events::AccountServiceResponseEvent;

namespace {
constexpr const char* kGuestCommandsTag = "GuestSession";
constexpr const char* GUEST_SESSION_CREATED = "guestSessionCreated";

std::string newGuestEmail() { return platform::generateUuid() + Customer::guestEmailDomain(); }

bool loginFlowActive(platform::Injector& in) {
    auto nav = in.tryGet<navigation::NavManager>();
    return nav && nav->activeProcess() && nav->activeProcess()->isKindOf("LoginProcess");
}
}  // namespace

void DoGuestMappingCommand::execute() {
    if (injector().get<service::local::ApplicationProperties>()->mode() == std::string(MODE_BYOD_KIOSK)) {
        Log::i("Mobile BYOD, won't enable guest module", kGuestCommandsTag);
        return;
    }
    commandMap().mapEvent<SetupGuestCommand, GuestEvent>(GuestEvent::GUEST_SESSION_REQUIRED);
    commandMap().mapEvent<InitialiseGuestSessionCommand, Response>(Response::GUEST_LOGIN_RESPONSE);
    commandMap().mapEvent<InitialiseGuestSessionCommand, Response>(Response::GUEST_REGISTRATION_RESPONSE);
}

// --- set-up ------------------------------------------------------------------

void SetupGuestCommand::execute() {
    auto account = injector().get<model::Account>();
    auto guests = injector().get<model::GuestAccount>();
    if (account->isLoggedIn()) return;
    if (account->isAutoLoggingIn || loginFlowActive(injector())) {
        guests->scheduleSetup();
        return;
    }
    auto customer = account->customer();
    if (!customer) return;
    if (isAnonymousOrGuest(*customer)) {
        registerOrLogIn(customer);
        return;
    }
    if (account->isAutoLoginPossible()) {
        if (account->autoLoginError &&
            account->autoLoginError->code() == service::remote::ResponseError::INVALID_USER()->code())
            return;
        account->autoLoginError = nullptr;
        dispatch<AccountActionEvent>(AccountActionEvent::AUTO_LOGIN_REQUEST);
    } else if (auto sso = injector().tryGet<service::remote::SingleSignOnService>(); sso && sso->isAutoLoginPossible(customer)) {
        dispatch<service::events::SingleSignOnEvent>(service::events::SingleSignOnEvent::ATTEMPT_SSO_AUTO_LOGIN);
    }
    if (account->isAutoLoggingIn) guests->scheduleSetup();
}

void SetupGuestCommand::registerOrLogIn(const model::domain::CustomerPtr& customer) {
    auto guests = injector().get<model::GuestAccount>();
    if (guests->isLoggingIn()) return;
    if (!customer->isGuest) {
        customer->isGuest = true;
        customer->firstName = customer->lastName = Customer::GUEST_NAME;
        customer->emailAddress = newGuestEmail();
    } else if (customer->getRemoteId() == 0) {
        customer->emailAddress = newGuestEmail();
    }
    guests->setGuest(customer);
    guests->setIsLoggingIn(true);
    auto service = injector().get<service::remote::AccountService>();
    if (customer->getRemoteId() == 0)
        service->registerGuest(customer->toRegistrationVO());
    else
        service->loginGuest(customer->emailAddress);
}

// --- the session -------------------------------------------------------------

void InitialiseGuestSessionCommand::execute() {
    const auto& answer = eventAs<Response>();
    auto guests = injector().get<model::GuestAccount>();
    auto account = injector().get<model::Account>();
    guests->setIsLoggingIn(false);
    auto guest = guests->guest();
    if (!guest) {
        Log::w("There is no guest set, won't create session", kGuestCommandsTag);
        return;
    }
    const platform::Value result = answer.isErrorResponse() ? platform::Value() : answer.result();
    const platform::Value albums = result["albums"];
    // An answer without the guest's upload album leaves nowhere to upload to:
    // it counts as an error and the set-up is asked again later.
    if (answer.isErrorResponse() || account->isAutoLoggingIn || !albums.isArray() || albums.empty()) {
        guests->scheduleSetup();
        return;
    }
    if (account->isLoggedIn()) return;
    const platform::Value vo = result["customer"];
    if (answer.type() == Response::GUEST_REGISTRATION_RESPONSE) guest->setRemoteId(vo["id"].toInt());
    const bool storedBefore = guest->id > 0;
    upload_ = std::dynamic_pointer_cast<Album>(
        injector().get<service::stock::translator::ObjectTranslator>()->convertObject(albums.at(0), "Album"));
    if (!upload_) {
        guests->scheduleSetup();
        return;
    }
    guest->loggedInAt = common::util::date::Date::now();
    auto db = injector().get<service::local::LocalPersistence>();
    db->saveDomainObject(guest);
    upload_->customerId = static_cast<int32_t>(guest->id);
    upload_->createdAt = common::util::date::Date::now();
    upload_->isMobileAlbum = true;
    guests->setMobileAlbum(upload_);
    session_ = vo["session_id"].isNullish() ? result["session_id"].toString() : vo["session_id"].toString();
    if (!storedBefore) {
        finish();
        return;
    }
    detain();
    db->retrieveAlbums(*guest, life_.bound([this](service::local::Records records) {
        std::vector<std::shared_ptr<Album>> albums;
        for (const auto& r : records)
            if (auto a = std::dynamic_pointer_cast<Album>(r)) albums.push_back(a);
        storedAlbumsRead(albums);
        release();
    }));
}

void InitialiseGuestSessionCommand::storedAlbumsRead(const std::vector<std::shared_ptr<Album>>& albums) {
    auto db = injector().get<service::local::LocalPersistence>();
    auto cart = injector().tryGet<model::ShoppingCart>();
    auto guests = injector().get<model::GuestAccount>();
    std::vector<std::int64_t> drop;
    for (const auto& album : albums) {
        if (album->getRemoteId() < 1) continue;
        if (album->getRemoteId() != upload_->getRemoteId()) {
            db->resetImagesUploadedToAlbum(album->getRemoteId());
            if (cart) cart->resetImagesUploadedToAlbum(album->getRemoteId());
            drop.push_back(album->id);
        } else if (album->isMobileAlbum && upload_->id <= 0) {
            upload_ = album;
            guests->setMobileAlbum(album);
        } else {
            drop.push_back(album->id);
        }
    }
    if (!drop.empty()) db->deleteRecords(Album::table(), drop);
    finish();
}

void InitialiseGuestSessionCommand::finish() {
    auto guests = injector().get<model::GuestAccount>();
    if (upload_ && upload_->id <= 0) injector().get<service::local::LocalPersistence>()->createRecord(upload_);
    guests->setSessionId(session_);
    guests->setIsLoggingIn(false);
    dispatch<model::events::CartRequestEvent>(model::events::CartRequestEvent::QUEUE_CART_UPLOADS_REQUEST);
    dispatch<GuestEvent>(GUEST_SESSION_CREATED);
}

// --- the offline guest and the guest's address -------------------------------

void RegisterGuestCommand::execute() {
    const auto& form = eventAs<AccountFormEvent>();
    auto customer = injector().get<model::Account>()->customer();
    if (!customer) return;
    customer->setRemoteId(0);
    customer->title = form.title();
    customer->emailAddress = form.emailAddress();
    customer->firstName = form.firstName();
    customer->lastName = form.lastName();
    customer->phoneNumber = form.phoneNumber();
    customer->mobileNumber = form.mobileNumber();
    customer->birthdate = form.birthdate();
    customer->isGuest = true;
    injector().get<service::local::LocalPersistence>()->saveDomainObject(customer);
    injector().get<model::GuestAccount>()->setGuest(customer);
    dispatch<LoginSequenceEvent>(LoginSequenceEvent::LOCAL_GUEST_REGISTERED);
}

void CaptureGuestAddressCommand::execute() {
    const auto& form = eventAs<AddressFormEvent>();
    auto guests = injector().get<model::GuestAccount>();
    auto address = guests->address() ? guests->address() : std::make_shared<model::transient::Address>();
    address->title = form.getValue("title");
    address->firstName = form.getValue("name");
    address->lastName = form.getValue("lastName");
    address->emailAddress = form.getValue("email");
    address->addressLineOne = form.getValue("addressOne");
    address->addressLineTwo = form.getValue("addressTwo");
    address->suburb = form.getValue("city");
    address->state = form.getValue(form.useStateList ? "stateList" : "state");
    address->postCode = form.getValue("postCode");
    address->countryCode = form.getValue("country");
    address->phoneNumber = form.getValue("phoneNumber");
    address->mobileNumber = form.getValue("mobileNumber");
    address->faxNumber = form.getValue("faxNumber");
    auto country = address->countryCode.empty() ? nullptr
                                                : injector().get<model::Stock>()->getCountryByCode(address->countryCode);
    address->country = country ? country->name : "";
    guests->setAddress(address);
}

}  // namespace mobile::module::account
