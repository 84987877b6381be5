#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/ui/ImageMaster.h"
#include "platform/core/EventDispatcher.h"
#include "project_designer/utils/loading/FileCollectorImpl.h"

namespace mobile::util {
class FileCacheUtil;
}

namespace mobile::module::design::util::loading {

// The device's collection: every file first becomes a local file (its local
// copy when there is one, else a download through the media provider), one
// file after another from the last to the first, at most one download at a
// time; then the default collector loads all the local files together. The
// delegate receives the list in its order, each url now the local file's.
//
// A subclass says what a file stands for (getObject), where its local copy
// lies (getLocalImageFile) and how to download it (downloadMedia, which ends
// in fileDownloaded or in a failure with the subclass's message). Failures:
//   "[FileCollectorMobile] loadFiles()"   a file stands for nothing
//   "[<Subclass>] download failed"        its download failed
// and then those of FileCollectorImpl. A use of a local copy outside the
// application folder is recorded in the disk cache.
class FileCollectorMobile : public project_designer::utils::loading::FileCollectorImpl {
public:
    static constexpr const char* TAG = "FileCollectorMobile";
    static constexpr const char* ERROR_NO_OBJECT = "[FileCollectorMobile] loadFiles()";

    FileCollectorMobile(std::shared_ptr<::mobile::ui::ImageMaster> master,
                        std::shared_ptr<mobile::util::FileCacheUtil> cache);

    const std::shared_ptr<::mobile::ui::ImageMaster>& imageMaster() const { return imageMaster_; }
    void dispose() override;

protected:
    void loadFiles() override;

    virtual std::optional<std::string> getLocalImageFile(const std::any& object,
                                                         const project_designer::utils::loading::CollectableFile& file);
    virtual std::any getObject(const project_designer::utils::loading::CollectableFile& file);
    virtual void downloadMedia(const std::any& object, const project_designer::utils::loading::CollectableFile& file);
    void fileDownloaded(const std::string& localUrl, const std::string& remoteUrl);

    // Follows the notifier's two outcomes (a null notifier is a failed
    // download): success goes to fileDownloaded, failure to failureMessage.
    template <class Notifier>
    void follow(const std::shared_ptr<Notifier>& notifier, const char* successType, const char* failureType,
                std::string failureMessage) {
        if (notifier) withdraw_ = [master = imageMaster_, notifier] { master->cancelQueued(notifier); };
        followEvents(notifier, successType, failureType, std::move(failureMessage));
    }
    // Stops following and hands the running download back.
    void dropDownload();

private:
    void checkNextFile();
    void followEvents(const std::shared_ptr<platform::EventDispatcher>& notifier, const char* successType,
                      const char* failureType, std::string failureMessage);
    static bool inApplicationFolder(const std::string& file);

    std::shared_ptr<::mobile::ui::ImageMaster> imageMaster_;
    std::shared_ptr<mobile::util::FileCacheUtil> cache_;
    int pendingDownloads_ = 0;
    // Hands the running download back to the media provider.
    std::function<void()> withdraw_;
    std::vector<platform::Subscription> listening_;
};

}  // namespace mobile::module::design::util::loading
