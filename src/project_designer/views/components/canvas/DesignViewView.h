#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/Tween.h"
#include "project_designer/utils/loading/FileCollector.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/ResolutionInfo.h"
#include "project_designer/views/containers/holders/FactoryInjectablePresenter.h"
#include "project_designer/views/layouts/DesignViewViewData.h"

namespace project_designer::views::components::canvas {

// The one view of a canvas design: it loads the scene picture and the
// design areas' pictures through the product file collector, scales the
// scene into its view's stored size and shows every design area as a live
// page on a canvas page display (rescaled from millimetres to the shown
// scene). A hidden scene shows each area by itself, fitted and centred (they
// overlap; the last is active).
//
// Events: "designHolderComplete" (DesignViewEvent with the page) after each
// area is drawn; "designViewComplete" when all are; "error"
// (DesignerErrorEvent) for a space of 0 or less, invalid view data, a failed
// collection, or a scene picture that did not load as a bitmap; after an
// error no "designViewComplete" follows.
class DesignViewView : public containers::holders::FactoryInjectablePresenter,
                       public utils::loading::FileCollectorDelegate {
public:
    static constexpr const char* TAG = "DesignViewView";

    using FactoryInjectablePresenter::FactoryInjectablePresenter;
    ~DesignViewView() override;

    const std::shared_ptr<layouts::DesignViewViewData>& designData() const { return designData_; }
    const std::vector<PagePtr>& designHolderViews() const { return designHolderViews_; }
    const PagePtr& activePage() const { return activePage_; }
    // The scene: the display updateDisplay scales and centres; none until drawn.
    const platform::DisplayObjectPtr& designViewDisplay() const { return designViewDisplay_; }

    void draw(std::shared_ptr<layouts::DesignViewViewData> data, const containers::ResolutionInfo& resolutionInfo);
    void fileCollectionComplete(const utils::loading::CollectableFileListPtr& files) override;
    void fileCollectionFailed(const std::string& errorMessage, const utils::loading::CollectableFileListPtr& files) override;
    // Fits the scene into w x h, tweened over VIEW_UPDATE_DURATION when animated.
    void updateDisplay(double unscaledWidth, double unscaledHeight, bool animate);
    void cleanUp() override;

private:
    void fail(const std::string& log, const char* errorType);
    void drawHiddenScene(const utils::loading::CollectableFileListPtr& files, size_t first, double w, double h);
    bool drawScene(const utils::loading::CollectableFileListPtr& files, double w, double h);
    void drawArea(const layouts::DesignHolderViewDataPtr& area, platform::DisplayObjectContainer& parent);
    void disposeCollector();

    std::shared_ptr<layouts::DesignViewViewData> designData_;
    std::vector<PagePtr> designHolderViews_;
    PagePtr activePage_;
    utils::loading::FileCollectorPtr fileCollector_;
    std::optional<containers::ResolutionInfo> resolutionInfo_;
    platform::DisplayObjectPtr designViewDisplay_;
    double viewWidth_ = NAN;
    double viewHeight_ = NAN;
};

using DesignViewViewPtr = std::shared_ptr<DesignViewView>;

}  // namespace project_designer::views::components::canvas
