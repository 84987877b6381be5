/*
 * Turns item data, remote addresses and fixed names into paths under the application, storage and
 * cache folders. Many methods just join a root with a constant tail. The lookups for stock images
 * and retailer assets also probe the disk: the cached copy wins over the bundled one, and the
 * cached path is the answer when neither exists. Names made from addresses go through
 * hashedFileForUrl, so storing and looking up agree on them. Temporary names draw on one counter
 * kept in the object, which is why those methods are not const.
 */
#include "mobile/util/AssetResolver.h"

#include <cmath>
#include <stdexcept>

#include "common/util/date/Date.h"
#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/controller/asset/GraphicLibraryFile.h"
#include "platform/crypto/Digest.h"
#include "platform/framework/Injector.h"
#include "platform/io/Folders.h"

namespace mobile::util {

using common::util::io::FileUtil;
using model::domain::AlbumImage;

namespace {

// Keeps ASCII letters, digits, dot, underscore and white space. Slash, backslash, colon, hyphen
// and every byte of a non-ASCII UTF-8 character fail the test. The explicit ranges make the result
// independent of the locale.
bool keptInSourceId(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A plain file name made of the characters an external id may keep; "",
// "." and ".." (and other names of dots alone) become "_".
std::string safeSegment(std::string_view text) {
    std::string out;
    // Other characters are dropped, not replaced: "a/b-c.1" becomes "abc.1", and "../x" becomes
    // "..x", which is a single plain name.
    for (unsigned char c : text)
        if (keptInSourceId(c)) out.push_back(static_cast<char>(c));
    // The search gives npos for an empty string as well as for dots alone, so one test covers
    // both. Without it, joining "" or ".." to a folder would name that folder itself or its
    // parent.
    if (out.find_first_not_of('.') == std::string::npos) return "_";
    return out;
}

// Prints without fraction or exponent, so 1700000000000.0 becomes "1700000000000"; std::to_string
// would add six decimals.
std::string decimal(double counter) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", counter);
    return buffer;
}

}  // namespace

// The temporary-name counter starts at the whole part of the clock value, so names left by an
// earlier run are unlikely to come up again. Flooring keeps it a whole number, which "%.0f" then
// prints without rounding.
AssetResolver::AssetResolver(std::shared_ptr<service::local::ApplicationProperties> appProperties)
    : appProperties_(std::move(appProperties)), tmpCounter_(std::floor(common::util::date::Date::now().time())) {
    // The path methods dereference this pointer without a test, so null has to be refused here.
    if (!appProperties_) throw std::logic_error("AssetResolver needs the application properties");
}

AssetResolver::AssetResolver(platform::Injector& injector)
    : AssetResolver(injector.get<service::local::ApplicationProperties>()) {}

AssetResolver::Path AssetResolver::applicationDirectory() const { return FileUtil::applicationDirectory(); }

AssetResolver::Path AssetResolver::storageDirectory() const { return appProperties_->storageDirectory(); }

// The root is chosen at the first call and kept; a storage folder that changes afterwards is
// followed by storageDirectory() but not here. The member is never reset, so the returned
// reference holds as long as this object. The first call writes the mutable member although the
// method is const, so first calls from several threads need outside synchronisation.
const AssetResolver::Path& AssetResolver::cacheDirectory() const {
    if (!cacheDirectory_) {
        if (appProperties_->platform() == ::util::system::Platform::IOS)
            cacheDirectory_ = platform::Folders::cache();
        else
            cacheDirectory_ = storageDirectory();
    }
    return *cacheDirectory_;
}

AssetResolver::Path AssetResolver::bundledStyleFile() const {
    return applicationDirectory() / ("style/retailers/" + appProperties_->skinName() + ".css");
}
AssetResolver::Path AssetResolver::retailerStyleFile() const { return cacheDirectory() / "style/retailerStyle.css"; }
AssetResolver::Path AssetResolver::bundledAssetsDir() const { return applicationDirectory() / "assets/bundle"; }
AssetResolver::Path AssetResolver::bundledDatabaseFile() const {
    return applicationDirectory() / "assets/bundle" / DATABASE_FILE_NAME;
}
// Has the same file name as the bundled database; only the folder tells the two apart.
AssetResolver::Path AssetResolver::localDatabaseFile() const { return storageDirectory() / DATABASE_FILE_NAME; }
AssetResolver::Path AssetResolver::retailerNativeAssetsDir() const { return cacheDirectory() / "style/native_assets"; }
AssetResolver::Path AssetResolver::defaultLocaleFile() const { return applicationDirectory() / "locale/default.json"; }
AssetResolver::Path AssetResolver::defaultGraphicAssetFile() const {
    return applicationDirectory() /
           (std::string("style/assets/default") + controller::asset::GraphicLibraryFile::FILE_EXTENSION);
}
AssetResolver::Path AssetResolver::assetsCacheDir() const { return cacheDirectory() / "cache"; }
AssetResolver::Path AssetResolver::localeCacheDir() const { return cacheDirectory() / "locale"; }
AssetResolver::Path AssetResolver::tempStorageDir() const { return cacheDirectory() / "as_tmp"; }
// Lies under the storage folder, unlike the cache paths above, so on iOS it is kept apart from the
// platform's cache folder.
AssetResolver::Path AssetResolver::cacheInfoFile() const { return storageDirectory() / "cache_info.json"; }

// An absent or empty extension adds nothing, so no name ends in a lone dot.
std::string AssetResolver::extensionPart(const std::optional<std::string>& extension) {
    return extension && !extension->empty() ? "." + *extension : std::string();
}

std::optional<std::string> AssetResolver::getRemoteUrlForStockItem(
    const model::domain::IDomainObjectWithImageInfo& stockItem) const {
    const int32_t remoteId = stockItem.getImageRemoteId();
    // Remote ids count from 1; zero or less means that there is no remote image.
    if (remoteId < 1) return std::nullopt;
    // Id 42 with extension "jpg" gives the head followed by "42.jpg"; while no head is set, the
    // result is "42.jpg" alone.
    return imageUrlHead_.value_or("") + std::to_string(remoteId) + extensionPart(stockItem.getImageExtension());
}

std::optional<AssetResolver::Path> AssetResolver::getLocalStockItemFile(
    const model::domain::IDomainObjectWithImageInfo* stockItem, bool forceDefault) const {
    if (!stockItem) return std::nullopt;
    const std::optional<std::string> defaultImage = stockItem->getDefaultImage();
    const int32_t remoteId = stockItem->getImageRemoteId();
    // The default image is used when there is no remote id or when the caller forces it. Without a
    // default image, forceDefault has no effect and the name is built from the remote id. The
    // extension matters only in that second case, so only then is it checked.
    const bool useDefault = defaultImage && (remoteId < 1 || forceDefault);

    // The extension comes from the backend and becomes part of a path.
    if (!useDefault && !model::domain::IDomainObjectWithImageInfo::isSafeImageExtension(stockItem->getImageExtension())) {
        common::util::logging::Log::w("A stock image extension is not a plain file extension; no local file",
                                      "AssetResolver");
        return std::nullopt;
    }
    const std::optional<std::string> sub = stockItem->getSubdirectory();
    // The slash is added only after real text, so an item without a subdirectory gets no doubled
    // separator. With "frames", id 42 and "png", the parts join to "frames/42.png".
    const std::string subPart = sub && !sub->empty() ? *sub + "/" : std::string();
    const std::string name =
        useDefault ? *defaultImage : std::to_string(remoteId) + extensionPart(stockItem->getImageExtension());

    Path cached = assetsCacheDir() / ("media/stock/image/" + subPart + name);
    if (FileUtil::fileAtNativePathExists(cached)) return cached;
    // The cache holds both kinds of image in one folder, while the application folder keeps
    // default images and stock images apart.
    Path bundled = applicationDirectory() / ((useDefault ? "style/assets/" : "assets/bundle/stock/") + subPart + name);
    if (FileUtil::fileAtNativePathExists(bundled)) return bundled;
    // The file need not exist: a returned path is no proof that the image is present.
    return cached;
}

AssetResolver::Path AssetResolver::getFileForStoringRemoteAlbumImage(const model::domain::AlbumImage& albumImage,
                                                                     const model::domain::AlbumImageSize& size) const {
    // Online images are grouped by size id, with the remote id as file name: size "m" and id 7
    // give "m/remote_id/7.jpg". Other sources get one folder for each external id, with one file
    // for each width and height.
    const Path base = assetsCacheDir() / "media/albumimage";
    if (albumImage.mediaSource == AlbumImage::SOURCE_ONLINE)
        return base / safeSegment(size.id.value_or("")) / "remote_id" / (std::to_string(albumImage.getRemoteId()) + ".jpg");
    return base / safeSegment(albumImage.mediaSource) / safeSegment(albumImage.externalSourceId) /
           (std::to_string(size.width) + "x" + std::to_string(size.height) + ".jpg");
}

// Has to clean the source id exactly as getFileForStoringRemoteAlbumImage does, because this is
// the folder above the files of every source except SOURCE_ONLINE.
AssetResolver::Path AssetResolver::getDirForStoringAlbumSource(std::string_view sourceId) const {
    return assetsCacheDir() / "media/albumimage" / safeSegment(sourceId);
}

std::vector<AssetResolver::Path> AssetResolver::getUserDirectories() const {
    return {assetsCacheDir() / "media/albumimage"};
}

std::string AssetResolver::hashedFileForUrl(std::string_view url) {
    const std::string extension = FileUtil::extensionFromPath(url);
    std::string_view rest = url;
    const size_t scheme = rest.find("://");
    // Skips the three characters of "://" too, so the http and https forms of one address share a
    // file name. Text without a scheme is hashed whole. A query stays in the hashed text, so
    // addresses that differ only there get different names.
    if (scheme != std::string_view::npos) rest = rest.substr(scheme + 3);
    std::string name = platform::md5Hex(rest);
    if (!extension.empty()) name += "." + extension;
    return name;
}

std::optional<AssetResolver::Path> AssetResolver::getLocalRetailerAssetFile(
    const model::domain::RetailerAsset& asset) const {
    if (!asset.remoteUrl || asset.remoteUrl->empty()) return std::nullopt;
    const std::string name = hashedFileForUrl(*asset.remoteUrl);
    Path cached = assetsCacheDir() / "assets" / name;
    if (!FileUtil::fileAtNativePathExists(cached)) {
        // A bundled copy is found only if it was packed under the same hashed name.
        Path bundled = applicationDirectory() / "assets/bundle/assets" / name;
        if (FileUtil::fileAtNativePathExists(bundled)) return bundled;
    }
    return cached;
}

std::optional<AssetResolver::Path> AssetResolver::getFileForStoringRemoteAsset(std::optional<std::string_view> url,
                                                                               std::optional<std::string_view> subfolder,
                                                                               bool isTemp) const {
    // Only an absent address gives none; an empty one is still hashed. With subfolder "assets" and
    // isTemp false, the result is the cached path that getLocalRetailerAssetFile looks for, so the
    // two have to stay in step.
    if (!url) return std::nullopt;
    return getDirForStoringRemoteAssets(subfolder, isTemp) / hashedFileForUrl(*url);
}

AssetResolver::Path AssetResolver::getDirForStoringRemoteAssets(std::optional<std::string_view> subfolder,
                                                                bool isTemp) const {
    Path dir = isTemp ? tempStorageDir() : assetsCacheDir();
    // The subfolder is joined as given and has to be relative: appending an absolute path would
    // replace the root instead of extending it.
    if (subfolder && !subfolder->empty()) dir /= Path(std::string(*subfolder));
    return dir;
}

// Only reserves a name; the caller creates the file. The counter is shared with getTemporaryDir,
// so calls to both in turn could give "5.tmp" and then "dir_6".
AssetResolver::Path AssetResolver::getTemporaryFile() {
    Path file = tempStorageDir() / (decimal(tmpCounter_) + ".tmp");
    tmpCounter_ += 1;
    return file;
}

AssetResolver::Path AssetResolver::getTemporaryDir() {
    Path dir = tempStorageDir() / ("dir_" + decimal(tmpCounter_));
    tmpCounter_ += 1;
    return dir;
}

// Both folders use the same file name, "locale_3.json" for language 3, and neither is checked for
// the file.
AssetResolver::Path AssetResolver::getLocaleFile(int32_t languageId, bool fromDistributionBundle) const {
    const Path dir = fromDistributionBundle ? applicationDirectory() / "assets/bundle/locale" : localeCacheDir();
    return dir / ("locale_" + std::to_string(languageId) + ".json");
}

}  // namespace mobile::util
