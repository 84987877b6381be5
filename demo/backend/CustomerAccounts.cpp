/*
 * Keeps customers, their address books, albums and image records in one JSON document, in memory
 * and in a file. A call that changes something checks its input, takes the mutex, finds the
 * account by e-mail or session, alters data_ and ends in save. When saving fails, the file is
 * loaded again and the change is gone. Sessions live in memory only, so a restart ends them. The
 * helpers find, accountOfSession, nextId, open and save take no lock and rely on the caller's.
 */
#include "demo/backend/CustomerAccounts.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <string_view>

#include "demo/backend/RemoteFault.h"
#include "platform/crypto/Encoding.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/text/Utf8.h"

namespace demo::backend {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Value;

namespace {

constexpr const char* kCustomerAlias = "au.corvane.global.db.Customer";

// The registration keys a customer may change, with the account's names.
const std::pair<const char*, const char*> kDetailKeys[] = {
    {"FIRST_NAME", "firstName"}, {"LAST_NAME", "lastName"}, {"TITLE", "title"},
    {"PHONE", "phone"},          {"MOBILE", "mobile"}};

// addAddress stores each of these, empty when not sent; setAddress changes only those that were
// sent.
const char* const kAddressKeys[] = {"ADDRESS", "ADDRESS2",  "COUNTRY", "COUNTRY_CODE", "DESCRIPTION", "EMAIL",
                                    "FIRST_NAME", "LAST_NAME", "POST_CODE", "STATE", "SUBURB", "TITLE",
                                    "PHONE", "MOBILE", "FAX", "IS_BILLING"};

// PBKDF2 with HMAC-SHA-256, 20000 rounds and 32 bytes of result, written as hex. The salt goes in
// as its hex text, not as the bytes behind it. Changing that or the number of rounds makes every
// stored hash fail to match.
std::string passwordHash(const std::string& password, const std::string& saltHex) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                          20000, EVP_sha256(), sizeof out, out) != 1) {
        throw std::runtime_error("password hashing failed");
    }
    return platform::hexEncode(std::span<const uint8_t>(out, sizeof out));
}

// Needs an account with "salt" and "hash". Accounts made by loginExternal start without them and
// closed guests lose them, so login and convertGuest ask for "hash" first. CRYPTO_memcmp takes the
// same time wherever the texts differ, and needs equal lengths, hence the size test before it.
bool passwordMatches(const json& account, const std::string& password) {
    std::string hash = passwordHash(password, account["salt"]);
    const std::string& stored = account["hash"].get_ref<const std::string&>();
    return hash.size() == stored.size() && CRYPTO_memcmp(hash.data(), stored.data(), hash.size()) == 0;
}

// A new salt is drawn at each change, so the same password set twice gives two different hashes.
// The empty password is refused here for each caller.
void setPasswordOf(json& account, const std::string& password) {
    if (password.empty()) throw RemoteFault("NO_PASSWORD_SENT", "A password is needed");
    std::string salt = platform::hexEncode(platform::secureRandomBytes(16));
    account["salt"] = salt;
    account["hash"] = passwordHash(password, salt);
}

// E-mail addresses are stored and looked up through this, so capitals make no difference at login.
// The unsigned char keeps bytes above 127 within what tolower accepts.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Text that is not UTF-8 is refused with the request that brought it: the
// accounts file is JSON, which cannot hold it.
const std::string& utf8(const std::string& text, const std::string& what) {
    if (!platform::utf8::isValid(text)) throw RemoteFault(kInvalidTextCode, what + " is not UTF-8 text");
    return text;
}

// The most characters a name, phone or address line holds.
constexpr std::size_t kMaxFieldLength = 255;

// A customer's text as the app's forms take it: UTF-8, printable (no
// control, direction or invisible formatting character), on one line, of a
// sensible length.
const std::string& printableText(const std::string& text, const std::string& what) {
    utf8(text, what);
    if (!platform::utf8::isPrintableText(text, false))
        throw RemoteFault(kInvalidTextCode, what + " holds a control character, a line break or an invisible character");
    return text;
}

// The limit counts characters, not bytes, so 255 accented letters still fit although they take
// more bytes.
const std::string& formText(const std::string& text, const std::string& what) {
    printableText(text, what);
    if (platform::utf8::length(text) > kMaxFieldLength)
        throw RemoteFault(kInvalidTextCode, what + " is longer than " + std::to_string(kMaxFieldLength) + " characters");
    return text;
}

