/*
 * Serves the album calls over REST and remoting, and takes in picture uploads. For a signed
 * upload, signedUrls has the accounts issue an image id and UploadSigner build an address for it;
 * receiveUpload later verifies that address, marks the image as arrived and stores the bytes. The
 * legacy path starts from a session instead, and issues, stores and marks the image in one call.
 * Both paths write to a folder per album, with the image id as file name. The signer that made an
 * address must also be the one that verifies it, since each signer has its own key.
 */
#include "demo/backend/AlbumCalls.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <ctime>
#include <fstream>

#include "demo/backend/AlbumPhotos.h"
#include "demo/backend/Log.h"
#include "demo/backend/RemoteFault.h"
#include "demo/backend/StockRows.h"
#include "platform/crypto/Encoding.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/text/Utf8.h"

namespace demo::backend {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::Value;

namespace {

constexpr long long kValidSeconds = 36000;

// The whole text has to be a number: "12" gives 12, while "12a", " 12", "+12", an empty text and a
// value beyond long long all throw. A leading minus is accepted. `what` only opens the fault's
// message.
long long number(const std::string& text, const char* what) {
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw RemoteFault("INVALID_ID", std::string(what) + " is not a number");
    }
    return value;
}

// Stricter than get<long long>() alone, which would also convert a fraction: 3.5 and "3" are both
// refused.
long long idOf(const json& value) {
    if (!value.is_number_integer()) throw RemoteFault("INVALID_ID", "An id is not a whole number");
    return value.get<long long>();
}

// Ownership of the album and the shape of the body are settled before the first image id is
// issued.
json signedUrls(CustomerAccounts& accounts, const UploadSigner& signer, const std::string& origin,
                const RestCall& call) {
    long long customer = number(call.values[0], "The customer");
    long long album = number(call.values[1], "The album");
    if (!accounts.hasAlbum(customer, album)) throw RemoteFault("UNKNOWN_ALBUM", "No such album", 404);
    if (!call.body.is_array()) throw RemoteFault("INVALID_BODY", "A list of uploads is expected");
    json images = json::object();
    for (const json& entry : call.body) {
        // value() throws on anything but an object, hence the order of the tests. A missing uuid
        // falls back to null, which is not a string, so one test covers both a missing and a
        // mistyped one.
        if (!entry.is_object() || !entry.value("uuid", json()).is_string()) {
            throw RemoteFault("INVALID_BODY", "An upload lacks its uuid");
        }
        // A missing fileName becomes an empty name rather than a fault.
        long long image = accounts.issueImage(album, entry.value("fileName", std::string()));
        images[entry["uuid"].get<std::string>()] = {{"id", image}, {"signedUrl", signer.address(origin, album, image)}};
    }
    return {{"images", images}};
}

json uploadStatus(const CustomerAccounts& accounts, const RestCall& call) {
    if (!call.body.is_array()) throw RemoteFault("INVALID_BODY", "A list of picture ids is expected");
    json statuses = json::array();
    for (const json& id : call.body) {
        // The answers keep the order of the ids asked for, one entry for each.
        statuses.push_back({{"albumImageId", idOf(id)}, {"status", accounts.imageStatus(idOf(id))}});
    }
    return statuses;
}

}  // namespace

// The key is the 64-character hex text of 32 random bytes, and that text itself is what HMAC gets.
// A new signer means a new key, so addresses made by an earlier one no longer verify.
UploadSigner::UploadSigner() : key_(platform::hexEncode(platform::secureRandomBytes(32))) {}

std::string UploadSigner::sign(long long albumId, long long imageId, const std::string& expires) const {
    // The slashes keep the fields apart: album 1 with image 23 and album 12 with image 3 would
    // otherwise sign the same digits.
    std::string message = std::to_string(albumId) + "/" + std::to_string(imageId) + "/" + expires;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &length);
    return platform::hexEncode(std::span<const uint8_t>(out, length));
}

std::string UploadSigner::address(const std::string& origin, long long albumId, long long imageId) const {
    // The expiry is an absolute time in seconds. An address made at 1000000 carries 1036000 and
    // still verifies in that second, but not at 1036001.
    std::string expires = std::to_string(static_cast<long long>(std::time(nullptr)) + kValidSeconds);
    return origin + "/uploads/" + std::to_string(albumId) + "/" + std::to_string(imageId) + "?expires=" + expires +
           "&signature=" + sign(albumId, imageId, expires);
}

// `expires` is signed as the text received, so changing it breaks the signature; only after the
// signature matches is it read as a time.
bool UploadSigner::verify(long long albumId, long long imageId, const std::string& expires,
                          const std::string& signature) const {
    std::string expected = sign(albumId, imageId, expires);
    // CRYPTO_memcmp reads the same length from both sides, so the sizes must be compared first.
    // Its running time does not depend on where the texts differ.
    if (expected.size() != signature.size() ||
        CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) != 0) {
        return false;
    }
    long long until = 0;
    auto [end, ec] = std::from_chars(expires.data(), expires.data() + expires.size(), until);
    return ec == std::errc() && end == expires.data() + expires.size() && until >= std::time(nullptr);
}

