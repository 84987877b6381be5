#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/tween/Timeline.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "ui/geom/Size.h"
#include "ui/view/ViewFwd.h"

namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::design::view {

// The designer's decoration built from the toolkit's layouts and styles, so
// that it follows the retailer's skin. Layouts: "Preloader",
// "DragDropGraphic", "ImageFailToLoadGraphic", "LowResIcon" (state
// "level2"), "EditPageButton"; styles: "HolderSelectionHighlight", the
// blocks "HolderHighlight" and "CardGuideLines", and the "Retailer" values
// "panelBackground" and "holderBackgroundColor" (the common sheet's when a
// sheet lacks them; the latter read once and kept).
//
// The inflater arrives after construction (the factory makes the library
// before its collaborators are injected); every graphic is asked for later.
// A low-resolution mark blinks (1 s shown, 0.25 s out, 0.25 s in, again)
// from getLowResGraphic until cleanUpLowResGraphic; the library does not keep
// a mark alive.
class AssetsLibraryMobile : public project_designer::gui::AssetsLibrary {
public:
    static constexpr uint32_t COMMON_PANEL_BACKGROUND = 0xFFFFFF;
    static constexpr uint32_t COMMON_HOLDER_BACKGROUND = 0xD9D9D9;

    AssetsLibraryMobile();
    ~AssetsLibraryMobile() override;

    const std::shared_ptr<::mobile::ui::view::ViewInflater>& inflater() const { return inflater_; }
    void setInflater(std::shared_ptr<::mobile::ui::view::ViewInflater> inflater) { inflater_ = std::move(inflater); }

    platform::DisplayObjectPtr getPreloader() override;
    std::shared_ptr<platform::Sprite> getDragAndDropGraphic(double width, double height) override;
    std::shared_ptr<platform::Sprite> getImageFailedToLoadGraphic(double width, double height) override;
    platform::DisplayObjectPtr getEditPageButton(const std::string& position) override;
    platform::FilterList getHighlightFilters() override;
    void drawAutoFitHolderBackground(platform::Sprite& container, double width, double height) override;
    std::shared_ptr<platform::Shape> getSelectionGraphic() override;
    void updateSelectionGraphic(platform::Shape& graphic, double width, double height, double scale) override;
    platform::DisplayObjectPtr getLowResGraphic() override;
    void updateLowResGraphic(int level, const platform::DisplayObjectPtr& graphic) override;
    void cleanUpLowResGraphic(const platform::DisplayObjectPtr& graphic) override;
    project_designer::gui::LineStyle getHighlightLineStyle() override;
    project_designer::gui::LineStyle getStyleCardGuideLines() override;

    // The marks handed out and not yet given back.
    size_t lowResGraphicCount();
    const platform::TimelinePtr* blinkingOf(const platform::DisplayObjectPtr& graphic);

private:
    struct LowResMark {
        std::weak_ptr<platform::DisplayObject> graphic;
        ::ui::view::ViewPtr view;
        platform::TimelinePtr blinking;
    };

    ::ui::view::ViewPtr make(const std::string& layout);
    platform::DisplayObjectPtr render(const ::ui::view::ViewPtr& view);
    std::shared_ptr<platform::Sprite> holderGraphic(const std::string& layout, double width, double height);
    uint32_t retailerColour(const std::string& property, uint32_t common) const;
    project_designer::gui::LineStyle lineStyle(const std::string& block) const;
    LowResMark* findMark(const platform::DisplayObjectPtr& graphic);
    void forgetGoneMarks();

    std::shared_ptr<::mobile::ui::view::ViewInflater> inflater_;
    std::map<const platform::DisplayObject*, LowResMark> lowRes_;
    ::ui::geom::Size selectionSize_;
    int64_t holderBackgroundColor_ = -1;
};

}  // namespace mobile::module::design::view
