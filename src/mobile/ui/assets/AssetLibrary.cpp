#include "mobile/ui/assets/AssetLibrary.h"

#include <map>

#include "platform/display/Shape.h"
#include "platform/io/Folders.h"

namespace mobile::ui::assets {

std::shared_ptr<platform::DisplayObject> AssetLibrary::defaultBrisolaLogo() {
    // The product's green tile with a white lens ring and its highlight.
    auto logo = std::make_shared<platform::Shape>();
    auto& g = logo->graphics();
    g.beginFill(0x10986a);
    g.drawRoundRect(0, 0, 160, 160, 36);
    g.endFill();
    g.lineStyle(14, 0xffffff);
    g.drawCircle(80, 80, 46);
    g.lineStyle();
    g.beginFill(0xffffff);
    g.drawCircle(80, 80, 18);
    g.endFill();
    g.beginFill(0x10986a);
    g.drawCircle(73, 73, 6);
    g.endFill();
    return logo;
}

std::optional<std::string> AssetLibrary::chromeName(const std::string& asset) {
    static const std::map<std::string, std::string> names{
        {PAYPAL_CHECKOUT_BUTTON, "paypal_checkout_button"}, {QUICKPAY_CHECKOUT_LOGO, "quickpay_checkout_logo"},
        {VCS_CHECKOUT_LOGO, "vcs_checkout_logo"},           {DIBS_CHECKOUT_LOGO, "dibs_checkout_logo"},
        {PAYU_CHECKOUT_LOGO, "payu_checkout_logo"},         {ADYEN_CHECKOUT_LOGO, "adyen_checkout_logo"}};
    auto found = names.find(asset);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::optional<std::filesystem::path> AssetLibrary::getRetailerChromeAsset(const std::string& asset) {
    auto name = chromeName(asset);
    if (!name) return std::nullopt;
    return platform::Folders::application() / "assets" / "chrome" / (*name + ".png");
}

}  // namespace mobile::ui::assets
