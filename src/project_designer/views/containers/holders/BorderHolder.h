#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"
#include "project_designer/drag/IDragSource.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/containers/SizeVO.h"
#include "project_designer/views/containers/holders/FilterHolder.h"
#include "project_designer/views/containers/holders/low_resolution/LowResolutionHolder.h"

namespace project_designer::views::containers::holders {

// The image holder: one photo frame of a design page. It shows the photo
// cropped, scaled and turned inside its frame (HolderVO: the frame x, y,
// width, height, rotation; the whole photo inside it at internalX/Y, its
// shown size internalWidth x internalHeight before its own turn
// internalRotation about that corner), loads it when it is not in memory,
// keeps it covering the frame while it is panned and pinched, marks photos
// of too low a resolution, and writes every change into the HolderVO at once.
//
// Calling order: setElementVO() before draw(); draw() before anything that
// redraws (filters, layout, pan, zoom, updateInternalGraphic), since the
// first draw makes the clipping container.
//
// Events: "draw_complete" after each draw that showed a photo or the
// empty-frame placeholder; "error" ("ERROR_LOADING_HOLDER") after the
// failure graphic; "holderPositionChange" when a pan or zoom moved the
// photo; "holderChange" (with the element before) when updateImageByHolder
// replaced the element. A completed load without a picture shows the failure
// graphic and reports "ERROR_INVALID_DATA".
//
// Pixel data has one owner: the holder owns what its collector delivered,
// the library's placeholder and failure graphics and the filtered copies it
// made, and disposes of them when it lets them go; a bitmap the element
// carried already is shown without being owned, and one handed out by
// resignImageBitmapData() belongs to whoever took it.
//
// States: "created", "loading" (each setElementVO), "loaded" (something is
// shown), "unloaded" (cleanUp; draw() does not change it).
class BorderHolder : public FilterHolder,
                     public virtual IBorderHolder,
                     public virtual ISelectableHolder,
                     public IValidateResolutionHolder,
                     public IFullPageHolder,
                     public drag::IDragSource {
public:
    static constexpr const char* TAG = "BorderHolder";
    static constexpr const char* CREATION_STATE_CREATED = "created";
    static constexpr const char* CREATION_STATE_LOADING = "loading";
    static constexpr const char* CREATION_STATE_LOADED = "loaded";
    static constexpr const char* CREATION_STATE_UNLOADED = "unloaded";
    // Shown photos larger than this (square page units) are refused by a zoom.
    static constexpr double MAX_INTERNAL_AREA = 3145728;

    BorderHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view);
    ~BorderHolder() override;

    const std::string& creationState() const { return creationState_; }
    int32_t imageId() const;
    HolderVOPtr copyVO() const;
    GraphicVO getInternalGraphic() const override;
    std::shared_ptr<platform::BitmapData> imageData() const;
    std::shared_ptr<platform::BitmapData> imageDataThumb() const;
    double holderWidth() const override;
    double holderHeight() const override;
    double holderX() const override;
    double holderY() const override;
    double holderRotation() const override;
    double displayWidth() const override { return holderWidth(); }
    double displayHeight() const override { return holderHeight(); }
    double displayX() const override { return view()->x(); }
    double displayY() const override { return view()->y(); }
    double internalWidth() const;
    double internalHeight() const;
    double imageWidth() const;
    double imageHeight() const;

    bool selected() const override { return selected_; }
    void setSelected(bool value) override;
    bool isSelectionDisabled() const override { return false; }
    std::shared_ptr<platform::Shape> selectionGraphic() const override { return selectionGraphicShape(); }

    platform::DisplayObjectPtr dragInitiator() const override { return graphicContainer_; }
    std::any dragSourceData() const override { return holderVO(); }

    const filters::FilterList& filters() const override { return filterList(); }
    void applyFilter(const filters::FilterVOPtr& filter, bool autoRedraw = true) override {
        applyFilterValue(filter, autoRedraw);
    }
    filters::FilterVOPtr removeFilter(FilterType type, bool autoRedraw = true) override {
        return removeFilterValue(type, autoRedraw);
    }
    bool hasFilter(FilterType type) const override { return hasFilterValue(type); }
    using FilterHolder::hasFilter;
    using FilterHolder::removeFilter;

    // A photo is shown, the frame is not empty and its photo did not fail.
    bool isGraphicValid() const;
    bool hasImageAsContent() const;

