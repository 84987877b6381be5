#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/AlbumImageSize.h"
#include "mobile/model/domain/IDomainObjectWithImageInfo.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/service/local/ApplicationProperties.h"

namespace platform {
class Injector;
}

namespace mobile::util {

// The one place that knows where the application's files lie. It computes
// paths only: it creates no folder and writes no file; it tests whether files
// exist only where a lookup falls back to the application folder.
//
// Three roots: the application folder (installed, read-only), the storage
// folder of the application properties, and the cache folder (the platform's
// cache folder on iOS, the storage folder elsewhere; chosen at first use).
//
// Album-image paths are built from backend and social-source data; every part
// taken from such data is cut down to a plain file name (no separators, never
// "." or ".."), so those paths always stay under the asset cache.
class AssetResolver {
public:
    using Path = std::filesystem::path;

    static constexpr const char* DATABASE_FILE_NAME = "brisola_database_cache.db";

    explicit AssetResolver(std::shared_ptr<service::local::ApplicationProperties> appProperties);
    // Made by the injector with the mapped ApplicationProperties.
    explicit AssetResolver(platform::Injector& injector);

    // The roots.
    Path applicationDirectory() const;
    Path storageDirectory() const;
    const Path& cacheDirectory() const;

    // The address prefix of stock images (none until set).
    const std::optional<std::string>& imageUrlHead() const { return imageUrlHead_; }
    void setImageUrlHead(std::optional<std::string> head) { imageUrlHead_ = std::move(head); }

    Path bundledStyleFile() const;
    Path retailerStyleFile() const;
    Path bundledAssetsDir() const;
    Path bundledDatabaseFile() const;
    Path localDatabaseFile() const;
    Path retailerNativeAssetsDir() const;
    Path defaultLocaleFile() const;
    Path defaultGraphicAssetFile() const;
    Path assetsCacheDir() const;
    Path localeCacheDir() const;
    Path tempStorageDir() const;
    Path cacheInfoFile() const;

    std::optional<std::string> getRemoteUrlForStockItem(const model::domain::IDomainObjectWithImageInfo& stockItem) const;
    // None without an item, and when its image extension is not empty or 1
    // to 8 letters and digits (logged): the extension reaches a file name.
    std::optional<Path> getLocalStockItemFile(const model::domain::IDomainObjectWithImageInfo* stockItem,
                                              bool forceDefault = false) const;
    Path getFileForStoringRemoteAlbumImage(const model::domain::AlbumImage& albumImage,
                                           const model::domain::AlbumImageSize& size) const;
    Path getDirForStoringAlbumSource(std::string_view sourceId) const;
    std::vector<Path> getUserDirectories() const;
    std::optional<Path> getLocalRetailerAssetFile(const model::domain::RetailerAsset& asset) const;
    std::optional<Path> getFileForStoringRemoteAsset(std::optional<std::string_view> url,
                                                     std::optional<std::string_view> subfolder = std::nullopt,
                                                     bool isTemp = false) const;
    Path getDirForStoringRemoteAssets(std::optional<std::string_view> subfolder = std::nullopt,
                                      bool isTemp = false) const;
    // A new name in the temporary folder at every call.
    Path getTemporaryFile();
    Path getTemporaryDir();
    Path getLocaleFile(int32_t languageId, bool fromDistributionBundle) const;

    // The file name of a remote address: the lower-case hexadecimal MD5 of
    // the UTF-8 address without its scheme (everything up to the first "://"),
    // followed by "." and the address's extension when it has one.
    static std::string hashedFileForUrl(std::string_view url);
    // The extension part of a stock image: "" or "." + the extension.
    static std::string extensionPart(const std::optional<std::string>& extension);

private:
    std::shared_ptr<service::local::ApplicationProperties> appProperties_;
    mutable std::optional<Path> cacheDirectory_;
    std::optional<std::string> imageUrlHead_;
    double tmpCounter_;
};

}  // namespace mobile::util
