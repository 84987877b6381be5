/*
 * Brings the demo retailer's JSON and the stored database values to one printed form, so that
 * tests can compare rows as text. Files are parsed and merged into one document, rows are read by
 * dotted path, and the two cell overloads print either side alike before describe joins the cells
 * into a line.
 */
#include "executable/DemoDataRows.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace executable_tests {

using nlohmann::json;

namespace {

// Recurses into members that both objects hold; where the kinds differ or both are scalars, the
// later value wins. {"a":[1]} with {"a":[2],"b":3} becomes {"a":[1,2],"b":3}.
void merge(json& into, const json& more) {
    if (into.is_object() && more.is_object()) {
        for (const auto& [key, value] : more.items()) {
            if (into.contains(key))
                merge(into[key], value);
            else
                into[key] = value;
        }
    } else if (into.is_array() && more.is_array()) {
        into.insert(into.end(), more.begin(), more.end());
    } else {
        into = more;
    }
}

std::string number(double d) {
    // The bound keeps the cast within long long, so 5.0 prints as 5.
    if (std::floor(d) == d && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", d);
    return buffer;
}

}  // namespace

json readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

json readDemoData(const std::filesystem::path& folder) {
    json doc = readJsonFile(folder / "stock.json");
    merge(doc, readJsonFile(folder / "catalogue.json"));
    return doc;
}

double utcMillis(const std::string& text) {
    std::tm tm{};
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour, &tm.tm_min,
                    &tm.tm_sec) != 6)
        throw std::runtime_error("not a date: " + text);
    // tm counts years from 1900 and months from 0; timegm ignores the local time zone.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    return static_cast<double>(timegm(&tm)) * 1000.0;
}

std::string cell(const platform::Value& v) {
    if (v.isNullish()) return "null";
    if (v.isNumber()) return number(v.asDouble());
    if (v.isText()) return "'" + v.asText() + "'";
    return v.toString();
}

std::string cell(const json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    if (v.is_number()) return number(v.get<double>());
    if (v.is_string()) return "'" + v.get<std::string>() + "'";
    return v.dump();
}

// The result refers into row or to the static null, so row must outlive it.
const json& at(const json& row, const std::string& path) {
    static const json missing;
    const json* v = &row;
    std::size_t from = 0;
    while (true) {
        const std::size_t dot = path.find('.', from);
        // Without a further dot, the oversized length makes substr take the rest.
        const std::string key = path.substr(from, dot - from);
        if (!v->is_object() || !v->contains(key)) return missing;
        v = &(*v)[key];
        if (dot == std::string::npos) return *v;
        from = dot + 1;
    }
}

std::string describe(const std::vector<Column>& columns, const std::function<std::string(const Column&)>& value) {
    std::string line;
    for (const auto& c : columns) line += (line.empty() ? "" : ", ") + c.stored + "=" + value(c);
    return line;
}

}  // namespace executable_tests