// A blank or an invisible formatting character beyond ASCII: a no-break or
// other wide space, a soft hyphen, a zero-width character, a direction mark
// or override, a byte-order mark. In an address it makes one that looks like
// another.
bool isBlankOrFormat(char32_t c) {
    return c == 0xA0 || c == 0xAD || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

// The signs the app's e-mail field refuses anywhere in an address.
constexpr std::string_view kRefusedInAddress = "()<>,;:\\\"[] `~!#$%^&*={}|/?";

// A domain of labels between single dots (none empty, none first or last),
// each of letters (of any script), digits and hyphens, the last of 2 to 63
// characters.
bool isDomain(std::string_view domain) {
    // Emptiness is tested first because front and back need a character. "shop.example" passes;
    // "shop" has no dot, "a..b" an empty label and "shop.e" a last label of one character, so
    // these fail.
    if (domain.empty() || domain.front() == '.' || domain.back() == '.') return false;
    if (domain.find("..") != std::string_view::npos || domain.find('.') == std::string_view::npos) return false;
    // Bytes from 0x80 up belong to letters of other scripts and pass; only ASCII signs are
    // narrowed down here.
    for (unsigned char c : domain)
        if (c < 0x80 && !std::isalnum(c) && c != '-' && c != '.') return false;
    const auto last = domain.substr(domain.rfind('.') + 1);
    const std::size_t characters = platform::utf8::length(std::string(last));
    return characters >= 2 && characters <= 63;
}

// An address as the app's e-mail field takes it: one "@" between a local
// part of 1 to 64 bytes and a domain (isDomain), 254 bytes at most (the
// limits of SMTP), none of the signs the field refuses, no blank and no
// invisible formatting character.
const std::string& emailAddress(const std::string& text, const std::string& what) {
    printableText(text, what);
    const auto at = text.find('@');
    const std::u32string characters = platform::utf8::decode(text);
    // The order matters: a missing "@" ends the test before its position is used to cut out the
    // domain.
    const bool valid = text.size() <= 254 && at != std::string::npos && at >= 1 && at <= 64 &&
                       text.find('@', at + 1) == std::string::npos &&
                       text.find_first_of(kRefusedInAddress) == std::string::npos &&
                       std::none_of(characters.begin(), characters.end(), isBlankOrFormat) &&
                       isDomain(std::string_view(text).substr(at + 1));
    if (!valid) throw RemoteFault(kInvalidEmailCode, what + " is not an e-mail address");
    return text;
}

// A missing or null entry gives an empty text, so a caller that needs a value tests for that
// itself. The key alone picks the check: a non-empty "EMAIL" must be an address, the rest go
// through formText.
std::string field(const Value& record, const char* key) {
    Value v = record[key];
    if (v.isNullish()) return std::string();
    // A number or a yes-no stands as its text; an object or a list is no text of a form.
    if (!v.isText() && !v.isNumber() && !v.isBoolean())
        throw RemoteFault(kInvalidTextCode, std::string(key) + " is not a text");
    std::string text = v.toString();
    if (std::string_view(key) == "EMAIL" && !text.empty()) return emailAddress(text, key);
    return formText(text, key);
}

// A password is only hashed: any UTF-8 text will do.
std::string secretField(const Value& record, const char* key) {
    Value v = record[key];
    return v.isNullish() ? std::string() : utf8(v.toString(), key);
}

// For plain arguments, stricter than field: a number is refused too. An empty text passes, and
// callers that cannot use one test for it.
const std::string& text(const Value& v, const char* what) {
    if (!v.isText()) throw RemoteFault(kRuntimeErrorCode, std::string(what) + " is not a text");
    return utf8(v.asText(), what);
}

}  // namespace

CustomerAccounts::CustomerAccounts(fs::path file) : file_(std::move(file)) { load(); }

