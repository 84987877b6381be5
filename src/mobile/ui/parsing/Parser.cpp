/*
 * Turns attribute text into numbers, pixels, points and constants, and builds changed copies of
 * bounds and corners. Pixel values are sorted by form, range before millimetres before plain
 * number; readNumber reads the digits, DeviceScreen scales where needed, and toWholeNumber makes
 * the int. Unreadable numbers travel as NaN between these steps, while wrong point shapes and
 * unknown constants throw. There is no shared state, so calls can come in any order.
 */
#include "mobile/ui/parsing/Parser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "util/system/DeviceScreen.h"

namespace mobile::ui::parsing {

using ::ui::geom::Bounds;
using ::ui::geom::BoundsPtr;
using ::ui::geom::Corners;
using ::ui::geom::CornersPtr;
using ::util::system::DeviceScreen;

namespace {

constexpr std::string_view MM = "mm";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the digit run starting at `pos`.
std::size_t digitsAt(std::string_view text, std::size_t pos) {
    std::size_t n = 0;
    while (pos + n < text.size() && isDigit(text[pos + n])) ++n;
    return n;
}

// Without "mm", find gives npos and substr returns the whole text, so callers need no separate
// test.
std::string_view beforeMm(std::string_view value) { return value.substr(0, value.find(MM)); }

// NaN marks a missing number until toWholeNumber turns it into 0.
double numberOrNaN(std::string_view text) {
    return Parser::readNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
}

int rangeToPixels(std::string_view value, bool ceilRound) {
    // The caller has already found a '>', so there are at least two parts. Any after the second
    // are ignored: "1 > 2 > 3" runs from 1 to 2.
    auto ends = Parser::split(value, '>');
    double a = numberOrNaN(beforeMm(ends[0]));
    double b = numberOrNaN(beforeMm(ends[1]));
    // The unit is looked for in the whole value, so in "7.5 > 13mm" the 7.5 is millimetres as
    // well.
    bool millimetres = value.find(MM) != std::string_view::npos;
    double px = millimetres ? DeviceScreen::mmRangeToPixels(a, b, ceilRound)
                            : DeviceScreen::pixelRangeToPixels(a, b, ceilRound);
    return Parser::toWholeNumber(px);
}

// Points have no range form: for "5>9" reading stops at the '>' and the item is 5.
int pointItem(std::string_view item, bool ceilRound) {
    if (item.find(MM) != std::string_view::npos)
        return Parser::toWholeNumber(DeviceScreen::mmToPixels(numberOrNaN(beforeMm(item)), ceilRound));
    return Parser::toWholeNumber(numberOrNaN(item));
}

}  // namespace

// Finds the extent of the number by hand and then gives exactly that span to from_chars. "-2.5e3x"
// yields the span "2.5e3" and the result -2500. The sign is kept apart because from_chars does not
// accept a leading '+'.
std::optional<double> Parser::readNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    std::size_t pos = start;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    std::size_t numberStart = pos;
    std::size_t whole = digitsAt(text, pos);
    pos += whole;
    std::size_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        fraction = digitsAt(text, pos + 1);
        // The point counts when a digit stands on at least one side, so "5." and ".5" are numbers
        // and a lone "." is not.
        if (whole > 0 || fraction > 0) pos += 1 + fraction;
    }
    if (whole == 0 && fraction == 0) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
        std::size_t expDigits = digitsAt(text, exp);
        // An exponent is taken only with digits behind it. "2em" therefore reads as 2, with the
        // "e" left as trailing text.
        if (expDigits > 0) pos = exp + expDigits;
    }
    double result = 0;
    auto [end, ec] = std::from_chars(text.data() + numberStart, text.data() + pos, result);
    if (ec == std::errc::result_out_of_range)
        result = std::numeric_limits<double>::infinity();
    else if (ec != std::errc())
        return std::nullopt;
    (void)end;
    return negative ? -result : result;
}

