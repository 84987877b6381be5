#pragma once

#include <filesystem>

#include "demo/backend/AmfGateway.h"
#include "demo/backend/RetailerConfig.h"

namespace demo::backend {

// Customer accounts, kept in "accounts.json" of `folder` (passwords only as
// salted PBKDF2 hashes, the file readable by the owner only):
//   addCustomerRecord(headOffice, language, registration)  a new account;
//        "DUPLICATE_USER" for an e-mail address (any letter case) already registered
//   login(email, password, language, headOffice, customer) "INVALID_USER" unless both match
//   validateCustomerSession(session, userGroup)             the customer's id, -1 for
//        a session it does not know
// Registration and login answer {"customer": an "au.corvane.global.db.Customer"
// with a new `session_id`, "albums": [the mobile album]}. Guests are accounts
// like any other (registered with the guest password). Sessions live in memory.
void addAccountCalls(AmfGateway& gateway, const RetailerConfig& config, const std::filesystem::path& folder);

}  // namespace demo::backend