    void setPageData(const PageVOPtr& page) override { pageData_ = page; }
    void setResolutionInfo(const std::optional<ResolutionInfo>& info) override { resolutionInfo_ = info; }
    void setValidationParameters(double printWidth, double printHeight, double printDisplayWidth) override;
    const low_resolution::LowResolutionHolder* lowResolution() const { return lowRes_.get(); }
    // The frame is centred in a container of that size instead of being
    // placed at the element's x and y (the print holder, the photo editor).
    void enableViewCentering(const SizeVO& containerSize);

    // Hands the pixel data of the element's current bitmap (the thumbnail
    // with loadThumbImage) to the caller, who then owns it; none without one.
    std::shared_ptr<platform::BitmapData> resignImageBitmapData();

    void setElementVO(const model::IElementVOPtr& vo) override;
    model::IElementVOPtr vo() const override { return LoadHolder::vo(); }
    std::string type() const override { return LoadHolder::type(); }
    std::shared_ptr<platform::Sprite> view() const override { return LoadHolder::view(); }
    platform::EventDispatcher& eventDispatcher() override { return *this; }
    void draw() override;
    void cleanUp() override;

    // Sets the frame's size on the view and the element (centred again with
    // view centering); nothing is redrawn.
    void updateHolderDim(double newW, double newH);
    // Takes an edited placement: with view centering and a reference size of
    // the other orientation the frame is re-shaped to the reference first;
    // with a reference size the placement is scaled to this frame (the given
    // object changes). No clamp, no event.
    void updateInternalGraphic(GraphicVO& internalGraphic, const SizeVO* referenceHolderSize);
    // Empties the element's list (none given) or makes the given list its list.
    void resetFilters(FilterListPtr newFilters = nullptr);
    // Lays the photo out afresh (covering, or fitted with auto-fit) and redraws.
    void resetHolderLayout();
    // Pans along the frame's unturned axes, keeping the frame covered; false
    // (nothing changes) when the photo would not move.
    bool internalMoveXY(double dx, double dy);
    // Grows the photo's longer side by value about its centre; false when it
    // would leave the frame uncovered or exceed MAX_INTERNAL_AREA.
    bool internalZoom(double value);
    void redrawInternalGraphic(bool positionOnly = false) override;

    // Puts another photo into the frame.
    void updateImage(const SelectionVO& info);
    // Puts another element into the frame, keeping the frame; its placement
    // is followed when it has one.
    void updateImageByHolder(const HolderVOPtr& newHolderVO);

    // Steps of the prints' rotate button; no effect (see the prints screen).
    void applyInternalRotation(unsigned /*degrees*/, const SizeVO* /*printSize*/) {}

    const std::shared_ptr<platform::Sprite>& graphicContainer() const { return graphicContainer_; }
    const platform::DisplayObjectPtr& shownGraphic() const { return graphic_; }
    const platform::DisplayObjectPtr& sourceGraphic() const { return originalGraphic_; }
    bool ownsShownGraphic() const { return ownsGraphic_; }
    bool ownsSourceGraphic() const { return ownsOriginal_; }

protected:
    std::optional<platform::Rectangle> getSelectionGraphicArea() const override;
    utils::loading::CollectableFilePtr createCollectableFile() override;
    void fileCollectionComplete(const utils::loading::CollectableFileListPtr& files) override;
    void drawHolder(const platform::DisplayObjectPtr& graphic, bool ownsNewGraphic) override;
    void drawErrorGraphic() override;
    void cleanUpExistingImage() override;

    const HolderVO& element() const { return *holderVO(); }
    HolderVO& element() { return *holderVO(); }

private:
    void placeView();
    void takeSource(const platform::DisplayObjectPtr& graphic, bool owns);
    // The shown source when it already shows these pixels, else a new bitmap.
    platform::DisplayObjectPtr sourceFor(const std::shared_ptr<platform::BitmapData>& pixels);
    void applyCoverClamp(GraphicVO& g, double w, double h) const;
    bool zoomFits(const GraphicVO& g, double w, double h) const;

    std::string creationState_ = CREATION_STATE_CREATED;
    bool selected_ = false;
    std::shared_ptr<platform::Sprite> graphicContainer_;
    platform::DisplayObjectPtr graphic_;
    bool ownsGraphic_ = false;
    platform::DisplayObjectPtr originalGraphic_;
    bool ownsOriginal_ = false;
    std::optional<ResolutionInfo> resolutionInfo_;
    std::optional<SizeVO> containerSize_;
    PageVOPtr pageData_;
    std::unique_ptr<low_resolution::LowResolutionHolder> lowRes_;
};

using BorderHolderPtr = std::shared_ptr<BorderHolder>;

}  // namespace project_designer::views::containers::holders
