/*
 * Loads the shipped phone and tablet styles into StyleTables and checks the resulting style
 * objects and dialect values, with and without a retailer's file laid over them. The fixture pins
 * the screen and the app folder, since sizes in millimetres turn into pixels at load time. A load
 * also writes to the process-wide default text style, which the fixture saves before the test body
 * and restores after it. Per-view sheets are not part of a load: the tests parse them afterwards
 * into the same tables, which must therefore be loaded first.
 */
#include "mobile/ui/style/StyleLoader.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/parsing/StyleParser.h"
#include "common/util/logging/Log.h"
#include "support/ScopedTempFolder.h"
#include "ui/style/TextInputStyle.h"

namespace mobile::ui::style {
namespace {

using ::ui::style::StylePtr;
using ::ui::style::TextStyle;
using test::ScopedAppFolder;
using test::ScopedScreen;

// Keeps the shared default text style as it was.
class SavedDefaultTextStyle {
public:
    // A clone is needed because a load changes the shared object in place; a second pointer to it
    // would change along with it.
    SavedDefaultTextStyle() : saved_(TextStyle::DEFAULT_STYLE->clone()) {}
    ~SavedDefaultTextStyle() {
        // The fields are copied back one by one, so that pointers to the shared style held
        // elsewhere stay valid. A further field set by the text defaults has to be added here, or
        // it leaks into later tests.
        auto& d = *TextStyle::DEFAULT_STYLE;
        auto& s = static_cast<TextStyle&>(*saved_);
        d.font = s.font;
        d.size = s.size;
        d.color = s.color;
        d.leading = s.leading;
    }

private:
    StylePtr saved_;
};

class StyleLoaderTest : public ::testing::Test {
protected:
    StyleTables loadPhone(const std::string& retailerCSS = "") {
        return StyleLoader::load(PhoneStyle(retailerFile(retailerCSS)), nullptr);
    }
    StyleTables loadTablet(const std::string& retailerCSS = "") {
        return StyleLoader::load(TabletStyle(retailerFile(retailerCSS)), nullptr);
    }
    // Empty css means that the package gets no retailer file at all, rather than an empty one.
    std::optional<std::filesystem::path> retailerFile(const std::string& css) {
        if (css.empty()) return std::nullopt;
        return storage.write("retailerStyle.css", css);
    }
    static StylePtr styleOf(const StyleTables& tables, const std::string& name) {
        // The qualification is needed: a bare styleOf would find this member and not the
        // namespace's function. A name missing from the table throws from at().
        return style::styleOf(tables.styles.at(name));
    }
    static StylePtr childOf(const StyleTables& tables, const std::string& group, const std::string& child) {
        // Throws when the entry is a single style and not a group, so a wrong kind of entry fails
        // the test at once.
        return std::get<StyleGroupPtr>(tables.styles.at(group))->child(child);
    }
    // Parses a per-view sheet as the inflater does.
    static void parseSheet(const StylePackage& package, StyleTables& tables, const std::string& name) {
        // The sheet's entries go into the tables already loaded, and its references are looked up
        // in their dialect.
        parsing::StyleParser::parseXML(*package.getStyleSheet(name), nullptr, tables.styles, tables.dialect);
    }

