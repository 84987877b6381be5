#include "project_designer/utils/XMLUtil.h"

#include "platform/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace project_designer::utils {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Compares a node's name with `want` without measuring the whole name first.
bool nameIs(const char* name, std::string_view want) {
    if (want.find('\0') != std::string_view::npos) return false;  // no node name holds one
    return std::strncmp(name, want.data(), want.size()) == 0 && name[want.size()] == '\0';
}

pugi::xml_node scanForElement(const pugi::xml_node& xml, std::string_view want) {
    for (pugi::xml_node child = xml.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && nameIs(child.name(), want)) return child;
    }
    return {};
}

pugi::xml_attribute findAttribute(const pugi::xml_node& xml, const XMLUtil::Name& name) {
    if (name.terminated) return xml.attribute(name.terminated);
    for (pugi::xml_attribute a = xml.first_attribute(); a; a = a.next_attribute()) {
        if (nameIs(a.name(), name.text)) return a;
    }
    return {};
}

// Holds a name's text with a terminator, for pugixml's calls that need one.
struct TerminatedName {
    explicit TerminatedName(const XMLUtil::Name& name) {
        if (name.terminated) {
            c = name.terminated;
        } else {
            copy.assign(name.text);
            c = copy.c_str();
        }
    }
    const char* c;
    std::string copy;
};

// What one scan of a number's text found.
enum class DecimalScan { NotDecimal, Quick, General };

// Scans a plain decimal, [sign] digits [. digits] [e [sign] digits] with at
// least one digit in the mantissa. The common short one ("12", "-0.375") is
// read on the way: with at most 15 digits the mantissa is an exact double,
// and so is every power of ten up to 10^22, so one division rounds exactly
// as the general parser does. Any other decimal is left to that parser.
DecimalScan scanDecimal(std::string_view s, double& value) {
    static constexpr double POWERS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    size_t i = 0;
    const size_t n = s.size();
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    // Digits past the 19th could overflow the mantissa; it is not used then.
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) mantissa = mantissa * 10 + (s[i] - '0');
    if (i < n && s[i] == '.') {
        for (++i; i < n && s[i] >= '0' && s[i] <= '9'; ++i, ++digits, ++fraction)
            mantissa = mantissa * 10 + (s[i] - '0');
    }
    if (digits == 0) return DecimalScan::NotDecimal;
    if (i == n && digits <= 15) {
        // Whole numbers, most of a design, skip the division (by one: exact).
        const double whole = static_cast<double>(mantissa);
        const double magnitude = fraction ? whole / POWERS[fraction] : whole;
        value = negative ? -magnitude : magnitude;
        return DecimalScan::Quick;
    }
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return DecimalScan::NotDecimal;
    }
    return i == n ? DecimalScan::General : DecimalScan::NotDecimal;
}

struct StringWriter : pugi::xml_writer {
    explicit StringWriter(std::string& out) : text(out) {}
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string& text;
};

}  // namespace

bool XMLUtil::hasChild(const pugi::xml_node& xml, Name childName) {
    return static_cast<bool>(getChild(xml, childName));
}

pugi::xml_node XMLUtil::getChild(const pugi::xml_node& xml, Name childName) {
    if (!childName.terminated) return scanForElement(xml, childName.text);
    // pugixml's own search is several times quicker than walking the
    // siblings through its interface; only a processing instruction of the
    // same name (never in design XML) sends us the slow way.
    pugi::xml_node found = xml.child(childName.terminated);
    if (!found || found.type() == pugi::node_element) return found;
    return scanForElement(xml, childName.text);
}

std::optional<std::vector<pugi::xml_node>> XMLUtil::getList(const pugi::xml_node& xml,
                                                            Name listName,
                                                            std::string_view elementName) {
    pugi::xml_node list = getChild(xml, listName);
    if (!list) return std::nullopt;
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (!elementName.empty() && !nameIs(child.name(), elementName)) continue;
        result.push_back(child);
    }
    return result;
}

XMLNode XMLUtil::createTextNode(XMLNode parent, Name tagName, std::string_view text) {
    const XMLNode node = parent.appendChild(tagName);
    // "]]>" ends a CDATA section: the first part keeps "]]", the next begins with ">".
    size_t start = 0;
    for (;;) {
        size_t end = text.find("]]>", start);
        if (end == std::string_view::npos) {
            node.appendCData(text.substr(start));
            break;
        }
        node.appendCData(text.substr(start, end + 2 - start));
        start = end + 2;
    }
    return node;
}

std::string XMLUtil::textOf(const pugi::xml_node& node) {
    std::string result;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            result += child.value();
        }
    }
    return result;
}

std::string_view XMLUtil::textView(const pugi::xml_node& node, std::string& joined) {
    // One child or none: its character data is pugixml's child value (empty
    // when it is none), asked in one call instead of three.
    if (node.first_child() == node.last_child()) return node.child_value();
    joined = textOf(node);
    return joined;
}

