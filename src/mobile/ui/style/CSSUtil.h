#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace mobile::ui::style {

// The downloaded retailer style, reduced to its "Retailer" block, kept in
// the retailer style file and, as a copy that outlives the cache folder, in
// the shared store "BRISOLA_STYLE_CACHE" under "retailerCSS".
//
// The reduced form is the block printed back without blanks:
// "Retailer{styleName:Retailer;mainColor:#10986a;}", each property once, in
// the order first declared, with its last value; references to other blocks
// stay as written, for the style loader to resolve against the shipped
// texts. A text without the block, or one off the dialect's form (logged),
// reduces to "Retailer {}".
//
// The style cache of the UI module, kept beside the dialect parser it uses
// so that the start-up and the skins download below the screens reach it.
class CSSUtil {
public:
    static constexpr const char* STORE_NAME = "BRISOLA_STYLE_CACHE";
    static constexpr const char* RETAILER_CSS = "retailerCSS";
    static constexpr const char* OLD_CSS = "css";

    CSSUtil() = delete;

    static std::string reduceToRetailerBlock(std::string_view css);
    // Writes the reduced text to the file (a failed write leaves none) and
    // the store, dropping the store's older full text.
    static void cacheRetailerCSS(std::string_view css, const std::filesystem::path& destination);
    // Writes the cached block (or the reduced older full text) back to the
    // file; false, leaving the file alone, when nothing is cached.
    static bool restoreRetailerCSS(const std::filesystem::path& destination);
    static void deleteCachedRetailerCSS();
};

}  // namespace mobile::ui::style
