#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "platform/framework/Command.h"

namespace platform {
class CommandMap;
}
namespace mobile::model::domain {
class IDomainObjectWithImageInfo;
}

namespace mobile::ui {
class FileDownloadNotifier;
}

namespace mobile::controller::stock::build {

using ui::FileDownloadNotifier;

// "appModeValidated": outside the data mode the start-up goes on
// ("allStockImagesLoaded"). In a data-build run, downloads every missing
// picture of the main categories (last to first), the design images of the
// view-based categories' products and the languages' pictures, each shared
// download counted once, and waits for the last; failed downloads are
// warning lines, pictures that arrived but could not be written are errors. Then the kiosk stage when the retailer allows that mode, else the
// run's end.
class LoadStockImagesCommand : public platform::Command {
public:
    void execute() override;

private:
    void download(const model::domain::IDomainObjectWithImageInfo& item);
    void downloadDesignImages(const std::string& code);
    void onEnded(platform::Event& event);
    void progress(std::int64_t loaded, std::int64_t total);
    void finishImageStage();

    int downloaded_ = 0;
    int total_ = 0;
    std::set<const FileDownloadNotifier*> seen_;
    std::vector<platform::Subscription> listening_;
};

// "loadBYODDataRequested": the kiosk stage of a data-build run: the
// retailer's assets, then the head office's kiosk stores, then the first
// store's general settings; each failure ends the run with its text.
class LoadBYODBuildDataCommand : public platform::Command {
public:
    void execute() override;

private:
    void listen(const char* success, const char* failure, std::function<void()> onSuccess,
                std::string failureText);
    void end(const std::string& errors);

    std::vector<platform::Subscription> listening_;
};

// The first "buildDataLoadComplete": writes the error text, writes the
// database whole and closes it, writes the social-network keys, closes the
// logs and requests the shutdown. The run counts as failed when any error
// line was written during it, or could not be written (a database, a key
// file or a log line that could not be written is an error line).
class FinishBuildDataLoadCommand : public platform::Command {
public:
    void execute() override;

private:
    void writeRemoteProperties();

    static constexpr const char* REMOTE_PROPERTIES = "remote.properties";
};

}  // namespace mobile::controller::stock::build
