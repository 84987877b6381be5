/*
 * Shows a calendar one page or one two-page spread at a time, scaled and centred in the view, and
 * swaps in edited copies of drawn pages. setData() must come first; draw() then replaces the live
 * pages for currentIndex_, and the navigation methods only choose a new index and call draw()
 * again. Drawn pages and the edit copy load through one shared ElementLoader. An edit works on a
 * cloned value object, which enters the calendar only when finishEditing() saves it.
 */
#include "project_designer/views/components/calendar/CalendarContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/views/components/PageEventRelay.h"

namespace project_designer::views::components::calendar {

using containers::display::PageSprite;
using events::PageEvent;

CalendarContainer::CalendarContainer(factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view)
    : FactoryInjectable(std::move(factory), std::move(view)) {}

// Pages are shared and may outlive the module, while their relay listeners hold a plain reference
// to it, so those are cut here along with any running fit.
CalendarContainer::~CalendarContainer() {
    relays_.cleanup();
    if (mainContainer_) platform::TweenEngine::main().killTweensOf(mainContainer_.get());
}

bool CalendarContainer::hasContent() const {
    if (!calendar_) return false;
    return std::any_of(calendar_->pages().begin(), calendar_->pages().end(),
                       [](const auto& page) { return page->hasContent(); });
}

std::vector<containers::PageStatusVO> CalendarContainer::isValid() const {
    std::vector<containers::PageStatusVO> statuses;
    if (!calendar_) return statuses;
    // setData() sets the resolution info together with the calendar, so past the null check the
    // optional holds a value.
    for (const auto& page : calendar_->pages()) statuses.push_back(page->isValid(*resolutionInfo_));
    return statuses;
}

bool CalendarContainer::isImageUsed(int32_t imageId) const {
    if (!calendar_) return false;
    for (const auto& page : calendar_->pages()) {
        // During an edit the copy answers for its original: an image added in the edit counts as
        // used, and one removed from it no longer does on that page.
        const bool edited = editPage_ && originalPage_ && originalPage_->pageData() == page;
        if ((edited ? editPage_->pageData() : page)->isImageUsed(imageId)) return true;
    }
    return false;
}

void CalendarContainer::setData(std::shared_ptr<containers::CalendarDataVO> calendar,
                                const containers::ResolutionInfo& resolutionInfo) {
    calendar_ = std::move(calendar);
    resolutionInfo_ = resolutionInfo;
    currentIndex_ = 0;
}

int CalendarContainer::lastIndex() const { return static_cast<int>(calendar_->pages().size()) - 1; }

int CalendarContainer::pagesShownAt(int index) const {
    return index == 0 || index == lastIndex() || calendar_->singleSide() ? 1 : 2;
}

void CalendarContainer::relay(const PagePtr& page) { relayPageEvents(relays_, *page, *this); }

void CalendarContainer::unrelay(const PagePtr& page) { relays_.removeAll(*page); }

void CalendarContainer::removeDrawnPages() {
    while (!drawnPages_.empty()) {
        auto page = drawnPages_.back();
        drawnPages_.pop_back();
        // The relay is cut before cleanUp(), so events a page dispatches while closing down do not
        // pass through this module.
        unrelay(page);
        page->cleanUp();
    }
    mainContainer_->removeChildren();
    foldEffect_.reset();
}

void CalendarContainer::draw() {
    int shownBefore = 0;
    if (!mainContainer_) {
        mainContainer_ = std::make_shared<platform::Sprite>();
        mainContainer_->setVisible(false);
        elementLoader_ = std::make_shared<utils::loading::ElementLoader>(8);
        view()->addChild(mainContainer_);
    } else {
        shownBefore = static_cast<int>(drawnPages_.size());
        removeDrawnPages();
    }
    const int i = currentIndex_;
    const int shown = pagesShownAt(i);
    const double pw = calendar_->width();
    const double ph = calendar_->height();
    const int total = static_cast<int>(calendar_->pages().size());
    if (shown == 2) {
        foldEffect_.emplace(pw, ph, i, total, FOLD_ALPHA, false);
        foldEffect_->draw();
    }
    // This is the scale updateDisplay() will apply to the container; the edit buttons get its
    // inverse to keep their size on screen. With 400x300 pages, two shown, in a 200x300 view, fit
    // is min(0.5, 0.5) = 0.5 and the buttons are scaled by 2.
    const double fit = std::min(view()->width() / pw, view()->height() / (shown * ph));
    for (int k = i; k < i + shown; ++k) {
        const auto& vo = calendar_->pages()[k];
        auto display = PageSprite::create(vo);
        auto page = std::make_shared<Page>(factory(), vo, display);
        drawnPages_.push_back(page);
        mainContainer_->addChild(display);
        // Relaying starts before load(), since an element may already fail inside that call.
        relay(page);
        vo->setIsPreviewed(true);
        display->setY((k - i) * vo->height());
        display->scaleEditButton(1 / fit);
        // The upper page of a spread takes effect 1 and the lower one effect 0; finishEditing()
        // must keep the same mapping.
        if (foldEffect_) display->addEffectLayer((*foldEffect_->effects())[k == i ? 1 : 0]);
        page->draw(resolutionInfo_);
        page->load(elementLoader_);
    }
    // Only a changed page count needs a new fit. On the first draw shownBefore is 0, so this
    // branch also places and reveals the hidden container.
    if (shown != shownBefore) {
        drawing_ = true;
        updateDisplay();
    } else {
        dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
    }
}

void CalendarContainer::updateDisplay() {
    if (!mainContainer_) return;
    const double pw = calendar_->width();
    const double ph = calendar_->height();
    const double n = static_cast<double>(std::max<size_t>(drawnPages_.size(), 1));
    const double vw = view()->width();
    const double vh = view()->height();
    const double s = std::min(vw / pw, vh / (n * ph));
    const double x = (vw - s * pw) / 2;
    const double y = (vh - s * n * ph) / 2;
    auto& engine = platform::TweenEngine::main();
    if (mainContainer_->visible()) {
        // The callback captures a bare `this`, so it checks the tracker before touching the
        // module.
        std::weak_ptr<void> alive = tracker();
        engine.to(mainContainer_, factories::AnimationDuration::EFFECT_ANIMATION_DURATION,
                  {{"x", x}, {"y", y}, {"scaleX", s}, {"scaleY", s}, {"onComplete", [this, alive] {
                       if (!alive.expired()) fitDone();
                   }}});
        return;
    }
    mainContainer_->setVisible(true);
    mainContainer_->setX(x);
    mainContainer_->setY(y);
    mainContainer_->setScaleX(s);
    mainContainer_->setScaleY(s);
    fitDone();
}

void CalendarContainer::fitDone() {
    // A call to updateDisplay() with no draw pending refits the pages without announcing a
    // completed draw.
    if (!drawing_) return;
    drawing_ = false;
    dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
}

// Steps by the number of pages on screen, doubled when single-sided to pass over the blanks. With
// 14 double-sided pages the forward stops are 0, 1, 3, 5 and so on to 11 and 13. Back from 13,
// where one page is drawn, a step of 1 would land on 12, inside a spread, hence the fixed 2 that
// gives 11. Overshooting the end returns the current index, which callers read as no move.
int CalendarContainer::calculateNextIndex(int direction) const {
    const int i = currentIndex_;
    const int step = static_cast<int>(drawnPages_.size()) * (calendar_->singleSide() ? 2 : 1);
    int candidate;
    if (direction > 0) candidate = i + step;
    else if (i == lastIndex()) candidate = std::max(0, i - 2);
    else candidate = std::max(0, i - step);
    return candidate > lastIndex() ? i : candidate;
}

void CalendarContainer::drawNext(int direction) {
    if (direction == 0) throw std::invalid_argument(ERROR_DIRECTION);
    const int next = calculateNextIndex(direction);
    if (next == currentIndex_) return;
    currentIndex_ = next;
    draw();
}

bool CalendarContainer::hasNext() const { return calculateNextIndex(1) != currentIndex_; }

bool CalendarContainer::hasPrevious() const { return calculateNextIndex(-1) != currentIndex_; }

bool CalendarContainer::drawPage(const containers::PageVOPtr& pageData) {
    int index = pageData ? pageData->index() : -1;
    if (index < 0 || index > lastIndex() || calendar_->pages()[index] != pageData)
        throw std::invalid_argument(ERROR_PAGE_MISMATCH);
    // Spreads start at odd indices, so page 4 is shown by drawing from index 3.
    if (index != 0 && index != lastIndex() && !calendar_->singleSide() && index % 2 == 0) --index;
    // Before the first draw currentIndex_ is already 0 with nothing on screen, so the container
    // check lets page 0 be drawn.
    if (index == currentIndex_ && mainContainer_) return false;
    currentIndex_ = index;
    draw();
    return true;
}

PagePtr CalendarContainer::getPageWithData(const containers::PageVOPtr& pageData) const {
    for (const auto& page : drawnPages_)
        if (page->pageData() == pageData) return page;
    return nullptr;
}

// The copy is neither relayed nor added to the container here; it stays apart in editPage_ until
// finishEditing(). Requiring a drawn page also guarantees that draw() has created the loader.
void CalendarContainer::prepareForEditing(const PagePtr& page) {
    if (editPage_) throw std::logic_error(ERROR_ALREADY_EDITING);
    if (std::find(drawnPages_.begin(), drawnPages_.end(), page) == drawnPages_.end())
        throw std::logic_error(ERROR_NOT_DRAWN);
    auto copy = page->pageData()->clone();
    originalPage_ = page;
    auto display = PageSprite::create(copy);
    display->setEditPageMode(true);
    editPage_ = std::make_shared<Page>(factory(), copy, display);
    editPage_->draw(resolutionInfo_);
    editPage_->load(elementLoader_);
}

void CalendarContainer::finishEditing(bool saveChanges) {
    if (!editPage_) throw std::logic_error(ERROR_NOT_EDITING);
    auto edited = std::exchange(editPage_, nullptr);
    auto original = std::exchange(originalPage_, nullptr);
    if (!saveChanges) {
        edited->cleanUp();
        return;
    }
    // If the original has left the screen during the edit, there is no place to put the copy, and
    // it is discarded even when saving was asked for.
    const auto at = std::find(drawnPages_.begin(), drawnPages_.end(), original);
    if (at == drawnPages_.end()) {
        edited->cleanUp();
        return;
    }
    const auto p = static_cast<size_t>(at - drawnPages_.begin());
    const auto& oldDisplay = original->pageContainer();
    const auto& newDisplay = edited->pageContainer();
    // The index is read before removal so that the new display takes the same stacking position.
    const int childIndex = mainContainer_->getChildIndex(oldDisplay.get());
    mainContainer_->removeChild(oldDisplay);
    mainContainer_->addChildAt(newDisplay, childIndex);
    drawnPages_[p] = edited;
    newDisplay->setEditPageMode(false);
    newDisplay->setMatrix(oldDisplay->matrix());
    // From here drawPage() accepts the edited value object and rejects the old one, as it compares
    // object identity.
    calendar_->replacePage(static_cast<size_t>(edited->pageData()->index()), edited->pageData());
    relay(edited);
    unrelay(original);
    if (const auto& button = oldDisplay->editButton()) newDisplay->scaleEditButton(button->scaleX());
    if (foldEffect_) newDisplay->addEffectLayer((*foldEffect_->effects())[p == 0 ? 1 : 0]);
    // This comes last because the old display's matrix and button scale are still read above.
    original->cleanUp();
}

// Relays and the fit tween end before the pages are cleaned up, so neither can report to the
// module meanwhile. Resetting mainContainer_ turns later updateDisplay() calls into no-ops.
void CalendarContainer::cleanUp() {
    relays_.cleanup();
    if (mainContainer_) platform::TweenEngine::main().killTweensOf(mainContainer_.get());
    drawing_ = false;
    if (editPage_) editPage_->cleanUp();
    editPage_.reset();
    originalPage_.reset();
    for (const auto& page : drawnPages_) page->cleanUp();
    drawnPages_.clear();
    foldEffect_.reset();
    FactoryInjectable::cleanUp();
    mainContainer_.reset();
}

}  // namespace project_designer::views::components::calendar
