/*
 * Builds the style and dialect tables and falls back to the shipped texts when the retailer's text
 * fails. load() parses the joined dialect, rehearses it on throwaway tables, and only then touches
 * the shared default text style and fills the real style table. Failures are expected as
 * std::invalid_argument; any other exception type passes through load() uncaught.
 */
#include "mobile/ui/style/StyleLoader.h"

#include <pugixml.hpp>

#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/ui/parsing/DialectParser.h"
#include "mobile/ui/parsing/StyleParser.h"
#include "ui/style/TextStyle.h"

namespace mobile::ui::style {

using parsing::DialectTable;
using parsing::StyleParser;
using ::ui::display::IBackgroundProviderPtr;

namespace {

constexpr const char* TEXT_DEFAULTS = "TextDefaults";

// Applies TextDefaults to `textStyle` and removes the block.
void consumeTextDefaults(DialectTable& dialect, const ::ui::style::StylePtr& textStyle) {
    auto block = dialect.find(TEXT_DEFAULTS);
    if (block == dialect.end()) return;
    // Must come before the erase, which destroys the block being read.
    StyleParser::updateStyle(textStyle, block->second);
    dialect.erase(block);
}

}  // namespace

DialectTable StyleLoader::dialectOf(const std::string& css) {
    DialectTable dialect;
    parsing::DialectParser::parseCSS(css, dialect);
    return dialect;
}

void StyleLoader::parseCommonSheet(const StylePackage& package, const IBackgroundProviderPtr& provider,
                                   StyleTable& styles, DialectTable& dialect) {
    auto sheet = package.getCommonStyleSheet();
    if (!sheet) throw std::invalid_argument("The common style sheet is missing or no well-formed XML");
    StyleParser::parseXML(*sheet, provider, styles, dialect);
}

void StyleLoader::tryRetailer(const StylePackage& package, const DialectTable& dialect,
                              const IBackgroundProviderPtr& provider) {
    // Works on a copy because removing the text defaults and parsing sheets both take the table as
    // changeable; the caller's table must still hold its "TextDefaults" block afterwards.
    DialectTable trial = dialect;
    StyleTable styles;
    // A fresh TextStyle takes the defaults here. Applied to DEFAULT_STYLE, the values of a
    // rejected text would stay in it after the fallback.
    consumeTextDefaults(trial, std::make_shared<::ui::style::TextStyle>());
    parseCommonSheet(package, provider, styles, trial);
    for (const auto& name : package.styleSheetNames())
        if (auto sheet = package.getStyleSheet(name)) StyleParser::parseXML(*sheet, provider, styles, trial);
}

StyleTables StyleLoader::load(const StylePackage& package, const IBackgroundProviderPtr& provider) {
    StyleTables tables;
    std::string shipped = package.getShippedCSS();
    std::string retailer = package.getRetailerCSS();
    if (retailer.empty()) {
        tables.dialect = dialectOf(shipped);
    } else {
        try {
            tables.dialect = dialectOf(shipped + retailer);
            // The parsed results are thrown away; what counts is whether an exception comes out. A
            // bad value used by just one per-view sheet is found here rather than when a screen
            // first needs that sheet.
            tryRetailer(package, tables.dialect, provider);
        } catch (const std::invalid_argument& error) {
            common::util::logging::Log::e(
                std::string("The retailer's style file is set aside, the shipped styles stand in: ") + error.what(),
                "StyleLoader");
            // Parses again from the shipped text alone, replacing the joined table as a whole so
            // that no retailer value stays behind.
            tables.dialect = dialectOf(shipped);
            tables.retailerDropped = true;
        }
    }
    // Runs outside the try block, after the choice of dialect is final, because it changes state
    // that outlives this load. Errors from here on reach the caller.
    consumeTextDefaults(tables.dialect, ::ui::style::TextStyle::DEFAULT_STYLE);
    parseCommonSheet(package, provider, tables.styles, tables.dialect);
    return tables;
}

}  // namespace mobile::ui::style
