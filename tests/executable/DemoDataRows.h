#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace executable_tests {

// A JSON file's document; throws nlohmann::json::parse_error when it holds none.
nlohmann::json readJsonFile(const std::filesystem::path& file);

// The demo retailer's data as demo/data holds it: stock.json with
// catalogue.json merged in (objects member by member, lists joined), the
// way the demo backend reads them.
nlohmann::json readDemoData(const std::filesystem::path& folder);

// "2026-12-01 09:00:00" (UTC) in milliseconds since 1970; throws
// std::runtime_error for any other text.
double utcMillis(const std::string& text);

// One cell as the comparison prints it, the same for a stored value and a
// JSON one: null, a number without trailing zeros (whole numbers without a
// point), a text in single quotes, anything else as JSON.
std::string cell(const platform::Value& v);
std::string cell(const nlohmann::json& v);

// A stored column and the wire key it comes from ("a.b": member b of a).
struct Column {
    std::string stored;
    std::string wire;
};

// The member of `row` at the dotted `path`; null when any step is missing.
const nlohmann::json& at(const nlohmann::json& row, const std::string& path);

// "column=value, ..." in the order of `columns`.
std::string describe(const std::vector<Column>& columns, const std::function<std::string(const Column&)>& value);

}  // namespace executable_tests
