#pragma once

#include <functional>
#include <thread>

#include "common/util/io/FileUtil.h"
#include "platform/core/FrameLoop.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageView.h"
#include "ui/view/ImageWorkQueue.h"
#include "ui/view/ViewContainer.h"

namespace ui_test {

// Every image view under `view` that loads an address shows its picture (or
// its error graphic), faded in and rasterised.
inline bool picturesShown(::ui::view::View* view) {
    if (!view) return true;
    if (auto* image = dynamic_cast<::ui::view::ImageView*>(view))
        if (!image->localUrl().empty() &&
            ((!image->image() && !image->hasErrorContent()) || image->isFadingIn() || image->isWaitingForRaster()))
            return false;
    if (auto* container = dynamic_cast<::ui::view::ViewContainer*>(view))
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (!picturesShown(container->getViewAt(i).get())) return false;
    return true;
}

// Turns the loop until no picture is being read, decoded or resized and
// every picture under `root` shows. Idle for a few rounds in a row: a
// finished read may start the next step a turn later. Decoding runs on its
// own thread, which may still work off an earlier test's pictures: the loop
// is turned often, a frame (`frame`) shown now and then.
inline void waitForPictures(::ui::view::View* root, const std::function<void()>& frame) {
    using ::ui::view::ImageLoader;
    for (int i = 0, idle = 0; i < 400000 && idle < 8; ++i) {
        const bool busy = ::ui::view::ImageWorkQueue::pending() > 0 || ImageLoader::queueLength() > 0 ||
                          ImageLoader::isWorking() || ImageLoader::isLoadPending() || ImageLoader::isLoadDelayed() ||
                          ImageLoader::isWaitingForResizer() || common::util::io::FileUtil::pendingOperations() > 0;
        idle = busy || !picturesShown(root) ? 0 : idle + 1;
        platform::FrameLoop::main().turn(false);
        std::this_thread::yield();
        if (i % 50 == 0 || !busy) frame();
    }
}

}  // namespace ui_test
