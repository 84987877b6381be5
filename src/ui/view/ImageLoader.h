#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/view/IImageContentLoader.h"
#include "ui/view/ImageResizer.h"

namespace ui::view {

class ImageView;

// The one global queue through which image views load their pictures from
// local file addresses: one load at a time, none started while the engine
// runs an expensive operation (unless a plain load is asked for while the
// loader is idle), spaced out by 0.2 s after a load that took more than
// 250 ms, optionally through the resizer that first writes a copy of the file
// at the view's size, with a fall-back to the view's default picture when the
// loaded one has the wrong shape and the error graphic when loading fails.
//
// Static operations over one instance; everything runs on the frame loop.
class ImageLoader {
public:
    static constexpr int SLOW_LOAD_MS = 250;
    static constexpr double PAUSE_AFTER_SLOW_LOAD = 0.2;
    static constexpr int RESIZE_QUALITY = 90;
    // A resize that has not answered after this long counts as failed.
    static constexpr double RESIZE_TIMEOUT_MS = 15000;
    // The runtime's packaged animation files; never decoded.
    static constexpr const char* ANIMATION_FILE_EXTENSION = "swf";

    using ContentLoaderFactory = std::function<IImageContentLoaderPtr()>;

    ImageLoader() = delete;

    // Replaces the resizer (listening to the new one's mediaResized only).
    static void setResizer(ImageResizerPtr resizer);
    static const ImageResizerPtr& resizer();

    // Queues the view (its localUrl and defaultUrl are read when its turn comes).
    static void load(ImageView& view, bool immediately = false);
    // Withdraws the view's latest queued entry, leaving an empty entry in its place.
    static void cancel(ImageView& view);

    // --- diagnostics and tests ------------------------------------------------
    // Content loaders come from this factory instead of the pool (none: the pool).
    static void setContentLoaderFactory(ContentLoaderFactory factory);
    // Entries in the queue, empty ones included.
    static size_t queueLength();
    // The view at the head of the queue (null when it is empty or cancelled).
    static std::shared_ptr<ImageView> head();
    static bool isWorking();          // a content loader is in use
    static bool isLoadPending();      // waiting for expensive operations to end
    static bool isLoadDelayed();      // waiting out the pause after a slow load
    static bool isWaitingForResizer();
    static int64_t lastLoadDuration();
    // Forgets the queue, the resizer and every pending wait.
    static void resetForTesting();
};

}  // namespace ui::view
