#include <gtest/gtest.h>

#include "NativeTestSupport.h"
#include "platform/native/emulation/EmulatedDeviceRuntime.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTempFolder.h"

using namespace platform;
using native_test::StatusLog;
using test_support::LoopbackHttpServer;
using test_support::ScriptedResponse;

namespace {
const std::vector<std::string> kEnd = {"IMAGE_UPLOAD_COMPLETE", "IMAGE_UPLOAD_FAILURE"};
}

TEST(EmulatedUploaderTest, SignedAddressGetsThePhotoAsABody) {
    LoopbackHttpServer http;
    http.on("/bucket/p1.jpg", ScriptedResponse::text("", 200));
    test_support::ScopedTempFolder tmp;
    std::string photo(200 * 1024, 'j');
    auto file = tmp.write("p1.jpg", photo);
    EmulatedDeviceRuntime rt;
    auto up = rt.createContext("id", "ImageUploader");
    StatusLog log(*up);
    up->call("uploadImageFile", {Value("17"), Value(file.string()), Value(http.url("/bucket/p1.jpg?sig=abc")), Value(false)});
    auto end = log.waitFor(kEnd);
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->level, "IMAGE_UPLOAD_COMPLETE");
    EXPECT_EQ(end->data.get("id").asText(), "17");
    EXPECT_EQ(end->data.get("response").asText(), "");
    auto req = http.requests().at(0);
    EXPECT_EQ(req.method, "PUT");
    EXPECT_EQ(req.query, "sig=abc");
    EXPECT_EQ(req.header("Content-Type"), "image/jpeg");
    EXPECT_EQ(req.body, photo);
    auto p = log.last("IMAGE_UPLOAD_PROGRESS");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->data.get("id").asText(), "17");
    EXPECT_EQ(p->data.get("bytesUploaded").toInt64(), static_cast<int64_t>(photo.size()));
    EXPECT_EQ(p->data.get("bytesTotal").toInt64(), static_cast<int64_t>(photo.size()));
}

TEST(EmulatedUploaderTest, LegacyScriptGetsAFormAndItsReplyComesBack) {
    LoopbackHttpServer http;
    http.on("/upload.php", [](const test_support::RecordedRequest&) {
        return ScriptedResponse::text("<result><image id=\"991\"/></result>", 200, "text/xml");
    });
    test_support::ScopedTempFolder tmp;
    auto file = tmp.write("p2.png", "PNGDATA");
    EmulatedDeviceRuntime rt;
    auto up = rt.createContext("id", "ImageUploader");
    StatusLog log(*up);
    up->call("uploadImageFile", {Value("18"), Value(file.string()), Value(http.url("/upload.php?album=3")), Value(true)});
    auto end = log.waitFor(kEnd);
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->level, "IMAGE_UPLOAD_COMPLETE");
    EXPECT_EQ(end->data.get("response").asText(), "<result><image id=\"991\"/></result>");
    auto req = http.requests().at(0);
    EXPECT_EQ(req.method, "POST");
    EXPECT_NE(req.header("Content-Type")->find("multipart/form-data"), std::string::npos);
    EXPECT_NE(req.body.find("name=\"Filedata\""), std::string::npos);
    EXPECT_NE(req.body.find("PNGDATA"), std::string::npos);
}

TEST(EmulatedUploaderTest, FailuresCarryTheirReason) {
    LoopbackHttpServer http;
    http.on("/denied", ScriptedResponse::text("no", 403));
    EmulatedDeviceRuntime rt;
    auto up = rt.createContext("id", "ImageUploader");
    StatusLog log(*up);
    test_support::ScopedTempFolder tmp;
    auto file = tmp.write("p.jpg", "x");
    up->call("uploadImageFile", {Value("1"), Value(file.string()), Value(http.url("/denied")), Value(false)});
    up->call("uploadImageFile", {Value("2"), Value((tmp / "missing.jpg").string()), Value(http.url("/x")), Value(false)});
    ASSERT_TRUE(native_test::pumpUntil([&] { return log.count("IMAGE_UPLOAD_FAILURE") == 2; }));
    std::map<std::string, std::string> why;
    for (auto& s : log.all)
        if (s.level == "IMAGE_UPLOAD_FAILURE") why[s.data.get("id").asText()] = s.data.get("details").asText();
    EXPECT_EQ(why["1"], "HTTP status 403");
    EXPECT_NE(why["2"].find("Cannot read"), std::string::npos);
}

TEST(EmulatedUploaderTest, CancelledUploadReportsNothingMore) {
    LoopbackHttpServer http;
    http.on("/slow", ScriptedResponse::never());
    EmulatedDeviceRuntime rt;
    auto up = rt.createContext("id", "ImageUploader");
    StatusLog log(*up);
    test_support::ScopedTempFolder tmp;
    auto file = tmp.write("p.jpg", std::string(1000, 'z'));
    up->call("uploadImageFile", {Value("5"), Value(file.string()), Value(http.url("/slow")), Value(false)});
    ASSERT_TRUE(http.waitForRequests(1));
    up->call("cancelUpload", {Value("5")});
    up->dispose();  // joins the transfer: it ends at once
    for (int i = 0; i < 5; ++i) FrameLoop::main().turn(false);
    EXPECT_EQ(log.count("IMAGE_UPLOAD_COMPLETE") + log.count("IMAGE_UPLOAD_FAILURE"), 0u);
    http.stop();
}
