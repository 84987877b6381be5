#include "mobile/service/remote/ResponseError.h"

#include <gtest/gtest.h>

#include "mobile/service/remote/Response.h"
#include "support/ErrorText.h"

namespace mobile::service::remote {
namespace {

TEST(ResponseError, FromCodeFindsOnlyTheExactCode) {
    const struct {
        const char* code;
        const ResponseErrorPtr& expected;
    } cases[] = {
        {"SO001", ResponseError::SET_ORDER_INVALID_PROMOTIONS()},
        {"so001", ResponseError::UNKNOWN_ERROR()},
        {"", ResponseError::UNKNOWN_ERROR()},
        {"AMFPHP_RUNTIME_ERROR", ResponseError::UNKNOWN_ERROR()},
        {"SESSION_TIMEOUT", ResponseError::SESSION_TIMEOUT()},
        {"SESSION_TIMEOUT ", ResponseError::UNKNOWN_ERROR()},
        {"Event already exist", ResponseError::EVENT_ALREADY_EXISTS()},
        {"Prices do not match values from database.", ResponseError::SET_ORDER_INVALID_PRICES()},
        {"SO010", ResponseError::SET_ORDER_MISSING_IMAGES()},
        {"CONNECTION_ERROR", ResponseError::CONNECTION_ERROR()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ResponseError::fromCode(c.code), c.expected);
    }
}

TEST(ResponseError, OnlyTheConnectionErrorIsNotServerGenerated) {
    EXPECT_FALSE(ResponseError::CONNECTION_ERROR()->isServerGeneratedOnly());
    EXPECT_EQ(ResponseError::CONNECTION_ERROR()->locale(), "serverErrorNetworkError");
    EXPECT_TRUE(ResponseError::SESSION_TIMEOUT()->isServerGeneratedOnly());
    EXPECT_TRUE(ResponseError::UNKNOWN_ERROR()->isServerGeneratedOnly());
}

TEST(ResponseError, ErrorDataMakesANewErrorThatEqualsNoKnownValue) {
    auto fromData = ResponseError::fromErrorData(platform::Value::object({{"name", "SESSION_TIMEOUT"}}));
    EXPECT_EQ(fromData->code(), "SESSION_TIMEOUT");
    EXPECT_EQ(fromData->locale(), "serverErrorUnknownError");
    EXPECT_NE(fromData, ResponseError::SESSION_TIMEOUT());

    auto empty = ResponseError::fromErrorData(platform::Value::object());
    EXPECT_EQ(empty->code(), "NO_ERROR_CODE");
    EXPECT_EQ(empty->locale(), "serverErrorUnknownError");

    auto keyed = ResponseError::fromErrorData(platform::Value::object({{"name", "X"}, {"translationId", "k"}}));
    EXPECT_EQ(keyed->locale(), "k");
    EXPECT_EQ(ResponseError::fromErrorData(platform::Value()), ResponseError::UNKNOWN_ERROR());
}

TEST(Response, AFaultWithAResultIsRefused) {
    auto fault = std::make_shared<const ResponseFault>(ResponseError::UNKNOWN_ERROR());
    EXPECT_EQ(test_support::errorOf([&] { Response("r", nullptr, platform::Value::array(), 1, fault); }),
              "A response result cannot be available when there is fault; pass a null result.");
    Response failed("r", nullptr, platform::Value::array(), nullptr, fault);
    EXPECT_FALSE(failed.isSuccess());
    EXPECT_TRUE(Response("r", nullptr, platform::Value::array(), 1, nullptr).isSuccess());
}

}  // namespace
}  // namespace mobile::service::remote
