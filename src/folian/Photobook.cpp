/*
 * Builds and runs a page-turning book from its page data. draw makes the masks and the controller;
 * load, run at once or when the view reaches the stage, builds a sheet for each pair of pages and
 * then starts the drag handler, the display window and the page loader on the shared pages_ list.
 * Navigation goes to the drag handler, whose page and status events come back to update
 * currentPage_ and flipState_ and lead to the book's own events. Editing works on separate live
 * pages, which finishEditing either puts into the book or discards.
 */
#include "folian/Photobook.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "folian/BookPageSprite.h"
#include "folian/SheetCover.h"
#include "folian/effects/PageComplexFlip.h"
#include "folian/effects/PageSimpleFlip.h"
#include "folian/events/FolianEvent.h"
#include "platform/display/Bitmap.h"
#include "folian/interfaces/Constants.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/views/containers/CoverDataVO.h"

namespace folian {

using events::FolianEvent;
using interfaces::Constants;
using project_designer::events::PageEvent;
using project_designer::views::components::Page;
using project_designer::views::components::PagePtr;
using project_designer::views::containers::BookPageVO;
using project_designer::views::containers::BookPageVOPtr;
using project_designer::views::containers::CoverDataVO;

namespace {
constexpr const char* PAGE_EVENTS[] = {PageEvent::PAGE_COMPLETE, PageEvent::PAGE_CONTENT_CHANGE,
                                       PageEvent::PAGE_HOLDER_POSITION_CHANGE, PageEvent::PAGE_ELEMENT_LOAD_ERROR,
                                       PageEvent::PAGE_EDIT_REQUESTED};

// The rectangle is sized from a diagonal: for pages of 200 by 300 the spread is 400 by 300, so d
// is at least 500 and the mask at least 1000 by 1500.
std::shared_ptr<platform::Shape> maskShape(double d) {
    auto mask = std::make_shared<platform::Shape>();
    mask->graphics().beginFill(0xFF00FF);
    mask->graphics().drawRect(0, 0, 2 * d, 3 * d);
    mask->graphics().endFill();
    return mask;
}
}  // namespace

Photobook::Photobook(project_designer::factories::ComponentFactoryPtr factory,
                     std::shared_ptr<platform::Sprite> viewContainer)
    : FactoryInjectable(std::move(factory), std::move(viewContainer)),
      flipState_(Constants::FOLIAN_FLIP_STATUS_READY),
      state_(Constants::FOLIAN_STATUS_PREINIT) {}

Photobook::~Photobook() = default;

void Photobook::draw(std::shared_ptr<project_designer::views::containers::BookDataVO> bookData,
                     std::optional<project_designer::views::containers::ResolutionInfo> resolution) {
    bookData_ = std::move(bookData);
    resolution_ = resolution;
    // A view that has drawn nothing yet has no size: the masks then still
    // cover the open spread, or turning pages would vanish.
    const double viewDiagonal = std::hypot(view()->width(), view()->height());
    const double spreadDiagonal = std::hypot(2 * bookData_->width(), bookData_->height());
    const double d = std::max(viewDiagonal, spreadDiagonal);
    maskRight_ = maskShape(d);
    maskLeft_ = maskShape(d);
    // This comes before the stage listener below because it replaces cleanUpSupport_, and a
    // listener registered earlier would not be in the new one.
    initController();
    if (view()->stage()) load();
    else cleanUpSupport_.make(*view(), platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { load(); });
}

// Clears pages_ in place, as the page manager and page loader hold the address of that vector, and
// keeps the container hidden and dragging disabled until load has built the sheets.
void Photobook::initController() {
    settings_ = Settings::fromBook(this, *bookData_, view()->stage());
    pages_.clear();
    pagesOnContainer_.clear();
    cleanUpSupport_ = project_designer::factories::CleanUpSupport();
    pageContainer_ = std::make_shared<platform::Sprite>();
    pageContainer_->setVisible(false);
    pagesEven_ = std::make_shared<platform::Sprite>();
    pagesOdd_ = std::make_shared<platform::Sprite>();
    pageContainer_->addChild(pagesEven_);
    pageContainer_->addChild(pagesOdd_);
    dragHandler_ = std::make_unique<DragHandler>(*this, pages_, pagesEven_, pagesOdd_);
    cleanUpSupport_.make(*dragHandler_, FolianEvent::PAGE_CHANGE, [this](platform::Event& e) {
        const auto& change = static_cast<FolianEvent&>(e);
        currentPage_ = static_cast<uint32_t>(change.page());
        prepareHiddenNeighboursNextFrame();
        dispatch<FolianEvent>(FolianEvent::PAGE_CHANGE, change.page(), std::string{}, std::string{}, false,
                              change.wasInstantTurn());
    });
    cleanUpSupport_.make(*dragHandler_, FolianEvent::STATUS_CHANGE,
                         [this](platform::Event& e) { onDragStatus(static_cast<FolianEvent&>(e)); });
    setDraggingEnabled(false);
    pageContainer_->setX((view()->width() - 2.0 * settings_.pageWidth) / 2);
    pageContainer_->setY((view()->height() - settings_.pageHeight) / 2);
    view()->addChild(pageContainer_);
}

void Photobook::load() {
    using project_designer::utils::Logger;
    // A completed load leaves PREINIT, so a view that is put on the stage again does not build its
    // sheets twice.
    if (state_ != Constants::FOLIAN_STATUS_PREINIT) {
        Logger::verbose("Already loaded or loading.", TAG);
        return;
    }
    Logger::verbose("Loading Book data.", TAG);
    buildSheets();
    currentPage_ = static_cast<uint32_t>(std::max(bookData_->startPageIndex, 0));
    // An open spread is page c - 1 on the left and the even page c on the right, so a start at
    // page 3 becomes 4, which shows 3 and 4; a negative start has become 0.
    if (currentPage_ % 2 == 1) ++currentPage_;
    dragHandler_->setup(settings_, currentPage_);
    pageContainer_->setVisible(true);
    setDraggingEnabled(true);
    // PageManager puts the faces on the containers and the state turns READY before
    // prepareHiddenNeighbours is called, since that method returns in other states and skips faces
    // that are not on a stage.
    pageManager_ = std::make_unique<PageManager>(*this, currentPage_, pages_);
    pageLoader_ = std::make_unique<PageLoader>(*this, currentPage_, pages_, *dragHandler_, settings_);
    state_ = Constants::FOLIAN_STATUS_READY;
    prepareHiddenNeighbours();
    dispatch<FolianEvent>(FolianEvent::STATUS_CHANGE, 0, std::string(Constants::FOLIAN_STATUS_READY),
                          std::string(Constants::FOLIAN_STATUS_PREINIT));
    Logger::verbose("Engine ready and beginning loading elements.", TAG);
}

void Photobook::buildSheets() {
    const auto& pages = bookData_->pages;
    for (size_t i = 0; i < pages.size(); ++i) {
        // Positions in this list serve as page numbers, so an index that differs from its position
        // stops the build. Pages 0 and 1 make the first sheet, 2 and 3 the second.
        if (pages[i]->index() != static_cast<int32_t>(i)) throw std::logic_error("Invalid index for BookPageVO");
        if (i % 2 == 1) makeSheet({pages[i - 1], pages[i]});
    }
    for (const auto& sheet : sheetsOnce()) sheet->initFoldFX(settings_.pageFoldEffectAlpha);
    dragHandler_->updateVisibility();
    pageContainer_->addChild(maskRight_);
    pageContainer_->addChild(maskLeft_);
    maskRight_->setVisible(false);
    maskLeft_->setVisible(false);
}

// k is the entry of the new sheet's even page, taken before the two pushes: the pair 4 and 5 gets
// k = 4, and the sheet before it is found at entry 3.
void Photobook::makeSheet(const std::vector<BookPageVOPtr>& pair) {
    const auto k = static_cast<int>(pages_.size());
    SheetPtr sheet = factory()->createSheet(pair[0]->isCover() || pair[1]->isCover());
    for (const char* type : PAGE_EVENTS)
        cleanUpSupport_.make(*sheet, type, [this](platform::Event& e) {
            markPreviewed();
            if (e.type() == PageEvent::PAGE_COMPLETE) prepareHiddenNeighboursNextFrame();
            dispatchEvent(e.clone());
        });
    // Both entries hold the same sheet, so that pages_[n] is the sheet that carries page n.
    pages_.push_back(sheet);
    pages_.push_back(sheet);
    if (pair[0]->stickPageVO() && k > 0) {
        const SheetPtr& previous = pages_[static_cast<size_t>(k - 1)];
        if (previous->pageDataOdd()->stickPageVO() == pair[0] || previous->pageDataEven()->stickPageVO() == pair[0]) {
            previous->setStickPage(sheet.get());
            sheet->setStickPage(previous.get());
        }
    }
    std::shared_ptr<interfaces::IPageFlip> flip;
    if (settings_.isSimpleFlipAnimation)
        flip = std::make_shared<effects::PageSimpleFlip>(*sheet, *this, settings_, maskRight_, maskLeft_, k);
    else
        flip = std::make_shared<effects::PageComplexFlip>(*sheet, *this, settings_, maskRight_, maskLeft_, k);
    sheet->draw(*this, pair, flip);
    dragHandler_->registerSheet(*sheet, true);
}

// Steps by two to meet each sheet once; walking pages_ directly would apply calls such as cleanUp
// twice.
std::vector<SheetPtr> Photobook::sheetsOnce() const {
    std::vector<SheetPtr> once;
    for (size_t i = 0; i < pages_.size(); i += 2) once.push_back(pages_[i]);
    return once;
}

// The flag also gates the page methods below, which do nothing while it is false, as they do until
// load has set up the drag handler.
void Photobook::setDraggingEnabled(bool value) {
    draggingEnabled_ = value;
    if (dragHandler_) dragHandler_->setEnabled(value);
}

void Photobook::firstPage(bool instant) {
    if (draggingEnabled_) dragHandler_->gotoPage(0, instant);
}

void Photobook::gotoPage(uint32_t page, bool instant) {
    if (draggingEnabled_) dragHandler_->gotoPage(page, instant);
}

void Photobook::lastPage(bool instant) {
    if (draggingEnabled_) dragHandler_->gotoPage(pageCount(), instant);
}

void Photobook::nextPage(bool instant) {
    if (draggingEnabled_) dragHandler_->gotoPage(static_cast<int64_t>(currentPage_) + 2, instant);
}

void Photobook::prevPage(bool instant) {
    // The cast keeps the subtraction signed: from page 0 the target is -2, where uint32_t would
    // wrap to a huge page number.
    if (draggingEnabled_) dragHandler_->gotoPage(static_cast<int64_t>(currentPage_) - 2, instant);
}

// Folds the drag handler's states into two: anything but no_pages_turning is busy. Going from
// page_dragged to pages_turning therefore reports nothing, as the flip state is busy already.
void Photobook::onDragStatus(const FolianEvent& e) {
    if (e.newState() == DragHandler::NO_PAGES_TURNING) {
        if (flipState_ == Constants::FOLIAN_FLIP_STATUS_READY) return;
        changeFlipState(Constants::FOLIAN_FLIP_STATUS_READY);
    } else if (flipState_ != Constants::FOLIAN_FLIP_STATUS_BUSY) {
        changeFlipState(Constants::FOLIAN_FLIP_STATUS_BUSY);
    }
}

void Photobook::changeFlipState(const std::string& state) {
    const std::string previous = flipState_;
    // Set before markPreviewed, which returns unless the flip state is READY.
    flipState_ = state;
    if (state == Constants::FOLIAN_FLIP_STATUS_READY) {
        markPreviewed();
        prepareHiddenNeighboursNextFrame();
    }
    dispatch<FolianEvent>(FolianEvent::FLIP_STATUS_CHANGE, static_cast<int>(currentPage_), state, previous);
}

// Only loaded pages of a resting spread count as previewed. At page 0 the left number is -1, for
// which getPage gives null, so only page 0 is marked; a page that loads later is caught through
// the sheet's events.
void Photobook::markPreviewed() {
    if (flipState_ != Constants::FOLIAN_FLIP_STATUS_READY) return;
    for (int64_t p : {static_cast<int64_t>(currentPage_) - 1, static_cast<int64_t>(currentPage_)})
        if (auto page = getPage(p); page && page->stateLoading() == Constants::PAGE_LOADED)
            page->pageData()->setIsPreviewed(true);
}

// Joins several requests into one run on the next frame: while preparing_ is active, further calls
// return at once. Cancelling before the work makes the subscription fire once per request.
void Photobook::prepareHiddenNeighboursNextFrame() {
    if (preparing_.active() || !pageContainer_) return;
    preparing_ = pageContainer_->subscribe(platform::Event::ENTER_FRAME, [this](platform::Event&) {
        preparing_.cancel();
        prepareHiddenNeighbours();
    });
}

void Photobook::prepareHiddenNeighbours() {
    if (state_ != Constants::FOLIAN_STATUS_READY || !dragHandler_ || dragHandler_->arePagesTurning()) return;
    // Forwards the right sheet's back and the page beneath it; backwards the
    // left sheet's back and the page beneath that.
    const auto at = static_cast<int64_t>(currentPage_);
    // At page 4, with 3 and 4 open, this visits 5, 6, 2 and 1; numbers outside the book give null
    // and are skipped.
    for (int64_t p : {at + 1, at + 2, at - 2, at - 3}) {
        const auto page = getPage(p);
        if (!page) continue;
        const auto& face = page->pageContainer();
        if (face && !face->visible() && face->stage()) platform::Bitmap::prepareScaledPictures(*face);
    }
}

// The containers run in opposite orders: odd faces ascend, so the highest sheet lies on top of the
// left pile, and even faces descend, so the lowest lies on top of the right. With sheets A and B
// held and C put in at index 2, p is 1 and n is 2: odd becomes A, C, B and even becomes B, C, A.
void Photobook::addPagesToContainerAt(interfaces::ISheet& sheet, uint32_t index) {
    const uint32_t p = index / 2;
    const auto n = static_cast<uint32_t>(pagesOnContainer_.size());
    pagesOdd_->addChildAt(sheet.pageOdd(), static_cast<int>(p));
    pagesEven_->addChildAt(sheet.pageEven(), static_cast<int>(n - p));
    auto shared = std::find_if(pages_.begin(), pages_.end(), [&](const SheetPtr& s) { return s.get() == &sheet; });
    pagesOnContainer_.insert(pagesOnContainer_.begin() + p, *shared);
}

// index is twice the sheet's place among those on the containers, not a page number; a wrong one
// would drop another sheet from pagesOnContainer_.
void Photobook::removePagesFromContainerAt(interfaces::ISheet& sheet, uint32_t index) {
    pagesEven_->removeChild(sheet.pageEven());
    pagesOdd_->removeChild(sheet.pageOdd());
    pagesOnContainer_.erase(pagesOnContainer_.begin() + index / 2);
}

PagePtr Photobook::getPage(int64_t pageNumber) const {
    if (pageNumber < 0 || pageNumber >= static_cast<int64_t>(pages_.size())) return nullptr;
    const auto& sheet = pages_[static_cast<size_t>(pageNumber)];
    return sheet->getPage(static_cast<uint32_t>(pageNumber) == sheet->pageNumber());
}

// Makes a separate live page in edit mode. With copy the data is cloned, so changes stay out of
// the book until finishEditing saves them; without it the page shares the book's own data. A
// number outside the book gives an empty result.
Photobook::EditPage Photobook::makeEditPage(int64_t n, bool copy) {
    const auto& pages = bookData_->pages;
    if (n < 0 || n >= static_cast<int64_t>(pages.size())) return {};
    BookPageVOPtr data = pages[static_cast<size_t>(n)];
    if (copy) data = std::dynamic_pointer_cast<BookPageVO>(data->clone());
    auto display = project_designer::views::containers::display::PageSprite::create<BookPageSprite>(data);
    auto page = std::make_shared<Page>(factory(), data, display);
    data->setIsPreviewed(true);
    display->setEditPageMode(true);
    page->draw(resolution_);
    auto loader = std::make_shared<project_designer::utils::loading::ElementLoader>();
    page->load(loader);
    return {page, loader};
}

model::EditPageInfoPtr Photobook::prepareForEditing(const PagePtr& page) {
    if (edit_) throw std::logic_error("Already editing. Call finishEditing() first");
    const int64_t n = page ? page->pageNumber() : -1;
    if (!page || getPage(n) != page) throw std::logic_error("Page not found in Photobook");
    auto cover = std::dynamic_pointer_cast<CoverDataVO>(page->pageData());
    // For a cover with a window the page two further on is edited instead, so cover page 0 leads
    // to page 2, with a second display of the cover laid over it.
    if (cover && cover->isCover() && cover->holeType() == CoverDataVO::HOLE_TYPE_WINDOW) {
        EditPage second = makeEditPage(n, false);
        EditPage beneath = makeEditPage(n + 2, true);
        auto container = std::make_shared<platform::Sprite>();
        const auto& beneathDisplay = beneath.page->pageContainer();
        container->addChild(beneathDisplay);
        container->addChild(second.page->pageContainer());
        const auto bookBeneath = getPage(n + 2)->pageContainer();
        const auto bookCover = page->pageContainer();
        beneathDisplay->setX(bookBeneath->x() - bookCover->x());
        beneathDisplay->setY(bookBeneath->y() - bookCover->y());
        // The edited copy goes first: finishEditing saves or discards it through edit_ and cleans
        // up the entries from 1 on.
        editPages_ = {beneath, second};
        edit_ = std::make_shared<model::EditPageInfo>(bookData_->pages[static_cast<size_t>(n + 2)], beneath.page,
                                                      false, false, container);
        return edit_;
    }
    EditPage copy = makeEditPage(n, true);
    editPages_ = {copy};
    edit_ = std::make_shared<model::EditPageInfo>(bookData_->pages[static_cast<size_t>(n)], copy.page, true, true,
                                                  copy.page->pageContainer());
    return edit_;
}

void Photobook::finishEditing(bool saveChanges) {
    if (!edit_) throw std::logic_error("Not editing. Call prepareForEditing() first");
    // Both members are emptied before the swap, so the book already counts as not editing while it
    // runs.
    const auto edit = std::exchange(edit_, nullptr);
    auto editPages = std::exchange(editPages_, {});
    if (saveChanges) {
        const BookPageVOPtr old = edit->currentPageData();
        auto updated = std::dynamic_pointer_cast<BookPageVO>(edit->editPage()->pageData());
        // old->index() finds both the sheet and the data slot. The sheet is handed the edit page
        // itself, which is why a saved page is not cleaned up but only switched out of edit mode.
        pages_.at(static_cast<size_t>(old->index()))->updatePage(old, edit->editPage());
        edit->editPage()->pageContainer()->setEditPageMode(false);
        // Saving any cover page hands its background to every cover sheet, which updateBackground
        // leaves out.
        if (old->isCover())
            for (const auto& sheet : sheetsOnce())
                if (auto coverSheet = std::dynamic_pointer_cast<SheetCover>(sheet))
                    coverSheet->updateBackground(updated->background());
        bookData_->pages[static_cast<size_t>(old->index())] = updated;
    } else {
        edit->editPage()->cleanUp();
    }
    // A window cover's second live page, on the cover's own data, ends with the edit.
    for (size_t i = 1; i < editPages.size(); ++i) editPages[i].page->cleanUp();
}

void Photobook::updateBackground(const project_designer::views::containers::BackgroundHolderVOPtr& bg) {
    for (const auto& sheet : sheetsOnce())
        if (!std::dynamic_pointer_cast<SheetCover>(sheet)) sheet->updateBackground(bg);
}

std::shared_ptr<Page> Photobook::editPage() const { return edit_ ? edit_->editPage() : nullptr; }

std::optional<platform::Rectangle> Photobook::editPrintArea() const {
    if (!edit_) return std::nullopt;
    return edit_->editPage()->pageData()->printViewableArea();
}

bool Photobook::hasContent() const {
    if (!bookData_) return false;
    // Looks at the book's own data, which a cloned edit page joins only when finishEditing saves
    // it.
    return std::any_of(bookData_->pages.begin(), bookData_->pages.end(), [](const auto& p) { return p->hasContent(); });
}

std::vector<project_designer::views::containers::PageStatusVO> Photobook::isValid() const {
    std::vector<project_designer::views::containers::PageStatusVO> statuses;
    if (!bookData_) return statuses;
    const auto resolution = resolution_.value_or(project_designer::views::containers::ResolutionInfo(0, 0, 0));
    for (const auto& page : bookData_->pages) statuses.push_back(page->isValid(resolution));
    return statuses;
}

bool Photobook::isImageUsed(int32_t imageId) const {
    if (!bookData_) return false;
    for (const auto& page : bookData_->pages) {
        // The page being edited is judged by its edit copy: an image removed there no longer
        // counts for that page, and one just added does, before either change is saved.
        if (edit_ && page == edit_->currentPageData()) {
            if (edit_->editPage()->pageData()->isImageUsed(imageId)) return true;
        } else if (page->isImageUsed(imageId)) {
            return true;
        }
    }
    return false;
}

// The pending frame and the listeners go first, so that events sent while the parts are taken down
// no longer reach the book. The null checks allow a call before draw has made the helpers.
void Photobook::cleanUp() {
    preparing_.cancel();
    cleanUpSupport_.cleanup();
    for (const auto& sheet : sheetsOnce()) sheet->cleanUp();
    if (pageManager_) pageManager_->cleanUp();
    if (pageLoader_) pageLoader_->cleanUp();
    if (dragHandler_) dragHandler_->cleanUp();
    FactoryInjectable::cleanUp();
}

}  // namespace folian
