#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/backend/SocialProfiles.h"
#include "platform/core/Value.h"

namespace demo::backend {

// The customers of the demo retailer, with their address books, albums,
// events and uploaded pictures, kept in one JSON file (passwords only as
// salted PBKDF2 hashes; the file readable by the owner only). Sessions live
// in memory. Every operation is safe from any server thread; those that
// need a session throw RemoteFault "SESSION_TIMEOUT" for one it does not
// know, so that the client restores its session. A name, phone or address
// text is taken as the app's forms take it: one that is not UTF-8, holds a
// control character or a line break, or is longer than 255 characters is
// refused with "INVALID_TEXT" naming the field, an e-mail address that is
// no address with "INVALID_EMAIL". A request is checked whole before
// anything is written, so a refused one changes nothing, and a change that
// cannot be saved is forgotten: one bad request never spoils the ones after it.
class CustomerAccounts {
public:
    explicit CustomerAccounts(std::filesystem::path file);

    // {"customer": an "au.corvane.global.db.Customer" with a new session,
    //  "albums": [the mobile album, then the others]}.
    platform::Value registerCustomer(const platform::Value& registration);
    // An account flagged "weakPassword" in the file answers
    // "PASSWORD_NOT_STRONG" instead of a session.
    platform::Value login(const platform::Value& email, const platform::Value& password);
    // The login of a person signed in at a social site: the account linked
    // to the profile, else the one of its e-mail address, else a new one
    // (no password); a guest named by id and e-mail (id -1: none) is taken
    // over instead of making a new account. A profile without e-mail and no
    // linked account answers "SSO_MISSING_USER_CREATION_DATA" with what is
    // known as JSON text.
    platform::Value loginExternal(const SocialProfile& profile, const platform::Value& guestId,
                                  const platform::Value& guestEmail);
    // The customer's id; -1 for a session it does not know.
    long long customerOfSession(const platform::Value& session) const;

    // The guest `guestId` with e-mail `guestEmail` joins the customer who
    // has just logged in or registered with `email` and `password`: the
    // pictures uploaded to the guest's upload album move to the customer's,
    // its other albums and its addresses go with them, and the guest account
    // is closed (it logs in no more). A guest or customer that is not known,
    // or a wrong password, answers "INVALID_USER".
    void convertGuest(const platform::Value& email, const platform::Value& password,
                      const platform::Value& guestEmail, const platform::Value& guestId);
    void setPassword(const platform::Value& session, const platform::Value& newPassword,
                     const platform::Value& oldPassword);
    // Takes the registration keys it knows and, when given, PASSWORD.
    void updateDetails(const platform::Value& session, const platform::Value& customer);
    // True when the address belongs to a customer; the reminder then goes to
    // the mail folder as a file.
    bool remindPassword(const platform::Value& email, const std::filesystem::path& mailFolder);

    long long addAddress(const platform::Value& session, const platform::Value& address);
    void setAddress(const platform::Value& session, const platform::Value& address);
    platform::Value addresses(const platform::Value& session) const;

    long long addAlbum(const platform::Value& session, const platform::Value& name);
    // The customer's albums, the default "Mobile" album first, then those
    // created, then the events' shared ones: {album_id, name, mobile, event}.
    nlohmann::json albumsOf(long long customerId) const;
    bool hasAlbum(long long customerId, long long albumId) const;
    // Adds a known event code's shared albums and answers with them (snake-
    // case, `name` and `shared`); "Event already exist" when added before,
    // "Unknown event code" for any other code.
    platform::Value addEvent(const platform::Value& session, const platform::Value& code);

    // A new picture id in the album, waiting for its upload.
    long long issueImage(long long albumId, const std::string& fileName);
    // True when the id was issued for that album and had not arrived yet.
    bool imageArrived(long long albumId, long long imageId);
    // "COMPLETE" once arrived, "PROCESSING" while issued, "MISSING" otherwise.
    std::string imageStatus(long long imageId) const;
    // True once the picture arrived (held or not), false for one whose id
    // was handed out and that has not arrived, one forgotten, or an id never
    // handed out.
    bool imageReceived(long long imageId) const;
    // The first id the accounts hand out (customers, albums, pictures alike).
    static constexpr long long FIRST_ID = 70001;
    // A picture that arrived: its id, its file name and the album it was
    // uploaded to, under whose folder it lies (the album it is in now, unless
    // a guest's pictures moved to a customer's album).
    struct ArrivedImage {
        long long id;
        std::string fileName;
        long long storedIn;
    };
    // The pictures that arrived in the album, oldest first.
    std::vector<ArrivedImage> arrivedImages(long long albumId) const;
    // Administrative, for trying out lost server copies: the picture is
    // forgotten ("MISSING", in no album); false for an id never issued.
    bool removeImage(long long imageId);
    // Administrative, for trying out stuck uploads: the picture reports
    // "PROCESSING" from now on, also once it arrives; false for an unknown id.
    bool holdImage(long long imageId);

private:
    nlohmann::json* find(const std::string& email);
    nlohmann::json& accountOfSession(const platform::Value& session);
    const nlohmann::json& accountOfSession(const platform::Value& session) const;
    platform::Value open(const nlohmann::json& account);
    long long nextId();
    // Reads the file (an empty set of accounts without one).
    void load();
    // Writes the file whole; when that fails, what is in memory goes back to
    // what the file holds (the failed change forgotten) and the error is thrown.
    void save();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    nlohmann::json data_;  // {"accounts": [...], "images": {id: {...}}, "lastId": n}
    std::map<std::string, long long> sessions_;
};

}  // namespace demo::backend
