/*
 * Turns the sheets of a book in answer to mouse presses and page requests. A press picks up a
 * sheet at the edge and turns it at once; gotoPage works out direction and count, and turnPage
 * then either animates one sheet, with a timer chain for the rest, or jumps. Sheets report coming
 * to rest through turnComplete, which hides covered faces and counts running turns down.
 * currentPage_, isLeftToRight_, draggedSheet_ and pagesTurning_ are shared by all these paths, so
 * currentPage_ already names the target while sheets are still moving.
 */
#include "folian/DragHandler.h"

#include <algorithm>
#include <cmath>

#include "folian/events/FolianEvent.h"
#include "folian/interfaces/Constants.h"
#include "platform/display/MouseEvent.h"

namespace folian {

using interfaces::Constants;

namespace {
bool isDragging(const std::string& state) {
    return state == Constants::PAGE_DRAGGING || state == Constants::PAGE_DRAGGING_USER;
}
}  // namespace

// The book and the page list are held by pointer, not copied: both must outlive the handler, and
// later changes to the list are seen here.
DragHandler::DragHandler(interfaces::IFolian& book, const std::vector<SheetPtr>& pages,
                         std::shared_ptr<platform::Sprite> frontFaces, std::shared_ptr<platform::Sprite> backFaces)
    : folian_(&book), pages_(&pages), frontFaces_(std::move(frontFaces)), backFaces_(std::move(backFaces)) {}

DragHandler::~DragHandler() = default;

// Takes a signed index so that callers can step past either end: at page 0, currentPage_ - 2 is -2
// and gives null instead of wrapping to a huge index.
Sheet* DragHandler::sheetAt(int64_t index) const {
    if (index < 0 || index >= static_cast<int64_t>(pages_->size())) return nullptr;
    return (*pages_)[static_cast<size_t>(index)].get();
}

bool DragHandler::stiffAt(int64_t index) const {
    const Sheet* sheet = sheetAt(index);
    return sheet && sheet->isStiff();
}

void DragHandler::registerSheet(Sheet& sheet, bool initialSetup) {
    cleanUpSupport_.make(sheet, events::FolianEvent::STATUS_CHANGE, [this](platform::Event& e) { turnComplete(e); });
    // During the first build setup still follows and places the book, so only the listener is
    // needed.
    if (initialSetup) return;
    cancelDrag(true);
    // A sheet takes two places in the list, hence the step of 2 here and in the other loops. A
    // late sheet puts all of them back to rest before depths and visibility are worked out again.
    for (size_t i = 0; i < pages_->size(); i += 2) (*pages_)[i]->flipAnimation().resetPage();
    updateDepths();
    updateVisibility();
}

void DragHandler::setup(const Settings& settings, uint32_t currentPage) {
    settings_ = settings;
    stage_ = folian_->stage();
    auto& container = *folian_->pageContainer();
    cleanUpSupport_.make(container, platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { handleMouseDown(); });
    // Counts down the pause between turns in frames, not in milliseconds.
    cleanUpSupport_.make(container, platform::Event::ENTER_FRAME, [this](platform::Event&) {
        if (waitNextTurn_ > 0) --waitNextTurn_;
    });
    // Has no effect when the requested page is already current, since gotoPage returns early then.
    gotoPage(currentPage, true);
}

void DragHandler::cleanUp() {
    // The drag is cancelled while the listeners are still attached; afterwards nothing would react
    // to the sheet's change.
    cancelDrag(true);
    cleanUpSupport_.cleanup();
    chainTimer_.reset();
    // The chain timer normally clears this flag when the chain ends. With the timer gone it must
    // be cleared here, or presses and gotoPage would stay blocked.
    isAutoTurning_ = false;
}

// Combines a vertical and a horizontal bit for a point on the spread, which is two pages wide.
// With pages 400 by 600, dragRange 100 and dragCornerRange 50, the point (20, 580) gives bottom
// and left, and (790, 300) gives right alone, or nowhere if ignoreSides is set. Only the
// horizontal direction has a margin outside the book.
int DragHandler::getCursorPosition(double x, double y) const {
    const double w = folian_->pageWidth();
    const double h = folian_->pageHeight();
    const double outside = settings_.dragOutsideRange;
    if (!(x > -outside && x < 2 * w + outside && y > 0 && y < h)) return CURSOR_NOWHERE;
    int bits = CURSOR_NOWHERE;
    if (y < settings_.dragCornerRange) bits |= CURSOR_TOP;
    else if (y > h - settings_.dragCornerRange) bits |= CURSOR_BOTTOM;
    else if (settings_.ignoreSides) return CURSOR_NOWHERE;
    if (x < settings_.dragRange) bits |= CURSOR_LEFT;
    else if (x > 2 * w - settings_.dragRange) bits |= CURSOR_RIGHT;
    return bits;
}

void DragHandler::handleMouseDown() {
    if (isAutoTurning_ || !frontFaces_->visible() || !backFaces_->visible() || isDisabled_) return;
    const auto& container = *folian_->pageContainer();
    if (!draggedSheet_) {
        const double x = container.mouseX();
        const double y = container.mouseY();
        beginDrag(getCursorPosition(x, y), x, y);
    } else if (draggedSheet_->state() != Constants::PAGE_READY && draggedSheet_->state() != Constants::PAGE_DRAGGING) {
        // The remembered sheet is neither resting nor in a plain drag, so this press only lets go
        // of it; a new turn needs another press.
        draggedSheet_ = nullptr;
        return;
    }
    // The delay of 0 does not cause a jump here, because turnPage looks at the dragged sheet
    // before it looks at the delay.
    if (draggedSheet_) turnPage(isLeftToRight_, 1, 0);
}

void DragHandler::beginDrag(int cursor, double x, double y) {
    // Top or bottom alone is not enough: without a left or right bit there is no sheet to choose.
    if (waitNextTurn_ > 0 || !(cursor & (CURSOR_LEFT | CURSOR_RIGHT))) return;
    const bool left = (cursor & CURSOR_LEFT) != 0;
    // With page 6 current, the left side takes the sheet at 4 and the right side the sheet at 6.
    // At the ends of the book the index finds nothing.
    Sheet* sheet = sheetAt(left ? currentPage_ - 2 : currentPage_);
    if (!sheet) return;
    if (sheet->state() == Constants::PAGE_READY) {
        const double h = folian_->pageHeight();
        // A corner drag is anchored exactly at the page's top or bottom edge, a side drag at the
        // height of the pointer.
        const double offset = (cursor & CURSOR_BOTTOM) ? h : (cursor & CURSOR_TOP) ? 0 : y;
        isLeftToRight_ = left;
        draggedSheet_ = sheet;
        sheet->flipAnimation().beginDrag(utils::Vector2D(x, y), offset, isLeftToRight_);
        updateDepths();
        const int64_t len = static_cast<int64_t>(pages_->size());
        const bool stuck = sheet->stickPage() != nullptr;
        // Lists the faces the lifted sheet uncovers, as index and front flag, where front means
        // pageEven. From page 6 to the right this is the odd face of 6, the even face of 8 and the
        // even face of the last sheet. A sheet with a stickPage moves the far side on by one more
        // sheet, to 10.
        FaceList faces;
        if (isLeftToRight_) {
            const int64_t k = currentPage_ - (stuck ? 4 : 2);
            if (k >= 0) {
                if (stuck) faces.push_back({k + 2, true});
                faces.push_back({k, true});
                faces.push_back({k - 2, false});
            }
        } else {
            const int64_t k = currentPage_ + (stuck ? 4 : 2);
            if (stuck && currentPage_ == 0) faces.push_back({0, false});
            faces.push_back({k - 2, false});
            faces.push_back({k, true});
            if (k != len - 2) faces.push_back({len - 2, true});
        }
        showFaces(faces);
    }
    // No sheet was taken, so a drag state left over from before is withdrawn.
    if (!draggedSheet_ && state_ == PAGE_DRAGGED) setState(NO_PAGES_TURNING);
    if (draggedSheet_ && state_ != PAGE_DRAGGED) setState(PAGE_DRAGGED);
}

// Starts one turn and returns whether it began; count includes this turn, and the remaining ones
// go to the chain. A sheet being dragged overrides the requested direction.
bool DragHandler::turnPage(bool leftToRight, uint32_t count, double delay) {
    // Within the pause after a turn a new request is refused and a held sheet is sent back. The
    // chain is exempt because its timer sets its own pace.
    if (waitNextTurn_ > 0 && !isAutoTurning_) {
        if (draggedSheet_) cancelDrag(false);
        return false;
    }
    const bool ltr = draggedSheet_ ? isLeftToRight_ : leftToRight;
    // The pause is in frames: a dragSpeed of 0.25 gives 4, and 16 when a soft sheet turns just
    // ahead of a stiff one.
    waitNextTurn_ = static_cast<uint32_t>(1 / settings_.dragSpeed);
    const int64_t len = static_cast<int64_t>(pages_->size());
    const bool softToStiff = ltr ? (!stiffAt(currentPage_ - 2) && currentPage_ - 4 > 0 && stiffAt(currentPage_ - 4))
                                 : (!stiffAt(currentPage_) && currentPage_ + 2 < len && stiffAt(currentPage_ + 2));
    if (softToStiff) waitNextTurn_ *= 4;
    if (draggedSheet_) {
        ++pagesTurning_;
        draggedSheet_->flipAnimation().turnPage(false, isLeftToRight_);
        // Let go before the events below go out, so that the sheet now turning is no longer
        // treated as dragged.
        draggedSheet_ = nullptr;
    } else if (delay < 1 || count > settings_.instantJumpCount) {
        return instantJump(leftToRight, count);
    } else {
        Sheet* sheet = sheetAt(leftToRight ? currentPage_ - 1 : currentPage_ + 1);
        Sheet* opposite = sheetAt(leftToRight ? currentPage_ + 1 : currentPage_ - 1);
        if (!sheet || sheet->state() != Constants::PAGE_READY) return false;
        // When the direction reverses, the sheet on the other side must be at rest, or two sheets
        // would cross in mid-turn.
        if (leftToRight != isLeftToRight_ && opposite && opposite->state() != Constants::PAGE_READY) return false;
        isLeftToRight_ = leftToRight;
        ++pagesTurning_;
        sheet->flipAnimation().turnPage(false, isLeftToRight_);
    }
    if (isLeftToRight_) {
        const Sheet* sheet = sheetAt(currentPage_ - 2);
        // A sheet with a stickPage counts double: a turn back from 10 leads to 6 instead of 8.
        currentPage_ -= sheet && sheet->stickPage() ? 4 : 2;
    } else {
        const Sheet* sheet = sheetAt(currentPage_);
        currentPage_ += sheet && sheet->stickPage() ? 4 : 2;
    }
    dispatchPageChange(false);
    if (pagesTurning_ > 0 && state_ == NO_PAGES_TURNING) setState(PAGES_TURNING);
    updateDepths();
    updateStageQuality();
    // The face of the turning sheet comes first because it exists in every case; the page beyond
    // it may be missing at the end of the book, where showFaces stops.
    if (isLeftToRight_) showFaces({{currentPage_, true}, {currentPage_ - 2, false}});
    else showFaces({{currentPage_ - 2, false}, {currentPage_, true}});
    if (count > 1) {
        // currentPage_ has already moved on, so this compares the sheet just turned with the next
        // one in the same direction.
        const bool chainSoftToStiff = isLeftToRight_ ? (!stiffAt(currentPage_) && stiffAt(currentPage_ - 1))
                                                     : (!stiffAt(currentPage_ - 1) && stiffAt(currentPage_));
        startChain(count - 1, delay, chainSoftToStiff);
    } else {
        isAutoTurning_ = false;
    }
    return true;
}

void DragHandler::startChain(uint32_t count, double delay, bool leavesSoftForStiff) {
    isAutoTurning_ = true;
    double wait = delay;
    // Gives the soft sheet time to clear before a stiff one follows: a frame rate of 25 and a
    // dragSpeed of 0.25 make the wait at least 400.
    if (leavesSoftForStiff && stage_) wait = std::max(wait, stage_->frameRate() * 4 / settings_.dragSpeed);
    if (chainTimer_) cleanUpSupport_.removeTimer(chainTimer_);
    chainTimer_ = std::make_shared<platform::Timer>(wait, 1);
    // The closure lives in the timer's own signal: it holds the timer weakly,
    // or the two would keep each other once the chain is cleaned up unfired.
    std::weak_ptr<platform::Timer> timer = chainTimer_;
    cleanUpSupport_.addTimer(chainTimer_, project_designer::factories::CleanUpSupport::TIMER_COMPLETE,
                             [this, timer, count, delay] {
                                 // Forgetting the timer drops this closure: copy what it holds first.
                                 const auto fired = timer.lock();
                                 if (!fired) return;
                                 const uint32_t left = count;
                                 const double wait = delay;
                                 cleanUpSupport_.removeTimer(fired);
                                 if (chainTimer_ == fired) chainTimer_.reset();
                                 // A chain that finds no sheet to turn (or one still busy) ends here.
                                 if (!turnPage(isLeftToRight_, left, wait)) isAutoTurning_ = false;
                             });
    chainTimer_->start();
}

// -1 means that no chain is waiting.
double DragHandler::chainDelay() const { return chainTimer_ && chainTimer_->running() ? chainTimer_->delay() : -1; }

bool DragHandler::instantJump(bool leftToRight, uint32_t count) {
    // A jump leaves nothing in motion to wait for, so the pause set by turnPage is lifted.
    waitNextTurn_ = 0;
    const int64_t len = static_cast<int64_t>(pages_->size());
    const int64_t old = currentPage_;
    const int64_t step = 2 * static_cast<int64_t>(count);
    if (leftToRight) {
        // The range is tested before any sheet moves. From page 4, a count of 3 would lead to -2
        // and is refused.
        if (currentPage_ - step < 0) return false;
        currentPage_ -= step;
        isLeftToRight_ = true;
        for (int64_t i = old - 2; i >= currentPage_; i -= 2)
            if (Sheet* s = sheetAt(i)) s->flipAnimation().turnPage(true, true);
    } else {
        // The length itself is a valid target, the book closed at its back: with 10 entries, page
        // 6 plus 2 sheets is allowed and plus 3 is not.
        if (currentPage_ + step > len) return false;
        currentPage_ += step;
        isLeftToRight_ = false;
        // Turns exactly the sheets that change sides: from 4 to 8 these are the ones at 4 and 6.
        for (int64_t i = old; i <= currentPage_ - 2; i += 2)
            if (Sheet* s = sheetAt(i)) s->flipAnimation().turnPage(true, false);
    }
    updateDepths();
    updateVisibility();
    // While the book is open, the outward-lying faces of the first and last sheet are shown even
    // if updateVisibility stopped before reaching them.
    if (currentPage_ != 0 && currentPage_ != len) {
        if (Sheet* first = sheetAt(0)) first->pageOdd()->setVisible(true);
        if (Sheet* last = sheetAt(len - 2)) last->pageEven()->setVisible(true);
    }
    pagesTurning_ = 0;
    updateStageQuality();
    const std::string before = state_;
    if (state_ == PAGES_TURNING) state_ = NO_PAGES_TURNING;
    dispatchPageChange(true);
    // Sent after every jump, even when the state stays the same, so listeners cannot take it as
    // proof of a change.
    dispatch<events::FolianEvent>(events::FolianEvent::STATUS_CHANGE, static_cast<int>(currentPage_), state_, before);
    return true;
}

void DragHandler::gotoPage(int64_t page, bool instant) {
    const int64_t len = static_cast<int64_t>(pages_->size());
    if (page < 0 || page > len) return;
    // A sheet still gliding back from a cancelled drag is put to rest at once, or its state could
    // block the turn.
    if (pageBeingRestored_ && pageBeingRestored_->state() == Constants::PAGE_RESTORING)
        pageBeingRestored_->flipAnimation().resetPage();
    // An odd page shares its spread with the next even one: 5 becomes 6.
    if (page % 2 == 1) ++page;
    const bool back = page < currentPage_;
    // Requests are dropped, not queued, during a chain, while the user holds a sheet, against the
    // direction of running turns, or for the page already open.
    if (isAutoTurning_ || (draggedSheet_ && draggedSheet_->state() == Constants::PAGE_DRAGGING_USER) ||
        (pagesTurning_ > 0 && back != isLeftToRight_) || page == currentPage_)
        return;
    const auto count = static_cast<uint32_t>(std::llabs(currentPage_ - page) / 2);
    // A held sheet is kept only if it can serve as the first turn, that is, if the turn is
    // animated and goes the sheet's own way.
    if (count > settings_.instantJumpCount ||
        (draggedSheet_ && back != (static_cast<int64_t>(draggedSheet_->getNumber(true)) < currentPage_)))
        cancelDrag(true);
    // The chain shares out about 500 in total: from page 2 to 8 there are 3 turns with a delay of
    // 166. The early return for the current page keeps count from being 0.
    turnPage(back, count, instant ? 0 : std::floor(500.0 / count));
}

void DragHandler::turnComplete(const platform::Event& event) {
    const auto& e = static_cast<const events::FolianEvent&>(event);
    if (e.newState() != Constants::PAGE_READY) return;
    int64_t p = e.page();
    Sheet* s = sheetAt(p);
    if (!s) return;
    const double w = s->pageWidth();
    const double h = s->pageHeight();
    // True when the sheet ends on the right: either it completed a left-to-right turn, or a
    // right-to-left one was taken back. Its odd face is then underneath, and the faces to hide lie
    // at higher indexes.
    if (e.leftToRightTurn() != (e.previousState() == Constants::PAGE_RESTORING)) {
        s->pageOdd()->setVisible(false);
        if (!s->hasTransparentBackground(true)) hideWalk(p, 2, true, w, h);
    } else {
        s->pageEven()->setVisible(false);
        if (!s->hasTransparentBackground(false)) hideWalk(p, -2, false, w, h);
    }
    // Sheets returning from a cancelled drag were never counted. The test for more than 0 covers
    // turns that report after a jump has reset the counter.
    if (e.previousState() == Constants::PAGE_TURNING && pagesTurning_ > 0) {
        --pagesTurning_;
        updateStageQuality();
        if (pagesTurning_ == 0 && state_ != NO_PAGES_TURNING) setState(NO_PAGES_TURNING);
    }
}

// Hides the faces beneath a sheet that came to rest, as far as they are
// shown; a face larger than the sheet stays shown as a frame around it.
void DragHandler::hideWalk(int64_t p, int64_t step, bool front, double w, double h) {
    for (Sheet* next = sheetAt(p + step); next; next = sheetAt(p + step)) {
        const auto face = front ? next->pageEven() : next->pageOdd();
        // A hidden face means that the ones beyond it were dealt with earlier.
        if (!face->visible()) break;
        p += step;
        // The extra 1 absorbs small size differences: a sheet 400 wide hides a face of 400.5 but
        // not one of 401.
        if (next->pageWidth() < w + 1 && next->pageHeight() < h + 1) face->setVisible(false);
    }
}

void DragHandler::showFaces(const FaceList& faces) {
    for (const auto& [index, front] : faces) {
        Sheet* sheet = sheetAt(index);
        // Ends the whole list, not just this entry, so callers put the faces that must appear
        // first.
        if (!sheet) break;
        (front ? sheet->pageEven() : sheet->pageOdd())->setVisible(true);
    }
}

// Rebuilds visibility from nothing: hides every face, then walks outwards from the open spread on
// both sides. A walk ends at the first resting sheet with an opaque background, since nothing
// beneath that can be seen.
void DragHandler::updateVisibility() {
    for (size_t i = 0; i < pages_->size(); i += 2) {
        (*pages_)[i]->pageEven()->setVisible(false);
        (*pages_)[i]->pageOdd()->setVisible(false);
    }
    for (int64_t i = currentPage_; i <= currentPage_ + 2; i += 2) {
        Sheet* sheet = sheetAt(i);
        if (!sheet) break;
        sheet->pageEven()->setVisible(true);
        const bool ready = sheet->state() == Constants::PAGE_READY;
        // A sheet in motion can show both sides and uncovers what lies below, so the walk goes on
        // past it.
        if (!ready) sheet->pageOdd()->setVisible(true);
        if (!sheet->hasTransparentBackground(true) && ready) break;
    }
    // Starting at the odd index reaches the left sheet of the spread: at page 6 that is 5, then 3
    // and 1.
    for (int64_t i = currentPage_ - 1; i > 0; i -= 2) {
        Sheet* sheet = sheetAt(i);
        if (!sheet) break;
        sheet->pageOdd()->setVisible(true);
        const bool ready = sheet->state() == Constants::PAGE_READY;
        if (!ready) sheet->pageEven()->setVisible(true);
        if (!sheet->hasTransparentBackground(false) && ready) break;
    }
}

void DragHandler::cancelDrag(bool instant) {
    if (!draggedSheet_ || !isDragging(draggedSheet_->state())) return;
    Sheet* sheet = draggedSheet_;
    // Only an animated return is remembered, so that gotoPage can cut it short.
    if (!instant) pageBeingRestored_ = sheet;
    // Cleared before the state event goes out, so a listener that asks for a page finds no drag in
    // the way.
    draggedSheet_ = nullptr;
    sheet->flipAnimation().cancelDrag(instant);
    if (state_ != NO_PAGES_TURNING) setState(pagesTurning_ > 0 ? PAGES_TURNING : NO_PAGES_TURNING);
}

void DragHandler::setState(const std::string& state) {
    const std::string previous = state_;
    // Stored before the dispatch, so listeners that query the handler already meet the new state.
    state_ = state;
    dispatch<events::FolianEvent>(events::FolianEvent::STATUS_CHANGE, static_cast<int>(currentPage_), state_, previous);
}

void DragHandler::dispatchPageChange(bool instant) {
    dispatch<events::FolianEvent>(events::FolianEvent::PAGE_CHANGE, static_cast<int>(currentPage_), std::string{},
                                  std::string{}, false, instant);
}

void DragHandler::updateDepths() {
    auto& container = *folian_->pageContainer();
    const int front = container.getChildIndex(frontFaces_);
    const int back = container.getChildIndex(backFaces_);
    // A negative index means that a layer is not in the container, and swapping would make no
    // sense.
    if (front < 0 || back < 0) return;
    // The layer with the higher index is drawn on top: the front faces for a left-to-right turn,
    // the back faces otherwise. Nothing is swapped when the order already fits.
    if ((isLeftToRight_ && front < back) || (!isLeftToRight_ && back < front)) container.swapChildren(frontFaces_.get(), backFaces_.get());
}

void DragHandler::updateStageQuality() {
    if (!stage_) return;
    // With pagesToLowQuality at 3, four turning sheets give low quality, one to three give medium
    // and none gives high.
    if (pagesTurning_ > static_cast<int32_t>(settings_.pagesToLowQuality)) stage_->setQuality(platform::StageQuality::Low);
    else if (pagesTurning_ > 0) stage_->setQuality(platform::StageQuality::Medium);
    else stage_->setQuality(platform::StageQuality::High);
}

}  // namespace folian