    ScopedScreen screen{4};  // 10 pixels a millimetre
    ScopedAppFolder app;
    // Built with the fixture, so the defaults are saved before a test can load; they go back while
    // the app folder and screen are still in place.
    SavedDefaultTextStyle savedDefaults;
    test_support::ScopedTempFolder storage{"style-loader"};
};

TEST_F(StyleLoaderTest, ShippedFilesLoadOnBothDevices) {
    for (bool phone : {true, false}) {
        StyleTables tables = phone ? loadPhone() : loadTablet();
        EXPECT_FALSE(tables.retailerDropped);
        EXPECT_EQ(styleOf(tables, "Button")->backgroundColor, 0xFFFFFF);
        EXPECT_EQ(childOf(tables, "Button", "labelView")->color, 0x10986A);
        EXPECT_EQ(tables.dialect.count("TextDefaults"), 0u);
        EXPECT_EQ(tables.dialect.count("Arrow"), 0u);  // consumed by the Arrow style
        EXPECT_EQ(tables.dialect.count("CropView"), 1u);
    }
}

TEST_F(StyleLoaderTest, TextDefaultsGoToTheDefaultTextStyle) {
    loadPhone();
    EXPECT_EQ(TextStyle::DEFAULT_STYLE->font, "Raleway");
    EXPECT_EQ(TextStyle::DEFAULT_STYLE->size, 21);
    EXPECT_EQ(TextStyle::DEFAULT_STYLE->leading, 3);
    EXPECT_EQ(TextStyle::DEFAULT_STYLE->color, 0x666666);
}

TEST_F(StyleLoaderTest, DeviceEntriesUpdateCommonStyles) {
    // The tables are temporary here; the shared pointer keeps the style alive after they are gone.
    auto phone = std::dynamic_pointer_cast<::ui::style::TextInputStyle>(styleOf(loadPhone(), "TextInput"));
    auto tablet = std::dynamic_pointer_cast<::ui::style::TextInputStyle>(styleOf(loadTablet(), "TextInput"));
    ASSERT_TRUE(phone && tablet);
    // At 10 pixels a millimetre 1.48 mm makes 14.8, which rounds to 15; the tablet's 2.1 mm makes
    // 21 exactly.
    EXPECT_EQ(phone->errorSize, 15);   // 1.48 mm
    EXPECT_EQ(tablet->errorSize, 21);  // 2.1 mm at the small reference size
    EXPECT_EQ(phone->labelColor, 0xAAAAAA);
}

// A selected tab is filled with the main colour: its caption and the count
// beneath it turn to the colour of an unselected tab's background.
TEST_F(StyleLoaderTest, ASelectedTabsDescriptionReadsLikeItsCaptionOnTheFill) {
    for (bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        StyleTables tables = phone ? loadPhone() : loadTablet();
        const auto fill = styleOf(tables, "Tab")->getStyleForState("selected")->backgroundColor;
        const auto caption = childOf(tables, "Tab", "labelView")->getStyleForState("selected")->color;
        auto description = childOf(tables, "Tab", "descriptionView");
        ASSERT_TRUE(description);
        // Without this check the next one could pass for a description that ignores the selected
        // state.
        EXPECT_NE(description->color, caption) << "unselected, the description keeps the text colour";
        EXPECT_EQ(description->getStyleForState("selected")->color, caption);
        EXPECT_NE(description->getStyleForState("selected")->color, fill);
    }
}

TEST_F(StyleLoaderTest, ARetailerMainColourRecoloursEverythingReferringToIt) {
    StyleTables tables = loadPhone("Retailer { mainColor: #0000ff; }");
    EXPECT_FALSE(tables.retailerDropped);
    EXPECT_EQ(childOf(tables, "Button", "labelView")->color, 0x0000FF);
    EXPECT_EQ(childOf(tables, "LinkButton", "labelView")->color, 0x0000FF);
    EXPECT_EQ(childOf(tables, "IconButton", "imageView")->color, 0x0000FF);
    EXPECT_EQ(styleOf(tables, "ContentTitle")->color, 0x0000FF);
    // The dialect keeps colours as text, as written in the CSS, while styles hold them as numbers.
    EXPECT_EQ(*tables.dialect.at("CropView").find("pointOutlineColor"), "#0000ff");
    EXPECT_EQ(styleOf(tables, "PanelTitle")->color, 0x4CB481);  // highlightColor stays
}

// Button labels follow buttonText, which takes the main colour unless a retailer sets it; link
// labels follow mainColor directly and so stay as shipped.
TEST_F(StyleLoaderTest, ARetailerButtonTextLeavesTheMainColour) {
    StyleTables tables = loadPhone("Retailer{buttonText:#123456;}");
    EXPECT_EQ(childOf(tables, "Button", "labelView")->color, 0x123456);
    EXPECT_EQ(childOf(tables, "LinkButton", "labelView")->color, 0x10986A);
}

TEST_F(StyleLoaderTest, AFaultyRetailerFileIsLoggedAndTheShippedValuesStandIn) {
    // One fault each: a missing semicolon; a cycle, since the shipped buttonText refers back to
    // mainColor; an unknown object; and empty values, which count as undefined. A single fault
    // sets aside the whole file.
    const std::pair<const char*, const char*> cases[] = {
        {"Retailer{mainColor:#0000ff}", "expected \";\""},
        {"Retailer{mainColor:$(Retailer.buttonText);}", "Reference cycle through Retailer.mainColor"},
        {"Retailer{mainColor:$(Nowhere.x);}", "Object Nowhere is undefined"},
        {"Retailer{mainColor:;}", "Property Retailer.mainColor is undefined"},
        // Named only by a tablet per-view sheet, which is parsed much later.
        {"Retailer{promoText:;}", "Property Retailer.promoText is undefined"},
    };
    for (const auto& [css, error] : cases) {
        // Cleared before the load, so that the single line expected below belongs to this case
        // alone.
        common::util::logging::Log::clearHistory();
        StyleTables tables = loadTablet(css);
        EXPECT_TRUE(tables.retailerDropped) << css;
        ASSERT_EQ(common::util::logging::Log::lines().size(), 1u) << css;
        const std::string& line = common::util::logging::Log::lines().front().message;
        EXPECT_NE(line.find("The retailer's style file is set aside"), std::string::npos) << line;
        EXPECT_NE(line.find(error), std::string::npos) << css << ": " << line;
        EXPECT_EQ(childOf(tables, "Button", "labelView")->color, 0x10986A) << css;
        TabletStyle package;
        // The sheet must still parse after the fallback, and its sale price takes the shipped
        // promoText, red, although the retailer's file had emptied it.
        parseSheet(package, tables, "PricesTable");
        EXPECT_EQ(childOf(tables, "Button", "labelView")->color, 0x10986A);
        EXPECT_EQ(styleOf(tables, "PriceBreakSale")->color, 0xFF0000) << css;
    }
}

TEST_F(StyleLoaderTest, PerViewSheetsOfTheDevice) {
    StyleTables tables = loadTablet();
    TabletStyle package;
    parseSheet(package, tables, "CartItemViewTablet");
    auto row = styleOf(tables, "CartItemViewTablet");
    // The base row has no top line; the first and firstLast states add one of 1. The base is read
    // again at the end to show that asking for a state's style leaves it unchanged.
    EXPECT_EQ(row->border->top, 0);
    EXPECT_EQ(row->getStyleForState("first")->border->top, 1);
    EXPECT_EQ(row->getStyleForState("firstLast")->border->top, 1);
    EXPECT_EQ(row->border->top, 0);
}

TEST_F(StyleLoaderTest, EveryPerViewSheetIsShippedAndParsesOnBothDevices) {
    for (bool phone : {true, false}) {
        StyleTables tables = phone ? loadPhone() : loadTablet();
        std::unique_ptr<StylePackage> package;
        if (phone) package = std::make_unique<PhoneStyle>();
        else package = std::make_unique<TabletStyle>();
        const auto names = package->styleSheetNames();
        // The counts are pinned, so a sheet added to or removed from a device has to be matched
        // here.
        EXPECT_EQ(names.size(), phone ? 42u : 43u);
        for (const auto& name : names) {
            SCOPED_TRACE(name);
            // Stops before parseSheet, which dereferences the sheet and so must not get null.
            ASSERT_TRUE(package->getStyleSheet(name));
            EXPECT_NO_THROW(parseSheet(*package, tables, name));
        }
        // These styles are looked up after the loop because the per-view sheets have to be in the
        // tables by then. The raw pointer is good as long as the tables hold the style.
        auto* cost = dynamic_cast<TextStyle*>(styleOf(tables, "SummaryFullCostLabel").get());
        ASSERT_TRUE(cost);
        EXPECT_TRUE(cost->strikeThrough);
        auto* barcode = dynamic_cast<TextStyle*>(styleOf(tables, "ConfirmationBarcode").get());
        ASSERT_TRUE(barcode);
        EXPECT_EQ(barcode->font, "Code128");
        EXPECT_DOUBLE_EQ(childOf(tables, "SideMenu", "closeButton")->backgroundAlpha, phone ? 0.5 : 0);
    }
}

}  // namespace
}  // namespace mobile::ui::style