// Brings data_ into the shape the other methods index without asking: an object with "accounts",
// "images" and "lastId". A missing file, or one that is not JSON, gives an empty store. Also
// called by save after a failure.
void CustomerAccounts::load() {
    // Emptied first, or a failed save with no file on disk would leave the unsaved change in
    // memory.
    data_ = json();
    std::ifstream in(file_);
    // With exceptions off, text that does not parse gives a discarded value, which the object test
    // below replaces.
    if (in) data_ = json::parse(in, nullptr, false);
    if (data_.is_array()) data_ = json{{"accounts", data_}};  // the first file layout
    if (!data_.is_object()) data_ = json::object();
    if (!data_["accounts"].is_array()) data_["accounts"] = json::array();
    if (!data_["images"].is_object()) data_["images"] = json::object();
    // One below FIRST_ID, because nextId adds one before handing a number out.
    if (!data_["lastId"].is_number_integer()) data_["lastId"] = FIRST_ID - 1;
}

// Fields are checked while the account is still a local value, so a refused name or phone number
// adds nothing to data_.
Value CustomerAccounts::registerCustomer(const Value& registration) {
    if (!registration.isObject()) throw RemoteFault(kRuntimeErrorCode, "The registration is not an object");
    std::string email = lowerCase(field(registration, "EMAIL"));
    std::string password = secretField(registration, "PASS_WORD");
    if (email.empty() || password.empty()) throw RemoteFault("NO_PASSWORD_SENT", "E-mail and password are needed");
    // Held from the look-up to the save, so that two registrations of one address cannot both find
    // it free.
    std::lock_guard lock(mutex_);
    if (find(email)) throw RemoteFault("DUPLICATE_USER");
    // Numbers follow the length of the list: with two accounts present the next is 9003. This
    // stays unique only as long as accounts are never taken out, which is why convertGuest keeps
    // the closed guest's entry.
    json account{{"id", 9001 + static_cast<long long>(data_["accounts"].size())},
                 {"email", email},
                 {"subscriptionStatus", registration["ACCEPT_MARKETING"].toInt()},
                 {"addresses", json::array()},
                 {"albums", json::array()},
                 {"events", json::array()}};
    for (auto [key, name] : kDetailKeys) account[name] = field(registration, key);
    setPasswordOf(account, password);
    data_["accounts"].push_back(account);
    save();
    return open(account);
}

// A value of the wrong type, an unknown address, an account without a password and a wrong
// password all give the same fault, so the answer does not tell which it was. A weak password is
// reported only once it has matched.
Value CustomerAccounts::login(const Value& email, const Value& password) {
    if (!email.isText() || !password.isText()) throw RemoteFault("INVALID_USER");
    std::lock_guard lock(mutex_);
    const json* account = find(lowerCase(email.asText()));
    if (!account || !account->contains("hash") || !passwordMatches(*account, password.asText()))
        throw RemoteFault("INVALID_USER");
    if (account->value("weakPassword", false)) throw RemoteFault("PASSWORD_NOT_STRONG");
    return open(*account);
}

// Looks for the account in a fixed order: the one already linked to this Facebook id, then the one
// with the profile's e-mail address, then the guest the caller names. Whichever is found is
// linked, so the next login takes the first road.
Value CustomerAccounts::loginExternal(const SocialProfile& profile, const Value& guestId, const Value& guestEmail) {
    std::lock_guard lock(mutex_);
    json* account = nullptr;
    for (json& a : data_["accounts"])
        if (a.value("facebookId", std::string()) == profile.id) account = &a;
    if (!account && !profile.email.empty()) account = find(lowerCase(profile.email));
    // A guest counts only when address and number belong to the same account; either one alone is
    // not enough.
    if (!account && guestId.isNumber() && guestId.toInt64() > 0 && guestEmail.isText()) {
        json* guest = find(lowerCase(guestEmail.asText()));
        if (guest && (*guest)["id"].get<long long>() == guestId.toInt64()) account = guest;
    }
    // A new account needs an address. Without one the fault's text carries the names already
    // known, as JSON, with an empty "email".
    if (!account && profile.email.empty()) {
        json known{{"firstName", profile.firstName}, {"lastName", profile.lastName}, {"email", ""}};
        throw RemoteFault("SSO_MISSING_USER_CREATION_DATA", known.dump());
    }
    if (!account) {
        // No "salt" or "hash" is stored, so login refuses this account by password.
        data_["accounts"].push_back({{"id", 9001 + static_cast<long long>(data_["accounts"].size())},
                                     {"email", lowerCase(profile.email)},
                                     {"subscriptionStatus", 0},
                                     {"firstName", profile.firstName},
                                     {"lastName", profile.lastName},
                                     {"addresses", json::array()},
                                     {"albums", json::array()},
                                     {"events", json::array()}});
        // Taken after push_back, which may move the list's entries and would leave an earlier
        // pointer dangling.
        account = &data_["accounts"].back();
    }
    (*account)["facebookId"] = profile.id;
    if (!profile.email.empty()) (*account)["email"] = lowerCase(profile.email);
    save();
    return open(*account);
}

