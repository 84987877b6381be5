#include "mobile/module/account/orders/OrderFacts.h"

#include <charconv>
#include <cmath>

#include "common/util/date/DateUtil.h"
#include "mobile/ane/DeviceInfo.h"

namespace mobile::module::account {

std::string OrderFacts::text(const platform::Value& order, const char* field) {
    const platform::Value value = order.get(field);
    return value.isNullish() ? std::string() : value.toString();
}

std::string OrderFacts::barcodeValue(const platform::Value& order) {
    const std::string number = text(order, "order_number");
    const auto slash = number.find('/');
    if (slash != std::string::npos) return number.substr(0, slash);
    return text(order, "order_id");
}

std::optional<std::string> OrderFacts::date(const platform::Value& order, const char* field) {
    const platform::Value value = order.get(field);
    if (!value.isText()) return std::nullopt;
    auto date = common::util::date::DateUtil::mysqlTimestampStringToDate(value.asText());
    if (!date.isValid() || date.time() == 0) return std::nullopt;
    return ane::DateFormatter::format(date.time(), false);
}

std::optional<double> OrderFacts::total(const platform::Value& order) {
    const platform::Value value = order.get("order_total");
    if (value.isNumber()) return value.toNumber();
    if (!value.isText() || value.asText().empty()) return std::nullopt;
    const std::string& s = value.asText();
    double number = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), number);
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace mobile::module::account
