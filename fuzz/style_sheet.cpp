// Style dialect and style sheets of the mobile toolkit: the input is a
// dialect text, a NUL byte, then an XML sheet. Both read into scratch tables
// that may only ever report std::invalid_argument; values of every resolved
// dialect property also go through the value grammar of styles and
// layouts.
#include <stdexcept>
#include <string>

#include "mobile/ui/parsing/DialectParser.h"
#include "mobile/ui/parsing/LayoutParser.h"
#include "mobile/ui/parsing/Parser.h"
#include "mobile/ui/parsing/StyleParser.h"
#include "mobile/ui/parsing/StyleValues.h"
#include "support/FuzzSupport.h"

using namespace mobile::ui::parsing;

namespace {

void readValue(const std::string& value) {
    try {
        Parser::valueToPixels(value);
        Parser::valueToPixels(value, true);
        Parser::valueToNumber(value);
        StyleProperties::getStyleValue(value);
        LayoutParser::parseSize(value);
        LayoutParser::parseSideList(value, true);
        LayoutParser::parseSideList(value, false);
        Parser::valueToPoint(value);
    } catch (const std::invalid_argument&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietDiagnostics();
    std::string_view input = fuzz::text(data, size);
    std::size_t split = input.find('\0');
    std::string_view css = input.substr(0, split);
    std::string_view sheet = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    DialectTable dialect;
    try {
        DialectParser::parseCSS(css, dialect);
    } catch (const std::invalid_argument&) {
        dialect.clear();  // a failed text may leave part of itself behind
    }
    for (const auto& [name, block] : dialect)
        for (const auto& [property, value] : block.properties()) {
            fuzz::require(!DialectParser::isReference(value), "resolved table holds no references");
            readValue(value);
        }
    if (sheet.empty()) return 0;
    mobile::ui::style::StyleTable styles;
    try {
        StyleParser::parseXML(sheet, nullptr, styles, dialect);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
