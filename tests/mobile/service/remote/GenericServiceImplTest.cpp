/*
 * Runs GenericServiceImpl against a scripted server and compares the events it sends as lines of
 * text. Gateway calls get `answer` or a fault, and other paths get one fixed JSON success. The
 * listeners turn an event into a line in `heard`, and next() runs one call and returns its line.
 * Tests set `answer`, `fault` or `props` before next(), because the reply is made when the request
 * arrives.
 */
#include "mobile/service/remote/GenericServiceImpl.h"

#include <gtest/gtest.h>

#include "mobile/service/events/GenericServiceEvent.h"
#include "mobile/service/remote/ServicePropertiesFixture.h"

namespace mobile::service::remote::test {
namespace {

using events::GenericServiceEvent;
using platform::Value;

class GenericServiceTest : public BackendTest {
protected:
    TestServiceProperties props;
    std::unique_ptr<GenericServiceImpl> service;
    Value answer;
    // Takes precedence over `answer` and stays on until the test clears it.
    bool fault = false;
    // "type|value|result or fault description"
    std::vector<std::string> heard;

    void SetUp() override {
        BackendTest::SetUp();
        service = std::make_unique<GenericServiceImpl>(bus, *connection, props);
        server.on("/gateway.php", [this](const test_support::RecordedRequest&) {
            test_support::ScriptedResponse out;
            out.body = fault ? amfAnswer(Value::object({{"faultString", "UNKNOWN_LANGUAGE"}}), true) : amfAnswer(answer);
            return out;
        });
        // The retailer and store code calls end up here, since they do not go through the gateway.
        server.setFallback([](const test_support::RecordedRequest&) {
            return test_support::ScriptedResponse::json(R"({"status":"success","data":[{"name":"Demo"}]})");
        });
        // For retailers and store codes only the success events are heard. A failure there would
        // leave next() waiting until its bound, and the test would fail.
        for (const char* type :
             {GenericServiceEvent::GET_LANGUAGES_RESPONSE, GenericServiceEvent::GET_LANGUAGES_FAILURE,
              GenericServiceEvent::GET_LOCALIZATION_RESPONSE, GenericServiceEvent::GET_LOCALIZATION_FAILURE,
              GenericServiceEvent::GET_RETAILERS_RESPONSE, GenericServiceEvent::VALIDATE_RETAILER_RESPONSE}) {
            bus.addEventListener(type, [this](platform::Event& e) {
                auto& g = static_cast<GenericServiceEvent&>(e);
                const auto& r = *g.response;
                // A missing value is written as "-". The result is written as JSON, so a text
                // result appears in quotes with its inner quotes escaped.
                heard.push_back(e.type() + "|" + g.value.value_or("-") + "|" +
                                (r.fault() ? r.fault()->error()->code() + " " + r.fault()->description()
                                           : r.result().toJsonText()));
            });
        }
    }
    std::string next(const std::function<void()>& op) {
        heard.clear();
        op();
        EXPECT_TRUE(runUntil([&] { return !heard.empty(); }));
        // One more turn gives a second event the chance to arrive, so that the count below catches
        // a call answered twice.
        loop.turn(false);
        EXPECT_EQ(heard.size(), 1u);
        return heard.empty() ? "" : heard[0];
    }
};

TEST_F(GenericServiceTest, OnlyANonEmptyErrorElementFailsTheLanguages) {
    struct Case {
        const char* name;
        Value reply;
        std::string heard;
    };
    // Only an error element with text in it makes a failure. An empty one, or a reply that is not
    // XML at all, is passed on unchanged as a success.
    const Case cases[] = {
        {"error text", "<languages><error>No languages</error></languages>",
         "genericGetLanguagesFailure|-|" + ResponseError::UNKNOWN_ERROR()->code() + " Error : No languages"},
        {"empty error", "<languages imageDir=\"x\"><error></error></languages>",
         R"(genericGetLanguagesResponse|-|"<languages imageDir=\"x\"><error></error></languages>")"},
        {"not xml", "<<<", R"(genericGetLanguagesResponse|-|"<<<")"},
    };
    for (const Case& c : cases) {
        answer = c.reply;
        EXPECT_EQ(next([&] { service->getLanguages(); }), c.heard) << c.name;
    }
    fault = true;
    // rfind with position 0 tests for a prefix, so the description that follows is left open.
    EXPECT_EQ(next([&] { service->getLanguages(); }).rfind("genericGetLanguagesFailure|-|", 0), 0u);
}

TEST_F(GenericServiceTest, TranslationsNameTheLanguageSentEitherWay) {
    answer = R"({"a":"b"})";
    EXPECT_EQ(next([&] { service->getTranslations(7); }), R"(genericGetLocalizationResponse|7|"{\"a\":\"b\"}")");
    fault = true;
    // The failure names the language as well, so a listener can tell which request it belongs to.
    EXPECT_EQ(next([&] { service->getTranslations(8); }).rfind("genericGetLocalizationFailure|8|", 0), 0u);
}

TEST_F(GenericServiceTest, SupplierIdsTravelAsAQueryVariableOnlyWhenSet) {
    next([&] { service->getRetailers(); });
    // Empty must act like the untouched property of the first call: neither request may carry the
    // variable.
    props.suppliers = "";
    next([&] { service->validateCode("AB/1"); });
    props.suppliers = "4,9";
    next([&] { service->getRetailers(); });
    auto requests = server.requests();
    // Ends the test here if a request is missing, before the list is indexed.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/web/app.php/MobileIOS/generic_retailers");
    // The slash in the code is sent as %2F, so "AB/1" stays one path segment. Comparing the whole
    // target also shows that no query follows.
    EXPECT_EQ(requests[1].target, "/web/app.php/MobileIOS/store_code/AB%2F1");
    EXPECT_EQ(requests[2].path, "/web/app.php/MobileIOS/generic_retailers");
    EXPECT_EQ(requests[2].queryValue("suppliers"), "4,9");
}

}  // namespace
}  // namespace mobile::service::remote::test
