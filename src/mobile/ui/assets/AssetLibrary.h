#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DisplayObject;
}

namespace mobile::ui::assets {

// The assets built into the application rather than read from the graphic
// library: the font families, the default logo and the payment logos. A
// retailer's build may replace six of the logos by chrome files.
class AssetLibrary {
public:
    AssetLibrary() = delete;

    // Font families (Verdana is served by its substitute in app/fonts).
    static constexpr const char* RALEWAY = "Raleway";
    static constexpr const char* VERDANA = "Verdana";
    static constexpr const char* CODE128 = "Code128";

    static constexpr const char* DEFAULT_BRISOLA_LOGO = "DEFAULT_BRISOLA_LOGO";
    static constexpr const char* PAYPAL_CHECKOUT_BUTTON = "PAYPAL_CHECKOUT_BUTTON";
    static constexpr const char* QUICKPAY_CHECKOUT_LOGO = "QUICKPAY_CHECKOUT_LOGO";
    static constexpr const char* VCS_CHECKOUT_LOGO = "VCS_CHECKOUT_LOGO";
    static constexpr const char* DIBS_CHECKOUT_LOGO = "DIBS_CHECKOUT_LOGO";
    static constexpr const char* PAYU_CHECKOUT_LOGO = "PAYU_CHECKOUT_LOGO";
    static constexpr const char* ADYEN_CHECKOUT_LOGO = "ADYEN_CHECKOUT_LOGO";
    static constexpr const char* WINDCAVE_LOGO = "WINDCAVE_LOGO";

    // A new copy of the product's own logo (DEFAULT_BRISOLA_LOGO), a vector
    // drawing 160 pixels square that views scale: shown before a generic
    // build knows its retailer.
    static std::shared_ptr<platform::DisplayObject> defaultBrisolaLogo();
    // A new copy of a built-in payment logo (PAYPAL_CHECKOUT_BUTTON ...
    // WINDCAVE_LOGO): the gateway's name in white on its colour, a rounded
    // tile 240 by 96 pixels that views scale. None for other assets.
    static std::shared_ptr<platform::DisplayObject> paymentLogo(const std::string& asset);

    // The packaged picture of an asset built into the application
    // ("style/assets/BrisolaLogo.png" in the application folder for the
    // default logo), whether or not it exists; none for other assets.
    static std::optional<std::filesystem::path> embeddedFile(const std::string& asset);
    // The chrome name under which a retailer's build replaces the asset, or none.
    static std::optional<std::string> chromeName(const std::string& asset);
    // "assets/chrome/" + chrome name + ".png" in the application folder,
    // whether or not it exists; none for an asset without a chrome name.
    static std::optional<std::filesystem::path> getRetailerChromeAsset(const std::string& asset);
};

}  // namespace mobile::ui::assets
