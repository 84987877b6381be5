/*
 * Loads stock images that are identified by number. getObject() builds a small description from
 * the file's id and its address's extension, and the other two hooks use that same description,
 * first to ask the asset resolver for a local file and then to request the download.
 */
#include "mobile/module/design/util/loading/ProductFileCollectorMobile.h"

#include "common/util/io/FileUtil.h"
#include "mobile/model/domain/DomainObjectWithImage.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/AssetResolver.h"
#include "common/util/date/DateUtil.h"

namespace mobile::module::design::util::loading {

using model::domain::DomainObjectWithImageInfo;
using project_designer::utils::loading::CollectableFile;
using StockItem = std::shared_ptr<DomainObjectWithImageInfo>;

ProductFileCollectorMobile::ProductFileCollectorMobile(std::shared_ptr<::mobile::ui::ImageMaster> master,
                                                       std::shared_ptr<mobile::util::FileCacheUtil> cache,
                                                       std::shared_ptr<mobile::util::AssetResolver> resolver)
    : FileCollectorMobile(std::move(master), std::move(cache)), assetResolver_(std::move(resolver)) {}

std::any ProductFileCollectorMobile::getObject(const CollectableFile& file) {
    // The empty result ends the whole collection with ERROR_NO_OBJECT, not just this file.
    if (file.id() == 0) return {};
    // The any then holds exactly the StockItem type; the casts below would throw std::bad_any_cast
    // for another.
    return std::make_shared<DomainObjectWithImageInfo>(0, file.id(), common::util::io::FileUtil::extensionFromPath(file.url()),
                                                       common::util::date::DateUtil::NEVER);
}

std::optional<std::string> ProductFileCollectorMobile::getLocalImageFile(const std::any& object,
                                                                         const CollectableFile&) {
    // The resolver gets a plain pointer; the caller's any keeps the description alive during the
    // call.
    auto local = assetResolver_->getLocalStockItemFile(std::any_cast<const StockItem&>(object).get());
    if (!local) return std::nullopt;
    return local->string();
}

void ProductFileCollectorMobile::downloadMedia(const std::any& object, const CollectableFile&) {
    follow(imageMaster()->downloadStockMedia(*std::any_cast<const StockItem&>(object), false),
           ::mobile::ui::FileDownloadEvent::FILE_DOWNLOADED, ::mobile::ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED,
           ERROR_DOWNLOAD);
}

}  // namespace mobile::module::design::util::loading
