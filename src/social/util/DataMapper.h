#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/util/date/Date.h"

namespace social::util {

// Copies fields of a JSON reply into value objects by dotted paths.
//
//   DataMapper::map({DataMapper::text(album.id, {"id"}),
//                    DataMapper::text(album.coverImageId, {"cover_photo.id"}),
//                    DataMapper::date(album.createdTime, {"created_time"}, parseDate)},
//                   reply);
//
// For each field the paths are tried in order and the first that maps ends
// the search. A path maps when every key on it exists and no null stands
// before its last key; the last value is taken even when it is null (a text
// becomes empty, a number 0, a date goes through its parser). A field whose
// paths all fail keeps its value. Numbers become their decimal text in text
// fields, numeric texts become numbers in number fields, and fractions are
// truncated toward zero in int fields.
class DataMapper {
public:
    using Json = nlohmann::json;
    using DateParser = std::function<std::optional<common::util::date::Date>(const Json&)>;

    struct Field {
        std::vector<std::string> paths;
        std::function<void(const Json&)> assign;
    };

    static void map(const std::vector<Field>& fields, const Json& raw);

    static Field text(std::string& target, std::vector<std::string> paths);
    static Field integer(int32_t& target, std::vector<std::string> paths);
    static Field date(std::optional<common::util::date::Date>& target, std::vector<std::string> paths,
                      DateParser parser);

    // The value at a dotted path, or null when the path does not map.
    static const Json* find(const Json& raw, const std::string& path);

    // Conversions as `map` applies them.
    static std::string asText(const Json& value);
    static int32_t asInt(const Json& value);
};

}  // namespace social::util
