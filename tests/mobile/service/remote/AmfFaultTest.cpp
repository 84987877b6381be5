/*
 * Passes faults of different shapes to faultFromAmfFault and checks the error, description and
 * data that come out. The text is split at its first colon: the part before it selects the error
 * and becomes the description, the rest becomes the data.
 */
#include "mobile/service/remote/AmfFault.h"

#include <gtest/gtest.h>

namespace mobile::service::remote {
namespace {

using platform::Value;

TEST(AmfFault, TheFaultTextSplitsIntoCodeAndData) {
    // The rows also fix which field supplies the text: description wins over faultString, while
    // details and faultDetail only fill in the description when there is no code, and leave the
    // error unknown. ":text" with details "d" thus gives "d" as description and still keeps "text"
    // as data. Without a colon the data is a default Value.
    const struct {
        const char* name;
        Value fault;
        const ResponseErrorPtr& error;
        const char* description;
        Value data;
    } cases[] = {
        {"faultString only", Value::object({{"faultString", "DUPLICATE_USER"}}), ResponseError::DUPLICATE_USER(),
         "DUPLICATE_USER", Value()},
        {"faultCode only", Value::object({{"faultCode", "INVALID_USER"}}), ResponseError::INVALID_USER(),
         "INVALID_USER", Value()},
        {"details without a text", Value::object({{"details", "stack"}}), ResponseError::UNKNOWN_ERROR(), "stack",
         Value()},
        {"faultDetail without a text", Value::object({{"faultDetail", "fd"}}), ResponseError::UNKNOWN_ERROR(), "fd",
         Value()},
        {"code and data", Value::object({{"faultString", "SO001:Promotion ended"}}),
         ResponseError::SET_ORDER_INVALID_PROMOTIONS(), "SO001", Value("Promotion ended")},
        {"two colons keep the second in the data", Value::object({{"faultString", "SO010:a:b"}}),
         ResponseError::SET_ORDER_MISSING_IMAGES(), "SO010", Value("a:b")},
        {"description wins over faultString", Value::object({{"faultString", "INVALID_USER"}, {"description", "SESSION_TIMEOUT"}}),
         ResponseError::SESSION_TIMEOUT(), "SESSION_TIMEOUT", Value()},
        {"an unknown code", Value::object({{"faultCode", "Server.Processing"}}), ResponseError::UNKNOWN_ERROR(),
         "Server.Processing", Value()},
        {"an empty code falls back to details", Value::object({{"faultString", ":text"}, {"details", "d"}}),
         ResponseError::UNKNOWN_ERROR(), "d", Value("text")},
        {"not an object", Value("oops"), ResponseError::UNKNOWN_ERROR(), "", Value()},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, since the rows all share the expectations
        // below.
        SCOPED_TRACE(c.name);
        ResponseFault f = faultFromAmfFault(c.fault);
        EXPECT_EQ(f.error(), c.error);
        EXPECT_EQ(f.description(), c.description);
        EXPECT_EQ(f.data(), c.data);
    }
}

}  // namespace
}  // namespace mobile::service::remote
