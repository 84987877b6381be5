/*
 * Turns a list of files into local ones, one at a time, before the base collector loads them.
 * checkNextFile() asks the subclass hooks about a file: an existing copy goes straight to
 * fileDownloaded(), otherwise downloadMedia() gets there later through follow() and an event.
 * pendingDownloads_ serves as both the count left and the position of the current file, so two
 * files must not be under way together.
 */
#include "mobile/module/design/util/loading/FileCollectorMobile.h"

#include <utility>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/io/Folders.h"

namespace mobile::module::design::util::loading {

using common::util::logging::Log;
using project_designer::utils::loading::CollectableFile;

FileCollectorMobile::FileCollectorMobile(std::shared_ptr<::mobile::ui::ImageMaster> master,
                                         std::shared_ptr<mobile::util::FileCacheUtil> cache)
    : imageMaster_(std::move(master)), cache_(std::move(cache)) {}

std::optional<std::string> FileCollectorMobile::getLocalImageFile(const std::any&, const CollectableFile&) {
    return std::nullopt;
}
std::any FileCollectorMobile::getObject(const CollectableFile&) { return {}; }
void FileCollectorMobile::downloadMedia(const std::any&, const CollectableFile&) {}

void FileCollectorMobile::loadFiles() {
    // With three files the count starts at 3 and the indexes visited are 2, 1, 0. The list needs
    // at least one file, because the index is the count less one.
    pendingDownloads_ = static_cast<int>(files()->size());
    checkNextFile();
}

bool FileCollectorMobile::inApplicationFolder(const std::string& file) {
    if (file.rfind("app:", 0) == 0) return true;
    const std::string app = platform::Folders::application().string();
    // An empty application path would be a prefix of every file, so it is ruled out first.
    return !app.empty() && file.rfind(app, 0) == 0;
}

void FileCollectorMobile::checkNextFile() {
    const auto& file = *files()->at(static_cast<size_t>(pendingDownloads_ - 1));
    const std::any object = getObject(file);
    if (!object.has_value()) {
        Log::d("Incorrect object for url: " + file.url(), TAG);
        filesCollectionError(ERROR_NO_OBJECT);
        return;
    }
    const auto local = getLocalImageFile(object, file);
    Log::d("Checking existence of image file");
    if (local && common::util::io::FileUtil::fileAtNativePathExists(*local)) {
        if (cache_ && !inApplicationFolder(*local)) cache_->update(*local);
        fileDownloaded(*local, file.url());
        return;
    }
    downloadMedia(object, file);
}

void FileCollectorMobile::fileDownloaded(const std::string& localUrl, const std::string&) {
    Log::d("fileDownloaded()  Image local url=" + localUrl, TAG);
    // The url is set before the count drops, because the count gives the index. Files that already
    // have local copies are worked through by nested calls of checkNextFile().
    files()->at(static_cast<size_t>(pendingDownloads_ - 1))->setUrl(localUrl);
    if (--pendingDownloads_ == 0) FileCollectorImpl::loadFiles();
    else checkNextFile();
}

void FileCollectorMobile::followEvents(const std::shared_ptr<platform::EventDispatcher>& notifier,
                                       const char* successType, const char* failureType, std::string failureMessage) {
    if (!notifier) {
        filesCollectionError(failureMessage);
        return;
    }
    // The weak pointer lets an event that comes after the collector is gone be ignored; once
    // locked, it keeps the collector alive until the handler returns.
    std::weak_ptr<FileCollectorImpl> self = weak_from_this();
    auto ended = [this, self, failureType, failureMessage](platform::Event& e) {
        auto alive = self.lock();
        if (!alive) return;
        // Both are cleared before the outcome is handled, since fileDownloaded() may start the
        // next download and fill them again.
        listening_.clear();
        withdraw_ = nullptr;
        if (e.type() == failureType) {
            filesCollectionError(failureMessage);
            return;
        }
        const auto& outcome = static_cast<::mobile::ui::AbstractDownloadEvent&>(e);
        fileDownloaded(outcome.localUrl, outcome.remoteUrl);
    };
    listening_.push_back(notifier->subscribe(successType, ended));
    listening_.push_back(notifier->subscribe(failureType, ended));
}

void FileCollectorMobile::dropDownload() {
    listening_.clear();
    // Emptying withdraw_ before calling it means a repeated call hands nothing back twice.
    if (auto withdraw = std::exchange(withdraw_, nullptr)) withdraw();
}

void FileCollectorMobile::dispose() {
    dropDownload();
    FileCollectorImpl::dispose();
}

}  // namespace mobile::module::design::util::loading
