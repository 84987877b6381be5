/*
 * Builds and edits the entries of a style table from the elements of an XML sheet. For each
 * element, EntryReader works out from the name which style or state is meant and creates what is
 * missing; StyleProperties then sets the attributes, followed by the matching dialect block.
 * Elements are handled in document order and change the shared table and dialect as they go, so a
 * copy needs its original to be present already. updateStyle and applyStyle use a block's
 * properties without any sheet.
 */
#include "mobile/ui/parsing/StyleParser.h"

#include <pugixml.hpp>

#include <stdexcept>

#include "mobile/ui/parsing/StyleValues.h"
#include "ui/style/ArrowStyle.h"
#include "ui/style/TextInputStyle.h"

namespace mobile::ui::parsing {

using ::ui::style::StylePtr;
using style::StyleEntry;
using style::StyleGroup;
using style::StyleGroupPtr;
using style::StyleTable;

namespace {

// Where an entry's properties go: into the style's own fields, or into the values of one of its
// states.
struct StyleTarget {
    StylePtr style;
    std::string state;  // empty: the style itself
};

// Resolves one entry's name against the table. It keeps references to the element, provider and
// table, so it must not outlive the call that made it.
class EntryReader {
public:
    EntryReader(const pugi::xml_node& element, const ::ui::display::IBackgroundProviderPtr& provider,
                StyleTable& styles)
        : element_(element), provider_(provider), styles_(styles), name_(element.attribute("name").value()) {
        if (name_.empty()) throw std::invalid_argument(std::string("Style entry ") + element.name() + " without a name");
    }

    StyleTarget target() {
        std::size_t blank = name_.find(' ');
        // The child form needs exactly one blank with text on both sides. "a b c" fails this, and
        // because it has a blank it skips the dot test as well, so it is treated as a style name,
        // split at a colon if it has one.
        if (blank != std::string::npos && name_.find(' ', blank + 1) == std::string::npos && blank > 0 &&
            blank + 1 < name_.size())
            return childTarget(name_.substr(0, blank), name_.substr(blank + 1));
        std::size_t dot = name_.find('.');
        // Exactly one dot makes a copy entry; "A.B.C" is an ordinary name.
        if (blank == std::string::npos && dot != std::string::npos && name_.find('.', dot + 1) == std::string::npos)
            return copyTarget(name_.substr(0, dot), name_.substr(dot + 1));
        std::size_t colon = name_.find(':');
        if (colon != std::string::npos) return {ownStyle(name_.substr(0, colon)), name_.substr(colon + 1)};
        return {ownStyle(name_), ""};
    }

    // The dialect block that goes with this entry.
    std::string dialectKey() const {
        // "Button labelView" gives "ButtonlabelView", "Button.BorderButton" gives "BorderButton",
        // and "Button:pressed" keeps its colon, so a state has a block separate from its style's.
        std::string key;
        for (char c : name_)
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') key += c;
        std::size_t dot = key.find('.');
        if (dot != std::string::npos && key.find('.', dot + 1) == std::string::npos) return key.substr(dot + 1);
        return key;
    }

private:
    // Called only when a style has to be made. An entry for an existing style therefore keeps that
    // style's type whatever its element is called, and an invalid element name goes unnoticed
    // there.
    StylePtr create() const {
        std::string type = element_.name();
        if (type == "Style") return std::make_shared<::ui::style::Style>(provider_);
        if (type == "TextStyle") return std::make_shared<::ui::style::TextStyle>();
        if (type == "TextInputStyle") return std::make_shared<::ui::style::TextInputStyle>();
        if (type == "ArrowStyle") return std::make_shared<::ui::style::ArrowStyle>();
        throw std::invalid_argument("Invalid style type " + type + " for style " + name_);
    }

    // The style of the entry under `name`, made when missing; a group
    // without a style of its own gets one.
    StylePtr ownStyle(const std::string& name) {
        auto found = styles_.find(name);
        if (found == styles_.end()) {
            StylePtr made = create();
            styles_[name] = made;
            return made;
        }
        if (StylePtr existing = style::styleOf(found->second)) return existing;
        // No style was found in the entry, so it has to be a group. The new style is put into that
        // group, which keeps its children.
        auto& group = std::get<StyleGroupPtr>(found->second);
        group->style = create();
        return group->style;
    }

    StyleTarget childTarget(const std::string& parent, const std::string& childName) {
        std::size_t colon = childName.find(':');
        // Without a colon, substr(0, npos) takes the whole name and the state stays empty.
        // "labelView:pressed" gives child "labelView" and state "pressed".
        std::string child = childName.substr(0, colon);
        std::string state = colon == std::string::npos ? "" : childName.substr(colon + 1);
        StyleGroupPtr group = groupOf(parent);
        // Comes before the child is fetched, so that the edits go to whatever child the group
        // holds after preparation.
        group->prepareForUpdate(child);
        StylePtr childStyle = group->child(child);
        if (!childStyle) {
            childStyle = create();
            group->setChild(child, childStyle);
        }
        return {childStyle, state};
    }