// Gives -1 for a session that is not known, where accountOfSession throws.
long long CustomerAccounts::customerOfSession(const Value& session) const {
    std::lock_guard lock(mutex_);
    auto it = session.isText() ? sessions_.find(session.asText()) : sessions_.end();
    return it == sessions_.end() ? -1 : it->second;
}

// Merges a guest into an existing customer. The guest is proved by address and number, the
// customer by password, and they must be two accounts. These checks come before the first change,
// so a refused call leaves both as they were.
void CustomerAccounts::convertGuest(const Value& email, const Value& password, const Value& guestEmail,
                                    const Value& guestId) {
    std::string customerEmail = lowerCase(text(email, "The e-mail address"));
    const std::string& customerPassword = text(password, "The password");
    std::lock_guard lock(mutex_);
    json* guest = find(lowerCase(text(guestEmail, "The guest's e-mail address")));
    if (!guest || !guestId.isNumber() || (*guest)["id"].get<long long>() != guestId.toInt64()) {
        throw RemoteFault("INVALID_USER");
    }
    if (customerEmail.empty() || customerPassword.empty())
        throw RemoteFault("NO_PASSWORD_SENT", "E-mail and password are needed");
    // Both pointers point into the accounts list and stay good because nothing is added to that
    // list before the save.
    json* customer = find(customerEmail);
    if (!customer || customer == guest || !customer->contains("hash") || !passwordMatches(*customer, customerPassword))
        throw RemoteFault("INVALID_USER");
    // A customer's "Mobile" album has ten times the customer's number: images of guest 9002 move
    // from album 90020 to album 90010 of customer 9001.
    const long long from = (*guest)["id"].get<long long>() * 10, to = (*customer)["id"].get<long long>() * 10;
    for (auto& [id, image] : data_["images"].items()) {
        if (image["album_id"] != from) continue;
        // Remembers the album the image was issued for, which imageArrived still expects. It is
        // set once, so an image that moves a second time keeps its first album.
        if (!image.contains("storedIn")) image["storedIn"] = from;
        image["album_id"] = to;
    }
    for (const char* list : {"albums", "addresses"})
        for (const json& entry : guest->value(list, json::array())) (*customer)[list].push_back(entry);
    (*guest)["albums"] = json::array();
    (*guest)["addresses"] = json::array();
    // The guest account is closed: it logs in no more.
    guest->erase("hash");
    guest->erase("salt");
    (*guest)["convertedInto"] = (*customer)["id"];
    save();
}

// The new text is checked and hashed after the old password has matched; if it is empty or not
// UTF-8, the old one stays.
void CustomerAccounts::setPassword(const Value& session, const Value& newPassword, const Value& oldPassword) {
    std::lock_guard lock(mutex_);
    json& account = accountOfSession(session);
    if (!passwordMatches(account, text(oldPassword, "The old password"))) throw RemoteFault("INVALID_USER");
    setPasswordOf(account, text(newPassword, "The new password"));
    save();
}

// Only the keys that were sent are changed, and one sent with an empty text clears that detail.
// The e-mail address is not among them.
void CustomerAccounts::updateDetails(const Value& session, const Value& customer) {
    if (!customer.isObject()) throw RemoteFault(kRuntimeErrorCode, "The customer is not an object");
    std::lock_guard lock(mutex_);
    json& account = accountOfSession(session);
    // Every field is checked before any is written: a refused update changes nothing.
    json updated = account;
    for (auto [key, name] : kDetailKeys) {
        if (customer.has(key)) updated[name] = field(customer, key);
    }
    // The key here is "PASSWORD", while a registration sends "PASS_WORD". Sent empty, it refuses
    // the whole update.
    if (customer.has("PASSWORD")) setPasswordOf(updated, secretField(customer, "PASSWORD"));
    account = std::move(updated);
    save();
}

