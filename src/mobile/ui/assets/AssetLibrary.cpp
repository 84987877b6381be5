#include "mobile/ui/assets/AssetLibrary.h"

#include <map>

#include "platform/io/Folders.h"

namespace mobile::ui::assets {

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
