/*
 * Keeps the visual elements of one page in step with its page data and follows their loading.
 * draw() comes first, since it sets up the listeners on the page data; load() then builds the
 * elements and hands them to the shared ElementLoader. Their reports come back through the
 * listeners made in makeElement() and are counted until the page is complete. A change of holders
 * marks the element list invalid, and rebuildAndQueue() makes a new one that reuses the elements
 * whose entries remain. unload() keeps the elements for a later load(), while cleanUp() also ends
 * the listening.
 */
#include "project_designer/views/components/Page.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/MouseEvent.h"
#include "project_designer/events/PageElementEvent.h"
#include "project_designer/events/PageEvent.h"
#include "project_designer/events/PageVOEvent.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/utils/loading/ElementLoader.h"

namespace project_designer::views::components {

using events::PageElementEvent;
using events::PageEvent;
using model::ElementType;
using containers::holders::IBaseHolderPtr;

Page::Page(std::shared_ptr<factories::ComponentFactory> factory, containers::PageVOPtr pageData,
           std::shared_ptr<containers::display::PageSprite> pageContainer)
    : factory_(std::move(factory)), pageData_(std::move(pageData)), pageContainer_(std::move(pageContainer)) {}

Page::~Page() {
    cleanUpSupport_.cleanup();
    positionTimerDone_.disconnect();
}

void Page::draw(const std::optional<containers::ResolutionInfo>& resolutionInfo) {
    resolutionInfo_ = resolutionInfo;
    // Listeners of an earlier draw() are dropped, or each event would be answered twice.
    cleanUpSupport_.cleanup();
    if (const auto& button = pageContainer_->editButton()) {
        cleanUpSupport_.make(*button, platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) {
            e.stopImmediatePropagation();
            dispatch<PageEvent>(PageEvent::PAGE_EDIT_REQUESTED, this);
        });
    }
    cleanUpSupport_.make(*pageData_, events::PageVOEvent::HOLDERS_CHANGE, [this](platform::Event&) { holdersChanged(); });
    cleanUpSupport_.make(*pageData_, events::PageVOEvent::BACKGROUND_CHANGE,
                         [this](platform::Event&) { backgroundChanged(); });
    stateLoading_ = STATE_UNLOADED;
    elements_.clear();
}

PageElementPtr Page::makeElement(const model::IElementVOPtr& entry, bool relayed) {
    auto element = std::make_shared<PageElement>(factory_, resolutionInfo_, *this, entry);
    // The background element is made without relays: its end is not counted toward the page's
    // completion and its events are not passed on.
    if (!relayed) return element;
    // The listeners take a plain pointer, since a shared one would let the element's own listeners
    // keep it alive.
    auto* raw = element.get();
    cleanUpSupport_.make(*element, PageElementEvent::ELEMENT_COMPLETE, [this](platform::Event&) { elementFinished(); });
    cleanUpSupport_.make(*element, PageElementEvent::ELEMENT_LOAD_ERROR, [this, raw](platform::Event&) {
        dispatch<PageEvent>(PageEvent::PAGE_ELEMENT_LOAD_ERROR, this, raw);
        // A failed element counts as finished too, so one broken picture does not keep the page
        // from completing.
        elementFinished();
    });
    cleanUpSupport_.make(*element, PageElementEvent::ELEMENT_HOLDER_CHANGED, [this, raw](platform::Event&) {
        dispatch<PageEvent>(PageEvent::PAGE_CONTENT_CHANGE, this, raw);
    });
    cleanUpSupport_.make(*element, PageElementEvent::ELEMENT_HOLDER_POSITION_CHANGED,
                         [this, raw](platform::Event&) { positionChanged(raw); });
    return element;
}

void Page::makeBackgroundElement() {
    backgroundElement_ = makeElement(pageData_->background(), false);
    if (backgroundElement_->holder()) pageContainer_->addHolder(backgroundElement_->holder());
}

void Page::load(const std::shared_ptr<utils::loading::ElementLoader>& loader) {
    if (stateLoading_ != STATE_UNLOADED) throw std::logic_error("Already loading or loaded.");
    if (!loader) throw std::invalid_argument("A page loads through an element loader");
    if (!backgroundElement_ && pageData_->background()) makeBackgroundElement();
    // The background loads directly, outside the loader's queue and its limit on parallel loads.
    if (backgroundElement_) backgroundElement_->load();
    // The loader has to be stored before the rebuild, which queues on it.
    elementLoader_ = loader;
    rebuildAndQueue();
}

bool Page::waitsOrLoads(const PageElementPtr& element) const {
    // Both checks are needed, because containsElement() answers only for elements still waiting in
    // the queue.
    if (element->loadingState() == PageElement::PAGE_ELEMENT_LOADING) return true;
    return elementLoader_ && elementLoader_->containsElement(element);
}