// Returns false for an address without an account. The file is named after the customer's number,
// so a later reminder replaces the earlier one.
bool CustomerAccounts::remindPassword(const Value& email, const fs::path& mailFolder) {
    std::lock_guard lock(mutex_);
    const json* account = email.isText() ? find(lowerCase(email.asText())) : nullptr;
    if (!account) return false;
    fs::create_directories(mailFolder);
    // What a mail server would have been handed: the address and a one-time
    // link, never the password.
    std::ofstream out(mailFolder / ("reminder-" + std::to_string((*account)["id"].get<long long>()) + ".json"));
    out << json{{"to", (*account)["email"]}, {"link", "https://127.0.0.1/reset/" + platform::generateUuid()}}.dump(2);
    return true;
}

long long CustomerAccounts::addAddress(const Value& session, const Value& address) {
    if (!address.isObject()) throw RemoteFault(kRuntimeErrorCode, "The address is not an object");
    std::lock_guard lock(mutex_);
    json& account = accountOfSession(session);
    json entry = json::object();
    // Comes before nextId, so a refused address uses up no number.
    for (const char* key : kAddressKeys) entry[key] = field(address, key);
    const long long id = nextId();
    entry["ADDRESS_BOOK_ID"] = id;
    account["addresses"].push_back(entry);
    save();
    return id;
}

// Finds the entry by its ADDRESS_BOOK_ID within the session's own account; a number from another
// customer's book ends in UNKNOWN_ADDRESS.
void CustomerAccounts::setAddress(const Value& session, const Value& address) {
    if (!address.isObject()) throw RemoteFault(kRuntimeErrorCode, "The address is not an object");
    std::lock_guard lock(mutex_);
    json& account = accountOfSession(session);
    long long id = address["ADDRESS_BOOK_ID"].toInt64();
    for (json& entry : account["addresses"]) {
        if (entry["ADDRESS_BOOK_ID"] != id) continue;
        json updated = entry;  // written only when every field passes
        for (const char* key : kAddressKeys) {
            if (address.has(key)) updated[key] = field(address, key);
        }
        entry = std::move(updated);
        save();
        return;
    }
    throw RemoteFault("UNKNOWN_ADDRESS", "No such address in the address book");
}

Value CustomerAccounts::addresses(const Value& session) const {
    std::lock_guard lock(mutex_);
    // The answer is built from the list while the lock is held.
    return Value::fromJson(accountOfSession(session)["addresses"]);
}

long long CustomerAccounts::addAlbum(const Value& session, const Value& name) {
    const std::string& albumName = formText(text(name, "The album name"), "The album name");
    std::lock_guard lock(mutex_);
    json& account = accountOfSession(session);
    long long id = nextId();
    account["albums"].push_back({{"album_id", id}, {"album_name", albumName}});
    save();
    return id;
}

// The "Mobile" album is not stored but worked out from the customer's number, 90010 for 9001, and
// comes first. The customer's own albums follow, then those of events.
json CustomerAccounts::albumsOf(long long customerId) const {
    std::lock_guard lock(mutex_);
    for (const json& account : data_["accounts"]) {
        if (account["id"] != customerId) continue;
        json albums = json::array({{{"album_id", customerId * 10}, {"name", "Mobile"}, {"mobile", true}, {"event", false}}});
        for (const json& album : account["albums"])
            albums.push_back({{"album_id", album["album_id"]}, {"name", album["album_name"]}, {"mobile", false}, {"event", false}});
        // Read with a default because an account in the file may lack the list, and a constant
        // JSON object cannot be indexed by a missing key.
        for (const json& event : account.value("events", json::array()))
            albums.push_back({{"album_id", event["album_id"]}, {"name", event["name"]}, {"mobile", false}, {"event", true}});
        return albums;
    }
    throw RemoteFault("UNKNOWN_CUSTOMER", "No such customer", 404);
}

// The mobile album is settled by arithmetic, without asking whether the customer exists; for other
// albums an unknown customer throws from albumsOf. That call takes the lock, so none is held here.
bool CustomerAccounts::hasAlbum(long long customerId, long long albumId) const {
    if (albumId == customerId * 10) return true;
    json albums = albumsOf(customerId);
    return std::any_of(albums.begin(), albums.end(), [&](const json& a) { return a["album_id"] == albumId; });
}

