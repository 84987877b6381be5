/*
 * Checks what a StylePackage gathers from the app folder before anything is loaded: the dialect
 * CSS, the common style sheet and the per-view sheets of each device. Common parts come first,
 * then the device's, then the retailer's, so that later entries can override earlier ones. Each
 * test sets up its own app folder, from which the packages read.
 */
#include "mobile/ui/style/StylePackage.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/parsing/DialectParser.h"
#include "support/ScopedTempFolder.h"

namespace mobile::ui::style {
namespace {

using test::ScopedAppFolder;

TEST(StylePackage, DefaultSkinIsTheShippedRetailerBlock) {
    ScopedAppFolder app;
    std::string skin = StylePackage::getDefaultSkinCSS();
    // rfind from position 0 tests the start of the text. With the first closing brace also the
    // last character, the skin is one block and nothing more.
    EXPECT_EQ(skin.rfind("Retailer {", 0), 0u);
    EXPECT_EQ(skin.back(), '}');
    EXPECT_EQ(skin.find('}'), skin.size() - 1);
    parsing::DialectTable table;
    parsing::DialectParser::parseCSS(skin, table);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table["Retailer"].properties().size(), 93u);
    EXPECT_EQ(*table["Retailer"].find("buttonText"), "#10986a");
}

TEST(StylePackage, DialectJoinsCommonDeviceAndRetailerInThatOrder) {
    ScopedAppFolder app;
    test_support::ScopedTempFolder storage("retailer-css");
    auto file = storage.write("retailerStyle.css", "Retailer{mainColor:#0000ff;}");
    PhoneStyle phone(file);
    std::string css = phone.getCSS();
    // The retailer's file is appended unchanged, after the shipped text.
    EXPECT_EQ(css, phone.getShippedCSS() + "Retailer{mainColor:#0000ff;}");
    EXPECT_EQ(css.find("Retailer {"), 0u);
    EXPECT_LT(css.find("TextDefaults"), css.find("FontSize"));
    // Missing, none and a folder all add nothing.
    EXPECT_EQ(PhoneStyle(storage / "missing.css").getCSS(), PhoneStyle().getCSS());
    EXPECT_EQ(PhoneStyle(storage.path()).getCSS(), phone.getShippedCSS());
}

TEST(StylePackage, DeviceSheetEntriesFollowTheCommonOnes) {
    ScopedAppFolder app;
    auto sheet = TabletStyle().getCommonStyleSheet();
    ASSERT_TRUE(sheet);
    pugi::xml_node last;
    int textInputs = 0;
    for (pugi::xml_node entry : sheet->document_element().children()) {
        if (std::string(entry.attribute("name").value()) == "TextInput") ++textInputs;
        last = entry;
    }
    // One TextInput entry comes from the common sheet and one from the tablet's; the second
    // updates the first when parsed in order.
    EXPECT_EQ(textInputs, 2);
    EXPECT_STREQ(last.attribute("name").value(), "RoundItemView tick:selected");
}

TEST(StylePackage, PerViewSheetsBelongToTheirDevice) {
    ScopedAppFolder app;
    EXPECT_FALSE(PhoneStyle().hasStyleSheet("PricesTable"));
    EXPECT_EQ(PhoneStyle().getStyleSheet("PricesTable"), nullptr);
    EXPECT_TRUE(TabletStyle().getStyleSheet("PricesTable"));
    EXPECT_TRUE(PhoneStyle().getStyleSheet("ImageField"));
    EXPECT_TRUE(TabletStyle().getStyleSheet("ImageField"));
    EXPECT_TRUE(PhoneStyle().getStyleSheet("CartItemViewPhone"));
    EXPECT_FALSE(TabletStyle().hasStyleSheet("CartItemViewPhone"));
}

TEST(StylePackage, ABrokenSheetReadsAsAbsent) {
    test_support::ScopedTempFolder folder("broken-sheets");
    // The inner start tag is never closed, so the XML is malformed. hasStyleSheet still answers
    // true, as it does not depend on the sheet parsing, while getStyleSheet gives null.
    folder.write("style/xml/common/ImageField.xml", "<Styles><Style name=\"A\"</Styles>");
    ScopedAppFolder app(folder.path());
    EXPECT_TRUE(PhoneStyle().hasStyleSheet("ImageField"));
    EXPECT_EQ(PhoneStyle().getStyleSheet("ImageField"), nullptr);
    // This folder holds no common sheet, which also reads as null.
    EXPECT_EQ(PhoneStyle().getCommonStyleSheet(), nullptr);
}

}  // namespace
}  // namespace mobile::ui::style
