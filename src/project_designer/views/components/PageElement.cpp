/*
 * Builds the holder view for one element of a page and drives it through a small load state
 * machine. The constructor creates and configures the holder; load() subscribes to it and draws
 * it, and the holder's events move the state on and go out again as PageElementEvents. A replaced
 * value object is also written back into the owning page's list. unload() drops the subscriptions,
 * so another load() can start over.
 */
#include "project_designer/views/components/PageElement.h"

#include <algorithm>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/HolderEvent.h"
#include "project_designer/events/PageElementEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/views/components/Page.h"

namespace project_designer::views::components {

using events::PageElementEvent;
using namespace containers::holders;

// priority_ is declared before elementData_, so it reads the parameter before the move empties it;
// swapping those two fields would give backgrounds 20 instead of 30. A null element also gets 20.
PageElement::PageElement(const std::shared_ptr<factories::ComponentFactory>& factory,
                         const std::optional<containers::ResolutionInfo>& resolutionInfo, Page& page,
                         model::IElementVOPtr elementData)
    : even_(page.pageNumber() % 2 == 0),
      page_(page),
      resolutionInfo_(resolutionInfo),
      priority_(elementData && elementData->type() == model::ElementType::BACKGROUND ? 30 : 20),
      elementData_(std::move(elementData)) {
    holder_ = factory->createPageHolder(elementData_);
    const auto& pageVO = *page.pageData();
    // A null holder_ fails both casts, so an element without a view skips this setup.
    if (auto validating = std::dynamic_pointer_cast<IValidateResolutionHolder>(holder_)) {
        validating->setResolutionInfo(resolutionInfo_);
        validating->setValidationParameters(pageVO.printWidth(), pageVO.printHeight(), pageVO.displayWidth());
    }
    if (auto fullPage = std::dynamic_pointer_cast<IFullPageHolder>(holder_)) fullPage->setPageData(page.pageData());
}

PageElement::~PageElement() { cleanupSupport_.cleanup(); }

int32_t PageElement::pageNumber() const { return page_.pageNumber(); }

void PageElement::load() {
    if (loadingState_ != PAGE_ELEMENT_NOT_LOADED) return;
    utils::Logger::verbose("Page " + std::to_string(pageNumber()) + ": Loading Element of type '" +
                               (elementData_ ? elementData_->type() : std::string()) + "'.",
                           TAG);
    loadingState_ = PAGE_ELEMENT_LOADING;
    if (!holder_) {
        loadingState_ = PAGE_ELEMENT_LOADED;
        dispatch<PageElementEvent>(PageElementEvent::ELEMENT_COMPLETE, this);
        return;
    }
    // Subscribing comes first because draw() may finish synchronously, and its completion or error
    // event would then be missed.
    listenToHolder();
    holder_->draw();
}

void PageElement::listenToHolder() {
    auto& source = holder_->eventDispatcher();
    cleanupSupport_.make(source, events::UtilEvent::DRAW_COMPLETE, [this](platform::Event&) {
        loadingState_ = PAGE_ELEMENT_LOADED;
        dispatch<PageElementEvent>(PageElementEvent::ELEMENT_COMPLETE, this);
    });
    cleanupSupport_.make(source, events::DesignerErrorEvent::ERROR, [this](platform::Event&) {
        loadingState_ = PAGE_ELEMENT_FAILED;
        dispatch<PageElementEvent>(PageElementEvent::ELEMENT_LOAD_ERROR, this);
    });
    cleanupSupport_.make(source, events::HolderEvent::CHANGE, [this](platform::Event& e) { holderChanged(e); });
    cleanupSupport_.make(source, events::HolderEvent::POSITION_CHANGE, [this](platform::Event&) {
        dispatch<PageElementEvent>(PageElementEvent::ELEMENT_HOLDER_POSITION_CHANGED, this);
    });
}

void PageElement::holderChanged(platform::Event& e) {
    const auto& previous = static_cast<events::HolderEvent&>(e).previousVO();
    elementData_ = holder_->vo();
    // The page's list is updated before the event goes out, so listeners already find the new
    // value object there.
    page_.replaceElementData(previous, elementData_);
    dispatch<PageElementEvent>(PageElementEvent::ELEMENT_HOLDER_CHANGED, this);
}

void PageElement::unload() {
    if (loadingState_ == PAGE_ELEMENT_NOT_LOADED) return;
    if (holder_) {
        // Listeners go before the holder's cleanUp(), so nothing it dispatches there changes the
        // state, and the next load() does not subscribe twice.
        cleanupSupport_.removeAll(holder_->eventDispatcher());
        holder_->cleanUp();
    }
    loadingState_ = PAGE_ELEMENT_NOT_LOADED;
}

}  // namespace project_designer::views::components
