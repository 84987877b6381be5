/*
 * Builds a two-page leaf and keeps its pages, their data and their displays in step, with slot 0
 * as the front and slot 1 as the back. draw() has to come first: it fills both slots and leaves
 * the placing of the pages to the flip animation. Page events travel up through one set of
 * listeners, so the book can listen to the sheet alone. Replacing an edited page and cleaning up
 * both work on that same set, which keeps a discarded page from being heard.
 */
#include "folian/Sheet.h"

#include <algorithm>
#include <stdexcept>

#include "folian/BookPageSprite.h"
#include "folian/events/FolianEvent.h"
#include "folian/interfaces/Constants.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/views/containers/CoverDataVO.h"

namespace folian {

using project_designer::events::PageEvent;
using project_designer::views::components::Page;
using project_designer::views::components::PagePtr;

namespace {
constexpr const char* SHEET_PAGE_EVENTS[] = {PageEvent::PAGE_COMPLETE, PageEvent::PAGE_CONTENT_CHANGE,
                                       PageEvent::PAGE_HOLDER_POSITION_CHANGE, PageEvent::PAGE_ELEMENT_LOAD_ERROR,
                                       PageEvent::PAGE_EDIT_REQUESTED};
}

Sheet::Sheet(project_designer::factories::ComponentFactoryPtr factory)
    : factory_(std::move(factory)), state_(interfaces::Constants::PAGE_READY) {}

Sheet::~Sheet() = default;

void Sheet::draw(interfaces::IFolian& book, const std::vector<BookPageVOPtr>& pagesData,
                 std::shared_ptr<interfaces::IPageFlip> flip) {
    // With fewer than two entries at() throws std::out_of_range before the sheet has changed.
    pagesData_ = {pagesData.at(0), pagesData.at(1)};
    book_ = &book;
    // The listeners go before the pages they sit on, so a second draw() keeps no forwarding from
    // the first.
    cleanUpSupport_.cleanup();
    pages_.clear();
    pageWidth_ = std::max(pagesData_[0]->width(), pagesData_[1]->width());
    pageHeight_ = std::max(pagesData_[0]->height(), pagesData_[1]->height());
    isStiff_ = pagesData_[0]->stiff() || pagesData_[1]->stiff();
    for (const auto& data : pagesData_) {
        auto page = std::make_shared<Page>(factory_, data,
                                           project_designer::views::containers::display::PageSprite::create<BookPageSprite>(data));
        pages_.push_back(page);
        listenTo(page);
        page->draw(book.resolutionInfo());
    }
    // Pages, number and flip are all in place before resetPage(), because a flip may move both
    // displays and call setState(), which reads the number and the flip's direction.
    pageNumber_ = static_cast<uint32_t>(pagesData_[0]->index());
    flipAnimation_ = std::move(flip);
    flipAnimation_->resetPage();
}

void Sheet::listenTo(const PagePtr& page) {
    for (const char* type : SHEET_PAGE_EVENTS)
        cleanUpSupport_.make(*page, type, [this](platform::Event& e) { dispatchEvent(e.clone()); });
}

// Null until draw() has run, whereas displayOf() and getPage() index the slots directly and need a
// drawn sheet.
std::shared_ptr<platform::Sprite> Sheet::pageEven() const { return pages_.empty() ? nullptr : pages_[0]->pageContainer(); }

std::shared_ptr<platform::Sprite> Sheet::pageOdd() const { return pages_.empty() ? nullptr : pages_[1]->pageContainer(); }

std::shared_ptr<BookPageSprite> Sheet::displayOf(size_t slot) const {
    return std::dynamic_pointer_cast<BookPageSprite>(pages_[slot]->pageContainer());
}

bool Sheet::hasTransparentBackground(bool even) const {
    const auto& data = pagesData_[even ? 0 : 1];
    return data->holePos() && data->holeVisible() &&
           std::dynamic_pointer_cast<project_designer::views::containers::CoverDataVO>(data) != nullptr;
}

void Sheet::setState(const std::string& state) {
    const bool wasTurning = state_ == interfaces::Constants::PAGE_TURNING;
    const bool ltr = flipAnimation_ ? flipAnimation_->isLeftToRight() : false;
    // A flip reverses its direction before it leaves "turning", so the value is reversed back
    // here: after a left-to-right turn the flip already says false and the event carries true.
    auto event = std::make_shared<events::FolianEvent>(events::FolianEvent::STATUS_CHANGE, static_cast<int>(pageNumber_),
                                                       state, state_, wasTurning ? !ltr : ltr);
    // Set before the dispatch, so a listener that asks the sheet sees the new state; the event
    // took the old one above.
    state_ = state;
    dispatchEvent(event);
}

void Sheet::initFoldFX(double alpha) {
    if (stickPage_ || alpha < 0.01 || !book_) return;
    foldEffect_ = std::make_unique<project_designer::gui::FoldEffect>(pageWidth_, pageHeight_, pageNumber_,
                                                                       book_->pageCount(), alpha);
    foldEffect_->draw();
    const auto& shapes = *foldEffect_->effects();
    pages_[0]->pageContainer()->addEffectLayer(shapes[0]);
    pages_[1]->pageContainer()->addEffectLayer(shapes[1]);
}

void Sheet::updateBackground(const project_designer::views::containers::BackgroundHolderVOPtr& bg) {
    for (const auto& page : pages_)
        if (page->pageData()->editable()) page->updateBackground(bg);
}

void Sheet::updatePage(const BookPageVOPtr& currentPageData, const PagePtr& newPage) {
    // Pointers are compared, so an equal copy of the data does not match. The throw comes before
    // anything is altered.
    const auto slot = std::find(pagesData_.begin(), pagesData_.end(), currentPageData);
    if (!currentPageData || slot == pagesData_.end()) throw std::logic_error("Invalid BookPageVO");
    const size_t i = static_cast<size_t>(slot - pagesData_.begin());
    const PagePtr old = pages_[i];
    const auto oldDisplay = old->pageContainer();
    const auto newDisplay = newPage->pageContainer();
    // A display outside any container has no place to hand over, and the new one then keeps its
    // own matrix and visibility. The index is read before the removal, which would lose it.
    if (auto parent = oldDisplay->sharedParent()) {
        const int at = parent->getChildIndex(oldDisplay);
        parent->removeChild(oldDisplay);
        parent->addChildAt(newDisplay, at);
        newDisplay->setMatrix(oldDisplay->matrix());
        newDisplay->setVisible(oldDisplay->visible());
    }
    // Fold shading, a hard cover's spine and a window cover's inside stay with the page.
    if (auto from = std::dynamic_pointer_cast<BookPageSprite>(oldDisplay); from && from->effectLayer()) {
        // Each pass takes child 0 away, which is what ends the loop. It runs before the old page
        // is cleaned up.
        while (from->effectLayer()->numChildren() > 0) {
            auto child = from->effectLayer()->getChildAt(0);
            from->effectLayer()->removeChild(child);
            newDisplay->addEffectLayer(child);
        }
    }
    // Only the old page's listeners go, and before its cleanUp(), so nothing it sends while
    // closing down is passed on.
    cleanUpSupport_.removeAll(*old);
    listenTo(newPage);
    old->cleanUp();
    pages_[i] = newPage;
    pagesData_[i] = std::dynamic_pointer_cast<project_designer::views::containers::BookPageVO>(newPage->pageData());
    // Sent last, when the slot already holds the new page and its data, so listeners that query
    // the sheet get the new ones.
    dispatch<PageEvent>(PageEvent::PAGE_CONTENT_CHANGE, newPage.get());
}

void Sheet::cleanUp() {
    if (cleanedUp_) return;
    cleanedUp_ = true;
    // The flip stops first, so that it does not go on moving the displays of pages already cleaned
    // up.
    if (flipAnimation_) flipAnimation_->stop();
    cleanUpSupport_.cleanup();
    for (const auto& page : pages_) page->cleanUp();
}

}  // namespace folian
