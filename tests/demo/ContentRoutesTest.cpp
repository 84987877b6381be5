// The demo retailer's privacy policy in its three forms: HTML text (the
// default), the address of the page it serves, and an error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"
#include "platform/crypto/Encoding.h"

using namespace platform;
using namespace demo_tests;

namespace {

// Takes the backend, loop and client as arguments because the test below starts backends of its
// own, with options the suite's shared one does not have.
HttpResponse privacy(BackendProcess& backend, FrameLoop& loop, HttpClient& http) {
    HttpRequest request("GET", backend.url("/quenlowPHP/latest/web/app.php/MobileIOS/4711/privacy"));
    request.setHeader("Authorization", "Basic " + platform::base64Encode(std::string(kUserName) + ":" + kPassword));
    return awaitAnswer(http, loop, std::move(request));
}

}  // namespace

TEST_F(DemoBackendTest, ThePrivacyPolicyIsHtmlTextByDefault) {
    // The shared backend is started without options, so this answer shows the default form.
    HttpResponse r = rest("GET", "/MobileAndroid/4711/privacy");
    ASSERT_EQ(r.status, 200);
    auto data = nlohmann::json::parse(r.body)["data"];
    EXPECT_EQ(data["privacyPolicyPreference"], "TEXT");
    EXPECT_NE(data["privacyPolicyHtml"].get<std::string>().find("<p>"), std::string::npos);
    EXPECT_EQ(rest("GET", "/Desktop/4711/privacy").status, 400) << "an unknown platform";
}

TEST(DemoPrivacyPolicy, TheOtherFormsAreTheAddressOfTheServedPageAndAnError) {
    // Declared before both clients, which are built on it, so it is destroyed after them.
    FrameLoop loop;
    {
        // The block gives this backend and its client an end before the second backend starts with
        // the other option.
        BackendProcess backend({"--privacy-policy", "URL"});
        HttpClient http{loop};
        http.setCaFile(backend.authorityFile());
        HttpResponse r = privacy(backend, loop, http);
        ASSERT_EQ(r.status, 200);
        auto data = nlohmann::json::parse(r.body)["data"];
        EXPECT_EQ(data["privacyPolicyPreference"], "URL");
        const std::string url = data["privacyPolicyUrl"];
        EXPECT_EQ(url, backend.url("/quenlowPHP/privacy.html"));
        // The page is fetched without an Authorization header: the address has to work for a plain
        // browser view that knows no credential.
        HttpResponse page = awaitAnswer(http, loop, HttpRequest("GET", url));
        EXPECT_EQ(page.status, 200);
        EXPECT_NE(page.body.find("<html>"), std::string::npos);
    }
    BackendProcess backend({"--privacy-policy", "ERROR"});
    HttpClient http{loop};
    http.setCaFile(backend.authorityFile());
    HttpResponse r = privacy(backend, loop, http);
    // The refusal still carries a JSON body, so the error's name is read from the same envelope as
    // a success.
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(nlohmann::json::parse(r.body)["error"]["name"], "PRIVACY_UNAVAILABLE");
}