void Page::rebuildAndQueue() {
    elementsLoaded_ = 0;
    stateLoading_ = STATE_LOADING;
    std::vector<PageElementPtr> toLoad;
    // After a plain unload() and load() the list is still valid, so every element is queued again
    // and no holder is rebuilt.
    if (isElementsListValid_) {
        toLoad = elements_;
    } else {
        auto previous = std::move(elements_);
        elements_.clear();
        // Each current entry is shown once: a list that changed while the
        // page was unloaded still shows the holders of before.
        pageContainer_->removeHolders();
        for (const auto& entry : pageData_->holders()) {
            auto found = std::find_if(previous.begin(), previous.end(),
                                      [&](const PageElementPtr& e) { return e->elementData() == entry; });
            PageElementPtr element;
            if (found != previous.end()) {
                element = *found;
                // A reused element is taken out of previous, so no element is listed twice and
                // what remains at the end are the elements whose entries are gone.
                previous.erase(found);
                const auto state = element->loadingState();
                if (entry->type() == ElementType::FULL_PAGE_IMAGE) {
                    // The display cleaned its full-page holders up when it let
                    // them go: whatever this one had loaded or was loading is gone.
                    if (elementLoader_) elementLoader_->removeElement(element);
                    element->unload();
                    toLoad.push_back(element);
                } else if (state == PageElement::PAGE_ELEMENT_LOADED) {
                    // A loaded element will not be loaded again, so it is counted here. With two
                    // loaded elements and a new one the count starts at 2, and the report of the
                    // new one makes it 3 of 3.
                    ++elementsLoaded_;
                } else if (state == PageElement::PAGE_ELEMENT_FAILED) {
                    // The loader passes over anything that is not in the not-loaded state, so a
                    // failed element is unloaded before it is queued for another try.
                    element->unload();
                    toLoad.push_back(element);
                } else if (!waitsOrLoads(element)) {
                    // An element that already waits or loads is left where it is; adding it again
                    // would put it in the queue a second time.
                    toLoad.push_back(element);
                }
            } else {
                element = makeElement(entry, true);
                toLoad.push_back(element);
            }
            elements_.push_back(element);
            if (element->holder()) pageContainer_->addHolder(element->holder());
            if (entry->type() == ElementType::IMAGE)
                dispatch<PageEvent>(PageEvent::PAGE_IMAGE_HOLDER_ADDED_TO_STAGE, this, element.get());
        }
        for (const auto& dropped : previous) cleanUpSupport_.removeAll(*dropped);
        isElementsListValid_ = true;
    }
    const std::string number = std::to_string(pageNumber());
    if (toLoad.empty()) {
        utils::Logger::verbose("No elements for page " + number + ".", TAG);
        loadingComplete();
        return;
    }
    utils::Logger::verbose(" Begin loading elements for page " + number + ".", TAG);
    // Queuing comes last because an element may report inside this call, and elementFinished()
    // compares its count with the finished elements_ list.
    elementLoader_->addElements(toLoad);
}

void Page::elementFinished() {
    const auto listed = static_cast<int32_t>(elements_.size());
    // Reports beyond the length of the list are ignored, so a repeated one cannot push the count
    // past it.
    if (elementsLoaded_ >= listed) return;
    if (++elementsLoaded_ == listed) loadingComplete();
}

void Page::loadingComplete() {
    // Only a page that is loading can complete, which gives one PAGE_COMPLETE for each round
    // started by rebuildAndQueue().
    if (stateLoading_ != STATE_LOADING) return;
    stateLoading_ = STATE_LOADED;
    dispatch<PageEvent>(PageEvent::PAGE_COMPLETE, this);
}

void Page::unload() {
    if (stateLoading_ == STATE_UNLOADED) return;
    for (const auto& element : elements_) {
        // The element leaves the loader as well, or a waiting one would still be started later for
        // a page that is no longer loaded.
        if (elementLoader_) elementLoader_->removeElement(element);
        element->unload();
    }
    if (backgroundElement_) backgroundElement_->unload();
    elementsLoaded_ = 0;
    elementLoader_.reset();
    stateLoading_ = STATE_UNLOADED;
}

