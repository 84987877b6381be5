/*
 * Applies a named reading to a received value and returns it in the type the record needs. Each
 * reader accepts only the readings that make sense for its type and throws for the others, while
 * bad data itself falls back to a default such as 0 or the empty text.
 */
#include "mobile/service/stock/converters/FieldReading.h"

#include <cmath>

#include "common/util/date/DateUtil.h"
#include "common/util/types/Lax.h"

namespace mobile::service::stock::converters {

using common::util::types::Lax;

namespace {
// Signals a mistake in a converter's field rules, not in the data; it surfaces when the rule is
// applied, not when it is built.
[[noreturn]] void wrongReading(const char* target) {
    throw std::logic_error(std::string("This reading cannot give a ") + target);
}
}  // namespace

int32_t readInt(const platform::Value& v, Read how) {
    if (how == Read::Int) return Lax::toInt(v);
    if (how != Read::AsIs) wrongReading("whole number");
    double n = v.toNumber();
    // NaN and infinity have no whole-number form, so they are stopped before the conversion; 12.9
    // passes and becomes 12.
    if (!std::isfinite(n)) return 0;
    return static_cast<int32_t>(v.toInt64());
}

double readNumber(const platform::Value& v, Read how) {
    switch (how) {
        case Read::Num: return Lax::toNumber(v);
        case Read::Num0: return Lax::toNumber(v, true);
        // The whole number is widened to double, so unreadable text gives 0 where Num could give
        // NaN.
        case Read::Int: return Lax::toInt(v);
        case Read::AsIs: return v.toNumber();
        default: wrongReading("number");
    }
}

std::string readText(const platform::Value& v, Read how) {
    // Both accepted readings give the same text.
    if (how != Read::Text && how != Read::AsIs) wrongReading("text");
    return Lax::toString(v);
}

bool readBool(const platform::Value& v, Read how) {
    if (how != Read::Bool) wrongReading("flag");
    return Lax::toBoolean(v);
}

common::util::date::Date readDate(const platform::Value& v, Read how) {
    if (how != Read::Date) wrongReading("date");
    // Numbers, null and absent fields are not parsed at all; only text reaches the timestamp
    // parser.
    if (!v.isText()) return common::util::date::DateUtil::NEVER;
    return common::util::date::DateUtil::mysqlTimestampStringToDate(v.asText());
}

namespace key {
// Each of these helpers pairs a reader with a reading it accepts, so none of them can end in
// wrongReading.
std::string text(const platform::Value& s, const char* k) { return readText(s.get(k), Read::Text); }
int32_t integer(const platform::Value& s, const char* k) { return readInt(s.get(k), Read::Int); }
int32_t asIs(const platform::Value& s, const char* k) { return readInt(s.get(k), Read::AsIs); }
double num(const platform::Value& s, const char* k) { return readNumber(s.get(k), Read::Num); }
double num0(const platform::Value& s, const char* k) { return readNumber(s.get(k), Read::Num0); }
bool flag(const platform::Value& s, const char* k) { return readBool(s.get(k), Read::Bool); }
common::util::date::Date date(const platform::Value& s, const char* k) { return readDate(s.get(k), Read::Date); }
}  // namespace key

}  // namespace mobile::service::stock::converters
