#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/gui/GuideLinesGraphic.h"
#include "project_designer/gui/LineStyle.h"
#include "project_designer/model/IDesignModule.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/card/animations/CardFlip.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"

namespace project_designer::views::components::card {

// The design module of greeting cards. It shows one side at a time, a whole
// side (all panels laid out as printed, fold lines dashed, a thin border) or,
// for a card with exactly one fold, one panel; every change of side or panel
// that the animation table names is animated (flips and folds), and a draw
// during an animation cuts it short. It edits a copy of a page or panel and
// writes it back; a single-sided flat card is edited in place.
//
// Events: the four page events of the drawn pages relayed (not of a side
// being animated away); "draw_complete" (UtilEvent) once per draw, at once
// without animation, else when the animation completes; "page_content_change"
// after an edit is written back, with the page now drawn in the edited place.
//
// Display: view > main container (fitted to the view) > section container
// (two while animating; the main container itself for a single-sided card
// without exactly one fold) > the drawn pages' displays in drawing order,
// then the guide lines (hidden while the side changes).
class CardContainer : public factories::FactoryInjectable, public model::IDesignModule {
public:
    static constexpr const char* ERROR_ALREADY_EDITING = "Already editing page";
    static constexpr const char* ERROR_NOT_DRAWN = "Page not currently drawn, cannot edit";
    static constexpr const char* ERROR_NOT_EDITING = "Not currently editing";
    // A change of extent along the stacking axis up to this keeps the fit.
    static constexpr double FIT_TOLERANCE = 2;

    CardContainer(factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view);
    ~CardContainer() override;

    platform::EventDispatcher& eventDispatcher() override { return *this; }
    PagePtr editPage() const override { return editPage_; }
    std::optional<platform::Rectangle> editPrintArea() const override;
    bool hasContent() const override;
    std::vector<containers::PageStatusVO> isValid() const override;
    bool isImageUsed(int32_t imageId) const override;

    const std::vector<containers::CardPageVOPtr>& editPagesData() const { return editPagesData_; }
    const PagePtr& originalPage() const { return originalPage_; }
    const std::shared_ptr<containers::CardDataVO>& card() const { return card_; }
    const std::vector<PagePtr>& pages() const { return pages_; }
    const std::shared_ptr<platform::Sprite>& mainContainer() const { return mainContainer_; }
    const std::shared_ptr<platform::Sprite>& sectionContainer() const { return sectionContainer_; }
    const animations::IDesignAnimationPtr& animation() const { return animation_; }
    double sectionWidth() const { return sectionWidth_; }
    double sectionHeight() const { return sectionHeight_; }
    bool showingInside() const { return showingInside_; }
    int sectionIndex() const { return sectionIndex_; }

    void setData(std::shared_ptr<containers::CardDataVO> card, const containers::ResolutionInfo& resolutionInfo);
    void drawSection(bool inside, int sectionIndex = -1);
    void updateDisplay();
    PagePtr getPageWithData(const containers::PageVOPtr& pageVO) const;
    void prepareForEditing(const PagePtr& page);
    void finishEditing(bool saveChanges, bool editPageOnly);
    void cleanUp() override;

private:
    int foldCount() const;
    bool sectioned() const;
    animations::IDesignAnimationPtr createAnimation(bool wasInside, int wasIndex, bool inside, int index);
    void cleanUpPrevious(bool isFinishingDraw = true);
    void clearSection(const std::vector<PagePtr>& pages, bool cleanup);
    void registerPage(const PagePtr& page);
    void unregisterPage(const PagePtr& page, bool cleanup);
    void applyEditRule(containers::display::PageSprite& display, const containers::PageVO& data) const;
    containers::CardPageVOPtr copyFor(const containers::CardPageVOPtr& cardPage, const containers::PageVOPtr& edited,
                                      containers::PageVOPtr& editData) const;
    void writeBack(bool editPageOnly);

    PagePtr editPage_;
    std::vector<containers::CardPageVOPtr> editPagesData_;
    containers::PageVOPtr editData_;
    PagePtr originalPage_;
    std::shared_ptr<containers::CardDataVO> card_;
    std::shared_ptr<platform::Sprite> mainContainer_;
    std::shared_ptr<platform::Sprite> sectionContainer_;
    std::shared_ptr<platform::Sprite> previousSectionContainer_;
    std::vector<PagePtr> previousPages_;
    std::vector<PagePtr> pages_;
    std::optional<containers::ResolutionInfo> resolutionInfo_;
    std::shared_ptr<utils::loading::ElementLoader> elementLoader_;
    gui::LineStyle lineStyle_;
    double sectionWidth_ = 0;
    double sectionHeight_ = 0;
    bool showingInside_ = false;
    int sectionIndex_ = 0;
    bool drawn_ = false;
    animations::IDesignAnimationPtr animation_;
    factories::CleanUpSupport relays_;
};

}  // namespace project_designer::views::components::card
