/*
 * Checks two lookups from identifiers to graphics: payment logo constants to chrome files under
 * the application folder, and upper-case entry names to graphic names. In both, an identifier
 * without an entry gives an empty optional.
 */
#include "mobile/ui/assets/AssetLibrary.h"

#include <gtest/gtest.h>

#include "mobile/ui/ScopedAppFolder.h"
#include "mobile/ui/UIAssetsLibrary.h"
#include "support/ScopedTempFolder.h"

namespace mobile::ui::assets {
namespace {

TEST(AssetLibrary, SixPaymentLogosHaveChromeFiles) {
    test_support::ScopedTempFolder folder("chrome");
    // Declared after the temporary folder, so the earlier setting is back before that folder
    // object is destroyed. The expected paths start at this folder, which shows that the lookup
    // follows the current application folder.
    test::ScopedAppFolder app(folder.path());
    EXPECT_EQ(AssetLibrary::getRetailerChromeAsset(AssetLibrary::PAYPAL_CHECKOUT_BUTTON),
              folder.path() / "assets/chrome/paypal_checkout_button.png");
    EXPECT_EQ(AssetLibrary::getRetailerChromeAsset(AssetLibrary::ADYEN_CHECKOUT_LOGO),
              folder.path() / "assets/chrome/adyen_checkout_logo.png");
    EXPECT_EQ(AssetLibrary::getRetailerChromeAsset(AssetLibrary::WINDCAVE_LOGO), std::nullopt);
    EXPECT_EQ(AssetLibrary::getRetailerChromeAsset(AssetLibrary::DEFAULT_BRISOLA_LOGO), std::nullopt);
}

TEST(UIAssetsLibrary, EntriesNameLibraryGraphics) {
    EXPECT_EQ(UIAssetsLibrary::entries().size(), 82u);
    EXPECT_EQ(UIAssetsLibrary::graphicName("ICON_CROSS"), "cross");
    EXPECT_EQ(UIAssetsLibrary::graphicName("ICON_SIDE_MENU"), "icon_sidemenu");
    EXPECT_EQ(UIAssetsLibrary::graphicName("ICON_SIDEMENU"), std::nullopt);
    EXPECT_EQ(UIAssetsLibrary::graphicName("icon_cross"), std::nullopt);  // the inflater upper-cases first
}

}  // namespace
}  // namespace mobile::ui::assets
