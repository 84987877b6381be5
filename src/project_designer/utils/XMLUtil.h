#pragma once

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "project_designer/utils/XMLDoc.h"
#include "project_designer/utils/XMLNode.h"

namespace project_designer::utils {

// Reading and writing conventions shared by all design XML.
//
// Numbers are written in the shortest decimal text that reads back to the same
// 64-bit value, integral values without a point, unset values as "NaN"; flags
// as "true"/"false"; free texts in CDATA. Readers are lenient: an absent or
// unreadable value gives its default.
class XMLUtil {
public:
    using Name = XMLName;

    // --- the named operations ---------------------------------------------
    // True when xml has at least one child element named childName.
    static bool hasChild(const pugi::xml_node& xml, Name childName);
    // The first child element named childName, or an empty node.
    static pugi::xml_node getChild(const pugi::xml_node& xml, Name childName);
    // The child elements of the first child named listName (only those named
    // elementName when it is not empty); nothing when there is no such child.
    static std::optional<std::vector<pugi::xml_node>> getList(const pugi::xml_node& xml,
                                                              Name listName,
                                                              std::string_view elementName = {});
    // Appends an element tagName to parent whose content is text in CDATA; a
    // "]]>" inside text splits it into adjacent CDATA sections.
    static XMLNode createTextNode(XMLNode parent, Name tagName, std::string_view text);
    // The text content of the first child tagName, or defaultValue when absent.
    static std::string readTextNode(const pugi::xml_node& xml, Name tagName,
                                    const std::string& defaultValue = "");
    // The value of attribute propName, or defaultValue when the attribute is absent.
    static std::string readProperty(const pugi::xml_node& xml, Name propName,
                                    const std::string& defaultValue = "");
    // The text read as a decimal number (blanks around it allowed), or
    // defaultValue when it is empty or not a number.
    static double parseXMLNumber(std::string_view text, double defaultValue = 0);
    static double parseXMLNumber(const char* text, double defaultValue = 0) {
        return parseXMLNumber(text ? std::string_view(text) : std::string_view(), defaultValue);
    }
    static double parseXMLNumber(const std::string& text, double defaultValue = 0) {
        return parseXMLNumber(std::string_view(text), defaultValue);
    }

    // --- writing helpers --------------------------------------------------
    // Number text: shortest round trip, "NaN" for not-a-number, no point for
    // integral values.
    static std::string formatNumber(double value);
    // The same into buf, which must hold NUMBER_TEXT_MAX characters; gives its length.
    static constexpr size_t NUMBER_TEXT_MAX = 64;
    static size_t formatNumberTo(double value, char* buf);
    static std::string formatInt(int64_t value);
    // Decimal digits of value at p (room for INT_TEXT_MAX); gives their end.
    static constexpr size_t INT_TEXT_MAX = 20;
    static char* formatIntTo(int64_t value, char* p) { return std::to_chars(p, p + INT_TEXT_MAX, value).ptr; }
    static const char* formatBool(bool value) { return value ? "true" : "false"; }

    // Appends <name>text</name> (plain character data).
    static XMLNode appendText(XMLNode parent, Name name, std::string_view text) {
        return parent.appendTextChild(name, text);
    }
    // Appends <name>number</name>. These run for nearly every field of a
    // save, so they format straight into the text (see XMLNode).
    static XMLNode appendNumber(XMLNode parent, Name name, double value) {
        return parent.appendFormattedChild(name, NUMBER_TEXT_MAX,
                                           [value](char* p) { return p + formatNumberTo(value, p); });
    }
    static XMLNode appendInt(XMLNode parent, Name name, int64_t value) {
        return parent.appendFormattedChild(name, INT_TEXT_MAX, [value](char* p) { return formatIntTo(value, p); });
    }
    static XMLNode appendBool(XMLNode parent, Name name, bool value) {
        return parent.appendTextChild(name, formatBool(value), true);
    }
    // Sets an attribute: in a tree it is appended or overwritten; in text it
    // must come before the element's content (see XMLNode).
    static void setAttribute(XMLNode node, Name name, std::string_view value) { node.setAttribute(name, value); }
    static void setNumberAttribute(XMLNode node, Name name, double value) {
        node.setFormattedAttribute(name, NUMBER_TEXT_MAX, [value](char* p) { return p + formatNumberTo(value, p); });
    }
    static void setIntAttribute(XMLNode node, Name name, int64_t value) {
        node.setFormattedAttribute(name, INT_TEXT_MAX, [value](char* p) { return formatIntTo(value, p); });
    }
    static void setBoolAttribute(XMLNode node, Name name, bool value) { node.setAttribute(name, formatBool(value)); }

