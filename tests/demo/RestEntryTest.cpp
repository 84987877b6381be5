/*
 * Checks the backend's REST entry: how version, user group, platform and authorisation decide the
 * answer, and which best sellers each store gets. The first part is a table of routes, each with
 * its complete expected envelope, run by one parameterised test. The others build their requests
 * in the test body, one to try credentials that nearly match, one to compare the lists of several
 * user groups with each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo/DemoBackendFixture.h"
#include "platform/crypto/Encoding.h"

using namespace platform;
using namespace demo_tests;

namespace {

// One GET and its expected answer. The route is what follows the version, starting with the user
// group and the platform; the name becomes part of the test's name and must be unique.
struct RestCase {
    const char* name;
    const char* version;
    const char* route;
    bool authorised;
    int status;
    const char* body;  // the whole envelope
};

// The version in the route does not change the answer: 2.3.0 and 1.0 both get 2.4.0 as the latest.
// Groups 0, 4711 and 4712 are served while 4799 is unknown, and the last row is no route because
// it lacks the version at the end.
const RestCase kResolutionCases[] = {
    {"LatestResolvesToTheCoreVersion", "latest", "/4711/MobileAndroid/app_update/2.3.0", true, 200,
     R"({"data":{"coreVersion":"3.0.1","domain":"","latestMobileVersion":"2.4.0"},"status":"success"})"},
    {"TheCoreVersionIsServedToo", "3.0.1", "/4711/BYODIOS/app_update/1.0", true, 200,
     R"({"data":{"coreVersion":"3.0.1","domain":"","latestMobileVersion":"2.4.0"},"status":"success"})"},
    {"AnotherVersionIsNotServed", "3.0.2", "/4711/MobileAndroid/app_update/2.3.0", true, 404,
     R"({"error":{"message":"This server version is not served","name":"UNKNOWN_VERSION","translationId":"serverErrorUnknownError"},"status":"error"})"},
    {"AGenericBuildWithoutItsRetailerIsServed", "latest", "/0/MobileAndroid/app_update/2.3.0", true, 200,
     R"({"data":{"coreVersion":"3.0.1","domain":"","latestMobileVersion":"2.4.0"},"status":"success"})"},
    {"AStoresUserGroupIsTheRetailers", "latest", "/4712/BYODAndroid/app_update/2.3.0", true, 200,
     R"({"data":{"coreVersion":"3.0.1","domain":"","latestMobileVersion":"2.4.0"},"status":"success"})"},
    {"AnotherUserGroupIsUnknown", "latest", "/4799/MobileAndroid/app_update/2.3.0", true, 404,
     R"({"error":{"message":"No retailer has this user group","name":"UNKNOWN_USER_GROUP","translationId":"serverErrorUnknownError"},"status":"error"})"},
    {"AnUnknownPlatformIsRefused", "latest", "/4711/Desktop/app_update/2.3.0", true, 400,
     R"({"error":{"message":"Unknown platform","name":"UNKNOWN_PLATFORM","translationId":"serverErrorUnknownError"},"status":"error"})"},
    {"WithoutAuthorisationNothingIsAnswered", "latest", "/4711/MobileAndroid/app_update/2.3.0", false, 401,
     R"({"error":{"message":"Authorisation required","name":"UNAUTHORIZED","translationId":"serverErrorUnknownError"},"status":"error"})"},
    {"AnUnknownRouteIsNotFound", "latest", "/4711/MobileAndroid/app_update", true, 404,
     R"({"error":{"message":"No such route","name":"NOT_FOUND","translationId":"serverErrorUnknownError"},"status":"error"})"},
};

class RestEntry : public DemoBackendTest, public ::testing::WithParamInterface<RestCase> {};

}  // namespace

TEST_P(RestEntry, AnswersWithTheEnvelope) {
    const RestCase& c = GetParam();
    HttpResponse r = rest("GET", c.route, c.version, c.authorised);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.header("Content-Type").value_or(""), "application/json");
    // Both sides are parsed, so key order and spacing do not matter, but an extra or missing field
    // does. A body that is not JSON throws and fails the test.
    EXPECT_EQ(nlohmann::json::parse(r.body), nlohmann::json::parse(c.body));
}

INSTANTIATE_TEST_SUITE_P(Resolution, RestEntry, ::testing::ValuesIn(kResolutionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each refused credential differs from the accepted one in a single character, so a comparison
// that ignores case, stops early or looks at the password alone would be noticed.
TEST_F(DemoBackendTest, BasicAuthorisationMustMatchExactly) {
    struct Case {
        std::string credential;
        int status;
    };
    const Case cases[] = {
        {"mobile_app:R5342@mojv8Q", 200},
        {"mobile_app:R5342@mojv8q", 401},   // case counts
        {"mobile_app:R5342@mojv8", 401},    // one short
        {"mobile_app:R5342@mojv8Q!", 401},  // one long
        {"mobile_apq:R5342@mojv8Q", 401},
    };
    for (const Case& c : cases) {
        HttpRequest request("GET", backend().url("/quenlowPHP/latest/web/app.php/4711/MobileIOS/app_update/2.3.0"));
        // Set by hand because the rest() helper only offers a call with or without authorisation.
        // Basic authorisation carries name and password joined by a colon, in base64.
        request.setHeader("Authorization", "Basic " + platform::base64Encode(c.credential));
        EXPECT_EQ(fetch(std::move(request)).status, c.status) << c.credential;
    }
    // Comes after the loop so that the log already covers the accepted request and the refused
    // ones.
    EXPECT_EQ(backend().log().find("R5342@mojv8Q"), std::string::npos) << "the password reached the log";
}

// The best sellers of the retailer, and of each of its stores, where an
// in-store customer orders: the pop-up kiosk's without the print it does not sell.
TEST_F(DemoBackendTest, EveryStoreHasTheRetailersBestSellersThatItSells) {
    // Gives the product ids in the order served. A missing "data" yields an empty list and an
    // entry without a productId yields 0, so an odd answer shows up as a difference in the
    // comparisons below.
    auto bestSellers = [this](const char* group) {
        HttpResponse r = rest("GET", std::string("/BYODAndroid/") + group +
                                         "/brisola_frontend/product_recommendations/popular_products/by_maincat_round_robin",
                              "3.0.1", true);
        EXPECT_EQ(r.status, 200) << group << ": " << r.body;
        std::vector<long long> ids;
        for (const auto& entry : nlohmann::json::parse(r.body).value("data", nlohmann::json::array()))
            ids.push_back(entry.value("productId", 0LL));
        return ids;
    };
    const auto retailers = bestSellers("4711");
    // Asserted because product 103 is erased from a copy further down, and erasing at the end
    // position is undefined behaviour.
    ASSERT_NE(std::find(retailers.begin(), retailers.end(), 103), retailers.end());
    // Comparing the vectors checks the order as well as the ids.
    EXPECT_EQ(bestSellers("4712"), retailers);
    // The kiosk's expected list is the retailer's without 103 and with the rest in the same order:
    // 101, 103, 102 would become 101, 102.
    auto kiosks = retailers;
    kiosks.erase(std::find(kiosks.begin(), kiosks.end(), 103));
    EXPECT_EQ(bestSellers("4715"), kiosks);
    EXPECT_EQ(rest("GET", "/BYODAndroid/4799/brisola_frontend/product_recommendations/popular_products/by_maincat_round_robin",
                   "3.0.1", true).status, 404);
}
