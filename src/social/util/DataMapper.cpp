#include "social/util/DataMapper.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/NumberFormat.h"

namespace social::util {

const DataMapper::Json* DataMapper::find(const Json& raw, const std::string& path) {
    const Json* at = &raw;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!at->is_object()) return nullptr;
        auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
        if (dot == std::string::npos) return at;
        if (at->is_null()) return nullptr;
        start = dot + 1;
    }
}

void DataMapper::map(const std::vector<Field>& fields, const Json& raw) {
    for (const Field& field : fields) {
        for (const std::string& path : field.paths) {
            if (const Json* value = find(raw, path)) {
                field.assign(*value);
                break;
            }
        }
    }
}

std::string DataMapper::asText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) return platform::numberToText(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return {};
}

int32_t DataMapper::asInt(const Json& value) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        char* end = nullptr;
        number = std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size()) number = 0;
    }
    if (!std::isfinite(number)) return 0;
    number = std::trunc(number);
    if (number > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (number < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(number);
}

DataMapper::Field DataMapper::text(std::string& target, std::vector<std::string> paths) {
    return {std::move(paths), [&target](const Json& v) { target = asText(v); }};
}

DataMapper::Field DataMapper::integer(int32_t& target, std::vector<std::string> paths) {
    return {std::move(paths), [&target](const Json& v) { target = asInt(v); }};
}

DataMapper::Field DataMapper::date(std::optional<common::util::date::Date>& target, std::vector<std::string> paths,
                                   DateParser parser) {
    return {std::move(paths), [&target, parser = std::move(parser)](const Json& v) { target = parser(v); }};
}

}  // namespace social::util
