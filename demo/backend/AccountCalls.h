#pragma once

#include <filesystem>
#include <memory>

#include "demo/backend/AlbumPhotos.h"
#include "demo/backend/AmfGateway.h"
#include "demo/backend/CustomerAccounts.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// The account calls of the remoting destination, over `accounts`:
//   addCustomerRecord(headOffice, language, registration)   a new account;
//        "DUPLICATE_USER" for an e-mail address (any letter case) already registered
//   login(email, password, language, headOffice, customer)  "INVALID_USER" unless both match;
//        "PASSWORD_NOT_STRONG" for an account flagged weak
//   loginByExternal(provider, userGroup, token, language, guestId, guestEmail)  the login of a
//        person the social site knows by that token, or by the long-lived one it was
//        exchanged for (SocialProfiles), "INVALID_USER" for none
//   validateCustomerSession(session, userGroup)              the customer's id, -1 for
//        a session it does not know
//   convertGuestToCustomer(email, password, language, guestEmail, guestId, headOffice, null)
//   setNewPassword(session, new, old, language)              "INVALID_USER" for a wrong old one
//   updateCustomerRecord(session, userGroup, language, customer)
//   requestPassword(email, language, userGroup)              <reminder success="true|false"/>,
//        the reminder written to `mailFolder`
//   addAddressInAddressBook(session, address, userGroup)     the new entry's id
//   setAddressInAddressBook(session, address, userGroup)
//   getAddressesFromAddressBook(session, userGroup)          the entries, upper-case keys
//   addAlbum(session, name)                                  the new album's id
//   addCustomerEvent(session, code, headOffice)              the event albums; "Event already exist"
//   convertFacebookAccessTokenToLongLiveToken(userGroup, token)  a long-lived token, which
//        loginByExternal and the emulated Facebook take as the token itself
// Registration and login answer {"customer": an "au.corvane.global.db.Customer"
// with a new `session_id`, "albums": [the mobile album, ...]}. Guests are
// accounts like any other (registered with the guest password). Calls that
// need a session answer "SESSION_TIMEOUT" for one the backend does not know.
// With `photos`, an event's albums carry their photo count ("picture_count").
void addAccountCalls(AmfGateway& gateway, const RetailerConfig& config, std::shared_ptr<CustomerAccounts> accounts,
                     const std::filesystem::path& mailFolder, std::shared_ptr<const AlbumPhotos> photos = nullptr);

}  // namespace demo::backend