namespace {

// The demo's event codes and the shared albums each one adds (ids apart
// from the customers' own albums).
const std::map<std::string, std::vector<std::pair<long long, const char*>>>& eventAlbums() {
    static const std::map<std::string, std::vector<std::pair<long long, const char*>>> events{
        {"WEDDING-7", {{900071, "Wedding ceremony"}, {900072, "Wedding party"}}},
        {"FAIR-2026", {{900081, "Summer fair"}}},
    };
    return events;
}

}  // namespace

// The session is looked up before the code is judged, so an unknown session is reported first.
// "WEDDING-7" adds the albums 900071 and 900072 in one save.
Value CustomerAccounts::addEvent(const Value& session, const Value& code) {
    const std::string& eventCode = text(code, "The event code");
    auto known = eventAlbums().find(eventCode);
    std::lock_guard lock(mutex_);
    json& account = accountOfSession(session);
    if (known == eventAlbums().end()) throw RemoteFault("Unknown event code");
    // An account without this list gets a null entry here, which loops zero times and becomes a
    // list at the first push_back below.
    for (const json& event : account["events"]) {
        if (event["event_code"] == eventCode) throw RemoteFault("Event already exist");
    }
    json added = json::array();
    for (const auto& [id, name] : known->second) {
        account["events"].push_back({{"album_id", id}, {"name", name}, {"shared", true}, {"event_code", eventCode}});
        added.push_back({{"album_id", id}, {"name", name}, {"shared", true}});
    }
    save();
    return Value::fromJson(added);
}

// Records an image before its bytes come. The number returned is the key, as text, under which the
// other image methods find it, and the status stays PROCESSING until imageArrived.
long long CustomerAccounts::issueImage(long long albumId, const std::string& fileName) {
    utf8(fileName, "The file name");
    std::lock_guard lock(mutex_);
    long long id = nextId();
    data_["images"][std::to_string(id)] = {{"album_id", albumId}, {"fileName", fileName}, {"status", "PROCESSING"}};
    save();
    return id;
}

// Accepts an image once, and only for the album it was issued in. One issued for 90020 and since
// moved to 90010 is accepted with 90020 and refused with 90010.
bool CustomerAccounts::imageArrived(long long albumId, long long imageId) {
    std::lock_guard lock(mutex_);
    json& images = data_["images"];
    auto it = images.find(std::to_string(imageId));
    if (it == images.end() || it->value("storedIn", (*it)["album_id"].get<long long>()) != albumId ||
        (*it)["status"] != "PROCESSING" ||
        it->value("arrived", false))
        return false;
    (*it)["arrived"] = true;
    // A held image is marked as arrived but goes on reporting PROCESSING.
    if (!it->value("held", false)) (*it)["status"] = "COMPLETE";
    save();
    return true;
}

// Forgets the record only; from then on imageStatus says MISSING and arrivedImages leaves it out.
bool CustomerAccounts::removeImage(long long imageId) {
    std::lock_guard lock(mutex_);
    if (data_["images"].erase(std::to_string(imageId)) == 0) return false;
    save();
    return true;
}

// Sets even a complete image back to PROCESSING. Its "arrived" mark stays, so imageReceived still
// answers true for an image that came in through imageArrived.
bool CustomerAccounts::holdImage(long long imageId) {
    std::lock_guard lock(mutex_);
    json& images = data_["images"];
    auto it = images.find(std::to_string(imageId));
    if (it == images.end()) return false;
    (*it)["held"] = true;
    (*it)["status"] = "PROCESSING";
    save();
    return true;
}

std::string CustomerAccounts::imageStatus(long long imageId) const {
    std::lock_guard lock(mutex_);
    const json& images = data_["images"];
    auto it = images.find(std::to_string(imageId));
    return it == images.end() ? "MISSING" : (*it)["status"].get<std::string>();
}

bool CustomerAccounts::imageReceived(long long imageId) const {
    std::lock_guard lock(mutex_);
    const json& images = data_["images"];
    auto it = images.find(std::to_string(imageId));
    // Unlike imageStatus, this sees past a hold. The status is asked as well for records that are
    // complete but lack the mark.
    return it != images.end() && (it->value("arrived", false) || (*it)["status"] == "COMPLETE");
}

