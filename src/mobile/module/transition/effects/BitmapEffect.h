#pragma once

#include <memory>
#include <optional>

#include "mobile/module/transition/effects/Effect.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayTypes.h"

namespace platform {
class Stage;
}

namespace mobile::module::transition::effects {

// An effect drawn from bitmap snapshots. At prepare the outgoing display is
// drawn into the draw area (its pixels copied when it is a Bitmap, else
// the container's size, reused while that size stays) where it lies in the
// container, and the draw area's bitmap goes into the container. At the
// start the incoming display is drawn into the post snapshot, both displays
// are hidden and the draw area comes to the top; the subclass then redraws
// the draw area (or what it adds) at every step. At the end the incoming
// display shows again (an outgoing display that is another object stays
// hidden) and the draw area leaves the container.
//
// Transparent snapshots start as transparent black, opaque ones in the
// stage's colour. A stage quality given is set on the stage while the run
// goes on. Prepare before every execution. A run whose container is gone
// ends quietly (see Effect).
class BitmapEffect : public Effect {
public:
    BitmapEffect(double delay, double duration, platform::Easing easing, bool transparent,
                 std::optional<platform::StageQuality> quality = std::nullopt);
    ~BitmapEffect() override;

    void execute(const ContainerPtr& container, const DisplayPtr& oldDisplay, const DisplayPtr& newDisplay,
                 bool reverse, std::function<void()> onComplete = {}, bool skipAnimation = false) override;

    bool transparent() const { return transparent_; }
    const platform::BitmapDataPtr& drawArea() const { return drawArea_; }
    const std::shared_ptr<platform::Bitmap>& drawAreaDisplay() const { return drawAreaDisplay_; }
    const platform::BitmapDataPtr& preSnapshot() const { return preSnapshot_; }
    const platform::BitmapDataPtr& postSnapshot() const { return postSnapshot_; }

protected:
    // The subclass keeps a copy of the outgoing picture (before any step).
    void setKeepsPreSnapshot(bool value) { keepsPreSnapshot_ = value; }
    // The container of the run, while it lives.
    ContainerPtr container() const { return container_.lock(); }

    void onPrepare(const ContainerPtr& container, const DisplayPtr& oldDisplay, bool reverse) override;
    void onStart() override;
    void onInterpolate(double progress) override;
    void onComplete() override;
    void onCancel() override;
    bool subjectAlive() const override { return !container_.expired(); }

    // One step: the draw area to redraw, the incoming picture (none without
    // an incoming display) and the container.
    virtual void interpolate(double progress, platform::BitmapData& drawArea, const platform::BitmapData* postSnapshot,
                             platform::DisplayObjectContainer& container) = 0;

private:
    platform::BitmapDataPtr blankSnapshot(int width, int height, const platform::DisplayObject& context) const;
    void clear(platform::BitmapData& snapshot, const platform::DisplayObject& context) const;
    // The display's full transform in the container's space, moved so that
    // the draw area's origin is the bitmap's.
    platform::Matrix drawMatrixOf(const platform::DisplayObject& display,
                                  const platform::DisplayObjectContainer& container) const;
    void prepareDrawArea(platform::DisplayObjectContainer& container, const DisplayPtr& oldDisplay);
    void putBack();

    bool transparent_;
    std::optional<platform::StageQuality> quality_;
    bool keepsPreSnapshot_ = false;
    platform::BitmapDataPtr drawArea_;
    std::shared_ptr<platform::Bitmap> drawAreaDisplay_;
    platform::BitmapDataPtr preSnapshot_;
    platform::BitmapDataPtr postSnapshot_;
    platform::Stage* qualityStage_ = nullptr;
    platform::StageQuality qualityToRestore_ = platform::StageQuality::High;
    std::weak_ptr<platform::DisplayObjectContainer> container_;
    DisplayPtr oldDisplay_;
    DisplayPtr newDisplay_;
};

}  // namespace mobile::module::transition::effects
