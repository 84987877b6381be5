#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "mobile/ane/svg/SVGTypes.h"
#include "mobile/util/queue/IQueueTask.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "project_designer/views/containers/SVGTextVO.h"

namespace platform {
class Loader;
}

namespace mobile::module::svg {

class SVGTextRenderingDelegate;

// One text's rendering in the renderer's queue: asks the delegate to render
// when the queue starts it, loads the picture the native renderer wrote
// (deleting the file), fits an edited text into its box, and calls back once
// with the picture or none. A stopped task never calls back.
class SVGTextRenderingTask : public util::queue::IQueueTask, public std::enable_shared_from_this<SVGTextRenderingTask> {
public:
    using OnComplete = std::function<void(const platform::DisplayObjectPtr& display)>;

    // `resolution`: the pixels the native renderer draws to each unit of the text.
    SVGTextRenderingTask(project_designer::views::containers::SVGTextVOPtr text,
                         std::weak_ptr<SVGTextRenderingDelegate> delegate, OnComplete onComplete, double resolution = 1);
    ~SVGTextRenderingTask() override;

    const project_designer::views::containers::SVGTextVOPtr& textVO() const { return text_; }
    bool isInvalid() const { return invalid_; }
    double resolution() const { return resolution_; }

    void start(util::queue::IQueueTaskCompleteDelegate& queue) override;
    bool equals(const util::queue::IQueueTask&) const override { return false; }
    bool stoppable() const override { return true; }
    void stop() override;

    // The native renderer's answer; none when rendering failed.
    void processRenderingResult(std::optional<ane::svg::SVGRenderedTextResult> result);
    // The text drawn without the native renderer.
    void processNonNativeResult(const platform::DisplayObjectPtr& rendered);

private:
    void loaded(std::shared_ptr<platform::DisplayObject> bitmap);
    void finish(const platform::DisplayObjectPtr& display);
    void releaseLoader();

    project_designer::views::containers::SVGTextVOPtr text_;
    std::weak_ptr<SVGTextRenderingDelegate> delegate_;
    OnComplete onComplete_;
    util::queue::IQueueTaskCompleteDelegate* queue_ = nullptr;
    bool invalid_ = false;
    double resolution_ = 1;
    std::optional<ane::svg::SVGRenderedTextResult> result_;
    std::shared_ptr<platform::Loader> loader_;
    platform::Subscription loaded_;
    platform::Subscription failed_;
};

using SVGTextRenderingTaskPtr = std::shared_ptr<SVGTextRenderingTask>;

}  // namespace mobile::module::svg
