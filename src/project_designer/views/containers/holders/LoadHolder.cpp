/*
 * Runs one file collection at a time for a holder and passes its outcome on to drawing. load()
 * drops the previous collection and picture, then starts a new collector, which answers through
 * fileCollectionComplete() or fileCollectionFailed(). Both give up the collector and the preloader
 * before anything is drawn.
 */
#include "project_designer/views/containers/holders/LoadHolder.h"

#include "platform/display/Bitmap.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/Logger.h"

namespace project_designer::views::containers::holders {

using utils::Logger;

LoadHolder::~LoadHolder() { disposeCollector(); }

void LoadHolder::disposeCollector() {
    if (!collector_) return;
    // The member is emptied before dispose() runs, so a nested call finds nothing left to dispose,
    // while the local pointer keeps the collector alive until it returns.
    auto collector = std::move(collector_);
    collector_.reset();
    collector->dispose();
}

void LoadHolder::load() {
    Logger::verbose("load()", TAG);
    disposeCollector();
    cleanUpExistingImage();
    showPreloader();
    auto files = std::make_shared<utils::loading::CollectableFileList>();
    if (auto file = createCollectableFile()) files->push_back(std::move(file));
    collector_ = createFileCollector();
    // shared_from_this() requires that the holder is already owned by a shared_ptr.
    std::shared_ptr<FileCollectorDelegate> self =
        std::static_pointer_cast<LoadHolder>(std::static_pointer_cast<factories::FactoryInjectable>(shared_from_this()));
    // The collector may answer within collectFiles; it is ours until then.
    auto collector = collector_;
    // An answer inside this call resets collector_, so the call goes through the local copy, which
    // keeps the collector alive until it returns.
    collector->collectFiles(files, self);
}

utils::loading::FileCollectorPtr LoadHolder::createFileCollector() { return factory()->createImageFileCollector(); }

platform::DisplayObjectPtr LoadHolder::firstBitmap(const utils::loading::CollectableFileListPtr& files) {
    if (!files || files->empty()) return nullptr;
    const auto& data = files->front()->collectedData;
    // Data of another kind gives null, and drawHolder() is then called with that null.
    return std::dynamic_pointer_cast<platform::Bitmap>(data) ? data : nullptr;
}

void LoadHolder::fileCollectionComplete(const utils::loading::CollectableFileListPtr& files) {
    Logger::debug("fileCollectionComplete()", TAG);
    disposeCollector();
    auto graphic = firstBitmap(files);
    removePreloader();
    drawHolder(graphic, true);
}

void LoadHolder::fileCollectionFailed(const std::string& errorMessage, const utils::loading::CollectableFileListPtr&) {
    Logger::error("fileCollectionFailed(): " + errorMessage, TAG);
    disposeCollector();
    removePreloader();
    dispatchDrawError(events::DesignerErrorEvent::ERROR_TYPE_ERROR_LOADING_HOLDER);
}

void LoadHolder::dispatchDrawError(const std::string& errorType) {
    // Drawn before the event goes out, so listeners find the failure graphic in place.
    drawErrorGraphic();
    dispatch<events::DesignerErrorEvent>(events::DesignerErrorEvent::ERROR, errorType);
}

void LoadHolder::cleanUp() {
    disposeCollector();
    cleanUpExistingImage();
    FactoryInjectablePresenter::cleanUp();
}

}  // namespace project_designer::views::containers::holders
