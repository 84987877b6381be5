/*
 * Registers the account calls on the gateway, each as a small lambda that picks its positional
 * arguments out of `own`, hands them to the shared CustomerAccounts and turns the outcome into a
 * Value. Where the argument list carries a user group, checkUserGroup runs before the accounts are
 * touched. The lambdas hold their own copies of the config and of the shared pointers, so they
 * depend on nothing of the caller's once registration returns. A refusal raised here is a
 * RemoteFault, thrown out of the lambda.
 */
#include "demo/backend/AccountCalls.h"

#include <nlohmann/json.hpp>

#include "demo/backend/AlbumPhotos.h"

#include "demo/backend/RemoteFault.h"
#include "demo/backend/SocialProfiles.h"
#include "demo/backend/StockRows.h"

namespace demo::backend {

namespace fs = std::filesystem;
using platform::Value;

namespace {

using Accounts = std::shared_ptr<CustomerAccounts>;

// The user group's place differs from call to call, for example own[0] in addCustomerRecord but
// own[3] in login, so the index has to be matched with the argument order when a call is added.
// The lambdas index `own` without looking at its size; the count given to remoteMethod therefore
// has to cover the highest index read.
void addLoginCalls(AmfGateway& gateway, const RetailerConfig& config, const Accounts& accounts) {
    gateway.add("addCustomerRecord", remoteMethod(3, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[0], config);
                    return accounts->registerCustomer(own[2]);
                }));
    gateway.add("login", remoteMethod(5, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[3], config);
                    return accounts->login(own[0], own[1]);
                }));
    gateway.add("loginByExternal", remoteMethod(6, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    // Both values are tested for text before asText() is used on them. A wrong
                    // type and a token that yields no profile end alike in an empty optional, and
                    // so in the same fault below.
                    auto profile = own[0].isText() && own[2].isText()
                                       ? socialProfileOf(own[0].asText(), own[2].asText())
                                       : std::nullopt;
                    if (!profile) throw RemoteFault("INVALID_USER", "The social sign-in is not valid");
                    return accounts->loginExternal(*profile, own[4], own[5]);
                }));
    gateway.add("validateCustomerSession", remoteMethod(2, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    // An unknown session is an ordinary answer of -1 here, not a fault.
                    return Value(accounts->customerOfSession(own[0]));
                }));
    gateway.add("convertGuestToCustomer", remoteMethod(7, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[5], config);
                    // The language (own[2]) and the trailing null (own[6]) are accepted but not
                    // passed on; the guest's e-mail address goes before the guest's id.
                    accounts->convertGuest(own[0], own[1], own[3], own[4]);
                    return Value(true);
                }));
    gateway.add("convertFacebookAccessTokenToLongLiveToken", remoteMethod(2, [config](const Value::Array& own) {
                    checkUserGroup(own[0], config);
                    // The type test comes first, so asText() only runs on text; an empty token is
                    // refused like a missing one.
                    if (!own[1].isText() || own[1].asText().empty()) throw RemoteFault("INVALID_TOKEN");
                    return Value(longLivedFacebookToken(own[1].asText()));
                }));
}

void addDetailCalls(AmfGateway& gateway, const RetailerConfig& config, const Accounts& accounts,
                    const fs::path& mailFolder) {
    gateway.add("setNewPassword", remoteMethod(4, [accounts](const Value::Array& own) {
                    accounts->setPassword(own[0], own[1], own[2]);
                    return Value(true);
                }));
    gateway.add("updateCustomerRecord", remoteMethod(4, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    accounts->updateDetails(own[0], own[3]);
                    return Value(true);
                }));
    gateway.add("requestPassword", remoteMethod(3, [accounts, config, mailFolder](const Value::Array& own) {
                    checkUserGroup(own[2], config);
                    bool sent = accounts->remindPassword(own[0], mailFolder);
                    // Success or failure travels inside the XML text, so a reminder that was not
                    // sent still answers normally.
                    return Value(std::string("<reminder success=\"") + (sent ? "true" : "false") + "\"/>");
                }));
}

void addAddressAndAlbumCalls(AmfGateway& gateway, const RetailerConfig& config, const Accounts& accounts,
                             const std::shared_ptr<const AlbumPhotos>& photos) {
    gateway.add("addAddressInAddressBook", remoteMethod(3, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[2], config);
                    return Value(accounts->addAddress(own[0], own[1]));
                }));
    gateway.add("setAddressInAddressBook", remoteMethod(3, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[2], config);
                    accounts->setAddress(own[0], own[1]);
                    return Value(true);
                }));
    gateway.add("getAddressesFromAddressBook", remoteMethod(2, [accounts, config](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    return accounts->addresses(own[0]);
                }));
    gateway.add("addAlbum", remoteMethod(2, [accounts](const Value::Array& own) {
                    return Value(accounts->addAlbum(own[0], own[1]));
                }));
    // The event's albums say how many photos they share, as the account's do.
    gateway.add("addCustomerEvent", remoteMethod(3, [accounts, config, photos](const Value::Array& own) {
                    checkUserGroup(own[2], config);
                    Value added = accounts->addEvent(own[0], own[1]);
                    // Without photos there is nothing to count, and the albums go back just as the
                    // accounts made them.
                    if (!photos) return added;
                    // The count is added on a JSON copy, which is then turned back into a Value.
                    // Only the size of each image list is kept: an album with three images gets a
                    // picture_count of 3.
                    nlohmann::json albums = nlohmann::json::parse(added.toJsonText());
                    for (nlohmann::json& album : albums)
                        album["picture_count"] = photos->imagesOf(*accounts, album["album_id"].get<long long>(), true, "").size();
                    return Value::fromJson(albums);
                }));
}

}  // namespace

// `photos` may be null; addCustomerEvent is the one call that uses it, and it tests for that.
void addAccountCalls(AmfGateway& gateway, const RetailerConfig& config, Accounts accounts,
                     const fs::path& mailFolder, std::shared_ptr<const AlbumPhotos> photos) {
    addLoginCalls(gateway, config, accounts);
    addDetailCalls(gateway, config, accounts, mailFolder);
    addAddressAndAlbumCalls(gateway, config, accounts, photos);
}

}  // namespace demo::backend
