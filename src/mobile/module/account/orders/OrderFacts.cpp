/*
 * Reads the loosely typed values of an order and turns them into texts, dates, numbers and jobs,
 * so that a missing or malformed field ends as an empty text or as no value.
 */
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
    // "1042/7/2" gives "1042"; a number that starts with a slash gives an empty text, not the
    // order id.
    if (slash != std::string::npos) return number.substr(0, slash);
    return text(order, "order_id");
}

std::optional<std::string> OrderFacts::date(const platform::Value& order, const char* field) {
    const platform::Value value = order.get(field);
    if (!value.isText()) return std::nullopt;
    auto date = common::util::date::DateUtil::mysqlTimestampStringToDate(value.asText());
    // A time of zero counts as no date.
    if (!date.isValid() || date.time() == 0) return std::nullopt;
    return ane::DateFormatter::format(date.time(), false);
}

namespace {

std::optional<double> numberOf(const platform::Value& value) {
    if (value.isNumber()) return value.toNumber();
    if (!value.isText() || value.asText().empty()) return std::nullopt;
    const std::string& s = value.asText();
    double number = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), number);
    // The whole text must be a number: "12.50" gives 12.5, while "12.50 AUD" and " 12" give none.
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

std::optional<double> OrderFacts::total(const platform::Value& order) { return numberOf(order.get("order_total")); }

std::vector<OrderFacts::Job> OrderFacts::jobs(const platform::Value& order) {
    const platform::Value listed = order.get("jobs");
    // An empty list counts as a missing one. A list holding no objects at all gives no jobs.
    if (!listed.isArray() || listed.size() == 0) return {Job{text(order, "job_id"), "", std::nullopt}};
    std::vector<Job> out;
    for (size_t i = 0; i < listed.size(); ++i) {
        const platform::Value job = listed.at(i);
        if (!job.isObject()) continue;
        out.push_back(Job{text(job, "job_id"), text(job, "description"), numberOf(job.get("job_total"))});
    }
    return out;
}

}  // namespace mobile::module::account
