#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/gui/FoldEffect.h"
#include "project_designer/model/IDesignModule.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/CalendarDataVO.h"

namespace project_designer::views::components::calendar {

// The design module of calendars: the first and the last page each alone,
// every other page in a spread with the next one below it and a fold shading
// between them; a single-sided calendar shows one page at a time (pages 0, 2,
// 4 ...: the blank page after each is skipped). It steps spread by spread,
// jumps to the spread of a page, and edits a copy of a drawn page, putting it
// in the page's place when the edit is saved.
//
// "draw_complete" (UtilEvent) follows each draw once its pages stand in
// their final place: at once when the number of pages shown stays, after the
// fit animation (EFFECT_ANIMATION_DURATION) when it changes, and before the
// first draw returns. Drawn pages' "page_edit_requested",
// "page_content_change", "page_element_load_error" and
// "page_holder_position_change" are relayed until they are replaced.
//
// cleanUp() also cleans up the drawn pages and an edit copy, and stops the
// fit: nothing reaches a cleaned-up module.
class CalendarContainer : public factories::FactoryInjectable, public model::IDesignModule {
public:
    static constexpr const char* ERROR_DIRECTION = "Invalid idrection";
    static constexpr const char* ERROR_PAGE_MISMATCH = "Parameter pageData doesn't match expected calendar page";
    static constexpr const char* ERROR_ALREADY_EDITING = "Already editing page";
    static constexpr const char* ERROR_NOT_DRAWN = "Page not currently drawn, cannot edit";
    static constexpr const char* ERROR_NOT_EDITING = "Not currently editing";
    static constexpr double FOLD_ALPHA = 0.35;

    CalendarContainer(factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view);
    ~CalendarContainer() override;

    platform::EventDispatcher& eventDispatcher() override { return *this; }
    PagePtr editPage() const override { return editPage_; }
    std::optional<platform::Rectangle> editPrintArea() const override { return std::nullopt; }
    bool hasContent() const override;
    std::vector<containers::PageStatusVO> isValid() const override;
    bool isImageUsed(int32_t imageId) const override;

    const PagePtr& originalPage() const { return originalPage_; }
    const std::vector<PagePtr>& drawnPages() const { return drawnPages_; }
    int currentIndex() const { return currentIndex_; }
    const std::shared_ptr<platform::Sprite>& mainContainer() const { return mainContainer_; }
    const std::optional<gui::FoldEffect>& foldEffect() const { return foldEffect_; }
    const std::shared_ptr<utils::loading::ElementLoader>& elementLoader() const { return elementLoader_; }

    void setData(std::shared_ptr<containers::CalendarDataVO> calendar, const containers::ResolutionInfo& resolutionInfo);
    void draw();
    void updateDisplay();
    // Throws std::invalid_argument with ERROR_DIRECTION for 0.
    void drawNext(int direction);
    bool hasNext() const;
    bool hasPrevious() const;
    // False (nothing drawn) when the page's spread is shown already.
    bool drawPage(const containers::PageVOPtr& pageData);
    PagePtr getPageWithData(const containers::PageVOPtr& pageData) const;
    void prepareForEditing(const PagePtr& page);
    void finishEditing(bool saveChanges);
    void cleanUp() override;

private:
    int lastIndex() const;
    int pagesShownAt(int index) const;
    int calculateNextIndex(int direction) const;
    void removeDrawnPages();
    void relay(const PagePtr& page);
    void unrelay(const PagePtr& page);
    void fitDone();

    std::shared_ptr<containers::CalendarDataVO> calendar_;
    std::optional<containers::ResolutionInfo> resolutionInfo_;
    int currentIndex_ = 0;
    std::vector<PagePtr> drawnPages_;
    std::shared_ptr<platform::Sprite> mainContainer_;
    std::shared_ptr<utils::loading::ElementLoader> elementLoader_;
    std::optional<gui::FoldEffect> foldEffect_;
    bool drawing_ = false;
    PagePtr editPage_;
    PagePtr originalPage_;
    factories::CleanUpSupport relays_;
};

}  // namespace project_designer::views::components::calendar
