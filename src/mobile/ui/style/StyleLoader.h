#pragma once

#include "mobile/ui/parsing/DialectTable.h"
#include "mobile/ui/style/StyleGroup.h"
#include "mobile/ui/style/StylePackage.h"
#include "ui/display/IBackgroundProvider.h"

namespace mobile::ui::style {

// The two tables of one inflater load.
struct StyleTables {
    StyleTable styles;
    parsing::DialectTable dialect;
    // True when the retailer's dialect file was set aside as faulty.
    bool retailerDropped = false;
};

// The start of every load:
//   1. the dialect text (common, device, retailer) is parsed and resolved;
//   2. its "TextDefaults" block is applied to TextStyle::DEFAULT_STYLE and
//      removed (the default style keeps it across loads);
//   3. the common sheet with the device's entries is parsed.
// Per-view sheets are left to the inflater, which parses each when a
// layout first needs it.
//
// The retailer's file is the one text from outside. Before it is used, it
// is tried against everything that refers to its values: the shipped
// dialect, the common sheet and every per-view sheet. When it breaks the
// dialect's form or any of them then fails, the error is logged and the
// load goes on with the shipped values alone, so a bad retailer file never
// stops start-up or the inflation of a screen. Faults in the shipped files
// are programming errors and throw std::invalid_argument.
class StyleLoader {
public:
    StyleLoader() = delete;

    static StyleTables load(const StylePackage& package, const ::ui::display::IBackgroundProviderPtr& provider);

private:
    static parsing::DialectTable dialectOf(const std::string& css);
    static void tryRetailer(const StylePackage& package, const parsing::DialectTable& dialect,
                            const ::ui::display::IBackgroundProviderPtr& provider);
    static void parseCommonSheet(const StylePackage& package, const ::ui::display::IBackgroundProviderPtr& provider,
                                 StyleTable& styles, parsing::DialectTable& dialect);
};

}  // namespace mobile::ui::style
