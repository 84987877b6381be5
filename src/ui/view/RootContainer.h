#pragma once

#include <memory>
#include <vector>

#include "platform/core/Signal.h"
#include "ui/view/ViewContainer.h"

namespace ui::view {

// The container at the top of the view tree. Content views are stacked over
// the whole root; floating views float above them, a targeted one next to its
// target display. A child whose orientation differs from the root's is
// measured and placed with width and height exchanged.
class RootContainer : public ViewContainer {
public:
    explicit RootContainer(layout::LayoutPtr layoutParams);
    ~RootContainer() override;

    // Dispatched with the new top view (null when none); made on first use.
    platform::Signal<View*>& topViewChanged() { return topViewChanged_.get(); }
    View* topView() const { return topView_.lock().get(); }

    // --- engine-internal ----------------------------------------------------
    // Through UIEngine::addFloatingView.
    void addFloatingView(const ViewPtr& view, const platform::DisplayObjectPtr& targetDisplay,
                         std::vector<int> preferredPositions, const std::shared_ptr<platform::Sprite>& floatContainer,
                         Badge<UIEngine>);
    // Places the targeted floating views waiting for the animations to end.
    void onAnimationsComplete();

protected:
    void measureChild(View& child, int parentWidthConstraint, int parentWidthPadding, int parentHeightConstraint,
                      int parentHeightPadding) override;
    void measureContent(int parentWidthConstraint, int parentHeightConstraint) override;
    void onLayout(bool changedSize) override;
    void onDispose() override;

private:
    void layoutChild(View& child);
    // Whether the child's orientation differs from the root's.
    bool orientationDiffers(const View& child) const;

    platform::LazySignal<View*> topViewChanged_;
    std::weak_ptr<View> topView_;
    std::vector<std::weak_ptr<View>> floatingViews_;
};

using RootContainerPtr = std::shared_ptr<RootContainer>;

}  // namespace ui::view
