#pragma once

#include <cmath>
#include <optional>

#include "common/util/date/Date.h"
#include "platform/orm/Column.h"

// Date members of records are date columns: milliseconds since the epoch.
// "Never" (time 0) is stored as 0 and reads back as 0; an absent or invalid
// date is stored as NULL.
namespace platform::orm {

template <>
struct ColumnTraits<common::util::date::Date> {
    static constexpr ColumnType type = ColumnType::Date;
    static Value toValue(const common::util::date::Date& d) {
        return d.isValid() ? Value::date(d.time()) : Value::null();
    }
    template <class Sink>
    static void put(const common::util::date::Date& d, Sink& s) {
        if (d.isValid())
            s.integer(static_cast<std::int64_t>(d.time()));
        else
            s.null();
    }
    // NULL reads as "never".
    static common::util::date::Date fromValue(const Value& v) {
        if (v.isNullish()) return common::util::date::Date();
        return common::util::date::Date::fromValue(v);
    }
};

template <>
struct ColumnTraits<std::optional<common::util::date::Date>> {
    static constexpr ColumnType type = ColumnType::Date;
    static Value toValue(const std::optional<common::util::date::Date>& d) {
        return d && d->isValid() ? Value::date(d->time()) : Value::null();
    }
    template <class Sink>
    static void put(const std::optional<common::util::date::Date>& d, Sink& s) {
        if (d && d->isValid())
            s.integer(static_cast<std::int64_t>(d->time()));
        else
            s.null();
    }
    static std::optional<common::util::date::Date> fromValue(const Value& v) {
        if (v.isNullish()) return std::nullopt;
        return common::util::date::Date::fromValue(v);
    }
};

}  // namespace platform::orm