// Goes by the album the image is in now and reports beside it the one it was issued for, which is
// the same unless it was moved.
std::vector<CustomerAccounts::ArrivedImage> CustomerAccounts::arrivedImages(long long albumId) const {
    std::lock_guard lock(mutex_);
    std::vector<ArrivedImage> out;
    for (const auto& [id, image] : data_["images"].items())
        if (image["album_id"] == albumId && image["status"] == "COMPLETE")
            out.push_back({std::stoll(id), image.value("fileName", std::string()), image.value("storedIn", albumId)});
    // The JSON keys are walked in text order, where "10" stands before "9"; this puts the images
    // in the order of their numbers.
    std::sort(out.begin(), out.end(), [](const ArrivedImage& a, const ArrivedImage& b) { return a.id < b.id; });
    return out;
}

// Expects an address already in lower case. The pointer holds until an account is added or load
// replaces data_.
json* CustomerAccounts::find(const std::string& email) {
    for (json& a : data_["accounts"]) {
        if (a["email"] == email) return &a;
    }
    return nullptr;
}

json& CustomerAccounts::accountOfSession(const Value& session) {
    // Shares the look-up with the constant version; taking the const off is allowed since this
    // object is not constant here.
    return const_cast<json&>(static_cast<const CustomerAccounts&>(*this).accountOfSession(session));
}

// The account is searched for at each call, as sessions_ holds only its number. A session whose
// account is not in data_ gets the same fault as an unknown one.
const json& CustomerAccounts::accountOfSession(const Value& session) const {
    auto it = session.isText() ? sessions_.find(session.asText()) : sessions_.end();
    if (it != sessions_.end()) {
        for (const json& a : data_["accounts"]) {
            if (a["id"] == it->second) return a;
        }
    }
    throw RemoteFault("SESSION_TIMEOUT", "The session is not known");
}

// Starts a session and builds the answer shared by registration and both logins. Each call draws a
// new identifier and leaves earlier ones in place, so an account can have several sessions at
// once.
Value CustomerAccounts::open(const json& account) {
    std::string session = platform::generateUuid();
    long long id = account["id"];
    sessions_[session] = id;
    Value customer = Value::typedObject(kCustomerAlias, {{"id", id},
                                                         {"session_id", session},
                                                         {"email", account["email"].get<std::string>()},
                                                         {"reward_number", ""},
                                                         {"subscriptionStatus",
                                                          account["subscriptionStatus"].get<long long>()}});
    for (auto [key, name] : kDetailKeys) customer.set(name, account.value(name, std::string()));
    // The login answer's albums in the snake-case form (`name`, `is_mobile`).
    Value albums = Value::array({Value::object({{"album_id", id * 10}, {"name", "Mobile"}, {"is_mobile", true}})});
    for (const json& album : account["albums"])
        albums.asArray().push_back(Value::object({{"album_id", album["album_id"].get<long long>()},
                                                   {"name", album["album_name"].get<std::string>()},
                                                   {"is_mobile", false}}));
    return Value::object({{"customer", customer}, {"albums", albums}});
}

// Addresses, albums and images draw from this one counter, so none of them share a number. It
// moves in memory only: the caller has to save, and if that fails load brings the old count back.
long long CustomerAccounts::nextId() {
    long long id = data_["lastId"].get<long long>() + 1;
    data_["lastId"] = id;
    return id;
}

// Writes the whole document to a second file and renames it over the first, so a crash midway
// leaves the previous version readable.
void CustomerAccounts::save() {
    try {
        // Made whole before anything is written: a text JSON cannot hold throws here.
        const std::string text = data_.dump(2) + "\n";
        fs::path tmp = file_;
        tmp += ".tmp";
        {
            // The braces close the stream before the rename, so the text has left its buffer by
            // then. Access is narrowed to the owner before the text is written.
            std::ofstream out(tmp, std::ios::trunc);
            fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
            out << text;
            if (!out) throw std::runtime_error("cannot write " + file_.string());
        }
        fs::rename(tmp, file_);
    } catch (...) {
        // The change that could not be saved is forgotten with its request,
        // so that the next one saves what was there before it.
        load();
        // The caller learns of the failure. References into data_ taken before this point no
        // longer hold, because load has replaced it.
        throw;
    }
}

}  // namespace demo::backend
