#pragma once

#include <memory>
#include <optional>

#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/model/IDesignModule.h"
#include "project_designer/utils/XMLNode.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/canvas/DesignViewView.h"

namespace project_designer::views::components::canvas {

// The design module of canvases and the other view-based products (gifts,
// posters): one DesignViewView over a fresh AbstractSprite of the module
// view's size, drawn once; when it completes, every design area's page
// loads through one priority loader and "draw_complete" is dispatched. The
// view's "error" events are dispatched again unchanged.
//
// The canvas module XML (getDataXML): module > panels > panel > views >
// view > pages > one page per design area, in millimetres of the area.
class WPanelLayout : public factories::FactoryInjectable, public model::IDesignModule {
public:
    static constexpr const char* TAG = "WPanelLayout";
    static constexpr const char* ERROR_DRAWN =
        "[WPanelLayout] draw() method can be called only ones, use redraw to update the display size";

    WPanelLayout(factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view);
    ~WPanelLayout() override;

    platform::EventDispatcher& eventDispatcher() override { return *this; }
    std::shared_ptr<Page> editPage() const override;
    std::optional<platform::Rectangle> editPrintArea() const override;
    bool hasContent() const override;
    std::vector<containers::PageStatusVO> isValid() const override;
    bool isImageUsed(int32_t imageId) const override;

    const DesignViewViewPtr& selectedDesignViewView() const { return designViewView_; }
    const std::shared_ptr<utils::loading::ElementLoader>& elementLoader() const { return elementLoader_; }

    // Throws std::logic_error with ERROR_DRAWN when a view exists already.
    void draw(std::shared_ptr<layouts::DesignViewViewData> data, const containers::ResolutionInfo& resolutionInfo);
    // Appends the module element to `parent` and gives it. Needs a drawn view.
    utils::XMLNode getDataXML(utils::XMLNode parent) const;
    // Fits the view to the module view's current size, animated.
    void updateDisplay();
    void cleanUp() override;

private:
    void viewComplete();

    DesignViewViewPtr designViewView_;
    std::shared_ptr<utils::loading::ElementLoader> elementLoader_;
    std::shared_ptr<layouts::DesignViewViewData> designViewData_;
    std::optional<containers::ResolutionInfo> resolutionInfo_;
    bool completed_ = false;
    factories::CleanUpSupport listeners_;
};

}  // namespace project_designer::views::components::canvas
