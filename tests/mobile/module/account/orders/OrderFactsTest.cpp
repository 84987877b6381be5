/*
 * Checks how single facts are read from an order record given as a loosely typed value: its
 * barcode, a date and a total. Each test feeds small objects to a static reader and compares the
 * result, where an empty optional means that the fact cannot be shown.
 */
#include "mobile/module/account/orders/OrderFacts.h"

#include <gtest/gtest.h>

#include "common/util/date/Date.h"
#include "mobile/ane/DeviceInfo.h"

namespace mobile::module::account {
namespace {

using platform::Value;

TEST(OrderFacts, TheBarcodeIsTheOrderNumberBeforeItsSlashElseTheOrderId) {
    // In the third row A-77 has no slash, so the order id 77 is used, turned from a number into
    // text.
    const std::pair<Value, const char*> cases[] = {
        {Value::object({{"order_number", "12/3"}, {"order_id", 99}}), "12"},
        {Value::object({{"order_number", "5001/2/7"}, {"order_id", 5001}}), "5001"},
        {Value::object({{"order_number", "A-77"}, {"order_id", 77}}), "77"},
        {Value::object({{"order_id", "88"}}), "88"},
    };
    for (const auto& [order, value] : cases) EXPECT_EQ(OrderFacts::barcodeValue(order), value) << order.toJsonText();
}

TEST(OrderFacts, DatesAreShownOnlyWhenTheTimestampReads) {
    // Months count from zero here, so 11 is December and matches the 12 in the texts below.
    const auto expected = ane::DateFormatter::format(common::util::date::Date::fromLocal(2026, 11, 28).time(), false);
    struct Case {
        Value date;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {Value("2026-12-28 14:05:09"), expected},
        {Value("2026-12-28"), expected},
        {Value("2026/12/28"), std::nullopt},
        {Value(""), std::nullopt},
        {Value(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrderFacts::date(Value::object({{"order_date", c.date}}), "order_date"), c.shown) << c.date.toJsonText();
}

TEST(OrderFacts, ATotalIsANumberOrTheTextOfOne) {
    EXPECT_EQ(OrderFacts::total(Value::object({{"order_total", 12.5}})), 12.5);
    EXPECT_EQ(OrderFacts::total(Value::object({{"order_total", "12.5"}})), 12.5);
    EXPECT_EQ(OrderFacts::total(Value::object({{"order_total", "twelve"}})), std::nullopt);
    EXPECT_EQ(OrderFacts::total(Value::object({})), std::nullopt);
}

}  // namespace
}  // namespace mobile::module::account
