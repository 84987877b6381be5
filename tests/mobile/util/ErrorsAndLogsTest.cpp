/*
 * Checks how errors become text and how an error event carries an exception. The first test passes
 * events, exceptions, server faults and null pointers to one describe function and compares the
 * exact strings, so a change of wording there has to be repeated here. The second wraps exceptions
 * in events and reads back type, text and error number, also from a clone. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "common/events/AugmentedErrorEvent.h"
#include "mobile/util/ErrorDescription.h"

using mobile::service::remote::ResponseError;
using mobile::service::remote::ResponseFault;
using mobile::util::ErrorDescription;

namespace {

TEST(ErrorDescriptionTest, DescribesEventsErrorsAndFaults) {
    // Two rows use this error: the fault with its own text is described by that text, "Prices
    // changed", and the fault without one falls back to the code, SO001.
    auto own = std::make_shared<const ResponseError>("SO001", "paymentPromotionInvalid");
    struct Case {
        std::string got;
        const char* expected;
    } cases[] = {
        {ErrorDescription::describe(platform::Event("ioError")), "I/O network error"},
        {ErrorDescription::describe(platform::Event("securityError")), "Security error"},
        {ErrorDescription::describe(platform::Event("complete")), "Unkown"},
        {ErrorDescription::describe(std::filesystem::filesystem_error("x", std::error_code())), "I/O local error"},
        {ErrorDescription::describe(std::make_exception_ptr(std::ios_base::failure("x"))), "I/O local error"},
        {ErrorDescription::describe(mobile::util::SecurityError("x")), "Security error"},
        {ErrorDescription::describe(std::runtime_error("x")), "Unkown"},
        {ErrorDescription::describe(ResponseFault(own, "Prices changed")), "Prices changed"},
        {ErrorDescription::describe(ResponseFault(own)), "SO001"},
        {ErrorDescription::describe(ResponseFault(ResponseError::UNKNOWN_ERROR())), "Unkown network error"},
        // Same code as the unknown error, but not that value: its code.
        {ErrorDescription::describe(
             ResponseFault(std::make_shared<const ResponseError>("AMFPHP_RUNTIME_ERROR", "serverErrorUnknownError"))),
         "AMFPHP_RUNTIME_ERROR"},
        {ErrorDescription::describe(nullptr), "Unkown"},
        {ErrorDescription::describe(mobile::service::remote::ResponseFaultPtr()), "Unkown"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_STREQ(ErrorDescription::NO_CONNECTION, "Connection unavailable");
    EXPECT_EQ(ResponseError::UNKNOWN_ERROR()->code(), "AMFPHP_RUNTIME_ERROR");
    EXPECT_EQ(ResponseError::UNKNOWN_ERROR()->locale(), "serverErrorUnknownError");
    // Two separate calls must compare equal. Code and locale can't identify the unknown error,
    // since a row above with the same two strings is described by its code.
    EXPECT_EQ(ResponseError::UNKNOWN_ERROR(), ResponseError::UNKNOWN_ERROR());
}

TEST(AugmentedErrorEventTest, CarriesTheErrorAndClones) {
    auto err = std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::no_such_file_or_directory),
                                                         "open failed"));
    common::events::AugmentedErrorEvent e(err, "loadError", true);
    EXPECT_EQ(e.type(), "loadError");
    EXPECT_TRUE(e.bubbles());
    EXPECT_NE(e.text().find("open failed"), std::string::npos);
    // The number comes from the code inside the system_error; the runtime_error below has none and
    // gives 0.
    EXPECT_EQ(e.errorID(), ENOENT);
    auto copy = std::static_pointer_cast<common::events::AugmentedErrorEvent>(e.clone());
    // Exception pointers are equal when they refer to the same exception object, so the clone has
    // to share it.
    EXPECT_EQ(copy->error(), err);
    EXPECT_EQ(copy->type(), "loadError");
    EXPECT_TRUE(copy->bubbles());
    common::events::AugmentedErrorEvent plain(std::make_exception_ptr(std::runtime_error("r")));
    EXPECT_EQ(plain.type(), "error");
    EXPECT_EQ(plain.errorID(), 0);
}

}  // namespace
