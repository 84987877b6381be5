/*
 * Pins how backend error codes and error data become ResponseError values, which text keys they
 * carry, and when a Response counts as a success. Known errors are shared instances compared by
 * pointer, so equality here means the very same object and not merely the same code.
 */
#include "mobile/service/remote/ResponseError.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "mobile/service/remote/Response.h"
#include "support/ErrorText.h"

namespace mobile::service::remote {
namespace {

TEST(ResponseError, FromCodeFindsOnlyTheExactCode) {
    // The lookup neither folds case nor trims: "so001" and "SESSION_TIMEOUT " with its trailing
    // space both end as the unknown error. Some codes are whole sentences and have to match to the
    // last character.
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
    // The name supplies the code only. Even when it is a known code, the text key stays that of
    // the unknown error unless the data brings its own translationId.
    auto fromData = ResponseError::fromErrorData(platform::Value::object({{"name", "SESSION_TIMEOUT"}}));
    EXPECT_EQ(fromData->code(), "SESSION_TIMEOUT");
    EXPECT_EQ(fromData->locale(), "serverErrorUnknownError");
    EXPECT_NE(fromData, ResponseError::SESSION_TIMEOUT());

    auto empty = ResponseError::fromErrorData(platform::Value::object());
    EXPECT_EQ(empty->code(), "NO_ERROR_CODE");
    EXPECT_EQ(empty->locale(), "serverErrorUnknownError");

    auto keyed = ResponseError::fromErrorData(platform::Value::object({{"name", "X"}, {"translationId", "k"}}));
    EXPECT_EQ(keyed->locale(), "k");
    // A null value yields the shared unknown error itself, whereas the empty object above makes a
    // new error with the code NO_ERROR_CODE.
    EXPECT_EQ(ResponseError::fromErrorData(platform::Value()), ResponseError::UNKNOWN_ERROR());
}

// A failure is shown by its error's key; a key the shipped default texts lack
// reaches the customer as the key itself.
TEST(ResponseError, EveryKeyedKnownErrorHasADefaultText) {
    std::ifstream file(std::string(BRISOLA_SOURCE_DIR) + "/app/locale/default.json");
    ASSERT_TRUE(file) << "app/locale/default.json";
    const nlohmann::json shipped = nlohmann::json::parse(file);
    std::map<std::string, std::string> texts;
    // The entries are pairs of key and text. If a key occurs twice, the later text wins.
    for (const auto& pair : shipped.at("values")) texts[pair.at(0).get<std::string>()] = pair.at(1).get<std::string>();
    for (const auto& error :
         {ResponseError::INVALID_USER(), ResponseError::UNKNOWN_ERROR(), ResponseError::CONNECTION_ERROR(),
          ResponseError::DUPLICATE_USER(), ResponseError::SESSION_TIMEOUT(),
          ResponseError::EMAIL_NOT_FOUND_FOR_PASSWORD_REMINDER(), ResponseError::REWARD_NUMBER_ALREADY_USED(),
          ResponseError::SSO_MISSING_USER_CREATION_DATA(), ResponseError::SET_ORDER_INVALID_PROMOTIONS(),
          ResponseError::SET_ORDER_MISSING_IMAGES(), ResponseError::SET_ORDER_INVALID_PRICES()}) {
        ASSERT_FALSE(error->locale().empty()) << error->code();
        // Looking up an absent key inserts an empty string, so a missing text and an empty one
        // fail alike.
        EXPECT_FALSE(texts[error->locale()].empty()) << error->code() << ": " << error->locale() << " has no text";
    }
}

TEST(Response, AFaultWithAResultIsRefused) {
    auto fault = std::make_shared<const ResponseFault>(ResponseError::UNKNOWN_ERROR());
    // The result 1 beside a fault makes the constructor throw; the same call with a null result is
    // accepted below.
    EXPECT_EQ(test_support::errorOf([&] { Response("r", nullptr, platform::Value::array(), 1, fault); }),
              "A response result cannot be available when there is fault; pass a null result.");
    Response failed("r", nullptr, platform::Value::array(), nullptr, fault);
    EXPECT_FALSE(failed.isSuccess());
    EXPECT_TRUE(Response("r", nullptr, platform::Value::array(), 1, nullptr).isSuccess());
}

}  // namespace
}  // namespace mobile::service::remote
