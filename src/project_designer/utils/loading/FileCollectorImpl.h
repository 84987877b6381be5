#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Loader.h"
#include "project_designer/utils/loading/FileCollector.h"

namespace project_designer::utils::loading {

// The default collector: loads every file's address with the platform's
// display loader, all at once, and reports once every load has ended. A
// loaded picture must give a pixel; it is stored smoothed. Loads report in
// later frames; an empty list, and a file without an address, are reported
// within collectFiles.
//
// Failure messages (for the log):
//   "[FileCollectorImpl] loadFiles() Incorrect file url."
//   "[FileCollectorImpl] completeHandler(): " + "Corrupted bitmap" or "Loader not found"
//   "[FileCollectorImpl] errorHandler()" + the loader's error text
// The first failure stops the other loads and clears every file's
// collectedData, the pictures already loaded included.
class FileCollectorImpl : public FileCollector, public std::enable_shared_from_this<FileCollectorImpl> {
public:
    static constexpr const char* TAG = "FileCollectorImpl";

    ~FileCollectorImpl() override;

    void collectFiles(const CollectableFileListPtr& files, std::weak_ptr<FileCollectorDelegate> delegate) override;
    void dispose() override;

protected:
    // Starts a loader for every file; the mobile collectors first turn the
    // files into local ones and then call this.
    virtual void loadFiles();
    void filesCollectionError(const std::string& errorMessage);
    void filesCollected();
    const CollectableFileListPtr& files() const { return files_; }
    bool collecting() const { return static_cast<bool>(files_); }

private:
    struct Load {
        platform::Subscription complete;
        platform::Subscription error;
    };
    void startLoad(const CollectableFilePtr& file);
    void completeHandler(const platform::LoaderPtr& loader);
    void errorHandler(const platform::LoaderPtr& loader, const std::string& text);
    // The file that holds the loader: its listeners go, its data is cleared.
    CollectableFilePtr releaseLoader(const platform::LoaderPtr& loader);
    void cleanUp();
    void tellDelegate(const std::optional<std::string>& message);

    CollectableFileListPtr files_;
    int pendingFiles_ = 0;
    std::weak_ptr<FileCollectorDelegate> delegate_;
    std::map<const platform::Loader*, Load> loads_;
};

}  // namespace project_designer::utils::loading
