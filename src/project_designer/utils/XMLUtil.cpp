#include "project_designer/utils/XMLUtil.h"

#include "platform/core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace project_designer::utils {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A plain decimal: [sign] digits [. digits] [e [sign] digits], with at least
// one digit in the mantissa.
bool isDecimalText(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

}  // namespace

bool XMLUtil::hasChild(const pugi::xml_node& xml, std::string_view childName) {
    return static_cast<bool>(getChild(xml, childName));
}

pugi::xml_node XMLUtil::getChild(const pugi::xml_node& xml, std::string_view childName) {
    for (pugi::xml_node child = xml.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && childName == child.name()) return child;
    }
    return {};
}

std::optional<std::vector<pugi::xml_node>> XMLUtil::getList(const pugi::xml_node& xml,
                                                            std::string_view listName,
                                                            std::string_view elementName) {
    pugi::xml_node list = getChild(xml, listName);
    if (!list) return std::nullopt;
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (!elementName.empty() && elementName != child.name()) continue;
        result.push_back(child);
    }
    return result;
}

pugi::xml_node XMLUtil::createTextNode(pugi::xml_node parent, std::string_view tagName,
                                       std::string_view text) {
    pugi::xml_node node = parent.append_child(std::string(tagName).c_str());
    // "]]>" ends a CDATA section: the first part keeps "]]", the next begins with ">".
    size_t start = 0;
    for (;;) {
        size_t end = text.find("]]>", start);
        if (end == std::string_view::npos) {
            node.append_child(pugi::node_cdata).set_value(std::string(text.substr(start)).c_str());
            break;
        }
        node.append_child(pugi::node_cdata)
            .set_value(std::string(text.substr(start, end + 2 - start)).c_str());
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

std::string XMLUtil::readTextNode(const pugi::xml_node& xml, std::string_view tagName,
                                  const std::string& defaultValue) {
    pugi::xml_node child = getChild(xml, tagName);
    if (!child) return defaultValue;
    return textOf(child);
}

std::string XMLUtil::readProperty(const pugi::xml_node& xml, std::string_view propName,
                                  const std::string& defaultValue) {
    for (pugi::xml_attribute a = xml.first_attribute(); a; a = a.next_attribute()) {
        if (propName == a.name()) return a.value();
    }
    return defaultValue;
}

bool XMLUtil::hasAttribute(const pugi::xml_node& xml, std::string_view name) {
    for (pugi::xml_attribute a = xml.first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) return true;
    }
    return false;
}

double XMLUtil::parseXMLNumber(std::string_view text, double defaultValue) {
    size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    if (s.empty() || !isDecimalText(s)) return defaultValue;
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

std::string XMLUtil::formatNumber(double value) { return platform::numberToText(value); }

std::string XMLUtil::formatInt(int64_t value) { return std::to_string(value); }

pugi::xml_node XMLUtil::appendText(pugi::xml_node parent, std::string_view name,
                                   std::string_view text) {
    pugi::xml_node node = parent.append_child(std::string(name).c_str());
    node.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
    return node;
}

pugi::xml_node XMLUtil::appendNumber(pugi::xml_node parent, std::string_view name, double value) {
    return appendText(parent, name, formatNumber(value));
}

pugi::xml_node XMLUtil::appendInt(pugi::xml_node parent, std::string_view name, int64_t value) {
    return appendText(parent, name, formatInt(value));
}

pugi::xml_node XMLUtil::appendBool(pugi::xml_node parent, std::string_view name, bool value) {
    return appendText(parent, name, formatBool(value));
}

void XMLUtil::setAttribute(pugi::xml_node node, std::string_view name, std::string_view value) {
    const std::string n(name);
    pugi::xml_attribute a = node.attribute(n.c_str());
    if (!a) a = node.append_attribute(n.c_str());
    a.set_value(std::string(value).c_str());
}

void XMLUtil::setNumberAttribute(pugi::xml_node node, std::string_view name, double value) {
    setAttribute(node, name, formatNumber(value));
}

void XMLUtil::setIntAttribute(pugi::xml_node node, std::string_view name, int64_t value) {
    setAttribute(node, name, formatInt(value));
}

void XMLUtil::setBoolAttribute(pugi::xml_node node, std::string_view name, bool value) {
    setAttribute(node, name, formatBool(value));
}

double XMLUtil::readNumber(const pugi::xml_node& xml, std::string_view childName,
                           double defaultValue) {
    pugi::xml_node child = getChild(xml, childName);
    if (!child) return defaultValue;
    return parseXMLNumber(textOf(child), defaultValue);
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

int32_t XMLUtil::readInt(const pugi::xml_node& xml, std::string_view childName) {
    return toInt(readNumber(xml, childName, 0));
}

double XMLUtil::readNumberAttribute(const pugi::xml_node& xml, std::string_view name,
                                    double defaultValue) {
    return parseXMLNumber(readProperty(xml, name), defaultValue);
}

int32_t XMLUtil::readIntAttribute(const pugi::xml_node& xml, std::string_view name) {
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

std::string XMLUtil::toString(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
    return out.str();
}

}  // namespace project_designer::utils
