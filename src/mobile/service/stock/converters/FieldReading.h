#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "common/util/date/Date.h"
#include "platform/core/Value.h"

namespace mobile::service::stock::converters {

// How one wire field is read (the lenient readings of the foundation
// library):
// - Int: Lax::toInt (absent, null, "", "NULL" 0; "#1A" 26; "12abc" 0)
// - Num: Lax::toNumber ("12.5kg" 12.5; "" and absent NaN; null 0)
// - Num0: Num with NaN as 0
// - Text: Lax::toString (absent and null "")
// - Bool: Lax::toBoolean (true, 1, "1", "true", "TRUE" only)
// - Date: DateUtil::mysqlTimestampStringToDate (anything unusable the epoch)
// - AsIs: unconverted: integers cut toward zero (0 when not numeric), reals
//   numeric, texts "" when absent
enum class Read { Int, Num, Num0, Text, Bool, Date, AsIs };

int32_t readInt(const platform::Value& v, Read how);
double readNumber(const platform::Value& v, Read how);
std::string readText(const platform::Value& v, Read how);
bool readBool(const platform::Value& v, Read how);
common::util::date::Date readDate(const platform::Value& v, Read how);

// The readings of one key of a source, for converters written as code
// rather than a field table.
namespace key {
std::string text(const platform::Value& source, const char* key);
int32_t integer(const platform::Value& source, const char* key);
int32_t asIs(const platform::Value& source, const char* key);
double num(const platform::Value& source, const char* key);
double num0(const platform::Value& source, const char* key);
bool flag(const platform::Value& source, const char* key);
common::util::date::Date date(const platform::Value& source, const char* key);
}  // namespace key

// The value of the source's field as the member's type wants it.
template <class T>
T readAs(const platform::Value& v, Read how) {
    if constexpr (std::is_same_v<T, bool>) return readBool(v, how);
    else if constexpr (std::is_same_v<T, int32_t>) return readInt(v, how);
    else if constexpr (std::is_same_v<T, double>) return readNumber(v, how);
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
        return readText(v, how);
    else if constexpr (std::is_same_v<T, common::util::date::Date> ||
                       std::is_same_v<T, std::optional<common::util::date::Date>>)
        return readDate(v, how);
    else static_assert(sizeof(T) == 0, "no reading for this member type");
}

// One row of a converter's field table: reads `key` of the source and sets
// one field of the record.
template <class R>
struct FieldRule {
    std::function<void(R&, const platform::Value& source)> apply;
};

template <class R, class Owner, class M>
FieldRule<R> field(M Owner::*member, const char* key, Read how) {
    return {[member, key, how](R& r, const platform::Value& source) {
        r.*member = readAs<M>(source.get(key), how);
    }};
}

template <class R, class Owner, class Arg>
FieldRule<R> setter(void (Owner::*set)(Arg), const char* key, Read how) {
    return {[set, key, how](R& r, const platform::Value& source) {
        (r.*set)(readAs<std::decay_t<Arg>>(source.get(key), how));
    }};
}

template <class R>
void applyRules(R& record, const std::vector<FieldRule<R>>& rules, const platform::Value& source) {
    for (const auto& rule : rules) rule.apply(record, source);
}

}  // namespace mobile::service::stock::converters
