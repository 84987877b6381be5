/*
 * Carries the editing of one calendar page copy from preparation to a single exit. init takes the
 * container and works out which page layouts to offer, loadView builds the screens and starts the
 * edit manager, and enableController lets editing run. save and back both lead to finish, which
 * gives the copy back to the container; finished_ makes that happen once, and onDispose covers an
 * overlay that goes away without it. Signal callbacks check a lifetime tracker before they touch
 * the controller.
 */
#include "mobile/module/product/view/calendars/CalendarPageEditorController.h"

#include <algorithm>
#include <stdexcept>

#include "common/util/logging/Log.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/util/PageEditorFrame.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "platform/tween/Tween.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/calendar/CalendarContainer.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/CalendarPageVO.h"
#include "project_designer/views/containers/display/PageSprite.h"

namespace mobile::module::product::view::calendars {

namespace c = project_designer::views::containers;

// The dialogue proxy is optional: without it alerts_ is null and back leaves without asking.
CalendarPageEditorController::CalendarPageEditorController(platform::Injector& injector)
    : OverlayViewController(injector),
      alerts_(injector.tryGet<mobile::ui::dialogues::CommunicationProxy>()),
      manager_(injector.get<util::PageEditManager>()) {}

CalendarPageEditorController::~CalendarPageEditorController() { life_.expire(); }

std::shared_ptr<model::transient::CartItem> CalendarPageEditorController::item() const {
    auto cart = const_cast<CalendarPageEditorController*>(this)->injector().tryGet<model::ShoppingCart>();
    return cart ? cart->currentCartItem() : nullptr;
}

void CalendarPageEditorController::init(
    std::shared_ptr<project_designer::views::components::calendar::CalendarContainer> calendarContainer) {
    if (!calendarContainer || !calendarContainer->editPage() || !calendarContainer->originalPage())
        throw std::invalid_argument("The calendar page editor needs a container with a page prepared for editing");
    container_ = std::move(calendarContainer);
    // Cleared before the early returns below, so a second init cannot keep the layouts of the
    // former page.
    organisers_.clear();
    auto current = item();
    const auto page = originalPageData();
    // A missing cart item or organiser is no error here: the editor still opens, with an empty
    // layout list.
    if (!current || !current->productLayoutOrganiser || !page) return;
    // A grid page has photos only where its grid leaves room beside it.
    auto grid = std::dynamic_pointer_cast<c::CalendarPageVO>(page);
    if (grid && !grid->isLayoutSupported()) return;
    const auto area = page->viewableArea();
    if (auto group = current->productLayoutOrganiser->getBestLayoutGroup(area.width, area.height))
        organisers_ = group->getLayoutOrganisers();
}

std::shared_ptr<platform::Sprite> CalendarPageEditorController::editableContentContainer() const {
    return pageEditor_ && pageEditor_->content ? pageEditor_->content->container() : nullptr;
}

project_designer::views::components::PagePtr CalendarPageEditorController::editPage() const {
    return container_ ? container_->editPage() : nullptr;
}

c::PageVOPtr CalendarPageEditorController::originalPageData() const {
    return container_ && container_->originalPage() ? container_->originalPage()->pageData() : nullptr;
}

::ui::view::ViewPtr CalendarPageEditorController::loadView() {
    if (!container_)
        throw std::logic_error("CalendarPageEditorController.init must be called before the editor is shown");
    pageEditor_ = inflater->inflate<util::PageEditor>();
    screen_ = inflater->inflate<util::PageEditingScreen>();
    if (!pageEditor_ || !pageEditor_->content || !pageEditor_->controlsContainer || !pageEditor_->tabMenuContainer ||
        !screen_ || !screen_->content)
        throw std::logic_error("The calendar page editor needs the PageEditor and PageEditingScreen layouts");
    tabMenu_ = addController<designScreenTabMenu::DesignScreenTabMenuController>();
    tabMenu_->init(pageEditor_->controlsContainer, organisers_, false);
    tabMenu_->prepareForDesign(container_);
    pageEditor_->tabMenuContainer->addView(tabMenu_->view());

    // The page's display lives in the editor's container only while editing; finish and onDispose
    // take it out again.
    if (auto page = editPage(); page && page->pageContainer())
        pageEditor_->content->container()->addChild(page->pageContainer());
    auto alive = life_.tracker();
    // The fit depends on the rendered size, so it runs from this signal, and again whenever the
    // content is rendered anew.
    connections_.emplace_back(pageEditor_->content->displayRendered().connect([this, alive](::ui::view::View*) {
        if (!alive.expired()) fitPage();
    }));

    util::connectEditingScreen(*screen_, ::ui::localization::LocaleParam("editPage"), alive, [this] { save(); },
                               [this] { back(); }, connections_);
    screen_->content->addView(pageEditor_);

    // The manager works through this controller's getters, which return the editor, screen and tab
    // menu set above, so it is started after them.
    manager_->init(*this, true);
    connections_.emplace_back(manager_->backgroundChange().connect(
        [this, alive](const std::shared_ptr<model::transient::Background>& background) {
            if (!alive.expired()) chooseBackground(background);
        }));
    return screen_;
}

// The running tween is kept in fit_ so that finish and onDispose can stop it. Once finished_ is
// set a late render signal no longer moves the page.
void CalendarPageEditorController::fitPage() {
    const auto page = editPage();
    const auto display = page ? page->pageContainer() : nullptr;
    if (!display || !pageEditor_ || finished_) return;
    util::fitPageDisplay(display, *page, *pageEditor_, isEditingEnabled_, FIT_DURATION, fit_);
}

void CalendarPageEditorController::enableController() {
    if (isEditingEnabled_ || finished_) return;
    isEditingEnabled_ = true;
    manager_->enableEditing();
}

void CalendarPageEditorController::chooseBackground(const std::shared_ptr<model::transient::Background>& background) {
    if (!background || finished_) return;
    if (auto page = editPage()) page->updateBackground(std::make_shared<c::BackgroundHolderVO>(background->color, true));
}

// isSavingChanges_ is set only by save, so leaving this way drops the copy. When a question is
// needed, finish runs from the dialogue's callback and not from here.
void CalendarPageEditorController::back() {
    if (finished_) return;
    if (!contentChanged_ || !alerts_) return finish();
    util::askDiscardChanges(*alerts_, life_.tracker(), [this] { finish(); });
}

// Returning false keeps the cancel from closing the overlay by itself; back decides, and finish
// dismisses it.
bool CalendarPageEditorController::viewWillBeCancelled() {
    back();
    return false;
}

void CalendarPageEditorController::save() {
    if (finished_) return;
    // Saving an unedited page counts as no change: the container gets false and the cart item is
    // not marked as changed.
    isSavingChanges_ = contentChanged_;
    finish();
}

void CalendarPageEditorController::finish() {
    if (finished_) return;
    // Raised before any of the teardown, so a repeated call, or the onDispose that follows
    // dismiss, does not hand the copy back a second time.
    finished_ = true;
    // The tween moves the page's display, so it is stopped before that display is detached.
    if (fit_) fit_->kill();
    fit_.reset();
    manager_->dispose();
    // editPage asks the container for the copy, so the display has to come off before
    // finishEditing ends the editing.
    if (auto page = editPage(); page && page->pageContainer() && page->pageContainer()->parent())
        page->pageContainer()->parent()->removeChild(page->pageContainer());
    container_->finishEditing(isSavingChanges_);
    if (isSavingChanges_)
        if (auto current = item()) current->setChanged(true);
    dismiss();
}

void CalendarPageEditorController::onDispose() {
    // Taken away without finishing (the designer went): the copy is dropped.
    if (!finished_ && container_) {
        finished_ = true;
        if (fit_) fit_->kill();
        manager_->dispose();
        // The container may hold no copy any more, and finishEditing is called only while it does.
        if (container_->editPage()) {
            if (auto display = container_->editPage()->pageContainer(); display && display->parent())
                display->parent()->removeChild(display);
            container_->finishEditing(false);
        }
    }
    life_.expire();
    connections_.clear();
    OverlayViewController::onDispose();
}

}  // namespace mobile::module::product::view::calendars
