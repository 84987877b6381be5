/*
 * Carries a login from the submitted form to the announcement that it is complete, as a chain of
 * commands linked by events rather than by direct calls. The customer's record is settled first;
 * only then are a guest's account and uploaded photos brought over and the guest's record dropped.
 * The commands share state through the injected models: TransientAccountData holds the typed
 * password until a record takes it, and GuestAccount holds the guest and its mobile album until
 * the guest is deleted. Steps with nothing to convert still dispatch their event, because the next
 * command waits for it.
 */
#include "mobile/module/account/LoginSequenceCommands.h"

#include "common/util/crypt/Obfuscator.h"
#include "common/util/logging/Log.h"
#include "mobile/model/Account.h"
#include "mobile/model/GuestAccount.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Album.h"
#include "mobile/module/account/AccountEvents.h"
#include "mobile/module/account/SessionSupport.h"
#include "mobile/module/account/TransientAccountData.h"
#include "mobile/service/events/AccountServiceResponseEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/service/local/LocalPersistence.h"
#include "mobile/service/local/RawDataManipulator.h"
#include "mobile/service/remote/AccountService.h"
#include "mobile/service/remote/PushNotificationsService.h"
#include "platform/framework/Injector.h"

namespace mobile::module::account {

using model::domain::Album;
using model::domain::Customer;
using model::domain::CustomerPtr;
using service::local::LocalPersistence;
using service::local::Records;

namespace {
bool isStandardMode(platform::Injector& in) {
    return in.get<service::local::ApplicationProperties>()->mode() == std::string(MODE_STANDARD);
}

// The guest account after a login: in the standard mode it holds the guest
// to convert, in any other mode a guest is never converted.
void keepGuestForConversion(platform::Injector& in, const CustomerPtr& guest) {
    // Whatever was held before is replaced or cleared, so a guest left from an earlier login can't
    // be converted into this account.
    auto guestAccount = in.get<model::GuestAccount>();
    if (isStandardMode(in))
        guestAccount->setGuest(guest);
    else
        guestAccount->clear();
}

// The linked flag is overwritten even with false, while tokens and the login id are copied only
// when filled. A record with its own dropbox token therefore keeps it if the previous customer had
// none.
void copyTokens(const Customer& from, Customer& to) {
    to.facebookLinked = from.facebookLinked;
    for (const char* social : {"facebook", "dropbox", "instagram"})
        if (auto token = from.getSocialAccessToken(social); !token.empty()) to.setSocialAccessToken(social, token);
    if (!from.loginId.empty()) to.loginId = from.loginId;
}
}  // namespace

void LoginCommand::execute() {
    const auto& form = eventAs<AccountFormEvent>();
    auto transient = injector().get<TransientAccountData>();
    transient->emailAddress = form.emailAddress();
    // Stored before the request goes out, because keepPassword() moves it to the customer's record
    // once the answer has been handled.
    transient->rememberPassword(form.password());
    injector().get<service::remote::AccountService>()->login(form.emailAddress(), form.password(), platform::Value());
}

// --- finding the customer's record ------------------------------------------

void CustomerFindOrCreateCommand::onCustomerUpdateRequested(const platform::Value& customerVO) {
    // Keeps the command alive until the read answers; found() releases it again.
    detain();
    const std::int64_t remoteId = customerVO["id"].toInt64();
    injector().get<LocalPersistence>()->retrieveCustomerByRemoteId(
        remoteId, lifetime_.bound([this, remoteId](Records records) { found(records, remoteId); }));
}

// Chooses between three outcomes by comparing local ids. With a registered customer 7 current and
// record 9 or none found, 7 is left untouched and another record becomes current. With guest 3
// current and record 9 found, 3 is merged into 9. With guest 3 current and no record found, 3
// itself goes on as the customer's record.
void CustomerFindOrCreateCommand::found(const Records& records, std::int64_t remoteId) {
    release();
    auto account = injector().get<model::Account>();
    auto current = account->customer();
    auto record = records.empty() ? nullptr : std::dynamic_pointer_cast<Customer>(records.front());
    if (current && !isAnonymousOrGuest(*current) && (!record || record->id != current->id)) {
        // An alias is made only when the device holds no record of this customer, and it has to
        // precede the identification.
        if (!record) aliasForAnalytics(remoteId);
        identifyForAnalytics(remoteId);
        leaveToItsOwner(current, record ? record : makeEmptyCustomer());
        return;
    }
    if (record && current && record->id != current->id) {
        identifyForAnalytics(remoteId);
        takeOverFrom(current, record);
        return;
    }
    if (record) {
        if (!isStandardMode(injector())) injector().get<model::GuestAccount>()->clear();
    } else {
        aliasForAnalytics(remoteId);
        identifyForAnalytics(remoteId);
        // The current object itself goes on as the customer's, so a clone preserves the guest's
        // details for the conversion.
        if (current && current->isGuest) keepGuestForConversion(injector(), current->clone());
    }
    adoptCurrent(account->customer());
}

// Expects two different stored records. The dependent rows are moved before the previous customer
// is removed, all between begin and commit, so that the removal finds nothing left that should
// survive.
void CustomerFindOrCreateCommand::takeOverFrom(const CustomerPtr& previous, const CustomerPtr& record) {
    auto account = injector().get<model::Account>();
    auto db = injector().get<LocalPersistence>();
    auto raw = injector().get<service::local::RawDataManipulator>();
    copyTokens(*previous, *record);
    raw->begin(500);
    db->updateCartItemsForCustomer(*previous, *record);
    db->updateTempAlbumForCustomer(*previous, *record);
    db->updateCustomerPreferencesForCustomer(*previous, *record);
    db->removeCustomer(*previous);
    if (auto cart = injector().tryGet<model::ShoppingCart>()) cart->clear(true);
    // No clone is needed here: the previous object stops being the current customer on the next
    // line and isn't changed further.
    if (previous->isGuest) keepGuestForConversion(injector(), previous);
    account->setCustomer(record);
    detain();
    // The preferences are read once the move has committed, so the moved
    // records are among them (the found record's own come first).
    raw->commit(platform::whileAlive(lifetime_.tracker(), std::function<void(bool)>([this, record](bool) {
        release();
        dispatch<AccountActionEvent>(AccountActionEvent::LOAD_PREFERENCES_REQUEST);
        adoptCurrent(record);
    })));
}

// Moves no cart, album or preferences. Both ways out end in becomeCurrent, which sets the customer
// before asking for preferences, so that the request finds the new one.
void CustomerFindOrCreateCommand::leaveToItsOwner(const CustomerPtr& previous, CustomerPtr record) {
    auto account = injector().get<model::Account>();
    // A single sign-on stores its token on the current record before it logs
    // in: with no password typed, that token made this login and goes with it.
    const bool bySingleSignOn = injector().get<TransientAccountData>()->rememberedCryptedPassword().empty() &&
                                !previous->facebookAccessToken.empty();
    // The token is copied before the previous record's is emptied, and that record is saved so the
    // emptied token is also what is stored. This test needs the remembered password, so
    // keepPassword() must not run earlier.
    if (bySingleSignOn) {
        record->facebookAccessToken = previous->facebookAccessToken;
        record->facebookLinked = true;
        record->cryptedPassword.clear();
        previous->facebookAccessToken.clear();
        injector().get<LocalPersistence>()->saveDomainObject(previous);
    }
    if (auto cart = injector().tryGet<model::ShoppingCart>()) cart->clear(true);
    auto becomeCurrent = [this, account](const CustomerPtr& current) {
        account->setCustomer(current);
        dispatch<AccountActionEvent>(AccountActionEvent::LOAD_PREFERENCES_REQUEST);
        adoptCurrent(current);
    };
    // A positive id means the record is already stored and can be current at once. One fresh from
    // makeEmptyCustomer() is inserted first.
    if (record->id > 0) {
        becomeCurrent(record);
        return;
    }
    detain();
    // The record is the one answering: it is held weakly (it holds this).
    insertThen(injector(), record, lifetime_, [this, becomeCurrent, stored = std::weak_ptr(record)](bool) {
        release();
        becomeCurrent(stored.lock());
    });
}

// The password goes onto the customer before finaliseUpdate() handles it. Since keepPassword()
// asks the account for its customer, setCustomer() must have been called by then.
void CustomerFindOrCreateCommand::adoptCurrent(const CustomerPtr& current) {
    keepPassword();
    finaliseUpdate(current);
}

void CustomerFindOrCreateCommand::keepPassword() {
    auto customer = injector().get<model::Account>()->customer();
    if (!customer) return;
    auto transient = injector().get<TransientAccountData>();
    // A one-time handover: the remembered copy is forgotten once the customer has it. With none
    // remembered, the customer's stored password stays as it is.
    if (!transient->rememberedCryptedPassword().empty()) {
        customer->cryptedPassword = transient->rememberedCryptedPassword();
        transient->forgetPassword();
    }
}

// --- guest conversion --------------------------------------------------------

void ConvertGuestCommand::execute() {
    auto guestAccount = injector().get<model::GuestAccount>();
    auto guest = guestAccount->guest();
    // The later photo steps need the guest's mobile album, so it is looked up now, while the guest
    // is still stored. The first album flagged as mobile is taken; finding none doesn't stop the
    // conversion.
    if (guest && !guestAccount->mobileAlbum()) {
        detain();
        injector().get<LocalPersistence>()->retrieveAlbums(*guest, life_.bound([this, guestAccount](Records albums) {
            for (const auto& r : albums)
                if (auto album = std::dynamic_pointer_cast<Album>(r); album && album->isMobileAlbum) {
                    guestAccount->setMobileAlbum(album);
                    break;
                }
            release();
            convert();
        }));
        return;
    }
    convert();
}

void ConvertGuestCommand::convert() {
    auto guest = injector().get<model::GuestAccount>()->guest();
    auto customer = injector().get<model::Account>()->customer();
    // Only a guest known to the server, with a remote id other than 0, can be merged. In the other
    // cases no server answer will come, so the event is dispatched directly to keep the login
    // moving.
    if (guest && guest->getRemoteId() != 0 && customer && !customer->isSocialUser()) {
        auto password = common::util::crypt::Obfuscator::decrypt(customer->cryptedPassword).value_or("");
        injector().get<service::remote::AccountService>()->convertGuestToCustomer(
            customer->emailAddress, password, guest->emailAddress, guest->getRemoteId());
        return;
    }
    dispatch<LoginSequenceEvent>(LoginSequenceEvent::LOCAL_GUEST_CONVERTED);
}

void ResetGuestImagesCommand::execute() {
    const auto& answer = eventAs<service::events::AccountServiceResponseEvent>();
    auto guestAccount = injector().get<model::GuestAccount>();
    auto album = guestAccount->mobileAlbum();
    // The login goes on either way; the log says what became of the guest's photos.
    if (answer.isErrorResponse())
        common::util::logging::Log::w("The guest was not converted (" + (answer.error() ? answer.error()->code() : "") +
                                          "): its uploaded photos are uploaded again under the account",
                                      "ResetGuestImagesCommand");
    // After a successful conversion the guest's album is kept on purpose:
    // ConvertGuestImagesCommand reads its remote id to re-point the photos.
    if (!answer.isErrorResponse() || !album) {
        transactionComplete(true);
        return;
    }
    // Photos are reset both in the cart in memory and in the database, so the two agree on what
    // still has to be uploaded.
    if (auto cart = injector().tryGet<model::ShoppingCart>()) cart->resetImagesUploadedToAlbum(album->getRemoteId());
    auto db = injector().get<LocalPersistence>();
    callWrappedInTransaction([&] { db->resetImagesUploadedToAlbum(album->getRemoteId()); });
    // Without this album ConvertGuestImagesCommand takes its short way and doesn't re-point photos
    // that have just been reset.
    guestAccount->setMobileAlbum(nullptr);
}

void ResetGuestImagesCommand::transactionComplete(bool) {
    dispatch<LoginSequenceEvent>(LoginSequenceEvent::LOCAL_GUEST_CONVERTED);
}

void ConvertGuestImagesCommand::execute() {
    auto account = injector().get<model::Account>();
    // Albums can also be retrieved with no session open; then the login chain must not be
    // advanced, so no event follows.
    if (!account->sessionId()) return;
    auto guestAlbum = injector().get<model::GuestAccount>()->mobileAlbum();
    auto accountAlbum = account->mobileAlbum();
    auto temp = account->tempAlbum();
    // A login without a guest passes here too and goes straight on to the next step.
    if (!guestAlbum || !accountAlbum || !temp) {
        transactionComplete(true);
        return;
    }
    // With guest album 40 and account album 55, photos recorded under 40 are recorded under 55 and
    // tied to the temporary album's local id, in the cart and in the database alike.
    const auto from = guestAlbum->getRemoteId(), to = accountAlbum->getRemoteId();
    if (auto cart = injector().tryGet<model::ShoppingCart>())
        cart->updateImagesUploadedToAlbum(from, to, static_cast<int32_t>(temp->id));
    auto db = injector().get<LocalPersistence>();
    callWrappedInTransaction([&] { db->updateUploadedGuestImages(from, to, temp->id); });
}

void ConvertGuestImagesCommand::transactionComplete(bool) {
    dispatch<LoginSequenceEvent>(LoginSequenceEvent::LOCAL_GUEST_IMAGE_CONVERTED);
}

void DeleteGuestAccountCommand::execute() {
    auto guestAccount = injector().get<model::GuestAccount>();
    auto guest = guestAccount->guest();
    if (!guest) return;
    // Cleared even if the record is kept, so the next login starts without this guest. The local
    // pointer keeps the object usable for the check below.
    guestAccount->clear();
    auto current = injector().get<model::Account>()->customer();
    // Equal ids mean the guest's record went on as the customer's, as when no record was found at
    // login; deleting it would delete the account just logged in.
    if (current && guest->id == current->id) return;
    injector().get<LocalPersistence>()->removeCustomer(*guest);
}

void PostLoginReturnCommand::execute() {
    // The push service is optional; the completion is announced with or without it, and
    // LoadOnlineAlbumsCommand may be waiting for it.
    if (auto push = injector().tryGet<service::remote::PushNotificationsService>()) push->update();
    dispatch<LoginSequenceEvent>(LoginSequenceEvent::LOGIN_COMPLETE);
}

}  // namespace mobile::module::account
