#include "mobile/service/stock/converters/FieldReading.h"

#include <cmath>

#include "common/util/date/DateUtil.h"
#include "common/util/types/Lax.h"

namespace mobile::service::stock::converters {

using common::util::types::Lax;

namespace {
[[noreturn]] void wrongReading(const char* target) {
    throw std::logic_error(std::string("This reading cannot give a ") + target);
}
}  // namespace

int32_t readInt(const platform::Value& v, Read how) {
    if (how == Read::Int) return Lax::toInt(v);
    if (how != Read::AsIs) wrongReading("whole number");
    double n = v.toNumber();
    if (!std::isfinite(n)) return 0;
    return static_cast<int32_t>(v.toInt64());
}

double readNumber(const platform::Value& v, Read how) {
    switch (how) {
        case Read::Num: return Lax::toNumber(v);
        case Read::Num0: return Lax::toNumber(v, true);
        case Read::Int: return Lax::toInt(v);
        case Read::AsIs: return v.toNumber();
        default: wrongReading("number");
    }
}

std::string readText(const platform::Value& v, Read how) {
    if (how != Read::Text && how != Read::AsIs) wrongReading("text");
    return Lax::toString(v);
}

bool readBool(const platform::Value& v, Read how) {
    if (how != Read::Bool) wrongReading("flag");
    return Lax::toBoolean(v);
}

common::util::date::Date readDate(const platform::Value& v, Read how) {
    if (how != Read::Date) wrongReading("date");
    if (!v.isText()) return common::util::date::DateUtil::NEVER;
    return common::util::date::DateUtil::mysqlTimestampStringToDate(v.asText());
}

}  // namespace mobile::service::stock::converters
