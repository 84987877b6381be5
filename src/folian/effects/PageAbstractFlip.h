#pragma once

#include <memory>
#include <optional>

#include "folian/DragPath.h"
#include "folian/Settings.h"
#include "folian/interfaces/IFolian.h"
#include "folian/interfaces/IPageFlip.h"
#include "folian/interfaces/ISheet.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Shape.h"

namespace folian::effects {

// What the full and the simple flip share. Positions are in the book's page
// container (open book x 0 to 2W, y 0 to H, spine at W); w and h are the
// sheet's size. The book's two masks are shared by every sheet: the sheet
// that switched them on last has them. The per-frame step runs on the
// "enterFrame" of the book's page container while attached.
class PageAbstractFlip : public interfaces::IPageFlip {
public:
    PageAbstractFlip(interfaces::ISheet& sheet, interfaces::IFolian& book, const Settings& settings,
                     std::shared_ptr<platform::Shape> maskBack, std::shared_ptr<platform::Shape> maskFront,
                     int pageNumber);
    ~PageAbstractFlip() override;

    void beginDrag(const utils::Vector2D& dragTarget, double offset, bool leftToRight,
                   bool doStickPage = true) override;
    void turnPage(bool instant, bool leftToRight, bool doStickPage = true) final;
    void resetPage() override;
    void cancelDrag(bool instant = false) override;
    void setDragTarget(const utils::Vector2D& target, bool doStickPage = true) override;
    bool isLeftToRight() const override { return isLeftToRight_; }
    void stop() override { detachFrameHandler(); }

    // For tests and the review: C, R, the grab target and the running path.
    const utils::Vector2D& currentDragPosition() const { return currentDragPosition_; }
    const utils::Vector2D& dragReference() const { return dragReference_; }
    const utils::Vector2D& dragTarget() const { return dragTarget_; }
    const std::optional<DragPath>& dragFunction() const { return dragFunction_; }
    bool frameHandlerAttached() const { return frameHandler_.active(); }

    // The position check: keep distance while grabbed, the stiff curve,
    // reach from the spine's ends; changes v in place.
    void validatePosition(utils::Vector2D& v, bool yOnly = false);

protected:
    void setMaxDragDistances(double top, double bottom);
    virtual void startFlip() {}
    virtual void redraw() {}
    void updatePageHardFlip();
    void showPageFlipMask(bool show);
    void endFlip();
    void addFlipDropShadow();
    // Steps 1, 2, 4 and 5 of placing the fold: masks along the fold line
    // between R and C (G = C - R; the mask covers the side away from R).
    void placeMasks();
    void attachFrameHandler();
    void detachFrameHandler();
    interfaces::IPageFlip* stuckFlip() const;
    bool isDragging() const;
    double frameRate() const;

    double w() const { return sheet_->pageWidth(); }
    double h() const { return sheet_->pageHeight(); }
    double W() const { return book_->pageWidth(); }
    double H() const { return book_->pageHeight(); }

    bool isLeftToRight_ = false;
    Settings settings_;
    interfaces::IFolian* book_;
    interfaces::ISheet* sheet_;
    std::shared_ptr<platform::Shape> maskLeft_;   // masks the back face
    std::shared_ptr<platform::Shape> maskRight_;  // masks the front face
    utils::Vector2D currentDragPosition_;
    utils::Vector2D dragReference_;
    std::optional<DragPath> dragFunction_;
    double dragMaxDistTop_ = 0;
    double dragMaxDistBottom_ = 0;
    std::optional<utils::Vector2D> dragReferenceTopMiddle_;
    utils::Vector2D dragReferenceBottomMiddle_;
    double pageDiagonale_ = 0;
    utils::Vector2D dragTarget_;
    double keepDistance_;
    int pageNumber_;
    std::shared_ptr<platform::Sprite> flipPage_;

private:
    platform::Subscription frameHandler_;
};

}  // namespace folian::effects
