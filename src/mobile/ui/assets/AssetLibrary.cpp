/*
 * Supplies built-in logos in two ways: as drawings made in code and as paths of packaged pictures.
 * The drawing methods build a new object per call, while the path methods only compose names and
 * leave it to the caller to check that the file is there. Two fixed tables, built on first use,
 * map asset names to payment tiles and to chrome names.
 */
#include "mobile/ui/assets/AssetLibrary.h"

#include <map>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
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
    // The 14 wide line is centred on radius 46, so the ring covers radii 39 to 53 and stays inside
    // the tile, whose edge is 80 from the centre.
    g.drawCircle(80, 80, 46);
    // Ends the line style, so that the discs below are filled without the ring's thick outline.
    g.lineStyle();
    g.beginFill(0xffffff);
    g.drawCircle(80, 80, 18);
    g.endFill();
    g.beginFill(0x10986a);
    // The highlight is drawn last, in the tile's green, to lie on the white disc. Its centre is
    // about 9.9 from the disc's centre, so with radius 6 it reaches 15.9 and stays within the
    // disc's 18.
    g.drawCircle(73, 73, 6);
    g.endFill();
    return logo;
}

std::shared_ptr<platform::DisplayObject> AssetLibrary::paymentLogo(const std::string& asset) {
    struct Logo {
        const char* name;
        uint32_t colour;
    };
    // An asset needs an entry here to get a drawing. The chrome names are a separate table in
    // chromeName(), so a new logo that a retailer may replace goes into both.
    static const std::map<std::string, Logo> logos{
        {PAYPAL_CHECKOUT_BUTTON, {"PayPal", 0x003087}}, {QUICKPAY_CHECKOUT_LOGO, {"Quickpay", 0x2a5ea8}},
        {VCS_CHECKOUT_LOGO, {"VCS", 0x8a1538}},         {DIBS_CHECKOUT_LOGO, {"DIBS", 0x00695c}},
        {PAYU_CHECKOUT_LOGO, {"PayU", 0x5a8e22}},       {ADYEN_CHECKOUT_LOGO, {"Adyen", 0x0abf53}},
        {WINDCAVE_LOGO, {"Windcave", 0x1d2d44}}};
    auto found = logos.find(asset);
    if (found == logos.end()) return nullptr;
    constexpr double width = 240, height = 96;
    auto logo = std::make_shared<platform::Sprite>();
    auto tile = logo->addChild(std::make_shared<platform::Shape>());
    auto& g = tile->graphics();
    g.beginFill(found->second.colour);
    g.drawRoundRect(0, 0, width, height, 24);
    g.endFill();
    // Added after the tile, so the name is painted over it.
    auto label = logo->addChild(std::make_shared<platform::TextField>());
    platform::TextFormat format;
    format.font = VERDANA;
    format.size = 36;
    format.bold = true;
    format.color = 0xffffff;
    label->setDefaultTextFormat(format);
    label->setAutoSize(platform::TextFieldAutoSize::Left);
    label->setSelectable(false);
    label->setText(found->second.name);
    // Centring needs the measured label, so it follows the format, the auto size and the text. A
    // label 100 wide and 40 high is put at x = 70, y = 28.
    label->setX((width - label->width()) / 2);
    label->setY((height - label->height()) / 2);
    return logo;
}

std::optional<std::string> AssetLibrary::chromeName(const std::string& asset) {
    // WINDCAVE_LOGO and DEFAULT_BRISOLA_LOGO have no entry, so both this method and
    // getRetailerChromeAsset() return none for them.
    static const std::map<std::string, std::string> names{
        {PAYPAL_CHECKOUT_BUTTON, "paypal_checkout_button"}, {QUICKPAY_CHECKOUT_LOGO, "quickpay_checkout_logo"},
        {VCS_CHECKOUT_LOGO, "vcs_checkout_logo"},           {DIBS_CHECKOUT_LOGO, "dibs_checkout_logo"},
        {PAYU_CHECKOUT_LOGO, "payu_checkout_logo"},         {ADYEN_CHECKOUT_LOGO, "adyen_checkout_logo"}};
    auto found = names.find(asset);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::optional<std::filesystem::path> AssetLibrary::embeddedFile(const std::string& asset) {
    if (asset != DEFAULT_BRISOLA_LOGO) return std::nullopt;
    return platform::Folders::application() / "style" / "assets" / "BrisolaLogo.png";
}

std::optional<std::filesystem::path> AssetLibrary::getRetailerChromeAsset(const std::string& asset) {
    auto name = chromeName(asset);
    if (!name) return std::nullopt;
    // DIBS_CHECKOUT_LOGO, for example, leads to "assets/chrome/dibs_checkout_logo.png".
    return platform::Folders::application() / "assets" / "chrome" / (*name + ".png");
}

}  // namespace mobile::ui::assets
