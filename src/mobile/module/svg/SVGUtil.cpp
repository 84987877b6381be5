#include "mobile/module/svg/SVGUtil.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace mobile::module::svg {

using platform::Matrix;
using project_designer::views::containers::SVGStyle;

namespace {

bool isSpaceChar(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// Length of a number at the start of `s`: sign, digits with an optional
// fraction or a fraction alone, an optional exponent ("e" or also "E" when
// `upperExponent`); 0 when there is none.
size_t numberLength(std::string_view s, bool upperExponent) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t intStart = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    bool digits = i > intStart;
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (j < s.size() && isDigit(s[j])) ++j;
        // A dot counts when digits stand on either side of it: "5." and ".5" both have length 2,
        // while a lone "." leaves `digits` false and gives 0.
        if (j > i + 1 || digits) {
            digits = digits || j > i + 1;
            i = j;
        }
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || (upperExponent && s[i] == 'E'))) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const size_t expStart = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        // The exponent is taken only when a digit follows it. In "2em" the "e" has none, so the
        // length stays 1 and "em" is left to the caller.
        if (j > expStart) i = j;
    }
    return i;
}

// A number text as numberLength finds it (no locale applies). A value
// beyond the range of double reads as strtod gives it.
double toDouble(std::string_view number) {
    std::string_view digits = number;
    // std::from_chars does not accept a leading plus sign, though numberLength does.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc() && end == digits.data() + digits.size()) return value;
    // On a range error std::from_chars leaves `value` untouched, so the 0 it holds would be wrong
    // for "1e999"; strtod gives infinity there.
    return std::strtod(std::string(number).c_str(), nullptr);
}

std::string_view trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpaceChar(s[b])) ++b;
    while (e > b && isSpaceChar(s[e - 1])) --e;
    return s.substr(b, e - b);
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Built anew rather than replaced in place: each match is taken once, left to
// right, and the inserted text is never searched again.
void replaceAll(std::string& s, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    std::string out;
    size_t start = 0;
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, start)) {
        out.append(s, start, pos - start);
        out.append(to);
        start = pos + from.size();
    }
    // `from` is not empty, so one match would have moved `start` past 0. Still 0 means no match,
    // and `s` stays as it is.
    if (start == 0) return;
    out.append(s, start, std::string::npos);
    s = std::move(out);
}

// One transform item as a matrix; `n` numbers were found.
Matrix itemMatrix(const std::string& name, const std::vector<double>& n) {
    auto need = [&](size_t count) {
        // The exception leaves parseTransformMatrix too, so one short item fails the whole
        // attribute and no partial matrix is returned.
        if (n.size() < count) throw std::runtime_error("Transform " + name + " needs " + std::to_string(count) +
                                                       " numbers, found " + std::to_string(n.size()));
    };
    Matrix m;
    if (name == "matrix") {
        need(6);
        return Matrix(n[0], n[1], n[2], n[3], n[4], n[5]);
    }
    if (name == "translate") {
        need(1);
        m.translate(n[0], n.size() > 1 ? n[1] : 0);
    } else if (name == "scale") {
        need(1);
        // A single factor serves both axes: "scale(2)" equals "scale(2 2)". A single translate
        // number, by contrast, leaves y at 0.
        m.scale(n[0], n.size() > 1 ? n[1] : n[0]);
    } else if (name == "rotate") {
        need(1);
        const bool centred = n.size() > 1;
        const double cx = centred ? n[1] : 0;
        const double cy = n.size() > 2 ? n[2] : 0;
        // The centre is moved to the origin, the turn made there, and the centre moved back; in
        // another order the turn would be about the wrong point. Without a centre both moves are
        // by 0.
        m.translate(-cx, -cy);
        m.rotate(radians(n[0]));
        m.translate(cx, cy);
    } else if (name == "skewx") {
        need(1);
        m.c = std::tan(radians(n[0]));
    } else if (name == "skewy") {
        need(1);
        m.b = std::tan(radians(n[0]));
    }
    // An item with an unknown name reaches this point with `m` unchanged, so it has no effect and
    // its numbers are not checked.
    return m;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

int32_t readFill(const std::string& value) {
    if (value.empty() || value == "null" || value == "NULL") return 0;
    if (value[0] == '#') {
        size_t end = 1;
        while (end < value.size() && std::isxdigit(static_cast<unsigned char>(value[end]))) ++end;
        if (end == 1) return 0;
        // Reading stops at the first character that is no hex digit, so "#ff0000" and "#ff0000 x"
        // both give 16711680.
        return static_cast<int32_t>(std::strtoll(value.substr(1, end - 1).c_str(), nullptr, 16));
    }
    const double number = SVGUtil::readNumber(value);
    // NaN has to be caught before the cast, because converting it to an integer is undefined. A
    // word such as "red" ends here as 0, and "12.9" as 12.
    return std::isnan(number) ? 0 : static_cast<int32_t>(std::trunc(number));
}

double readFontSize(std::string value) {
    if (const size_t px = value.find("px"); px != std::string::npos) {
        value = value.substr(0, px);
        while (!value.empty() && isSpaceChar(value.back())) value.pop_back();
    }
    size_t start = 0;
    while (start < value.size() && isSpaceChar(value[start])) ++start;
    const std::string_view rest = std::string_view(value).substr(start);
    // Only the start of the text has to be a number, unlike in readNumber: "12px" and "12pt" both
    // give 12. Empty text gives NaN here, not 0.
    const size_t length = numberLength(rest, true);
    return length == 0 ? NAN : toDouble(rest.substr(0, length));
}

}  // namespace

