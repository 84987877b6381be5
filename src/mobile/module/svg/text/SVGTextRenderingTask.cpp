/*
 * Carries one text from the queue's start to a single answer. The delegate replies either with a
 * picture file, which is loaded, placed and passed to finish, or with a ready display object,
 * which goes to finish directly. The flag invalid_ is set by both finish and stop, whichever comes
 * first, and closes the task to any later answer. The task has to be owned by a shared_ptr, as
 * start and finish call shared_from_this.
 */
#include "mobile/module/svg/text/SVGTextRenderingTask.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "mobile/module/svg/text/SVGTextRenderingDelegate.h"
#include "platform/core/FrameLoop.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Loader.h"

namespace mobile::module::svg {

using project_designer::views::containers::SVGTextVO;

SVGTextRenderingTask::SVGTextRenderingTask(project_designer::views::containers::SVGTextVOPtr text,
                                           std::weak_ptr<SVGTextRenderingDelegate> delegate, OnComplete onComplete,
                                           double resolution)
    : text_(std::move(text)), delegate_(std::move(delegate)), onComplete_(std::move(onComplete)), resolution_(resolution) {}

SVGTextRenderingTask::~SVGTextRenderingTask() { releaseLoader(); }

// The subscriptions go first, so closing the loader cannot call back into this task. Repeated
// calls are harmless, as loader_ is empty after the first.
void SVGTextRenderingTask::releaseLoader() {
    loaded_.cancel();
    failed_.cancel();
    if (!loader_) return;
    // The answer may come from inside the loader's own dispatch: it goes on a later turn.
    auto loader = std::move(loader_);
    loader->close();
    platform::FrameLoop::main().post([loader] {});
}

void SVGTextRenderingTask::start(util::queue::IQueueTaskCompleteDelegate& queue) {
    // Set before asking the delegate, which may answer within the call; finish needs the queue
    // then.
    queue_ = &queue;
    if (auto delegate = delegate_.lock()) delegate->taskRequestedRendering(shared_from_this());
}

void SVGTextRenderingTask::stop() {
    invalid_ = true;
    releaseLoader();
    // A result is held only from the renderer's answer until the picture is loaded; stopped in
    // between, the task deletes the file itself.
    if (result_ && !result_->file.empty()) {
        std::error_code ignored;
        std::filesystem::remove(result_->file, ignored);
    }
    result_.reset();
    onComplete_ = nullptr;
    // Comes last, because the delegate may drop its reference to this task here.
    if (auto delegate = delegate_.lock()) delegate->taskCancelledRendering(*this);
}

void SVGTextRenderingTask::processRenderingResult(std::optional<ane::svg::SVGRenderedTextResult> result) {
    if (!result || !result->success || result->file.empty()) return finish(nullptr);
    result_ = std::move(result);
    loader_ = std::make_shared<platform::Loader>();
    const std::string file = result_->file;
    // Both outcomes delete the file, then go on to loaded, which takes null as a failure. The path
    // is copied so that it does not depend on result_. The bare `this` holds because
    // releaseLoader, also run by the destructor, cancels both subscriptions.
    auto done = [this, file](std::shared_ptr<platform::DisplayObject> bitmap) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        loaded(std::move(bitmap));
    };
    loaded_ = loader_->subscribe(platform::Event::COMPLETE, [this, done](platform::Event&) { done(loader_->takeContent()); });
    failed_ = loader_->subscribe(platform::IOErrorEvent::IO_ERROR, [done](platform::Event&) { done(nullptr); });
    loader_->load("file://" + file);
}

void SVGTextRenderingTask::loaded(std::shared_ptr<platform::DisplayObject> bitmap) {
    if (!bitmap || !result_ || invalid_) return finish(nullptr);
    // The rectangle is in the text's units; the picture has `resolution_`
    // pixels to each of them.
    ane::svg::SVGRect r = result_->rect;
    text_->cutByBox = false;  // a text larger than its box is scaled into it
    bitmap->setScaleX(1 / resolution_);
    bitmap->setScaleY(1 / resolution_);
    const bool fits = text_->isEditable() && !std::isnan(text_->width()) && !std::isnan(text_->height()) && !text_->ignoreAlign;
    if (fits) {
        // Only shrinks, by the tighter side: a 200 x 50 text in a 100 x 40 box gets min(0.5, 0.8)
        // = 0.5 and becomes 100 x 25. At resolution 2 the bitmap's scale is then 0.25.
        if (r.width > text_->width() || r.height > text_->height()) {
            const double scale = std::min(text_->width() / r.width, text_->height() / r.height);
            bitmap->setScaleX(scale / resolution_);
            bitmap->setScaleY(scale / resolution_);
            r = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
        }
        // Uses the width after shrinking: 60 units in a box of 100 move by 20 when centred and by
        // 40 when right-aligned.
        if (text_->align == SVGTextVO::ALIGN_CENTER) r.x += (text_->width() - r.width) / 2;
        else if (text_->align == SVGTextVO::ALIGN_RIGHT) r.x += text_->width() - r.width;
    } else if (text_->isEditable() && text_->ignoreAlign) {
        // As the template placed it: its runs start at the text's anchor,
        // which a centred text has in its middle and a right-aligned one at
        // its end (the template's text-anchor).
        if (text_->align == SVGTextVO::ALIGN_CENTER) r.x -= r.width / 2;
        else if (text_->align == SVGTextVO::ALIGN_RIGHT) r.x -= r.width;
    }
    bitmap->setX(r.x);
    bitmap->setY(r.y);
    if (auto* picture = dynamic_cast<platform::Bitmap*>(bitmap.get())) picture->setSmoothing(true);
    result_.reset();
    finish(bitmap);
}

void SVGTextRenderingTask::processNonNativeResult(const platform::DisplayObjectPtr& rendered) { finish(rendered); }

// Safe to reach again from the calls it makes, because invalid_ is set before them.
void SVGTextRenderingTask::finish(const platform::DisplayObjectPtr& display) {
    if (invalid_) return;
    invalid_ = true;  // one answer only
    releaseLoader();
    result_.reset();
    auto onComplete = std::move(onComplete_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    onComplete_ = nullptr;
    // Keeps the task alive to the end of this method, even if the queue drops its last reference
    // in taskComplete.
    auto self = shared_from_this();
    if (queue_) queue_->taskComplete(*this);
    if (onComplete) onComplete(display);
}

}  // namespace mobile::module::svg
