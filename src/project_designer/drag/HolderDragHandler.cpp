/*
 * Ties a page's drag, mouse and load events to one selected holder and to the hooks of a subclass.
 * dragEnter asks onDragStarted for a type and keeps it in dropType_, which dragOver and dragDrop
 * then use to look up the holder under the pointer. Every change of selection goes through
 * setSelectedHolder. init() must come first, since the event handlers use page_ unchecked.
 */
#include "project_designer/drag/HolderDragHandler.h"

#include <stdexcept>

#include "platform/display/MouseEvent.h"
#include "project_designer/drag/DragComponentManager.h"
#include "project_designer/events/DragEvent.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/model/ElementType.h"

namespace project_designer::drag {

using events::DragEvent;
using events::PageEvent;
using views::containers::holders::IBaseHolderPtr;
using views::containers::holders::ISelectableHolder;

namespace {

bool selectable(const IBaseHolderPtr& holder) {
    auto* s = dynamic_cast<ISelectableHolder*>(holder.get());
    return s && !s->isSelectionDisabled();
}

}  // namespace

HolderDragHandler::HolderDragHandler() = default;

// The listeners capture this, so they are cleaned up here even when dispose() was not called.
HolderDragHandler::~HolderDragHandler() { cleanUpSupport_.cleanup(); }

void HolderDragHandler::init(const views::components::PagePtr& page) {
    if (page_) throw std::logic_error(ERROR_INIT_CALLED);
    // Both checks come before any change, so a failed init leaves the handler unbound.
    if (!page || !page->pageContainer()) throw std::invalid_argument(ERROR_NO_PAGE);
    page_ = page;
    auto& display = *page->pageContainer();
    display.setIsDropAllowed(true);
    cleanUpSupport_.make(display, DragEvent::DRAG_ENTER, [this](platform::Event& e) { dragEnter(e); });
    cleanUpSupport_.make(display, DragEvent::DRAG_DROP, [this](platform::Event& e) { dragDrop(e); });
    cleanUpSupport_.make(display, DragEvent::DRAG_OVER, [this](platform::Event&) { dragOver(); });
    cleanUpSupport_.make(display, platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { pressed(); });
    cleanUpSupport_.make(*page, PageEvent::PAGE_COMPLETE, [this](platform::Event&) { pageComplete(); });
    cleanUpSupport_.make(*page, PageEvent::PAGE_CONTENT_CHANGE, [this](platform::Event&) { setSelectedHolder(nullptr); });
    // A page that has already loaded is treated as complete at once, without waiting for the
    // event.
    if (page->stateLoading() == views::components::Page::STATE_LOADED) pageComplete();
}

void HolderDragHandler::pageComplete() {
    // Keeps a selection made before the page completed.
    if (!selectedHolder_) setSelectedHolder(page_->getFirstImageHolder(true));
}

void HolderDragHandler::setSelectedSource(std::shared_ptr<IDragSource> source) { selectedSource_ = std::move(source); }

void HolderDragHandler::clearSelectedHolder() {
    if (selectedHolder_) setSelectedHolder(nullptr);
}

void HolderDragHandler::setSelectedHolder(const IBaseHolderPtr& holder) {
    // A holder that cannot be selected counts as none, so passing one clears the current
    // selection.
    const IBaseHolderPtr next = holder && selectable(holder) ? holder : nullptr;
    if (next == selectedHolder_) return;
    auto previous = selectedHolder_;
    if (auto* p = dynamic_cast<ISelectableHolder*>(previous.get())) p->setSelected(false);
    if (auto* n = dynamic_cast<ISelectableHolder*>(next.get())) n->setSelected(true);
    selectedHolder_ = next;
    // Called after selectedHolder_ is updated, so the hook sees the new holder there and gets the
    // old one as its argument.
    onSelectedHolderChanged(previous);
}

IBaseHolderPtr HolderDragHandler::selectableUnderPointer(const std::string& type) const {
    return page_->pageContainer()->getHolderUnderMousePointer(type, selectable);
}

void HolderDragHandler::dragEnter(platform::Event& event) {
    auto& drag = static_cast<DragEvent&>(event);
    // The page accepts the drag whatever its source; when onDragStarted gives no type, the empty
    // dropType_ makes the later over and drop events do nothing.
    DragComponentManager::instance().acceptDragDrop(page_->pageContainer().get());
    dropType_ = drag.dragSource() ? onDragStarted(*drag.dragSource()) : std::nullopt;
}

void HolderDragHandler::dragOver() {
    if (!dropType_) return;
    setSelectedHolder(selectableUnderPointer(*dropType_));
}

void HolderDragHandler::dragDrop(platform::Event& event) {
    auto& drag = static_cast<DragEvent&>(event);
    if (!dropType_ || !drag.dragSource()) return;
    // The drop lands on the holder under the drop point, or on none: a drop
    // right after the move that entered the page has had no move over it to
    // select that holder, and must not land on the one selected before.
    setSelectedHolder(selectableUnderPointer(*dropType_));
    if (!selectedHolder_) return;
    dropType_.reset();
    onDragDataDropped(*drag.dragSource());
}

void HolderDragHandler::pressed() {
    if (DragComponentManager::instance().isDraging()) return;
    setSelectedHolder(selectableUnderPointer({}));
    if (!selectedSource_ || !selectedHolder_) return;
    dropType_ = onDragStarted(*selectedSource_);
    if (!dropType_) return;
    const std::string type = selectedHolder_->type();
    // The lookup above was not given the drop type, so the types are compared here: equal ones
    // match, and so do two different ones when both are image types.
    if (*dropType_ == type || (model::ElementType::isImageType(*dropType_) && model::ElementType::isImageType(type))) {
        // This copy keeps the source alive if the hook replaces the selected source.
        auto source = selectedSource_;
        onDragDataDropped(*source);
    }
}

void HolderDragHandler::dispose() {
    // Done while page_ is still set, so onSelectedHolderChanged can still reach the page.
    clearSelectedHolder();
    if (page_) {
        if (page_->pageContainer()) page_->pageContainer()->setIsDropAllowed(false);
        page_.reset();
    }
    cleanUpSupport_.cleanup();
}

// By default no source is taken, so drops reach onDragDataDropped only when a subclass overrides
// this.
std::optional<std::string> HolderDragHandler::onDragStarted(IDragSource&) { return std::nullopt; }

void HolderDragHandler::onDragDataDropped(IDragSource&) {}

void HolderDragHandler::onSelectedHolderChanged(const IBaseHolderPtr&) {}

}  // namespace project_designer::drag
