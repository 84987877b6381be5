/*
 * Reads numbers, transform lists and slot elements from page-layout XML. Both attributes and
 * matrix entries go through parseNumber(), but failures differ: readAttribute() returns NaN, while
 * getMatrix() throws.
 */
#include "layout/util/SVGTransformUtil.h"

#include <pugixml.hpp>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace layout::util {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == ','; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSeparator(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSeparator(s.back())) s.remove_suffix(1);
    return s;
}

// A whole decimal number, or nothing.
std::optional<double> parseNumber(std::string_view s) {
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end pointer must reach the end of the text: "10px" yields 10 but stops at the p, so it
    // counts as no number.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

model::RectangleWithMatrix SVGTransformUtil::getFullImageLayout(const platform::Rectangle& fullPageArea) {
    return model::RectangleWithMatrix(fullPageArea, nullptr, true);
}

double SVGTransformUtil::readAttribute(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return 0;
    std::string_view text = attribute.value();
    // Commas are not trimmed here, unlike in trim(), so "5," becomes NaN and not 5.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    if (text.empty()) return 0;
    return parseNumber(text).value_or(NAN);
}

std::optional<model::RectangleWithMatrix> SVGTransformUtil::convertToHolderLayout(
    const pugi::xml_node& node, const model::MatrixPtr& correctionMatrix) {
    if (!node) return std::nullopt;
    const double width = readAttribute(node, "width");
    const double height = readAttribute(node, "height");
    // NaN is not below 0, so an element with an unreadable size passes this test and is not
    // treated as void.
    if (width < 0 || height < 0) return std::nullopt;
    const platform::Rectangle rect(readAttribute(node, "x"), readAttribute(node, "y"), width, height);

    model::MatrixPtr matrix = correctionMatrix;
    if (const pugi::xml_attribute transform = node.attribute("transform")) {
        platform::Matrix own = getMatrix(transform.value());
        // The order matters: the slot's own transform works in design units, and the correction
        // then carries the result onto the page.
        if (correctionMatrix) own.concat(*correctionMatrix);
        matrix = std::make_shared<const platform::Matrix>(own);
    }
    return model::RectangleWithMatrix(rect, matrix, false);
}

platform::Matrix SVGTransformUtil::getMatrix(std::string_view text) {
    std::map<std::string, std::string, std::less<>> entries;
    std::string_view rest = text;
    // Cuts the list into name(arguments) entries, so "rotate(5) matrix(1 0 0 1 10 20)" gives two.
    // A repeated name overwrites the earlier entry, and a missing closing parenthesis ends the
    // scan with the entries found so far.
    for (;;) {
        const size_t open = rest.find('(');
        if (open == std::string_view::npos) break;
        const size_t close = rest.find(')', open);
        if (close == std::string_view::npos) break;
        entries[std::string(trim(rest.substr(0, open)))] = std::string(rest.substr(open + 1, close - open - 1));
        rest.remove_prefix(close + 1);
    }
    const auto it = entries.find("matrix");
    // Transforms under other names have no effect on the result.
    if (it == entries.end()) return platform::Matrix();

    std::vector<double> parts;
    std::string_view value = it->second;
    size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && isSeparator(value[i])) ++i;
        // Runs of separators are skipped as one, so "1, 0" and "1 0" both give two numbers, and an
        // empty token never reaches parseNumber().
        size_t end = i;
        while (end < value.size() && !isSeparator(value[end])) ++end;
        if (end > i) {
            const auto number = parseNumber(value.substr(i, end - i));
            if (!number) throw std::runtime_error(ERROR_INVALID_MATRIX);
            parts.push_back(*number);
        }
        i = end;
    }
    // An empty "matrix()" fails here with no numbers, as does one with five; the check also guards
    // the indexing below.
    if (parts.size() != 6) throw std::runtime_error(ERROR_INVALID_MATRIX);
    return platform::Matrix(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

}  // namespace layout::util