void Page::holdersChanged() {
    const bool unloaded = stateLoading_ == STATE_UNLOADED;
    if (!unloaded) pageContainer_->removeHolders();
    isElementsListValid_ = false;
    const auto& entries = pageData_->holders();
    // Walking from the back keeps the indexes still to be visited right when an element is erased.
    for (size_t i = elements_.size(); i-- > 0;) {
        // This copy keeps the element alive after it is erased from the list, for the calls that
        // follow.
        auto element = elements_[i];
        if (std::find(entries.begin(), entries.end(), element->elementData()) != entries.end()) continue;
        elements_.erase(elements_.begin() + static_cast<long>(i));
        cleanUpSupport_.removeAll(*element);
        // On an unloaded page nothing is queued or loading, so dropping the element is enough; the
        // next load() builds the new list.
        if (unloaded) continue;
        if (elementLoader_) elementLoader_->removeElement(element);
        element->unload();
    }
    // The rebuild comes before the notice, so listeners on a loaded page find the new elements in
    // place.
    if (!unloaded) rebuildAndQueue();
    dispatch<PageEvent>(PageEvent::PAGE_CONTENT_CHANGE, this);
}

void Page::backgroundChanged() {
    if (backgroundElement_) {
        backgroundElement_->unload();
        // The element and its holder are kept; the holder only gets the new data, after the former
        // content was unloaded.
        if (const auto& holder = backgroundElement_->holder()) holder->setElementVO(pageData_->background());
    } else {
        makeBackgroundElement();
    }
    if (stateLoading_ != STATE_UNLOADED) backgroundElement_->load();
    dispatch<PageEvent>(PageEvent::PAGE_CONTENT_CHANGE, this);
}

void Page::updateBackground(const containers::BackgroundHolderVOPtr& bg) { pageData_->setBackground(bg); }

void Page::replaceElementData(const model::IElementVOPtr& previous, model::IElementVOPtr replacement) {
    pageData_->replaceElement(previous, std::move(replacement));
}

// Gathers a run of moves into one notice. Each further move of the same element restarts the
// delay. When A moves twice and then B moves, A's notice goes out at once and B's follows after
// its own delay.
void Page::positionChanged(PageElement* element) {
    if (!positionChangeTimer_) {
        positionChangeTimer_ = std::make_shared<platform::Timer>(POSITION_NOTICE_DELAY_MS, 1);
        positionTimerDone_ = positionChangeTimer_->complete.connect([this] { deliverPositionNotice(); });
    } else if (lastMovedElement_ && lastMovedElement_ != element) {
        deliverPositionNotice();
    } else {
        positionChangeTimer_->reset();
    }
    positionChangeTimer_->start();
    lastMovedElement_ = element;
}

void Page::deliverPositionNotice() {
    auto* element = lastMovedElement_;
    // The pointer and the timer are reset before the dispatch, so a move made by a listener starts
    // a fresh wait that is not wiped out afterwards.
    lastMovedElement_ = nullptr;
    if (positionChangeTimer_) positionChangeTimer_->reset();
    dispatch<PageEvent>(PageEvent::PAGE_HOLDER_POSITION_CHANGE, this, element);
}

containers::holders::IBaseHolderPtr Page::getFirstImageHolder(bool includeFullImage) const {
    // The search follows the order of the page data as of the last rebuild. Before the first
    // load() the list is empty and the answer is null.
    for (const auto& element : elements_) {
        const auto type = element->elementData()->type();
        if (type == ElementType::IMAGE || (includeFullImage && type == ElementType::FULL_PAGE_IMAGE))
            return element->holder();
    }
    return nullptr;
}

std::vector<IBaseHolderPtr> Page::getHoldersByType(const std::string& type) const {
    // This asks the display layers and not elements_, so it finds the holders now on the page.
    // Full-page images lie on the background layer, and a type that belongs to neither layer gives
    // an empty list.
    std::shared_ptr<containers::holders::HolderSprite> layer;
    if (type == ElementType::IMAGE || type == ElementType::SVG_TEXT || type == ElementType::EMBELLISHMENT)
        layer = pageContainer_->holderContainer();
    else if (type == ElementType::FULL_PAGE_IMAGE)
        layer = pageContainer_->backgroundContainer();
    if (!layer) return {};
    return layer->getHoldersByType(type);
}

std::vector<IBaseHolderPtr> Page::getAllImageHolders() const {
    auto list = getHoldersByType(ElementType::IMAGE);
    auto full = getHoldersByType(ElementType::FULL_PAGE_IMAGE);
    // Full-page images come after the ordinary ones, whatever their order in the page data.
    list.insert(list.end(), full.begin(), full.end());
    return list;
}

void Page::cleanUp() {
    // The listeners go first, so nothing the elements report during unload() is handled or passed
    // on.
    cleanUpSupport_.cleanup();
    // A position notice still waiting for its delay is sent now instead of being lost, and before
    // the elements are unloaded.
    if (positionChangeTimer_ && positionChangeTimer_->running()) deliverPositionNotice();
    unload();
}

}  // namespace project_designer::views::components
