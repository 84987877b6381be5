#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "mobile/ui/parsing/DialectTable.h"
#include "mobile/ui/style/StyleGroup.h"
#include "ui/display/IBackgroundProvider.h"

namespace pugi {
class xml_document;
}

namespace mobile::ui::parsing {

// Reads XML style sheets into the style table of one inflater load.
//
//   <Styles>
//     <TextStyle name="Title" size="$(FontSize.large)" color="#333333"/>
//     <Style name="Button" backgroundColor="$(Retailer.mainColor)"/>
//     <Style name="Button:pressed" alpha="0.6"/>
//     <TextStyle name="Button labelView" align="center"/>
//     <Style name="Button.BorderButton" border="1"/>
//   </Styles>
//
// Entry names, tried in this order: "P c" (child c of group P, "P c:s" its
// state), "A.B" (B, made as a copy of A when missing), "A:s" (state s of A),
// "A". The element name is the type of a style that does not exist yet
// (Style, TextStyle, TextInputStyle, ArrowStyle); only Style entries get
// `provider` for their bitmap backgrounds. After an entry's attributes, the
// dialect block of the entry's key (its name without blanks, or B of "A.B")
// is applied over them and removed from `dialect`, so it serves the first
// entry with that key only.
//
// The XML is read without DTD or entity expansion; a document that does not
// parse, and every faulty entry, throws std::invalid_argument. The first
// error ends the sheet; entries before it stay in the table.
class StyleParser {
public:
    StyleParser() = delete;

    static void parseXML(std::string_view styleSheet, const ::ui::display::IBackgroundProviderPtr& provider,
                         style::StyleTable& parsedStyles, DialectTable& dialect);

    static void parseXML(const pugi::xml_document& styleSheet, const ::ui::display::IBackgroundProviderPtr& provider,
                         style::StyleTable& parsedStyles, DialectTable& dialect);

    // Sets a resolved block's properties on `style` (no references allowed).
    static void updateStyle(const ::ui::style::StylePtr& style, const DialectBlock& updates);

    // Receives the properties that applyStyle sets on something other than a style.
    using PropertySink = std::function<void(const std::string& name, double value)>;
    // Each property of `block` converted by StyleProperties::getStyleValue.
    static void applyStyle(const PropertySink& target, const DialectBlock& block);
};

}  // namespace mobile::ui::parsing