std::string SVGUtil::trim(std::string_view s) { return std::string(trimmed(s)); }

double SVGUtil::readNumber(std::string_view text) {
    const std::string_view t = trimmed(text);
    if (t.empty()) return 0;
    const size_t length = numberLength(t, true);
    // The number must fill the whole trimmed text: "12px" has a number of length 2 in 4
    // characters, so the result is NaN.
    return length == t.size() ? toDouble(t) : NAN;
}

std::string SVGUtil::processSpecialXMLEntities(std::string_view s) {
    std::string out(s);
    replaceAll(out, "&quot;", "\"");
    replaceAll(out, "&apos;", "'");
    replaceAll(out, "&lt;", "<");
    replaceAll(out, "&gt;", ">");
    replaceAll(out, "&nbsp;", " ");
    // The ampersand comes last so that its result is not decoded again: "&amp;lt;" ends as "&lt;",
    // where an earlier replacement would have made it "<".
    replaceAll(out, "&amp;", "&");
    return out;
}

std::string SVGUtil::prepareXMLText(std::string_view s) {
    const std::string in = processSpecialXMLEntities(s);
    std::string folded;
    folded.reserve(in.size());
    size_t i = 0;
    while (i < in.size()) {
        if (in[i] != ' ' && !isLineBreak(in[i])) {
            folded += in[i++];
            continue;
        }
        // Measures three runs from `i`: spaces up to `j`, line breaks up to `k`, spaces up to `l`.
        // Breaks with a space on at least one side become one space, so "a \n  b" gives "a b".
        size_t j = i;
        while (j < in.size() && in[j] == ' ') ++j;
        size_t k = j;
        while (k < in.size() && isLineBreak(in[k])) ++k;
        size_t l = k;
        while (l < in.size() && in[l] == ' ') ++l;
        if (k > j && (j > i || l > k)) {
            folded += ' ';
            i = l;
        } else {
            // Spaces without a break, or breaks without spaces: kept as they
            // are (bare breaks are deleted below).
            const size_t end = j > i ? j : k;
            folded.append(in, i, end - i);
            // `in[i]` is a space or a break, so `end` lies beyond `i` and the loop always
            // advances.
            i = end;
        }
    }
    std::string out;
    out.reserve(folded.size());
    // Tabs go here as well and leave no space behind: "a\tb" becomes "ab", just as "a\nb" does.
    for (char c : folded)
        if (c != '\r' && c != '\n' && c != '\t') out += c;
    return out;
}

