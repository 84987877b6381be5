/*
 * Takes pictures through the demo backend's upload over HTTP: a customer is created by an AMF
 * call, a batch of uuids is exchanged for signed addresses, bytes are PUT to those addresses, and
 * the result is read back from the status route, areAlbumImagesExists and the stored file. The
 * fixture's helpers cover these steps and are chained in that order, since the customer's id gives
 * the album id and the batch's answer gives the picture ids and addresses. Further tests send
 * wrong addresses and batches, remove or hold pictures through the admin routes, and place orders
 * naming pictures that did or did not arrive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "demo/DemoBackendFixture.h"
#include "platform/crypto/Encoding.h"

using namespace platform;
using namespace demo_tests;
using nlohmann::json;

namespace {

class Uploads : public DemoBackendTest {
protected:
    // A new customer; returns its id (its mobile album is id * 10).
    long long customer(const std::string& email) {
        AmfMessage answer = call("addCustomerRecord", {kUserGroup, 1,
                                                       Value::object({{"EMAIL", email}, {"PASS_WORD", "Pw-12345"}})});
        return answer.body["customer"]["id"].toInt64();
    }
    // Sends the login and the JSON content type along, so a refusal a test sees comes from the
    // route or the body. The route is appended as it is and must begin with a slash.
    HttpResponse restWith(const std::string& method, const std::string& route, const std::string& body) {
        HttpRequest request(method, backend().url("/quenlowPHP/latest/web/app.php" + route));
        request.setHeader("Authorization", "Basic " + base64Encode(std::string(kUserName) + ":" + kPassword));
        request.setHeader("Content-Type", "application/json");
        request.body = body;
        return fetch(std::move(request));
    }
    // The signed addresses of one batch: uuid -> {id, signedUrl}.
    json signedUrls(long long customerId, long long albumId, const std::vector<std::string>& uuids) {
        json batch = json::array();
        // The answer lists the pictures under their uuids, so the uuids of one batch must differ.
        // The file name is derived: "u-1" is announced as "u-1.jpg".
        for (const auto& uuid : uuids) batch.push_back({{"uuid", uuid}, {"fileName", uuid + ".jpg"}});
        HttpResponse r = restWith("POST", "/" + std::to_string(customerId) + "/album/" + std::to_string(albumId) +
                                              "/signed_urls", batch.dump());
        // With exceptions off, a body that is not JSON gives a discarded value here, and the test
        // fails where it reads from it.
        return json::parse(r.body, nullptr, false);
    }
    // No Authorization header goes along: the signature in the address has to be enough to admit
    // the upload.
    int upload(const std::string& url, const std::string& bytes) {
        HttpRequest request("PUT", url);
        request.setHeader("Content-Type", "image/jpeg");
        request.body = bytes;
        return fetch(std::move(request)).status;
    }
    // Takes the ids as the text of a JSON list, such as "[12,13,1]". An answer without "data"
    // gives null, which equals none of the expected lists.
    json statuses(const std::string& ids) {
        return json::parse(restWith("POST", "/album/images/upload/status", ids).body, nullptr, false)["data"];
    }
};

}  // namespace

// Two addresses are asked for and one is used, so a single batch shows both an arrived picture and
// one still awaited.
TEST_F(Uploads, APictureSentToItsSignedAddressIsStoredAndReportedComplete) {
    const long long id = customer("up@demo.invalid");
    json answer = signedUrls(id, id * 10, {"u-1", "u-2"});
    ASSERT_EQ(answer["status"], "success") << answer.dump();
    const json& images = answer["data"]["images"];
    const long long first = images["u-1"]["id"], second = images["u-2"]["id"];
    EXPECT_NE(first, second);
    const std::string url = images["u-1"]["signedUrl"];
    // rfind from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(url.rfind(backend().url("/uploads/"), 0), 0u) << url;

    // The two bytes above 0x7F would show a text conversion on the way, and the stored file is
    // opened as binary for the same reason. The space also ends the hex escape before it.
    EXPECT_EQ(upload(url, "\xFF\xD8 picture bytes"), 200);
    std::ifstream stored(backend().stateFolder() / "uploads" / std::to_string(id * 10) / std::to_string(first),
                         std::ios::binary);
    std::stringstream bytes;
    bytes << stored.rdbuf();
    EXPECT_EQ(bytes.str(), "\xFF\xD8 picture bytes");

    // The lists are compared in order, so the answer must follow the order of the ids asked for.
    // An issued id without bytes is PROCESSING, and one that was not issued is MISSING.
    json expected = json::array({{{"albumImageId", first}, {"status", "COMPLETE"}},
                                 {{"albumImageId", second}, {"status", "PROCESSING"}},
                                 {{"albumImageId", 1}, {"status", "MISSING"}}});
    EXPECT_EQ(statuses("[" + std::to_string(first) + "," + std::to_string(second) + ",1]"), expected);
    // The albums' own photos are on the server too; an id nobody issued is not.
    AmfMessage exists = call("areAlbumImagesExists", {Value::array({first, second, 60001, 69999, 1}), kUserGroup});
    EXPECT_EQ(exists.body[std::to_string(first)], Value(true));
    // Having an id is not enough: the second picture was issued but does not exist until its bytes
    // arrive.
    EXPECT_EQ(exists.body[std::to_string(second)], Value(false));
    EXPECT_EQ(exists.body["60001"], Value(true));
    EXPECT_EQ(exists.body["69999"], Value(true));
    EXPECT_EQ(exists.body["1"], Value(false));
}

// The refusals come before the good upload to the same address, so its 200 also shows that none of
// them used the address up.
TEST_F(Uploads, TheUploadEndpointRefusesForgedReusedEmptyAndMisdirectedUploads) {
    const long long id = customer("checks@demo.invalid");
    json images = signedUrls(id, id * 10, {"a", "b"})["data"]["images"];
    const std::string url = images["a"]["signedUrl"];
    const std::string other = images["b"]["signedUrl"];
    std::string forged = url;
    // Changes the last character whatever it is: a final "0" becomes "1", anything else becomes
    // "0".
    forged.back() = forged.back() == '0' ? '1' : '0';
    EXPECT_EQ(upload(forged, "bytes"), 403);
    std::string unsigned_ = url.substr(0, url.find('?'));
    EXPECT_EQ(upload(unsigned_, "bytes"), 403);
    // The signature of one picture does not open another's address.
    std::string swapped = other.substr(0, other.find('?')) + url.substr(url.find('?'));
    EXPECT_EQ(upload(swapped, "bytes"), 403);
    EXPECT_EQ(upload(url, ""), 400);
    EXPECT_EQ(upload(url, "bytes"), 200);
    EXPECT_EQ(upload(url, "bytes again"), 409);
}

TEST_F(Uploads, SignedAddressesAreGivenOnlyForTheCustomersOwnAlbumsAndWellFormedBatches) {
    const long long id = customer("albums@demo.invalid");
    const long long stranger = customer("stranger@demo.invalid");
    // The login is valid and the album is the other customer's own, so the refusal is about whose
    // album it is.
    EXPECT_EQ(signedUrls(id, stranger * 10, {"x"})["error"]["name"], "UNKNOWN_ALBUM");
    // Built by hand because signedUrls() sends a list; here a single object stands in its place.
    HttpResponse notAList = restWith("POST", "/" + std::to_string(id) + "/album/" + std::to_string(id * 10) +
                                                 "/signed_urls", R"({"uuid":"x"})");
    EXPECT_EQ(json::parse(notAList.body, nullptr, false)["error"]["name"], "INVALID_BODY");
    EXPECT_EQ(json::parse(restWith("POST", "/album/images/upload/status", R"(["7"])").body, nullptr,
                          false)["error"]["name"], "INVALID_ID");
}

TEST_F(Uploads, AnAdministratorCanLoseOrHoldAnUploadedPicture) {
    const long long id = customer("admin@demo.invalid");
    json images = signedUrls(id, id * 10, {"lost", "held"})["data"]["images"];
    const long long lost = images["lost"]["id"], held = images["held"]["id"];
    // Returns the HTTP status alone; with credential false the request goes out without a login.
    auto admin = [&](long long image, const char* what, bool credential = true) {
        HttpRequest request("POST", backend().url("/admin/images/" + std::to_string(image) + "/" + what));
        if (credential)
            request.setHeader("Authorization", "Basic " + base64Encode(std::string(kUserName) + ":" + kPassword));
        return fetch(std::move(request)).status;
    };
    EXPECT_EQ(upload(images["lost"]["signedUrl"], "bytes"), 200);
    EXPECT_EQ(admin(lost, "remove", false), 401) << "removed without the credential";
    // The hold is set before the bytes arrive. The upload is then accepted with 200, yet the
    // picture stays PROCESSING and does not count as existing.
    EXPECT_EQ(admin(held, "hold"), 200);
    EXPECT_EQ(upload(images["held"]["signedUrl"], "bytes"), 200);
    EXPECT_EQ(upload(images["held"]["signedUrl"], "bytes again"), 409) << "a held picture still arrives once";
    // That this succeeds shows the 401 above left the picture in place; a second removal finds
    // nothing and gives 404.
    EXPECT_EQ(admin(lost, "remove"), 200);
    EXPECT_EQ(admin(lost, "remove"), 404);
    json expected = json::array({{{"albumImageId", lost}, {"status", "MISSING"}},
                                 {{"albumImageId", held}, {"status", "PROCESSING"}}});
    EXPECT_EQ(statuses("[" + std::to_string(lost) + "," + std::to_string(held) + "]"), expected);
    AmfMessage exists = call("areAlbumImagesExists", {Value::array({lost, held}), kUserGroup});
    EXPECT_EQ(exists.body[std::to_string(lost)], Value(false));
    EXPECT_EQ(exists.body[std::to_string(held)], Value(false));
}

// An order whose design names a picture the backend gave an id to but
// never received (not uploaded yet, or lost since) is refused with "SO010"
// and not stored; the albums' own photos and arrived uploads are there.
TEST_F(Uploads, AnOrderNamingAPictureThatNeverArrivedIsRefusedAsMissingImages) {
    // Done without customer(), which returns the id alone, because setOrder needs the session as
    // well.
    AmfMessage created = call("addCustomerRecord", {kUserGroup, 1,
                                                    Value::object({{"EMAIL", "orders@demo.invalid"}, {"PASS_WORD", "Pw-12345"}})});
    const long long id = created.body["customer"]["id"].toInt64();
    const std::string session = created.body["customer"]["session_id"].toString();
    json images = signedUrls(id, id * 10, {"sent", "pending", "lost"})["data"]["images"];
    const long long sent = images["sent"]["id"], pending = images["pending"]["id"], lost = images["lost"]["id"];
    ASSERT_EQ(upload(images["sent"]["signedUrl"], "bytes"), 200);
    ASSERT_EQ(upload(images["lost"]["signedUrl"], "bytes"), 200);
    HttpRequest remove("POST", backend().url("/admin/images/" + std::to_string(lost) + "/remove"));
    remove.setHeader("Authorization", "Basic " + base64Encode(std::string(kUserName) + ":" + kPassword));
    ASSERT_EQ(fetch(std::move(remove)).status, 200);

    auto order = [](const std::string& xml) {
        return Value::object({{"order_total", 3}, {"project_xmls", Value::array({Value("<project><items>" + xml + "</items></project>")})}});
    };
    // item("image_id", 7) gives "<item><image_id>7</image_id></item>".
    auto item = [](const char* name, long long image) {
        return "<item><" + std::string(name) + ">" + std::to_string(image) + "</" + name + "></item>";
    };
    const auto folder = backend().stateFolder() / "orders";
    // directory_iterator throws on a folder that does not exist, hence the check before the first
    // count. The count after the call has no such check, so an accepted order, which makes the
    // folder, must stay the first case.
    auto stored = [&] { return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()); };
    struct Case {
        std::string xml;
        bool refused;
    };
    // The ids count under image_id, remote_image_id and imageId, at different depths of the
    // project. In the last case the pending id stands under local_image_id, which is not looked
    // at, and image_id 0 names no picture, so the order is accepted.
    const Case cases[] = {
        {item("image_id", sent) + item("image_id", 60001), false},
        {item("image_id", sent) + item("image_id", pending), true},
        {"<holder><data><remote_image_id>" + std::to_string(pending) + "</remote_image_id></data></holder>", true},
        {"<fieldValue><image><imageId>" + std::to_string(lost) + "</imageId></image></fieldValue>", true},
        {item("local_image_id", pending) + item("image_id", 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto before = std::filesystem::exists(folder) ? stored() : 0;
        AmfMessage answer = call("setOrder", {session, order(c.xml)});
        // A refusal is an ordinary result carrying a code, not an AMF fault, so the target is the
        // same in both outcomes.
        ASSERT_EQ(answer.target, "/1/onResult") << answer.body.toJsonText();
        EXPECT_EQ(answer.body.has("order_id"), !c.refused) << answer.body.toJsonText();
        EXPECT_EQ(answer.body.has("code") ? answer.body["code"].toString() : "", c.refused ? "SO010" : "")
            << answer.body.toJsonText();
        EXPECT_EQ(stored(), before + (c.refused ? 0 : 1));
    }
}
