#include "mobile/service/remote/RestAnswer.h"

#include <gtest/gtest.h>

namespace mobile::service::remote {
namespace {

using platform::Value;

TEST(RestAnswer, SuccessNeedsTheStatusAndA2xxCode) {
    auto list = readRestAnswer(R"({"status":"success","data":[]})", 200);
    EXPECT_FALSE(list.fault);
    EXPECT_EQ(list.result, Value::array());

    auto missing = readRestAnswer(R"({"status":"success"})", 299);
    EXPECT_FALSE(missing.fault);
    EXPECT_TRUE(missing.result.isUndefined());

    for (int status : {0, 199, 300, 500}) {
        SCOPED_TRACE(status);
        auto r = readRestAnswer(R"({"status":"success","data":1})", status);
        ASSERT_TRUE(r.fault);
        EXPECT_EQ(r.fault->error(), ResponseError::UNKNOWN_ERROR());
        EXPECT_EQ(r.fault->description(), "Error(status=success, statusCode=" + std::to_string(status) +
                                              ",  errorName=AMFPHP_RUNTIME_ERROR)");
    }
}

TEST(RestAnswer, FailuresFollowTheEnvelope) {
    const struct {
        const char* name;
        const char* body;
        int status;
        const char* code;
        const char* locale;
        const char* description;
        bool unreadable;  // a 2xx answer that is no envelope
    } cases[] = {
        {"not JSON", "<html>502 Bad Gateway</html>", 502, "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError",
         "Parse error", false},
        {"empty body", "", 200, "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError", "No data", true},
        {"null", "null", 200, "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError", "No data", true},
        {"zero", "0", 200, "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError", "No data", true},
        {"empty text", "\"\"", 200, "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError", "No data", true},
        {"error with name and key", R"({"status":"fail","error":{"name":"E1","translationId":"k1"}})", 400, "E1",
         "k1", "Error(status=fail, statusCode=400,  errorName=E1)", false},
        {"error with a message", R"({"status":"fail","error":{"name":"E2","message":"Bad album"}})", 404, "E2",
         "serverErrorUnknownError", "Bad album", false},
        {"error with an empty message", R"({"status":"fail","error":{"message":""}})", 404, "NO_ERROR_CODE",
         "serverErrorUnknownError", "Error(status=fail, statusCode=404,  errorName=NO_ERROR_CODE)", false},
        {"neither status nor error", R"({"data":1})", 200, "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError",
         "Error(status=null, statusCode=200,  errorName=AMFPHP_RUNTIME_ERROR)", true},
        {"a list, not an envelope", "[1,2]", 200, "AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError",
         "Error(status=null, statusCode=200,  errorName=AMFPHP_RUNTIME_ERROR)", true},
        {"a status of the wrong type", R"({"status":true,"data":1})", 200, "AMFPHP_RUNTIME_ERROR",
         "serverErrorUnknownError", "Error(status=true, statusCode=200,  errorName=AMFPHP_RUNTIME_ERROR)", true},
        {"an error name of the wrong type", R"({"status":"x","error":{"name":5,"message":["m"]}})", 200,
         "NO_ERROR_CODE", "serverErrorUnknownError", "Error(status=x, statusCode=200,  errorName=NO_ERROR_CODE)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = readRestAnswer(c.body, c.status);
        ASSERT_TRUE(r.fault);
        EXPECT_TRUE(r.result.isUndefined());
        EXPECT_EQ(r.fault->error()->code(), c.code);
        EXPECT_EQ(r.fault->error()->locale(), c.locale);
        EXPECT_EQ(r.fault->description(), c.description);
        EXPECT_EQ(r.unreadable, c.unreadable);
    }
    // A 2xx answer that is no envelope can be read no more than a page that
    // is not JSON (a 502 page of a proxy is the proxy's, not the backend's).
    for (const char* body : {"<html>a shop's page</html>", "{\"status\":\"succ", "[[[[[[[[[[[[[[[[["}) {
        SCOPED_TRACE(body);
        auto r = readRestAnswer(body, 200);
        ASSERT_TRUE(r.fault);
        EXPECT_TRUE(r.unreadable);
    }
}

TEST(RestAnswer, AnErrorFromTheEnvelopeIsNeverAKnownValue) {
    auto r = readRestAnswer(R"({"status":"fail","error":{"name":"SESSION_TIMEOUT"}})", 401);
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(r.fault->error()->code(), "SESSION_TIMEOUT");
    EXPECT_NE(r.fault->error(), ResponseError::SESSION_TIMEOUT());
}

}  // namespace
}  // namespace mobile::service::remote