    // --- reading helpers --------------------------------------------------
    // All character data (text and CDATA) directly inside node, joined.
    static std::string textOf(const pugi::xml_node& node);
    // The same without a copy when node holds one piece of character data
    // (or none); otherwise the joined text is put in `joined` and viewed there.
    static std::string_view textView(const pugi::xml_node& node, std::string& joined);
    // parseXMLNumber of the text of the first child childName.
    static double readNumber(const pugi::xml_node& xml, Name childName,
                             double defaultValue = 0);
    // An integer field: the number cut toward zero; absent or not a number gives 0.
    static int32_t readInt(const pugi::xml_node& xml, Name childName);
    static double readNumberAttribute(const pugi::xml_node& xml, Name name,
                                      double defaultValue = 0);
    static int32_t readIntAttribute(const pugi::xml_node& xml, Name name);
    static bool hasAttribute(const pugi::xml_node& xml, Name name);
    // A number cut toward zero into the 32-bit range; not-a-number gives 0.
    static int32_t toInt(double value);

    // --- the same reading on a parsed document (XMLDoc) ----------------------
    // Each answers as its pugixml namesake does for the same text.
    static bool hasChild(const XMLElement& xml, Name childName) { return static_cast<bool>(xml.child(childName.text)); }
    static XMLElement getChild(const XMLElement& xml, Name childName) { return xml.child(childName.text); }
    static std::optional<std::vector<XMLElement>> getList(const XMLElement& xml, Name listName,
                                                          std::string_view elementName = {});
    static std::string readTextNode(const XMLElement& xml, Name tagName, const std::string& defaultValue = "");
    static std::string readProperty(const XMLElement& xml, Name propName, const std::string& defaultValue = "");
    static std::string textOf(const XMLElement& node) { return std::string(node.text()); }
    static double readNumber(const XMLElement& xml, Name childName, double defaultValue = 0) {
        const XMLElement child = xml.child(childName.text);
        return child ? parseXMLNumber(child.text(), defaultValue) : defaultValue;
    }
    static int32_t readInt(const XMLElement& xml, Name childName) { return toInt(readNumber(xml, childName, 0)); }
    static double readNumberAttribute(const XMLElement& xml, Name name, double defaultValue = 0) {
        return parseXMLNumber(xml.attribute(name.text), defaultValue);
    }
    static int32_t readIntAttribute(const XMLElement& xml, Name name) {
        return toInt(readNumberAttribute(xml, name, 0));
    }
    static bool hasAttribute(const XMLElement& xml, Name name) { return xml.hasAttribute(name.text); }

    // --- documents ----------------------------------------------------------
    // Parses XML text without DTD processing; nothing (and the reason in
    // `error` when given) when the text is not well formed.
    static std::unique_ptr<pugi::xml_document> parse(std::string_view text,
                                                     std::string* error = nullptr);
    // The node as compact XML text, without declaration or indentation.
    static std::string toString(const pugi::xml_node& node);
    // The same appended to `out`.
    static void print(const pugi::xml_node& node, std::string& out);
};

}  // namespace project_designer::utils
