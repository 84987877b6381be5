/*
 * Loads pictures for image views one at a time from a single shared queue. processQueue picks the
 * next usable head, a resizer may first supply a smaller file, and the content loader then answers
 * through onLoadComplete or onLoadError, which remove the head and continue the queue. Between
 * loads the queue may pause after a slow one or wait while the engine runs expensive operations.
 * The content loader is kept until the queue runs empty, so holding one also marks the queue as
 * working.
 */
#include "ui/view/ImageLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <stdexcept>

#include "common/util/io/FileUtil.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/tween/TweenEngine.h"
#include "ui/UIEngine.h"
#include "ui/view/ImageFileLoader.h"
#include "ui/view/ImageView.h"
#include "util/memory/ObjectPool.h"

namespace ui::view {

namespace {

using util::memory::ObjectPool;

struct LoaderState {
    // Weak entries: waiting in the queue does not keep a view alive, and a cancelled view leaves
    // an empty entry in its place.
    std::deque<std::weak_ptr<ImageView>> queue;
    IImageContentLoaderPtr contentLoader;
    bool pooledLoader = false;
    bool isLoadPending = false;
    bool isLoadDelayed = false;
    int64_t loadStartTime = 0;
    int64_t lastLoadDuration = 0;
    bool isLoadingDefault = false;
    bool waitingForResizer = false;
    bool inProcess = false;
    ImageResizerPtr resizer;
    platform::ScopedConnection resizerConnection;
    platform::ScopedConnection expensiveConnection;
    platform::ScopedConnection pendingWatch;
    platform::TimerId pauseTimer = 0;
    platform::TimerId resizeTimer = 0;
    platform::TweenPtr continuation;
    ImageLoader::ContentLoaderFactory factory;
};

LoaderState& state() {
    static LoaderState s;
    return s;
}

void processQueue(bool forced);
void onLoadComplete(platform::DisplayObjectPtr content);
void onLoadError(const std::string& error);

// Null for an empty queue as well as for a head that was cancelled or destroyed.
std::shared_ptr<ImageView> headView() {
    auto& s = state();
    if (s.queue.empty()) return nullptr;
    return s.queue.front().lock();
}

void popHead() {
    auto& s = state();
    if (!s.queue.empty()) s.queue.pop_front();
}

std::string lowerExtension(const std::string& url) {
    std::string ext = common::util::io::FileUtil::extensionFromPath(url);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

void releaseContent(const platform::DisplayObjectPtr& content) {
    if (auto* bitmap = dynamic_cast<platform::Bitmap*>(content.get())) {
        if (bitmap->bitmapData()) bitmap->bitmapData()->dispose();
    }
}

// Content other than a bitmap counts as readable if it is there at all. For a bitmap one pixel is
// read as a trial, and an exception means no.
bool isReadable(const platform::DisplayObjectPtr& content) {
    auto* bitmap = dynamic_cast<platform::Bitmap*>(content.get());
    if (!bitmap) return content != nullptr;
    const auto& data = bitmap->bitmapData();
    if (!data || data->disposed()) return false;
    try {
        (void)data->getPixel32(0, 0);
    } catch (...) {
        return false;
    }
    return true;
}

void clearTimer(platform::TimerId& id) {
    if (id) platform::FrameLoop::main().clearTimer(id);
    id = 0;
}

void takeContentLoader() {
    auto& s = state();
    if (s.contentLoader) return;
    if (s.factory) {
        s.contentLoader = s.factory();
        s.pooledLoader = false;
    }
    // Also reached when the factory returns null, so the pooled default loader steps in.
    if (!s.contentLoader) {
        s.contentLoader = ObjectPool::take<ImageFileLoader>();
        s.pooledLoader = true;
    }
}

void returnContentLoader() {
    auto& s = state();
    if (!s.contentLoader) return;
    s.contentLoader->unload();
    // Only loaders that came from the pool go back to it; those made by a factory are just
    // dropped.
    if (s.pooledLoader) {
        if (auto file = std::dynamic_pointer_cast<ImageFileLoader>(s.contentLoader)) ObjectPool::put(file);
    }
    s.contentLoader.reset();
    s.pooledLoader = false;
}

void startContentLoad(const std::string& address) {
    auto& s = state();
    s.loadStartTime = platform::getTimer();
    s.contentLoader->load(address, {[](platform::DisplayObjectPtr content) { onLoadComplete(std::move(content)); },
                                    [](const std::string& error) { onLoadError(error); }});
}

std::string addressOf(const ImageView& view, bool isDefault) {
    return isDefault ? view.defaultUrl.value_or(std::string()) : view.localUrl();
}

void onResized(bool success, const std::string& requested, const std::string& resized) {
    auto& s = state();
    if (!s.waitingForResizer) return;  // late answer after a time-out
    s.waitingForResizer = false;
    clearTimer(s.resizeTimer);
    auto head = headView();
    // The answer is used only if the head still wants the address the resizer was asked for. A
    // failed or empty answer falls back to that original address.
    if (head && addressOf(*head, s.isLoadingDefault) == requested) {
        startContentLoad(success && !resized.empty() ? resized : requested);
    } else {
        // The head was cancelled or changed meanwhile.
        processQueue(true);
    }
}

void loadFor(ImageView& view, bool allowResize, bool isDefault) {
    auto& s = state();
    takeContentLoader();
    s.isLoadingDefault = isDefault;
    const std::string address = addressOf(view, isDefault);
    const int w = view.layoutWidth();
    const int h = view.layoutHeight();
    if (allowResize && view.resizingEnabled() && w > 0 && h > 0 && s.resizer) {
        const bool fit = !view.imageLayout() || view.imageLayout()->scaleMode == layout::ImageLayout::SCALE_MODE_ASPECT_FIT;
        // The flag and the time-out are set before resize() is called, so an answer given within
        // that call is accepted and clears the timer.
        s.waitingForResizer = true;
        clearTimer(s.resizeTimer);
        s.resizeTimer = platform::FrameLoop::main().setTimeout(ImageLoader::RESIZE_TIMEOUT_MS, [address] {
            state().resizeTimer = 0;
            onResized(false, address, "");
        });
        // The local copy keeps the resizer alive if it is replaced during the call.
        auto resizer = s.resizer;
        resizer->resize(address, w, h, ImageLoader::RESIZE_QUALITY, fit);
        return;
    }
    // Without a resizer the picture is loaded as it is.
    startContentLoad(address);
}

void startLoadForHead(ImageView& view) {
    // A view with a different default picture first gets its own picture at original size, because
    // onLoadComplete has to compare the aspect ratio before deciding which of the two to show.
    if (view.defaultUrl && *view.defaultUrl != view.localUrl()) {
        loadFor(view, false, false);
    } else {
        loadFor(view, true, view.defaultUrl.has_value());
    }
}

void stopWaitingForExpensiveOps() {
    auto& s = state();
    s.isLoadPending = false;
    s.expensiveConnection.disconnect();
    s.pendingWatch.disconnect();
}

void waitForExpensiveOps() {
    auto& s = state();
    if (s.isLoadPending) return;
    s.isLoadPending = true;
    s.expensiveConnection = UIEngine::sharedEngine().expensiveOpsChanged().connect([](bool) {
        stopWaitingForExpensiveOps();
        processQueue(false);
    });
    // The engine makes a new signal when it gets a new root; a wait on the
    // old one must not stall the queue.
    s.pendingWatch = platform::FrameLoop::main().onFrame([] {
        if (state().isLoadPending && !UIEngine::sharedEngine().isRunningExpensiveOps()) {
            stopWaitingForExpensiveOps();
            processQueue(false);
        }
    });
}

void processQueue(bool forced) {
    auto& s = state();
    // Calls made from within the loop below, for example by a view reacting to its error content,
    // return here; the running loop still finds whatever they queued.
    if (s.inProcess) return;
    if (forced) {
        clearTimer(s.pauseTimer);
        s.isLoadDelayed = false;
        if (s.isLoadPending) stopWaitingForExpensiveOps();
    } else if (s.lastLoadDuration > ImageLoader::SLOW_LOAD_MS) {
        // The duration is cleared so that the call made by the timer does not start another pause.
        s.isLoadDelayed = true;
        s.lastLoadDuration = 0;
        clearTimer(s.pauseTimer);
        s.pauseTimer = platform::FrameLoop::main().setTimeout(ImageLoader::PAUSE_AFTER_SLOW_LOAD * 1000, [] {
            state().pauseTimer = 0;
            processQueue(false);
        });
        return;
    }
    s.isLoadDelayed = false;
    if (!forced && UIEngine::sharedEngine().isRunningExpensiveOps()) {
        waitForExpensiveOps();
        return;
    }
    s.inProcess = true;
    // Clears the flag on every way out, exceptions included; a flag left set would block the queue
    // for good.
    struct Guard {
        ~Guard() { state().inProcess = false; }
    } guard;
    while (!s.queue.empty()) {
        auto view = s.queue.front().lock();
        if (!view || view->localUrl().empty()) {
            popHead();
            continue;
        }
        if (lowerExtension(view->localUrl()) == ImageLoader::ANIMATION_FILE_EXTENSION) {
            popHead();
            view->setErrorContent(ImageSource::getErrorContentGraphic());
            continue;
        }
        startLoadForHead(*view);
        // One load at a time: the view stays at the head until its answer arrives, and that answer
        // restarts the loop.
        return;
    }
    s.lastLoadDuration = 0;
    returnContentLoader();
}

void continueQueue() {
    auto& s = state();
    // The start time is set anew for each content load, so time spent waiting for the resizer is
    // not counted.
    s.lastLoadDuration = platform::getTimer() - s.loadStartTime;
    processQueue(false);
}

void onLoadComplete(platform::DisplayObjectPtr content) {
    auto& s = state();
    if (s.contentLoader) s.contentLoader->unload();
    if (!isReadable(content)) {
        onLoadError("the picture's pixels cannot be read");
        return;
    }
    auto view = headView();
    if (view) {
        if (!s.isLoadingDefault && view->defaultUrl) {
            const double h = content->height();
            const double ratio = h > 0 ? content->width() / h : 0;
            // With a default ratio of 1.5 and a tolerance of 0.1, a 1600 x 1000 picture deviates
            // by about 0.07 and is kept, while a 1000 x 1000 one deviates by about 0.33 and gives
            // way to the default. A height of 0 yields ratio 0, a deviation of 1.
            if (std::abs(1 - ratio / view->defaultAspectRatio) > view->defaultTolerance) {
                releaseContent(content);
                loadFor(*view, true, true);
                return;
            }
        }
        popHead();
        view->onContentLoaded(std::move(content));
        // Drops a continuation that is still outstanding, so that the queue is not continued
        // twice.
        if (s.continuation) s.continuation->kill();
        s.continuation = platform::TweenEngine::main().delayedCall(
            2, [] {
                state().continuation.reset();
                continueQueue();
            },
            {}, true);
        return;
    }
    // The view was cancelled or destroyed during the load: its empty entry is removed and the
    // pixels are released, as no one will take them over.
    popHead();
    releaseContent(content);
    continueQueue();
}

void onLoadError(const std::string&) {
    auto& s = state();
    if (s.contentLoader) s.contentLoader->unload();
    auto view = headView();
    // The view is held by the local pointer, so it can still be given its error content after the
    // queue has moved on.
    popHead();
    continueQueue();
    if (view) view->setErrorContent(ImageSource::getErrorContentGraphic());
}

}  // namespace

void ImageLoader::setResizer(ImageResizerPtr resizer) {
    auto& s = state();
    // Disconnecting first keeps answers of the previous resizer from reaching onResized.
    s.resizerConnection.disconnect();
    s.resizer = std::move(resizer);
    if (s.resizer) {
        s.resizerConnection = s.resizer->mediaResized().connect(
            [](bool success, std::string requested, std::string resized) { onResized(success, requested, resized); });
    }
}

const ImageResizerPtr& ImageLoader::resizer() { return state().resizer; }

void ImageLoader::load(ImageView& view, bool immediately) {
    auto& s = state();
    auto entry = std::static_pointer_cast<ImageView>(view.shared_from_this());
    // Only while no loader is held does an immediate request go to the front and skip pauses and
    // waits. Otherwise the head belongs to the load in progress, and the request joins the end.
    if (immediately && !s.contentLoader) {
        s.queue.push_front(entry);
        processQueue(true);
        return;
    }
    s.queue.push_back(entry);
    if (!s.contentLoader && !s.isLoadDelayed) {
        if (!s.isLoadPending) {
            // With a loader held or a pause running, queueing is enough, since the queue continues
            // by itself.
            processQueue(false);
        } else if (!UIEngine::sharedEngine().isRunningExpensiveOps()) {
            stopWaitingForExpensiveOps();
            processQueue(false);
        }
    }
}

void ImageLoader::cancel(ImageView& view) {
    auto& s = state();
    // Searches from the back, so of several entries for one view the latest is cancelled.
    for (auto it = s.queue.rbegin(); it != s.queue.rend(); ++it) {
        if (it->lock().get() == &view) {
            // The entry is emptied, not erased. Were the head erased during its load, the answer
            // would remove and serve the next view instead.
            it->reset();
            return;
        }
    }
}

void ImageLoader::setContentLoaderFactory(ContentLoaderFactory factory) { state().factory = std::move(factory); }

size_t ImageLoader::queueLength() { return state().queue.size(); }

std::shared_ptr<ImageView> ImageLoader::head() { return headView(); }

bool ImageLoader::isWorking() { return state().contentLoader != nullptr; }

bool ImageLoader::isLoadPending() { return state().isLoadPending; }

bool ImageLoader::isLoadDelayed() { return state().isLoadDelayed; }

bool ImageLoader::isWaitingForResizer() { return state().waitingForResizer; }

int64_t ImageLoader::lastLoadDuration() { return state().lastLoadDuration; }

void ImageLoader::resetForTesting() {
    auto& s = state();
    s.queue.clear();
    // Unloading first means the dropped loader no longer reports into the fresh state. The loader
    // is not put back into the pool here.
    if (s.contentLoader) s.contentLoader->unload();
    s.contentLoader.reset();
    s.pooledLoader = false;
    stopWaitingForExpensiveOps();
    s.isLoadDelayed = false;
    s.loadStartTime = 0;
    s.lastLoadDuration = 0;
    s.isLoadingDefault = false;
    s.waitingForResizer = false;
    s.inProcess = false;
    clearTimer(s.pauseTimer);
    clearTimer(s.resizeTimer);
    if (s.continuation) s.continuation->kill();
    s.continuation.reset();
    s.resizerConnection.disconnect();
    s.resizer.reset();
    s.factory = nullptr;
}

}  // namespace ui::view
