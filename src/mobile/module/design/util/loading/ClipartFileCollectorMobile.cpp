/*
 * Supplies the base collector's three hooks for files known by their address. getObject() turns
 * the address into one for the session's size, and that string is what the other two hooks
 * receive, so the local copy looked for and the download target are the same path.
 */
#include "mobile/module/design/util/loading/ClipartFileCollectorMobile.h"

#include "mobile/ui/DownloadEvents.h"

namespace mobile::module::design::util::loading {

using project_designer::utils::loading::CollectableFile;

ClipartFileCollectorMobile::ClipartFileCollectorMobile(std::shared_ptr<::mobile::ui::ImageMaster> master,
                                                       std::shared_ptr<mobile::util::FileCacheUtil> cache,
                                                       DesignSessionPtr session)
    : FileCollectorMobile(std::move(master), std::move(cache)), session_(std::move(session)) {}

std::string ClipartFileCollectorMobile::sizedAddress(const std::string& url, const std::string& sizeName) {
    const auto slash = url.rfind('/');
    if (slash == std::string::npos) return sizeName + "/" + url;
    // The tail still begins with its slash, so only the one before the size name is added.
    return url.substr(0, slash) + "/" + sizeName + url.substr(slash);
}

std::any ClipartFileCollectorMobile::getObject(const CollectableFile& file) {
    // An empty result makes checkNextFile() end the collection with ERROR_NO_OBJECT.
    if (!session_ || !session_->active() || file.url().empty()) return {};
    return sizedAddress(file.url(), session_->sizeName());
}

std::optional<std::string> ClipartFileCollectorMobile::getLocalImageFile(const std::any& object,
                                                                         const CollectableFile&) {
    auto local = session_->localFileForDesignAsset(std::any_cast<const std::string&>(object));
    if (!local) return std::nullopt;
    return local->string();
}

void ClipartFileCollectorMobile::downloadMedia(const std::any& object, const CollectableFile&) {
    const auto& address = std::any_cast<const std::string&>(object);
    auto file = session_->localFileForDesignAsset(address);
    // The session is asked again here; if it no longer gives a path, the null notifier makes
    // follow() report ERROR_DOWNLOAD.
    follow(file ? imageMaster()->downloadRemoteAsset(address, *file) : nullptr,
           ::mobile::ui::FileDownloadEvent::FILE_DOWNLOADED, ::mobile::ui::FileDownloadEvent::FILE_DOWNLOAD_FAILED,
           ERROR_DOWNLOAD);
}

}  // namespace mobile::module::design::util::loading
