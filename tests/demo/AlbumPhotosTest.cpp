/*
 * Exercises the demo backend's photo albums from outside, through the calls an application makes.
 * Customers are created over AMF, pictures go in through the legacy upload script, and they are
 * then read back through the REST listing and the URLs it gives. The tests build on two rules: a
 * customer's own album has the id customer id * 10, and it starts with seven demo photos, so an
 * upload appears as the eighth. Two further tests start a backend of their own, because the
 * storage type and the kiosk are chosen on the command line.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "demo/DemoBackendFixture.h"
#include "demo/kiosk/KioskProtocol.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Encoding.h"
#include "platform/display/ImageCodec.h"

using namespace platform;
using namespace demo_tests;
using nlohmann::json;

namespace {

// Hands the bytes of a response body to the image decoder. The result tells through ok() whether
// they were a picture at all, so a broken one can be tested as well.
DecodeResult decode(const std::string& bytes) {
    return ImageCodec::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

class AlbumPhotos : public DemoBackendTest {
protected:
    // The two handles on an account: the id goes into REST paths and album ids, the session into
    // AMF calls and uploads.
    struct Customer {
        long long id;
        std::string session;
    };
    // Registers a new account and returns its id and session. The tests use different addresses,
    // so that uploads of one do not change the album counts of another.
    Customer customer(const std::string& email) {
        AmfMessage answer = call("addCustomerRecord", {kUserGroup, 1,
                                                       Value::object({{"EMAIL", email}, {"PASS_WORD", "Pw-12345"}})});
        return {answer.body["customer"]["id"].toInt64(), answer.body["customer"]["session_id"].toString()};
    }
    // Returns the whole answer and not just the list, since callers read "data" on success and
    // "error" when the album is refused.
    json images(long long customerId, long long albumId) {
        HttpResponse r = rest("GET", "/" + std::to_string(customerId) + "/album/" + std::to_string(albumId) + "/images");
        return json::parse(r.body, nullptr, false);
    }
    // A picture to the legacy upload script, as the native uploader sends it:
    // a multipart POST with the file as "Filedata".
    std::string legacyUpload(const std::string& session, const std::string& album, const std::string& bytes) {
        // The boundary must not occur in the uploaded bytes, or the file would be cut off there.
        const std::string boundary = "demo-boundary-7f3a";
        // The session is escaped for the query string, while the album is passed on as given, so a
        // test can send something that is not a number.
        HttpRequest request("POST", backend().url("/quenlowPHP/latest/image_utils/save_image.php?session_id=" +
                                                  urlEncode(session) + "&Filename=beach.jpg&albumID=" + album +
                                                  "&originatedFrom=MOBILE"));
        request.setHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
        // The blank line ends the part's headers. The line break before the closing boundary
        // belongs to the boundary and not to the file, so the stored file must equal `bytes`
        // exactly.
        request.body = "--" + boundary +
                       "\r\nContent-Disposition: form-data; name=\"Filedata\"; filename=\"beach.jpg\"\r\n"
                       "Content-Type: image/jpeg\r\n\r\n" +
                       bytes + "\r\n--" + boundary + "--\r\n";
        HttpResponse r = fetch(std::move(request));
        // The script answers 200 for refusals too. Whether the upload worked can be read only in
        // the returned text, which callers have to check.
        EXPECT_EQ(r.status, 200);
        return r.body;
    }
};

}  // namespace

TEST_F(AlbumPhotos, AnAlbumListsItsPhotosInFourSizesThatTheBackendServes) {
    const Customer c = customer("album-list@demo.invalid");
    const json answer = images(c.id, c.id * 10);
    ASSERT_EQ(answer["status"], "success") << answer.dump();
    const json& list = answer["data"];
    // An assertion that stops the test, because list[0] and list[6] are read further down.
    ASSERT_EQ(list.size(), 7u);  // six photos and the one that lies
    const json& first = list[0];
    EXPECT_EQ(first["albumImageId"], 60001);
    EXPECT_EQ(first["width"], 1600);
    EXPECT_EQ(first["height"], 1200);
    // The three smaller sizes keep the 4:3 shape of the original: 600 is 0.375 of 1600, and 0.375
    // of 1200 gives 450.
    std::map<std::string, std::pair<int, int>> expected = {
        {"small", {160, 120}}, {"medium", {400, 300}}, {"large", {600, 450}}, {"original", {1600, 1200}}};
    for (const auto& [size, dimensions] : expected) {
        SCOPED_TRACE(size);
        const std::string url = first["urls"][size];
        // rfind with position 0 tests for a prefix: the URL has to lead to this backend's photo
        // folder.
        ASSERT_EQ(url.rfind(backend().url("/quenlowPHP/album_photos/"), 0), 0u) << url;
        HttpResponse picture = fetch(HttpRequest("GET", url));
        ASSERT_EQ(picture.status, 200);
        auto decoded = decode(picture.body);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        // The size is taken from the decoded picture itself, so a listing that merely claims the
        // right numbers is not enough.
        EXPECT_EQ(decoded.sourceWidth, dimensions.first);
        EXPECT_EQ(decoded.sourceHeight, dimensions.second);
    }
    // The last photo claims 9000 x 6000 pixels and its small size is no picture.
    const json& lying = list[6];
    EXPECT_EQ(lying["width"], 9000);
    EXPECT_FALSE(decode(fetch(HttpRequest("GET", lying["urls"]["small"])).body).ok());

    // The album exists, but another customer asks for it; it is then reported as unknown and its
    // photos are not listed.
    const Customer stranger = customer("album-stranger@demo.invalid");
    EXPECT_EQ(images(stranger.id, c.id * 10)["error"]["name"], "UNKNOWN_ALBUM");
}

TEST_F(AlbumPhotos, ThePictureOfTheLegacyUploadScriptIsStoredAndListedInItsAlbum) {
    const Customer c = customer("legacy@demo.invalid");
    const std::string album = std::to_string(c.id * 10);
    // The bytes are no real picture, and the script is expected to store them untouched. The space
    // after \xD8 matters: a hex escape takes in the hex digits that follow it.
    const std::string reply = legacyUpload(c.session, album, "\xFF\xD8 legacy bytes");
    const auto idAt = reply.find("id=\"");
    ASSERT_NE(idAt, std::string::npos) << reply;
    // Adding 4 skips id=" and stoll stops at the closing quote, so id="60010" would give 60010.
    const long long id = std::stoll(reply.substr(idAt + 4));
    EXPECT_NE(reply.find(">true</result>"), std::string::npos) << reply;
    // The file lies in the state folder under uploads/<album>/<id>, named by its id and not by the
    // name it was uploaded with.
    std::ifstream stored(backend().stateFolder() / "uploads" / album / std::to_string(id), std::ios::binary);
    std::stringstream bytes;
    bytes << stored.rdbuf();
    EXPECT_EQ(bytes.str(), "\xFF\xD8 legacy bytes");

    const json list = images(c.id, c.id * 10)["data"];
    // Seven demo photos and the upload. New photos are listed last, which is why the upload is
    // read at index 7.
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[7]["albumImageId"], id);
    EXPECT_EQ(list[7]["originalFilename"], "beach.jpg");
    EXPECT_EQ(fetch(HttpRequest("GET", list[7]["urls"]["original"])).body, "\xFF\xD8 legacy bytes");
}

// A guest's photos uploaded before the guest registers (or logs in) are the
// customer's once the guest is converted: listed in the customer's upload
// album, served from where they were stored, gone from the guest's.
TEST_F(AlbumPhotos, AConvertedGuestsUploadedPhotosMoveToTheCustomersUploadAlbum) {
    // A guest is created by the same call as a customer and gets an id, a session and an album in
    // the same way.
    AmfMessage guestAnswer = call("addCustomerRecord", {kUserGroup, 1,
                                                        Value::object({{"EMAIL", "5e1c-guest@guest.demo.invalid"},
                                                                       {"PASS_WORD", "7093"}})});
    const long long guestId = guestAnswer.body["customer"]["id"].toInt64();
    const std::string guestSession = guestAnswer.body["customer"]["session_id"].toString();
    const std::string reply = legacyUpload(guestSession, std::to_string(guestId * 10), "\xFF\xD8 guest bytes");
    ASSERT_NE(reply.find(">true</result>"), std::string::npos) << reply;
    const Customer c = customer("converted@demo.invalid");
    // The count before the conversion: the customer's album holds the demo photos alone, so the
    // eighth photo found later must have come from the guest.
    ASSERT_EQ(images(c.id, c.id * 10)["data"].size(), 7u);

    AmfMessage converted = call("convertGuestToCustomer", {"converted@demo.invalid", "Pw-12345", 1,
                                                            "5e1c-guest@guest.demo.invalid", guestId, kUserGroup, nullptr});
    // The request is numbered "/1", and a successful AMF answer is addressed to that number
    // followed by /onResult; a failure would be addressed differently.
    ASSERT_EQ(converted.target, "/1/onResult") << converted.body.toJsonText();
    const json list = images(c.id, c.id * 10)["data"];
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[7]["originalFilename"], "beach.jpg");
    // The URL from the customer's listing must return the guest's bytes, which shows that the
    // moved entry still finds its file.
    EXPECT_EQ(fetch(HttpRequest("GET", list[7]["urls"]["original"])).body, "\xFF\xD8 guest bytes");
    EXPECT_EQ(images(guestId, guestId * 10)["data"].size(), 7u) << "only the demo's own photos stay";
}

// The demo's sample albums (the account's Mobile album, an event's shared
// album) hold the demo photos; an album the customer makes holds only what
// was uploaded into it, in its own listing and in the albums' counts.
TEST_F(AlbumPhotos, ANewAlbumStartsEmptyAndHoldsOnlyWhatWasUploadedIntoIt) {
    const Customer c = customer("album-new@demo.invalid");
    AmfMessage made = call("addAlbum", {c.session, "Garden party"});
    ASSERT_EQ(made.target, "/1/onResult") << made.body.toJsonText();
    // The body of the answer is the new album's id itself, not an object around it. This id does
    // not follow the customer id * 10 rule.
    const long long album = made.body.toInt64();
    ASSERT_EQ(call("addCustomerEvent", {c.session, "FAIR-2026", kUserGroup}).target, "/1/onResult");
    // Fetches the album list on each call and maps album ids to photo counts. Comparing whole maps
    // also catches an album that is missing or one too many.
    auto counts = [&] {
        std::map<long long, int> byAlbum;
        const json list = json::parse(rest("GET", "/" + std::to_string(c.id) + "/album").body, nullptr, false);
        for (const json& entry : list["data"]) byAlbum[entry["albumId"].get<long long>()] = entry["imageCount"].get<int>();
        return byAlbum;
    };
    EXPECT_EQ(images(c.id, album)["data"].size(), 0u) << images(c.id, album).dump();
    // Three albums: the customer's own with 7, the new one with 0, and 900081, which the event
    // code has just shared, with 7.
    EXPECT_EQ(counts(), (std::map<long long, int>{{c.id * 10, 7}, {album, 0}, {900081, 7}}));

    // The three contents differ, so that the first listed photo can be told from the others and
    // the order of upload is checked.
    for (const char* bytes : {"\xFF\xD8 one", "\xFF\xD8 two", "\xFF\xD8 three"})
        ASSERT_NE(legacyUpload(c.session, std::to_string(album), bytes).find(">true</result>"), std::string::npos);
    const json list = images(c.id, album)["data"];
    ASSERT_EQ(list.size(), 3u) << list.dump();
    EXPECT_EQ(fetch(HttpRequest("GET", list[0]["urls"]["original"])).body, "\xFF\xD8 one");
    // The new album goes from 0 to 3 and the other two keep their 7, so the uploads were counted
    // where they were sent.
    EXPECT_EQ(counts(), (std::map<long long, int>{{c.id * 10, 7}, {album, 3}, {900081, 7}}));
}

TEST_F(AlbumPhotos, TheLegacyUploadScriptRefusesWithItsMessage) {
    const Customer c = customer("legacy-refused@demo.invalid");
    const Customer stranger = customer("legacy-stranger@demo.invalid");
    struct Case {
        std::string session, album, bytes, message;
    };
    // Each case spoils one thing: the session, the owner of the album, the form of the album id,
    // or the file, which is sent as a part with no content. The type is spelled out in the list
    // because a loop over bare braces could not deduce it.
    for (const Case& k : {Case{"made-up-session", std::to_string(c.id * 10), "bytes", "SESSION_TIMEOUT"},
                          Case{c.session, std::to_string(stranger.id * 10), "bytes", "Unknown album"},
                          Case{c.session, "ten", "bytes", "Invalid album"},
                          Case{c.session, std::to_string(c.id * 10), "", "No file received"}}) {
        SCOPED_TRACE(k.message);
        EXPECT_EQ(legacyUpload(k.session, k.album, k.bytes),
                  "<result message=\"" + k.message + "\">false</result>");
    }
    // The customer's album still holds the seven demo photos, so none of the refused uploads was
    // listed there.
    EXPECT_EQ(images(c.id, c.id * 10)["data"].size(), 7u);
}

TEST(DemoBackendOptions, TheStorageTypeOptionSetsTheRetailersImageStorage) {
    for (const char* type : {"S3", "SILO"}) {
        SCOPED_TRACE(type);
        // Each type needs a new process, since the option is given at start-up. The process
        // belongs to this turn of the loop and is gone before the next begins.
        BackendProcess backend({"--storage-type", type});
        FrameLoop loop;
        HttpClient http(loop);
        http.setCaFile(backend.authorityFile());
        HttpRequest request("POST", backend.url("/quenlowPHP/latest/amfphp_19/gateway.php"));
        request.body = encodeCall(std::string(kDestination) + ".getStoreInfo", "/1",
                                  {kUserGroup, "MobileAndroid", "2.3.0"});
        HttpResponse response = awaitAnswer(http, loop, std::move(request));
        ClassAliasRegistry aliases;
        aliases.registerAlias("com.corvane.quenlow.mobile.GeneralSettingsVO");
        // A view into response.body without a copy; the response has to live until the envelope is
        // decoded.
        auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
        AmfEnvelope answer = decodeAmfEnvelope(bytes, aliases);
        ASSERT_FALSE(answer.messages.empty());
        EXPECT_EQ(answer.messages.front().body["data"]["image_storage_type"], Value(type));
    }
}

TEST(DemoBackendOptions, WithTheKioskOptionTheStoresKioskAnswersDiscoveryOnLoopback) {
    // The answers' port: a socket of ours on a port the system picks.
    const int listener = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(listener, 0);
    // Zeroed, so the port is 0 and bind lets the system choose a free one.
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    socklen_t length = sizeof own;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&own), &length);
    // The chosen port is known only after bind, and the backend needs it on its command line, so
    // the socket has to be ready before the process starts.
    const int responsePort = ntohs(own.sin_port);

    BackendProcess backend({"--kiosk", "--kiosk-response-port", std::to_string(responsePort)});
    // The backend writes what a client needs to know about the kiosk into this file, including the
    // discovery port, which is read from it below.
    std::ifstream in(backend.stateFolder() / "kiosk" / "kiosk.properties");
    std::map<std::string, std::string> properties;
    // Each line is split at its first '=', so a value may contain further ones. Lines without '='
    // are skipped.
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos) properties[line.substr(0, eq)] = line.substr(eq + 1);
    EXPECT_EQ(properties["response_port"], std::to_string(responsePort));
    EXPECT_TRUE(std::filesystem::exists(properties["ftps_ca"]));
    ASSERT_FALSE(properties["kiosk_key_exchange_modulus"].empty());
    ASSERT_EQ(properties["kiosk_transfer_settings_key"].size(), 32u);

    // A phone whose private key is 1 sends 5; the agreed key is then the
    // SHA-256 of the kiosk's own public key.
    sockaddr_in kiosk{};
    kiosk.sin_family = AF_INET;
    kiosk.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    kiosk.sin_port = htons(static_cast<uint16_t>(std::stoi(properties["discovery_port"])));
    const std::string ask = "GETSTOREINFO=5";
    // The question goes out from the same socket that waits for the answer, and the kiosk replies
    // to the port given on its command line.
    ASSERT_GT(::sendto(listener, ask.data(), ask.size(), 0, reinterpret_cast<sockaddr*>(&kiosk), sizeof kiosk), 0);
    pollfd wait{listener, POLLIN, 0};
    // Waits up to 20 seconds, so a kiosk that does not answer fails the test instead of blocking
    // it in recv.
    ASSERT_EQ(::poll(&wait, 1, 20000), 1);
    char buffer[8192];
    const auto n = ::recv(listener, buffer, sizeof buffer, 0);
    ::close(listener);
    ASSERT_GT(n, 0);
    // The received bytes are not terminated by a zero, so the length from recv sets the end of the
    // string.
    const std::string reply(buffer, static_cast<size_t>(n));
    ASSERT_EQ(reply.rfind("STOREINFO=", 0), 0u) << reply;
    const auto bar = reply.find('|');
    // "STOREINFO=" has 10 characters; the kiosk's public key runs from there to the bar, and the
    // enciphered settings follow in base64.
    const std::string kioskKey = reply.substr(10, bar - 10);
    const auto enciphered = base64Decode(reply.substr(bar + 1));
    // With a private key of 1, raising the kiosk's public key to that power leaves it unchanged,
    // so the test can derive the cipher key from the reply alone.
    const auto settings = demo::kiosk::decipher(sha256(kioskKey), std::string(enciphered.begin(), enciphered.end()));
    // The result is empty when deciphering fails, so it is checked before the lines below
    // dereference it.
    ASSERT_TRUE(settings);
    EXPECT_NE(settings->find("127.0.0.1"), std::string::npos) << *settings;
    EXPECT_NE(settings->find("4712"), std::string::npos) << *settings;
}

TEST_F(AlbumPhotos, AnEventsSharedAlbumsListPhotosOnlyOnceItsCodeIsAdded) {
    const Customer c = customer("album-event@demo.invalid");
    // Asked before the code is added: the album is refused although the event exists, so its id
    // alone opens nothing.
    EXPECT_EQ(images(c.id, 900081)["error"]["name"], "UNKNOWN_ALBUM") << "not shared with this customer yet";
    AmfMessage added = call("addCustomerEvent", {c.session, "FAIR-2026", kUserGroup});
    ASSERT_EQ(added.target, "/1/onResult") << added.body.toJsonText();
    // The code FAIR-2026 shares one album; checking the size first makes reading entry 0 valid.
    ASSERT_EQ(added.body.size(), 1u);
    EXPECT_EQ(added.body[0]["album_id"].toInt64(), 900081);
    EXPECT_EQ(added.body[0]["picture_count"].toInt64(), 7) << "the answer counts the photos it shares";
    const json answer = images(c.id, 900081);
    ASSERT_EQ(answer["status"], "success") << answer.dump();
    EXPECT_EQ(answer["data"].size(), 7u) << "the shared album holds the demo photos";
    // Adding one event's code opens that event's album and not its neighbour's.
    EXPECT_EQ(images(c.id, 900071)["error"]["name"], "UNKNOWN_ALBUM") << "another event's album stays closed";
}