    StyleGroupPtr groupOf(const std::string& parent) {
        auto found = styles_.find(parent);
        if (found != styles_.end())
            if (auto* group = std::get_if<StyleGroupPtr>(&found->second)) return *group;
        // A plain style becomes the own style of the new group, so "Button" followed by "Button
        // labelView" keeps Button's settings. For an unknown parent the group starts without one,
        // and ownStyle can add it later.
        StylePtr plain = found == styles_.end() ? nullptr : std::get<StylePtr>(found->second);
        auto group = std::make_shared<StyleGroup>(plain);
        styles_[parent] = group;
        return group;
    }

    StyleTarget copyTarget(const std::string& original, const std::string& copy) {
        // An existing B is edited as it is, and A is not looked up at all. Otherwise A is cloned
        // as it stands now, as a plain style or as a whole group with its children.
        if (styles_.count(copy)) return {ownStyle(copy), ""};
        auto found = styles_.find(original);
        if (found == styles_.end())
            throw std::invalid_argument("Style " + original + " is undefined, so " + name_ + " cannot copy it");
        if (const auto* plain = std::get_if<StylePtr>(&found->second))
            styles_[copy] = (*plain)->clone();
        else
            styles_[copy] = std::get<StyleGroupPtr>(found->second)->clone();
        return {ownStyle(copy), ""};
    }

    const pugi::xml_node& element_;
    const ::ui::display::IBackgroundProviderPtr& provider_;
    StyleTable& styles_;
    std::string name_;
};

void readEntry(const pugi::xml_node& element, const ::ui::display::IBackgroundProviderPtr& provider,
               StyleTable& styles, DialectTable& dialect) {
    EntryReader entry(element, provider, styles);
    // This may already add the style to the table, so an attribute that throws later leaves it
    // there with the values set so far.
    StyleTarget target = entry.target();
    StyleProperties properties(target.style, target.state, &dialect);
    for (const auto& attribute : element.attributes()) properties.set(attribute.name(), attribute.value());
    // Writes the entry's collected sides before the dialect is applied. With borderTop="2" here
    // and border="1" in the dialect, the result is 1 on all sides; a single finish at the end
    // would put the 2 back on top.
    properties.finish();
    auto block = dialect.find(entry.dialectKey());
    if (block == dialect.end()) return;
    DialectBlock overrides = std::move(block->second);
    // The block is moved out and erased before its properties are set, so references inside it are
    // looked up in a dialect that no longer holds it.
    dialect.erase(block);
    for (const auto& [name, value] : overrides.properties()) properties.set(name, value);
    properties.finish();
}

}  // namespace

void StyleParser::parseXML(std::string_view styleSheet, const ::ui::display::IBackgroundProviderPtr& provider,
                           StyleTable& parsedStyles, DialectTable& dialect) {
    pugi::xml_document document;
    // No DTD, no entity expansion beyond the predefined ones.
    auto result = document.load_buffer(styleSheet.data(), styleSheet.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw std::invalid_argument(std::string("Style sheet is no well-formed XML: ") + result.description() +
                                    " at offset " + std::to_string(result.offset));
    parseXML(document, provider, parsedStyles, dialect);
}

void StyleParser::parseXML(const pugi::xml_document& styleSheet, const ::ui::display::IBackgroundProviderPtr& provider,
                           StyleTable& parsedStyles, DialectTable& dialect) {
    pugi::xml_node root = styleSheet.document_element();
    // Only direct children of the root count, and the root's own name is not checked. Comments and
    // text between the elements are skipped.
    for (pugi::xml_node element : root.children())
        if (element.type() == pugi::node_element) readEntry(element, provider, parsedStyles, dialect);
}

void StyleParser::updateStyle(const StylePtr& style, const DialectBlock& updates) {
    // The null dialect makes set throw on a reference, and the empty state directs the values to
    // the style itself.
    StyleProperties properties(style, "", nullptr);
    for (const auto& [name, value] : updates.properties()) properties.set(name, value);
    properties.finish();
}

void StyleParser::applyStyle(const PropertySink& target, const DialectBlock& block) {
    // Values go out one by one as numbers, without the property table: "#ff" arrives as 255, and a
    // text that is no number as 0. Sides are not merged into a border here.
    for (const auto& [name, value] : block.properties()) target(name, StyleProperties::getStyleValue(value));
}

}  // namespace mobile::ui::parsing