// The handlers share ownership of the accounts, signer and photos, but hold `origin` by reference.
// The string passed in must therefore outlive the router's handlers, and a temporary would not do.
void addAlbumCalls(RestRouter& router, AmfGateway& gateway, const RetailerConfig& config,
                   std::shared_ptr<CustomerAccounts> accounts, std::shared_ptr<const UploadSigner> signer,
                   std::shared_ptr<const AlbumPhotos> photos, const std::string& origin) {
    router.add("GET", "/{customerId}/album/{albumId}/images", [accounts, photos, &origin](const RestCall& call) {
        const long long customer = number(call.values[0], "The customer"), album = number(call.values[1], "The album");
        if (!accounts->hasAlbum(customer, album)) throw RemoteFault("UNKNOWN_ALBUM", "No such album", 404);
        // The Mobile album (the customer's id times ten) holds the samples; it
        // is answered without asking the accounts for the customer's albums.
        bool sample = album == customer * 10;
        // Other albums are looked up among the customer's own to learn whether they count as
        // sample albums. For customer 12, album 120 skips this loop and album 121 goes through it.
        if (!sample)
            for (const json& entry : accounts->albumsOf(customer))
                if (entry["album_id"] == album) sample = AlbumPhotos::isSampleAlbum(entry);
        return photos->imagesOf(*accounts, album, sample, origin);
    });
    // The REST form of an album: camel-case, its photo count and cover, and
    // "event" as the type of an event's shared album.
    router.add("GET", "/{customerId}/album", [accounts, photos, &origin](const RestCall& call) {
        json list = json::array();
        for (const json& album : accounts->albumsOf(number(call.values[0], "The customer"))) {
            const long long id = album["album_id"].get<long long>();
            // One image list supplies both the count and the cover, so the two agree.
            json images = photos->imagesOf(*accounts, id, AlbumPhotos::isSampleAlbum(album), origin);
            json item = {{"albumId", album["album_id"]},
                         {"name", album["name"]},
                         {"imageCount", images.size()},
                         {"mobileDefault", album["mobile"]},
                         {"type", album["event"].get<bool>() ? "event" : "album"}};
            // An empty album has no "coverImage" key at all; front() needs at least one element.
            if (!images.empty()) item["coverImage"] = images.front();
            list.push_back(item);
        }
        return list;
    });
    router.add("POST", "/{customerId}/album/{albumId}/signed_urls", [accounts, signer, &origin](const RestCall& call) {
        return signedUrls(*accounts, *signer, origin, call);
    });
    router.add("POST", "/album/images/upload/status",
               [accounts](const RestCall& call) { return uploadStatus(*accounts, call); });
    // The albums' own set is on the server as much as an arrived upload.
    gateway.add("areAlbumImagesExists", remoteMethod(2, [accounts, photos, config](const Value::Array& own) {
                    checkUserGroup(own[1], config);
                    Value answer = Value::object();
                    for (long long id : idList(own[0])) {
                        // Object keys are text, so id 57 is answered under "57". The accounts are
                        // asked only when the photos do not hold the id.
                        answer.set(std::to_string(id), photos->holds(id) || accounts->imageStatus(id) == "COMPLETE");
                    }
                    return answer;
                }));
}

// Every outcome has status 200, and the caller learns of a refusal from the XML alone. All checks
// come before issueImage, so a refused upload uses up no image id.
UploadReply receiveLegacyUpload(CustomerAccounts& accounts, const fs::path& folder, const std::string& session,
                                const std::string& albumId, const std::string& fileName, const std::string& body) {
    auto answer = [](const std::string& xml) { return UploadReply{200, xml}; };
    // The message goes into the attribute without escaping, so it has to stay free of quotes,
    // ampersands and angle brackets, as the fixed texts below are.
    auto refused = [&](const std::string& message) {
        return answer("<result message=\"" + message + "\">false</result>");
    };
    const long long customer = accounts.customerOfSession(Value(session));
    if (customer < 0) return refused("SESSION_TIMEOUT");
    long long album = 0;
    try {
        album = number(albumId, "The album");
    } catch (const RemoteFault&) {
        return refused("Invalid album");
    }
    if (!accounts.hasAlbum(customer, album)) return refused("Unknown album");
    if (body.empty()) return refused("No file received");
    // A body of exactly 33554432 bytes still passes.
    if (body.size() > UPLOAD_LIMIT) return refused("The file is too large");
    if (!platform::utf8::isValid(fileName)) return refused("The file name is not UTF-8 text");
    const long long image = accounts.issueImage(album, fileName);
    // number() has accepted all of `albumId`, so the folder name holds digits with at most a
    // leading minus. The file is named by the new id, and the sender's file name does not enter
    // the path.
    fs::create_directories(folder / albumId);
    std::ofstream out(folder / albumId / std::to_string(image), std::ios::binary | std::ios::trunc);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    accounts.imageArrived(album, image);
    logLine("picture " + std::to_string(image) + " arrived in album " + albumId + " through the upload script");
    return answer("<result id=\"" + std::to_string(image) + "\">true</result>");
}

// The ids must parse before the signature can be checked, because it is computed over their
// numeric values. Body checks follow the signature, so a request with a bad signature gets 403
// whatever its body.
UploadReply receiveUpload(CustomerAccounts& accounts, const UploadSigner& signer, const fs::path& folder,
                          const std::string& albumId, const std::string& imageId, const std::string& expires,
                          const std::string& signature, const std::string& body) {
    long long album = 0, image = 0;
    try {
        album = number(albumId, "The album");
        image = number(imageId, "The picture");
    } catch (const RemoteFault&) {
        return {400, "bad address"};
    }
    if (!signer.verify(album, image, expires, signature)) return {403, "bad or expired signature"};
    if (body.empty()) return {400, "empty upload"};
    if (body.size() > UPLOAD_LIMIT) return {413, "upload too large"};
    // Claims the picture before the file is opened. A repeated upload stops here with 409, so the
    // truncating open below does not wipe the picture already stored.
    if (!accounts.imageArrived(album, image)) return {409, "picture not expected"};
    fs::create_directories(folder / albumId);
    std::ofstream out(folder / albumId / imageId, std::ios::binary | std::ios::trunc);
    out.write(body.data(), static_cast<std::streamsize>(body.size()));
    logLine("picture " + imageId + " arrived in album " + albumId);
    return {200, "OK"};
}

}  // namespace demo::backend