std::vector<std::string> SVGUtil::splitNumericArgs(std::string_view input) {
    std::vector<std::string> numbers;
    size_t i = 0;
    while (i < input.size()) {
        // A new sign or a second dot starts the next number, so no separator is needed: "10-5"
        // gives "10" and "-5", and "1.5.5" gives "1.5" and ".5". With the upper-case exponent
        // refused, "1E3" splits into "1" and "3".
        const size_t length = numberLength(input.substr(i), false);
        if (length == 0) {
            ++i;
            continue;
        }
        numbers.emplace_back(input.substr(i, length));
        i += length;
    }
    return numbers;
}

Matrix SVGUtil::parseTransformMatrix(std::string_view transform) {
    std::vector<Matrix> items;
    size_t i = 0;
    while (i < transform.size()) {
        if (!isWordChar(transform[i])) {
            ++i;
            continue;
        }
        size_t nameEnd = i;
        while (nameEnd < transform.size() && isWordChar(transform[nameEnd])) ++nameEnd;
        size_t open = nameEnd;
        while (open < transform.size() && isSpaceChar(transform[open])) ++open;
        const size_t close = open < transform.size() && transform[open] == '(' ? transform.find(')', open) : std::string::npos;
        // A word without an opening bracket, or whose bracket is never closed, is passed over and
        // the search resumes right after it.
        if (close == std::string::npos) {
            i = nameEnd;
            continue;
        }
        // The numbers splitNumericArgs finds, read where they stand.
        std::vector<double> numbers;
        const std::string_view args = transform.substr(open + 1, close - open - 1);
        for (size_t at = 0; at < args.size();) {
            const size_t length = numberLength(args.substr(at), false);
            if (length == 0) {
                ++at;
                continue;
            }
            numbers.push_back(toDouble(args.substr(at, length)));
            at += length;
        }
        // The name is lowered first, since itemMatrix compares with lower-case names such as
        // "skewx".
        items.push_back(itemMatrix(lower(transform.substr(i, nameEnd - i)), numbers));
        i = close + 1;
    }
    Matrix result;
    // The last item is joined first, so it acts on a point first. For "translate(10) scale(2)" x =
    // 1 is doubled to 2, then moved to 12.
    for (auto it = items.rbegin(); it != items.rend(); ++it) result.concat(*it);
    return result;
}

SVGStyleAttributes SVGUtil::updateStyleFromString(const std::string& fontUrl, const std::string& queryParams,
                                                  SVGStyle& style, std::string_view styleString) {
    std::string block(styleString);
    while (!block.empty() && block.back() == ';') block.pop_back();
    SVGStyleAttributes attributes;
    size_t start = 0;
    while (start <= block.size()) {
        size_t end = block.find(';', start);
        if (end == std::string::npos) end = block.size();
        const std::string_view piece = std::string_view(block).substr(start, end - start);
        // After the last piece this is one past the block's size, which ends the loop.
        start = end + 1;
        // Only the first colon divides name from value, so a value may hold further colons. Pieces
        // without a colon, empty ones included, are skipped.
        const size_t colon = piece.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = trim(piece.substr(0, colon));
        std::string value = trim(piece.substr(colon + 1));
        if (name == "fill") {
            attributes.fill = readFill(value);
        } else if (name == "font-family") {
            // Quotes are removed because the family name becomes part of the font file's address:
            // "'Lato'" gives `fontUrl`, then "/Lato", then `queryParams`.
            std::erase_if(value, [](char c) { return c == '"' || c == '\''; });
            attributes.fontFamily = fontUrl + "/" + value + queryParams;
        } else if (name == "font-size") {
            attributes.fontSize = readFontSize(value);
        }
    }
    updateStyleFromObject(style, attributes);
    return attributes;
}

void SVGUtil::updateStyleFromObject(SVGStyle& style, const SVGStyleAttributes& attributes) {
    // Undeclared properties keep the value `style` already has, so blocks applied one after
    // another override each other property by property.
    if (attributes.fill) style.fill = *attributes.fill;
    if (attributes.fontFamily) style.fontFamily = *attributes.fontFamily;
    if (attributes.fontSize) style.fontSize = *attributes.fontSize;
}

}  // namespace mobile::module::svg
