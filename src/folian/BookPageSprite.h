#pragma once

#include <memory>

#include "project_designer/gui/GuideLinesGraphic.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "project_designer/views/containers/display/PageSprite.h"

namespace folian {

// The display of every book page: the page display with, for a behind-cover
// page, an inside-cover area (the behind page's colour at its display
// position, above the background layer and below the holders), and for a
// page with a visible hole either a punched cut-out (cover and behind-cover
// pages: the display composites as one group and an erasing rectangle lets
// the page beneath show through; the effect layer, made later, is not cut)
// or, on any other page, a grey dashed guide around the hole, hidden in
// edit-page mode.
class BookPageSprite : public project_designer::views::containers::display::PageSprite {
public:
    BookPageSprite(ConstructionKey key, project_designer::views::containers::BookPageVOPtr pageData);

    // Puts graphics into the inside-cover area (when there is one) in place
    // of what was there; the graphics are remembered in every case.
    void setBehindPageGraphics(const platform::DisplayObjectPtr& graphics);

    const std::shared_ptr<platform::Sprite>& behindPage() const { return behindPage_; }
    const platform::DisplayObjectPtr& behindPageGraphics() const { return behindPageGraphics_; }
    const std::shared_ptr<project_designer::gui::GuideLinesGraphic>& holeGuide() const { return holeGuide_; }
    // The effect layer, or none before the first addEffectLayer.
    const std::shared_ptr<platform::Sprite>& effectLayer() const { return effectContainer_; }

    // "#RRGGBB", "RRGGBB" or "0xRRGGBB" as a colour; black for a text that is no number.
    static uint32_t colourOf(const std::string& text);

protected:
    friend class PageSprite;  // create() runs init()
    void init() override;
    void onEditModeChanged() override;

private:
    void addInsideCoverArea();
    void addHole();

    std::shared_ptr<platform::Sprite> behindPage_;
    platform::DisplayObjectPtr behindPageGraphics_;
    std::shared_ptr<project_designer::gui::GuideLinesGraphic> holeGuide_;
    project_designer::views::containers::BookPageVOPtr bookPage_;
};

}  // namespace folian