int Parser::toWholeNumber(double value) {
    // NaN must be handled first, since it fails both comparisons below and would reach the cast.
    // Casting NaN or an out-of-range double to int is undefined behaviour, hence the limits before
    // the cast. In between, 2.9 gives 2 and -2.9 gives -2.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The items are views into the caller's text, which must outlive them. Empty items are kept:
// "a,,b" gives three items and "a," gives two.
std::vector<std::string_view> Parser::split(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            items.push_back(text.substr(from));
            return items;
        }
        items.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string Parser::upperCase(std::string_view text) {
    std::string out(text);
    // toupper is undefined for negative values other than EOF, so the char goes through unsigned
    // char first.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

int Parser::valueToPixels(std::string_view value, bool ceilRound) {
    // The range test must come before the "mm" test: "7.5mm > 13mm" contains "mm" too and would
    // otherwise be read as just 7.5mm.
    if (value.find('>') != std::string_view::npos) return rangeToPixels(value, ceilRound);
    if (value.find(MM) != std::string_view::npos)
        return toWholeNumber(DeviceScreen::mmToPixels(numberOrNaN(beforeMm(value)), ceilRound));
    return toWholeNumber(numberOrNaN(value));
}

// Plain numbers keep their fraction, so "1.5" stays 1.5, while "mm" and range values come back
// whole.
double Parser::valueToNumber(std::string_view value) {
    if (value.find(MM) != std::string_view::npos || value.find('>') != std::string_view::npos)
        return valueToPixels(value);
    return readNumber(value).value_or(0);
}

::ui::geom::Point Parser::valueToPoint(std::string_view value, bool ceilRound) {
    auto items = split(value, ',');
    if (items.size() != 2) throw std::invalid_argument("value must have x and y position");
    return {pointItem(items[0], ceilRound), pointItem(items[1], ceilRound)};
}

ConstantValue Parser::valueToConstantValue(std::string_view prefix, std::string_view value,
                                           const ConstantsClass& constants) {
    // Only the value is upper-cased; the prefix must already be spelled as in the constants.
    // Blanks in the value are kept and become part of the name.
    std::string name = std::string(prefix) + upperCase(value);
    auto found = constants.constants.find(name);
    if (found == constants.constants.end())
        throw std::invalid_argument("Invalid value '" + std::string(value) + "'. Constant '" + name +
                                    "' is undefined in " + constants.printed());
    return found->second;
}

int Parser::valueToIntConstant(std::string_view prefix, std::string_view value, const ConstantsClass& constants) {
    ConstantValue constant = valueToConstantValue(prefix, value, constants);
    if (const int* code = std::get_if<int>(&constant)) return *code;
    throw std::invalid_argument("Invalid value '" + std::string(value) + "'. Constant '" + std::string(prefix) +
                                upperCase(value) + "' of " + constants.printed() + " is no number");
}

std::string Parser::extractPropName(std::size_t start, std::string_view prop) {
    if (start >= prop.size()) return "";
    std::string name(prop.substr(start));
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

// Null bounds start from a default Bounds. Values are applied in order, so the last one for a side
// wins. An unknown side is a logic_error, not an invalid_argument, since callers are expected to
// pass known side names.
BoundsPtr Parser::getUpdatedBounds(const BoundsPtr& bounds, const SideValues& values) {
    Bounds b = bounds ? *bounds : Bounds();
    for (const auto& [side, v] : values) {
        if (side == "top") b.top = v;
        else if (side == "bottom") b.bottom = v;
        else if (side == "left") b.left = v;
        else if (side == "right") b.right = v;
        else throw std::logic_error("Unknown side '" + side + "'");
    }
    return std::make_shared<const Bounds>(b);
}

// Works as getUpdatedBounds does, including the default start for null and the last value winning
// for a repeated corner.
CornersPtr Parser::getUpdatedCorners(const CornersPtr& corners, const SideValues& values) {
    Corners c = corners ? *corners : Corners();
    for (const auto& [corner, v] : values) {
        if (corner == "topLeft") c.topLeft = v;
        else if (corner == "topRight") c.topRight = v;
        else if (corner == "bottomLeft") c.bottomLeft = v;
        else if (corner == "bottomRight") c.bottomRight = v;
        else throw std::logic_error("Unknown corner '" + corner + "'");
    }
    return std::make_shared<const Corners>(c);
}

}  // namespace mobile::ui::parsing
