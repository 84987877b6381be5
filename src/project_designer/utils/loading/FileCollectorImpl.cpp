/*
 * Loads the files of a list in parallel, one platform loader each, and turns their separate
 * reports into a single outcome. While a file loads, its collectedData holds the loader, which is
 * how releaseLoader() finds the file a report belongs to. Success comes when pendingFiles_ falls
 * to 0; a failure runs cleanUp() first. Both end in tellDelegate(), which empties the collector
 * before it calls out.
 */
#include "project_designer/utils/loading/FileCollectorImpl.h"

#include <stdexcept>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"

namespace project_designer::utils::loading {

FileCollectorImpl::~FileCollectorImpl() { loads_.clear(); }

void FileCollectorImpl::collectFiles(const CollectableFileListPtr& files,
                                     std::weak_ptr<FileCollectorDelegate> delegate) {
    pendingFiles_ = 0;
    delegate_ = std::move(delegate);
    files_ = files;
    if (!files_ || files_->empty()) {
        filesCollected();
        return;
    }
    loadFiles();
}

void FileCollectorImpl::loadFiles() {
    // The full count is set before any load starts, so it reaches 0 only with the last file: with
    // three files, the first two completions leave 2 and 1.
    pendingFiles_ = static_cast<int>(files_->size());
    // A copy: a failure inside the loop clears files_.
    const auto files = files_;
    for (const auto& file : *files) {
        if (file->url().empty()) {
            // Loaders started for earlier files of the list are closed by this call.
            filesCollectionError("[FileCollectorImpl] loadFiles() Incorrect file url.");
            return;
        }
        startLoad(file);
    }
}

void FileCollectorImpl::startLoad(const CollectableFilePtr& file) {
    auto loader = std::make_shared<platform::Loader>();
    // The listeners are stored in loads_, which this object owns, so a shared pointer here would
    // keep the collector alive through itself. weak_from_this() needs the collector to be owned by
    // a shared_ptr; otherwise the handlers find nothing to lock and do nothing.
    std::weak_ptr<FileCollectorImpl> self = weak_from_this();
    std::weak_ptr<platform::Loader> weakLoader = loader;
    Load& load = loads_[loader.get()];
    load.complete = loader->subscribe(platform::Event::COMPLETE, [self, weakLoader](platform::Event&) {
        auto me = self.lock();
        auto l = weakLoader.lock();
        if (me && l) me->completeHandler(l);
    });
    load.error = loader->subscribe(platform::IOErrorEvent::IO_ERROR, [self, weakLoader](platform::Event& e) {
        auto me = self.lock();
        auto l = weakLoader.lock();
        if (me && l) me->errorHandler(l, static_cast<platform::IOErrorEvent&>(e).text());
    });
    // From here on the file owns the loader; the local pointer ends with this method and the
    // listeners hold it weakly.
    file->collectedData = loader;
    loader->load(file->url());
}

CollectableFilePtr FileCollectorImpl::releaseLoader(const platform::LoaderPtr& loader) {
    loads_.erase(loader.get());
    if (!files_) return nullptr;
    for (const auto& file : *files_) {
        if (file->collectedData != loader) continue;
        --pendingFiles_;
        file->collectedData = nullptr;
        return file;
    }
    return nullptr;
}

void FileCollectorImpl::completeHandler(const platform::LoaderPtr& loader) {
    auto file = releaseLoader(loader);
    std::optional<std::string> error;
    std::shared_ptr<platform::Bitmap> content = loader->takeContent();
    if (!file) {
        error = "Loader not found";
    } else if (content) {
        const auto& data = content->bitmapData();
        bool readable = data && !data->disposed();
        if (readable) {
            try {
                // Reading one pixel is the test: a bitmap whose read throws a logic_error is
                // treated as corrupted.
                data->getPixel(0, 0);
            } catch (const std::logic_error&) {
                readable = false;
            }
        }
        if (!readable) error = "Corrupted bitmap";
        else content->setSmoothing(true);
    }
    if (error) {
        filesCollectionError("[FileCollectorImpl] completeHandler(): " + *error);
        return;
    }
    file->collectedData = content;
    if (pendingFiles_ == 0) filesCollected();
}

void FileCollectorImpl::errorHandler(const platform::LoaderPtr& loader, const std::string& text) {
    releaseLoader(loader);
    filesCollectionError("[FileCollectorImpl] errorHandler()" + text);
}

void FileCollectorImpl::filesCollectionError(const std::string& errorMessage) {
    // cleanUp() walks files_, so it has to run before tellDelegate() releases the list.
    cleanUp();
    tellDelegate(errorMessage);
}

void FileCollectorImpl::filesCollected() { tellDelegate(std::nullopt); }

void FileCollectorImpl::cleanUp() {
    // The listeners go first, so nothing a loader reports while it is closed comes back to the
    // handlers.
    loads_.clear();
    if (files_) {
        for (const auto& file : *files_) {
            if (auto loader = std::dynamic_pointer_cast<platform::Loader>(file->collectedData)) {
                loader->close();
                loader->unload();
            }
            file->collectedData = nullptr;
        }
    }
    pendingFiles_ = 0;
}

void FileCollectorImpl::tellDelegate(const std::optional<std::string>& message) {
    // Both members are emptied before the call, so a delegate may dispose of the collector or
    // start another collection from inside it without that being undone afterwards.
    auto delegate = delegate_.lock();
    auto files = files_;
    delegate_.reset();
    files_.reset();
    if (!delegate) return;
    if (message) delegate->fileCollectionFailed(*message, files);
    else delegate->fileCollectionComplete(files);
}

void FileCollectorImpl::dispose() {
    // During a collection this stops the loaders and clears the files. Once an outcome was told,
    // files_ is already empty and the collected pictures stay in their files.
    cleanUp();
    delegate_.reset();
    files_.reset();
}

}  // namespace project_designer::utils::loading
