#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "folian/DragHandler.h"
#include "folian/PageLoader.h"
#include "folian/PageManager.h"
#include "folian/Settings.h"
#include "folian/Sheet.h"
#include "folian/events/FolianEvent.h"
#include "folian/interfaces/IFolian.h"
#include "folian/model/EditPageInfo.h"
#include "project_designer/factories/CleanUpSupport.h"
#include "project_designer/factories/FactoryInjectable.h"
#include "project_designer/model/IDesignModule.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/containers/BookDataVO.h"

namespace folian {

// The page-flip book: a photo-book document as a stack of two-sided sheets,
// turned by a press on the left or right page or by a jump. Pages are
// numbered from 0 in document order and paired into sheets (2k on the
// front, 2k+1 on the back); `pages` holds each sheet twice, so entry p is
// the sheet of page p. The current page c is even; c - 1 and c are open.
//
// draw() builds the book once its view is on the stage (else at
// "addedToStage"): the sheets, the drag controller jumping to the start
// page, the display window and the page loader, then "status_change" to
// "status_ready". It dispatches "page_change", "flip_status_change" and
// passes on its pages' "page_complete", "page_content_change",
// "page_holder_position_change", "page_element_load_error" and
// "page_edit_requested". A page counts as previewed once it has been shown
// fully loaded in the open spread with no page moving.
//
// One edit at a time: prepareForEditing hands the editor a separate copy
// (loaded with a loader of its own); finishEditing(true) puts it in the
// book and the document. Misuse throws std::logic_error with a fixed text.
// The book owns its sheets, drag controller, display window, page loader
// and masks; the document belongs to the design screen.
class Photobook : public project_designer::factories::FactoryInjectable,
                  public interfaces::IFolian,
                  public project_designer::model::IDesignModule {
public:
    static constexpr const char* TAG = "Photobook";

    Photobook(project_designer::factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> viewContainer);
    ~Photobook() override;

    void draw(std::shared_ptr<project_designer::views::containers::BookDataVO> bookData,
              std::optional<project_designer::views::containers::ResolutionInfo> resolution);
    const std::shared_ptr<project_designer::views::containers::BookDataVO>& bookData() const { return bookData_; }

    // IFolian
    platform::EventDispatcher& eventDispatcher() override { return *this; }
    uint32_t currentLogicalPage() const override { return currentPage_; }
    uint32_t currentPage() const override { return currentPage_; }
    bool draggingEnabled() const override { return draggingEnabled_; }
    void setDraggingEnabled(bool value) override;
    const std::string& flipState() const override { return flipState_; }
    bool leftToRight() const override { return settings_.readingOrderLTR; }
    uint32_t pageCount() const override { return static_cast<uint32_t>(pages_.size()); }
    uint32_t pageHeight() const override { return settings_.pageHeight; }
    int32_t pageOffset() const override { return settings_.pageOffset; }
    uint32_t pageWidth() const override { return settings_.pageWidth; }
    const std::shared_ptr<platform::Sprite>& pageContainer() const override { return pageContainer_; }
    platform::Stage* stage() const override { return view()->stage(); }
    const std::string& state() const override { return state_; }
    const std::shared_ptr<platform::Sprite>& view() const override { return FactoryInjectable::view(); }
    const std::optional<project_designer::views::containers::ResolutionInfo>& resolutionInfo() const override {
        return resolution_;
    }
    void firstPage(bool instant = false) override;
    void gotoPage(uint32_t page, bool instant = false) override;
    void lastPage(bool instant = false) override;
    void nextPage(bool instant = false) override;
    void prevPage(bool instant = false) override;
    void addPagesToContainerAt(interfaces::ISheet& sheet, uint32_t index) override;
    void removePagesFromContainerAt(interfaces::ISheet& sheet, uint32_t index) override;

    // IDesignModule
    std::shared_ptr<project_designer::views::components::Page> editPage() const override;
    std::optional<platform::Rectangle> editPrintArea() const override;
    bool hasContent() const override;
    std::vector<project_designer::views::containers::PageStatusVO> isValid() const override;
    bool isImageUsed(int32_t imageId) const override;

    void updateBackground(const project_designer::views::containers::BackgroundHolderVOPtr& bg);
    // The live page of a page number; none outside 0 ... pageCount - 1.
    project_designer::views::components::PagePtr getPage(int64_t pageNumber) const;
    model::EditPageInfoPtr prepareForEditing(const project_designer::views::components::PagePtr& page);
    void finishEditing(bool saveChanges);
    void cleanUp() override;
    void setFlipState(const std::string& state) { flipState_ = state; }

    // The book's parts, for its companions and tests.
    const std::vector<SheetPtr>& pages() const { return pages_; }
    const std::vector<SheetPtr>& pagesOnContainer() const { return pagesOnContainer_; }
    const Settings& settings() const { return settings_; }
    DragHandler* dragHandler() const { return dragHandler_.get(); }
    PageLoader* pageLoader() const { return pageLoader_.get(); }
    PageManager* pageManager() const { return pageManager_.get(); }
    const std::shared_ptr<platform::Sprite>& pagesEven() const { return pagesEven_; }
    const std::shared_ptr<platform::Sprite>& pagesOdd() const { return pagesOdd_; }
    const std::shared_ptr<platform::Shape>& maskRight() const { return maskRight_; }
    const std::shared_ptr<platform::Shape>& maskLeft() const { return maskLeft_; }

private:
    struct EditPage {
        project_designer::views::components::PagePtr page;
        std::shared_ptr<project_designer::utils::loading::ElementLoader> loader;
    };

    void initController();
    void load();
    void buildSheets();
    void makeSheet(const std::vector<project_designer::views::containers::BookPageVOPtr>& pair);
    void markPreviewed();
    // The pictures of the hidden pages a turn from the spread reveals (the
    // back of either turning sheet and the page beneath it), filtered while
    // the spread rests, so that a turn's first frames only move them: at
    // once when the book shows, otherwise in the next frame (a turn's last
    // frame, or a page's load, is not made longer by it); never while pages
    // turn.
    void prepareHiddenNeighbours();
    void prepareHiddenNeighboursNextFrame();
    void onDragStatus(const events::FolianEvent& e);
    void changeFlipState(const std::string& state);
    EditPage makeEditPage(int64_t n, bool copy);
    std::vector<SheetPtr> sheetsOnce() const;

    model::EditPageInfoPtr edit_;
    std::vector<EditPage> editPages_;  // the edit page first, a window cover's second page after it
    uint32_t currentPage_ = 0;
    bool draggingEnabled_ = true;
    std::string flipState_;
    std::string state_;
    platform::Subscription preparing_;
    std::unique_ptr<DragHandler> dragHandler_;
    std::shared_ptr<platform::Sprite> pageContainer_;
    std::shared_ptr<platform::Sprite> pagesEven_;
    std::shared_ptr<platform::Sprite> pagesOdd_;
    std::vector<SheetPtr> pages_;
    std::vector<SheetPtr> pagesOnContainer_;
    Settings settings_;
    std::unique_ptr<PageLoader> pageLoader_;
    std::unique_ptr<PageManager> pageManager_;
    std::shared_ptr<platform::Shape> maskRight_;
    std::shared_ptr<platform::Shape> maskLeft_;
    std::shared_ptr<project_designer::views::containers::BookDataVO> bookData_;
    std::optional<project_designer::views::containers::ResolutionInfo> resolution_;
    project_designer::factories::CleanUpSupport cleanUpSupport_;
};

}  // namespace folian
