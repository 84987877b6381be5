/*
 * Checks how a retailer's stylesheet is cut down to its Retailer block and how that block, once
 * cached in a file, takes part in the next style load. The first test feeds text straight to the
 * reduction. The second writes the cache file, hands its path to PhoneStyle and reads the resolved
 * values from the loaded dialect table.
 */
#include "mobile/ui/style/CSSUtil.h"

#include <gtest/gtest.h>

#include "common/util/io/FileUtil.h"
#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/ScopedScreen.h"
#include "mobile/ui/style/StyleLoader.h"
#include "platform/io/Folders.h"
#include "platform/io/SharedObject.h"
#include "support/ScopedTempFolder.h"
#include "ui/style/TextStyle.h"

using mobile::ui::style::CSSUtil;

namespace {

TEST(RetailerStyleReduction, KeepsOnlyTheRetailerBlockPrintedBack) {
    // Repeated blocks merge: mainColor takes #00ff00 from the second block but keeps its first
    // place, and the reference stays unresolved. Text without a plain Retailer block, or with one
    // that lacks a colon, gives the empty block.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/* skin */ Button { alpha: 1; }\nRetailer {\n  mainColor: #0000ff;\n  textColor: $(Palette.dark);\n}\n"
         "Retailer { mainColor: #00ff00; promoText: #ff0000; }",
         "Retailer{styleName:Retailer;mainColor:#00ff00;textColor:$(Palette.dark);promoText:#ff0000;}"},
        {"Button { alpha: 1; }", "Retailer {}"},
        {"", "Retailer {}"},
        {"Retailer:pressed { alpha: 0.5; }", "Retailer {}"},
        {"Retailer { mainColor #0000ff }", "Retailer {}"},
    };
    for (const auto& [css, reduced] : cases) EXPECT_EQ(CSSUtil::reduceToRetailerBlock(css), reduced) << css;
}

// The downloaded block recolours what the shipped styles derive from it.
TEST(RetailerStyleCache, TheCachedBlockOverridesTheShippedRetailerValuesAtTheNextStyleLoad) {
    test_support::ScopedTempFolder tmp{"retailer-style"};
    const auto savedStorage = platform::Folders::storage();
    // Storage points into the temporary folder while the cache is written; shared objects are
    // closed on both sides of the switch so that none stays open across it.
    platform::Folders::set(platform::Folders::Kind::Storage, tmp / "storage");
    platform::SharedObject::closeAll();
    const auto file = tmp / "cache/style/retailerStyle.css";
    CSSUtil::cacheRetailerCSS("/* from the backend */ Retailer { mainColor: #0000ff; buttonText: $(Retailer.mainColor); }",
                              file);
    platform::SharedObject::closeAll();
    platform::Folders::set(platform::Folders::Kind::Storage, savedStorage);

    mobile::ui::test::ScopedScreen screen{4};
    mobile::ui::test::ScopedAppFolder app;
    // The load applies the shipped text defaults to the shared default style.
    auto& defaults = *::ui::style::TextStyle::DEFAULT_STYLE;
    const auto font = defaults.font;
    const auto size = defaults.size;
    const auto color = defaults.color;
    const auto leading = defaults.leading;
    const auto tables = mobile::ui::style::StyleLoader::load(mobile::ui::style::PhoneStyle(file), nullptr);
    defaults.font = font;
    defaults.size = size;
    defaults.color = color;
    defaults.leading = leading;
    EXPECT_FALSE(tables.retailerDropped);
    const auto& retailer = tables.dialect.at("Retailer");
    EXPECT_EQ(*retailer.find("mainColor"), "#0000ff");
    // The reference resolves to the downloaded mainColor, not the shipped one.
    EXPECT_EQ(*retailer.find("buttonText"), "#0000ff");
    EXPECT_EQ(*retailer.find("highlightColor"), "#4cb481");  // shipped, kept
}

}  // namespace
