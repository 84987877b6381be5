/*
 * Translates between the session restorer's view of the customer and the two account models.
 * Models hold an absent session as nullopt, the restorer as an empty string, and the setters and
 * getters convert between them. Calls to neighbours go through callbacks that may be unset.
 */
#include "mobile/controller/startup/AccountSessionAccounts.h"

#include "common/util/crypt/Obfuscator.h"

namespace mobile::controller::startup {

namespace {
// An empty id is no session: the restorer clears a session by setting "".
std::optional<std::string> sessionOf(const std::string& id) {
    return id.empty() ? std::nullopt : std::optional<std::string>(id);
}
}  // namespace

bool AccountSessionAccounts::customerIsGuest() const {
    auto customer = account_.customer();
    return !customer || customer->isGuest;
}

// An id "abc" is stored as it is and "" as nullopt, which guestSessionId() turns back into "".
void AccountSessionAccounts::setGuestSessionId(const std::string& id) { guest_.setSessionId(sessionOf(id)); }

void AccountSessionAccounts::setAccountSessionId(const std::string& id) { account_.setSessionId(sessionOf(id)); }

std::string AccountSessionAccounts::guestEmail() const {
    auto guest = guest_.customer();
    return guest ? guest->emailAddress : std::string();
}

std::string AccountSessionAccounts::customerEmail() const {
    auto customer = account_.customer();
    return customer ? customer->emailAddress : std::string();
}

std::optional<std::string> AccountSessionAccounts::storedPassword() const {
    auto customer = account_.customer();
    if (!customer || customer->cryptedPassword.empty()) return std::nullopt;
    auto password = ::common::util::crypt::Obfuscator::decrypt(customer->cryptedPassword);
    // A password that cannot be decrypted, or decrypts to nothing, counts as not stored, so a
    // caller that gets a value has a non-empty one.
    if (!password || password->empty()) return std::nullopt;
    return password;
}

bool AccountSessionAccounts::reviveFacebookAndRestore() {
    // The test comes first because calling an empty std::function throws.
    return neighbours_.reviveFacebookAndRestore && neighbours_.reviveFacebookAndRestore();
}

void AccountSessionAccounts::unloadOnlineAlbumSource() {
    if (neighbours_.unloadOnlineAlbumSource) neighbours_.unloadOnlineAlbumSource();
}

void AccountSessionAccounts::presentLoginFlow() {
    if (neighbours_.presentLoginFlow) neighbours_.presentLoginFlow();
}

}  // namespace mobile::controller::startup
