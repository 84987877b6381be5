/*
 * Holds one drawn design view and answers questions about its content, validity and current page.
 * draw() creates the view and listens to it; viewComplete() then loads the pages and reports
 * completion. The content queries read the view data and the page queries read the live view, and
 * before a drawing they answer with null, false or an empty result.
 */
#include "project_designer/views/components/canvas/WPanelLayout.h"

#include <stdexcept>

#include "project_designer/events/DesignViewEvent.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/ComponentFactory.h"
#include "project_designer/views/containers/display/AbstractSprite.h"

namespace project_designer::views::components::canvas {

WPanelLayout::WPanelLayout(factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view)
    : FactoryInjectable(std::move(factory), std::move(view)) {}

// The callbacks capture this, and the view is shared and may outlive the layout, so they are
// removed here even when cleanUp() was not called.
WPanelLayout::~WPanelLayout() { listeners_.cleanup(); }

std::shared_ptr<Page> WPanelLayout::editPage() const {
    return designViewView_ ? designViewView_->activePage() : nullptr;
}

std::optional<platform::Rectangle> WPanelLayout::editPrintArea() const {
    auto page = editPage();
    if (!page) return std::nullopt;
    return page->pageData()->printViewableArea();
}

bool WPanelLayout::hasContent() const {
    if (!designViewData_) return false;
    for (const auto& area : designViewData_->designHolders)
        if (area->hasContent()) return true;
    return false;
}

std::vector<containers::PageStatusVO> WPanelLayout::isValid() const {
    std::vector<containers::PageStatusVO> statuses;
    if (!designViewData_) return statuses;
    // draw() sets resolutionInfo_ together with the view data, so it holds a value whenever the
    // guard above lets this line run.
    for (const auto& area : designViewData_->designHolders) statuses.push_back(area->isValid(*resolutionInfo_));
    return statuses;
}

bool WPanelLayout::isImageUsed(int32_t imageId) const {
    if (!designViewData_) return false;
    for (const auto& area : designViewData_->designHolders)
        if (area->isImageUsed(imageId)) return true;
    return false;
}

void WPanelLayout::draw(std::shared_ptr<layouts::DesignViewViewData> data,
                        const containers::ResolutionInfo& resolutionInfo) {
    // A drawing that failed counts too: the view stays set until cleanUp().
    if (designViewView_) throw std::logic_error(ERROR_DRAWN);
    auto sprite = std::make_shared<containers::display::AbstractSprite>();
    // Sized before the view draws, as its draw() refuses a space of 0 or less.
    sprite->setWidth(view()->width());
    sprite->setHeight(view()->height());
    designViewView_ = factory()->createDesignViewView(sprite);
    // Attached before draw(), which can dispatch an error before it returns.
    listeners_.make(*designViewView_, events::DesignViewEvent::DESIGN_VIEW_COMPLETE,
                    [this](platform::Event&) { viewComplete(); });
    listeners_.make(*designViewView_, events::DesignerErrorEvent::ERROR,
                    [this](platform::Event& e) { dispatchEvent(e.clone()); });
    designViewData_ = data;
    resolutionInfo_ = resolutionInfo;
    designViewView_->draw(std::move(data), resolutionInfo);
    view()->addChild(sprite);
}

void WPanelLayout::viewComplete() {
    // Once only: the view completes one drawing.
    if (elementLoader_ || completed_) return;
    // Without areas no loader is made, so this flag is what stops a second completion.
    completed_ = true;
    const auto& pages = designViewView_->designHolderViews();
    if (!pages.empty()) {
        elementLoader_ = std::make_shared<utils::loading::ElementLoader>();
        for (const auto& page : pages) page->load(elementLoader_);
    }
    dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
}

utils::XMLNode WPanelLayout::getDataXML(utils::XMLNode parent) const {
    if (!designViewView_ || !designViewData_) throw std::logic_error("getDataXML() needs a drawn view");
    auto module = parent.appendChild("module");
    auto views = module.appendChild("panels").appendChild("panel").appendChild("views");
    designViewData_->getDataXML(views);
    return module;
}

void WPanelLayout::updateDisplay() {
    if (designViewView_) designViewView_->updateDisplay(view()->width(), view()->height(), true);
}

void WPanelLayout::cleanUp() {
    // Listeners go first, so nothing the view dispatches while it is cleaned up is passed on.
    // designViewData_ stays, so hasContent(), isValid() and isImageUsed() still answer afterwards.
    listeners_.cleanup();
    if (designViewView_) designViewView_->cleanUp();
    designViewView_.reset();
    FactoryInjectable::cleanUp();
}

}  // namespace project_designer::views::components::canvas
