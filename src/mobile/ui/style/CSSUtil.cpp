/*
 * Reduces a dialect text to a single block and keeps the result both in a file and in a local
 * shared store. Restoring goes the other way, from the store to the file. A store that still holds
 * only the older full text is converted on the first restore, by sending that text through the
 * caching path. The functions share no state but that store, which each opens anew by name.
 */
#include "mobile/ui/style/CSSUtil.h"

#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ui/parsing/DialectParser.h"
#include "platform/io/SharedObject.h"

namespace mobile::ui::style {

using common::util::io::FileUtil;
using common::util::logging::Log;

namespace {
constexpr const char* BLOCK = "Retailer";
constexpr const char* EMPTY_BLOCK = "Retailer {}";
}  // namespace

std::string CSSUtil::reduceToRetailerBlock(std::string_view css) {
    mobile::ui::parsing::DialectTable table;
    try {
        mobile::ui::parsing::DialectParser::readBlocks(css, table);
    } catch (const std::invalid_argument& error) {
        // The message names a position, never the text.
        Log::e(std::string("The retailer style cannot be read: ") + error.what(), "CSSUtil");
        return EMPTY_BLOCK;
    }
    const auto it = table.find(BLOCK);
    if (it == table.end()) return EMPTY_BLOCK;
    std::string text = std::string(BLOCK) + "{styleName:" + BLOCK + ";";
    // A block whose properties() is empty still gives "Retailer{styleName:Retailer;}", unlike the
    // "Retailer {}" of a text that lacks the block.
    for (const auto& [name, value] : it->second.properties()) text += name + ":" + value + ";";
    return text + "}";
}

void CSSUtil::cacheRetailerCSS(std::string_view css, const std::filesystem::path& destination) {
    const std::string reduced = reduceToRetailerBlock(css);
    // A failed write is only logged and the store is updated all the same, so a later
    // restoreRetailerCSS() can still produce the file.
    if (!FileUtil::writeUTFBytes(destination, reduced)) Log::e("The retailer style file could not be written", "CSSUtil");
    auto store = platform::SharedObject::getLocal(STORE_NAME);
    store->remove(OLD_CSS);
    store->set(RETAILER_CSS, platform::Value(reduced));
    store->flush();
}

bool CSSUtil::restoreRetailerCSS(const std::filesystem::path& destination) {
    auto store = platform::SharedObject::getLocal(STORE_NAME);
    const platform::Value cached = store->get(RETAILER_CSS);
    // This text was reduced when it was stored, so it is written as it is.
    if (cached.isText()) return FileUtil::writeUTFBytes(destination, cached.asText());
    const platform::Value older = store->get(OLD_CSS);
    if (!older.isText()) return false;
    // Stores the reduced form under the new key and removes the old one, so the next restore takes
    // the branch above.
    cacheRetailerCSS(older.asText(), destination);
    return true;
}

void CSSUtil::deleteCachedRetailerCSS() {
    auto store = platform::SharedObject::getLocal(STORE_NAME);
    // Drops both keys at once; the style file itself is not touched.
    store->clear();
    store->flush();
}

}  // namespace mobile::ui::style