std::string XMLUtil::readTextNode(const pugi::xml_node& xml, Name tagName,
                                  const std::string& defaultValue) {
    pugi::xml_node child = getChild(xml, tagName);
    if (!child) return defaultValue;
    return textOf(child);
}

std::optional<std::vector<XMLElement>> XMLUtil::getList(const XMLElement& xml, Name listName,
                                                        std::string_view elementName) {
    const XMLElement list = xml.child(listName.text);
    if (!list) return std::nullopt;
    std::vector<XMLElement> result;
    for (XMLElement child : list.children()) {
        if (elementName.empty() || child.name() == elementName) result.push_back(child);
    }
    return result;
}

std::string XMLUtil::readTextNode(const XMLElement& xml, Name tagName, const std::string& defaultValue) {
    const XMLElement child = xml.child(tagName.text);
    return child ? std::string(child.text()) : defaultValue;
}

std::string XMLUtil::readProperty(const XMLElement& xml, Name propName, const std::string& defaultValue) {
    bool found = false;
    const std::string_view value = xml.attribute(propName.text, &found);
    return found ? std::string(value) : defaultValue;
}

std::string XMLUtil::readProperty(const pugi::xml_node& xml, Name propName,
                                  const std::string& defaultValue) {
    pugi::xml_attribute a = findAttribute(xml, propName);
    return a ? std::string(a.value()) : defaultValue;
}

bool XMLUtil::hasAttribute(const pugi::xml_node& xml, Name name) {
    return static_cast<bool>(findAttribute(xml, name));
}

double XMLUtil::parseXMLNumber(std::string_view text, double defaultValue) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty()) return defaultValue;
    double quick = 0;
    const DecimalScan scan = scanDecimal(s, quick);
    if (scan == DecimalScan::Quick) return quick;
    if (scan == DecimalScan::NotDecimal) return defaultValue;
    if (s.front() == '+') s.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as an infinity of the right sign, underflow as zero.
        const bool negative = s.front() == '-';
        const size_t ePos = s.find_first_of("eE");
        const bool tiny = ePos != std::string_view::npos && s.find('-', ePos) != std::string_view::npos;
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc() || ptr != s.data() + s.size()) return defaultValue;
    return value;
}

size_t XMLUtil::formatNumberTo(double value, char* buf) {
    // Between 1e-6 and 1e15 the runtime's number text is the shortest
    // round-trip digits in plain notation, which to_chars gives directly
    // (the general formatter builds it from pieces). Above that to_chars
    // writes the exact integer digits where the runtime writes zeros.
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-6 && magnitude < 1e15) {
        // Whole numbers, the most common, print as the same digits.
        if (const auto whole = static_cast<int64_t>(value); static_cast<double>(whole) == value) {
            const auto [end, ec] = std::to_chars(buf, buf + NUMBER_TEXT_MAX, whole);
            return static_cast<size_t>(end - buf);
        }
        const auto [end, ec] = std::to_chars(buf, buf + NUMBER_TEXT_MAX, value, std::chars_format::fixed);
        if (ec == std::errc()) return static_cast<size_t>(end - buf);
    }
    const std::string text = platform::numberToText(value);
    const size_t n = std::min(text.size(), NUMBER_TEXT_MAX);
    std::memcpy(buf, text.data(), n);
    return n;
}

std::string XMLUtil::formatNumber(double value) {
    char buf[NUMBER_TEXT_MAX];
    return std::string(buf, formatNumberTo(value, buf));
}

std::string XMLUtil::formatInt(int64_t value) { return std::to_string(value); }

double XMLUtil::readNumber(const pugi::xml_node& xml, Name childName,
                           double defaultValue) {
    pugi::xml_node child = getChild(xml, childName);
    if (!child) return defaultValue;
    std::string joined;
    return parseXMLNumber(textView(child, joined), defaultValue);
}

int32_t XMLUtil::toInt(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

int32_t XMLUtil::readInt(const pugi::xml_node& xml, Name childName) {
    return toInt(readNumber(xml, childName, 0));
}

double XMLUtil::readNumberAttribute(const pugi::xml_node& xml, Name name,
                                    double defaultValue) {
    pugi::xml_attribute a = findAttribute(xml, name);
    return parseXMLNumber(a ? a.value() : "", defaultValue);
}

int32_t XMLUtil::readIntAttribute(const pugi::xml_node& xml, Name name) {
    return toInt(readNumberAttribute(xml, name, 0));
}

std::unique_ptr<pugi::xml_document> XMLUtil::parse(std::string_view text, std::string* error) {
    auto doc = std::make_unique<pugi::xml_document>();
    // Default options: no DOCTYPE processing, no external entities.
    pugi::xml_parse_result result =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        if (error) *error = result.description();
        return nullptr;
    }
    return doc;
}

void XMLUtil::print(const pugi::xml_node& node, std::string& out) {
    StringWriter writer(out);
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

std::string XMLUtil::toString(const pugi::xml_node& node) {
    std::string out;
    print(node, out);
    return out;
}

}  // namespace project_designer::utils
