#pragma once

#include <string>
#include <string_view>

#include "mobile/ui/parsing/DialectTable.h"

namespace mobile::ui::parsing {

// Reads the style dialect, a small CSS-like text of named blocks:
//
//   // line comment            /* block comment */
//   Retailer { mainColor: #10986a; buttonText: $(Retailer.mainColor); }
//   Button:pressed { alpha: 0.6; }
//
// All white space and every "|" are insignificant (removed everywhere, also
// inside values). A block name is a word of letters, digits and "_",
// optionally followed by ":" and a state word; every declaration ends with
// ";". Blocks of equal name merge property by property, the later value
// winning, so the shipped common, device and retailer texts are parsed as
// one text joined in that order.
//
// After the merge every value "$(Block.property)" is replaced by the value
// it names, following chains; a cycle is reported, never followed.
// Errors (std::invalid_argument): a text off the form (with its position
// in the text as read after comments and blanks are gone), "Object B is
// undefined", "Property B.p is undefined", "Reference cycle through B.p".
// On an error `table` may hold part of the text; callers that must keep a
// good table parse into a scratch table first.
class DialectParser {
public:
    DialectParser() = delete;

    static void parseCSS(std::string_view css, DialectTable& table);
    // The blocks merged as parseCSS reads them, references left as written
    // (a retailer text refers to blocks of the shipped texts).
    static void readBlocks(std::string_view css, DialectTable& table);
    // Comments, white space and "|" removed, as the blocks are read.
    static std::string stripInsignificant(std::string_view css);
    // Replaces every reference in the table by the plain value it ends in.
    static void resolveReferences(DialectTable& table);
    // True for a value that begins with "$(".
    static bool isReference(std::string_view value);
    // "Retailer.mainColor" from "$(Retailer.mainColor)".
    static std::string referenceName(std::string_view value);
    // The value a reference names in an already resolved table; throws the
    // Object/Property errors.
    static const std::string& lookUp(const DialectTable& table, const std::string& referenceName);
};

}  // namespace mobile::ui::parsing
