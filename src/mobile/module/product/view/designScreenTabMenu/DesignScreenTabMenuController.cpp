/*
 * Decides which tabs are visible and passes tab selections on to TabMenuPanels, which does the
 * panel work. init() prepares the layout groups and visibility flags, loadView() builds the menu
 * and connects its selection signal, and each selection change then goes through
 * updateTabControl() to the panels. The flags can be set before the menu exists, because
 * loadView() applies them once it has one. The panels share this controller's private state as a
 * friend class.
 */
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"

#include "mobile/module/product/view/designScreenTabMenu/TabMenuItemViews.h"
#include "mobile/module/product/view/designScreenTabMenu/TabMenuPanels.h"
#include "mobile/ui/view/ViewInflater.h"
#include "project_designer/model/IDesignModule.h"

namespace mobile::module::product::view::designScreenTabMenu {

using ::layout::pageLayout::OrganiserList;
using ::ui::view::AdapterItem;

// panels_ is built from *this before the two lazy signals and selection_ are constructed, as they
// are declared after it. The constructor of TabMenuPanels must therefore not touch them.
DesignScreenTabMenuController::DesignScreenTabMenuController(platform::Injector& injector)
    : ViewController(injector), panels_(std::make_unique<TabMenuPanels>(*this, injector)) {
    defineTabMenuViews(mobile::ui::view::ClassRegistry::shared());
}

// Defined here rather than in the header, where TabMenuPanels is only forward declared and the
// unique_ptr could not delete it.
DesignScreenTabMenuController::~DesignScreenTabMenuController() = default;

void DesignScreenTabMenuController::init(std::shared_ptr<::ui::view::ViewContainer> controlDisplay,
                                         const OrganiserList& pageLayoutOrganisers, bool hasTemplateSupport) {
    controlDisplay_ = std::move(controlDisplay);
    if (controlDisplay_) controlDisplay_->setVisible(false);
    layoutGroups_.clear();
    for (const auto& organiser : pageLayoutOrganisers) {
        // For example, organisers with 0, 1 and 3 layouts give two groups: the first is dropped,
        // the second is kept as the same object, and the third becomes a copy with 4 entries,
        // shuffle first. With just the 0 and the 3, one group remains and is selected at once.
        if (!organiser || organiser->pageLayouts().empty()) continue;
        if (organiser->pageLayouts().size() == 1) {
            layoutGroups_.push_back(organiser);
            continue;
        }
        // The insertion below would otherwise change the caller's organiser, and a second
        // controller given the same list would add another shuffle entry.
        auto copy = organiser->clone();
        copy->pageLayouts().insert(copy->pageLayouts().begin(), PageLayoutView::getShufflePageLayout());
        layoutGroups_.push_back(copy);
    }
    showPageLayout_ = !layoutGroups_.empty();
    singleGroup_ = layoutGroups_.size() == 1;
    if (singleGroup_) selectedGroup_ = layoutGroups_.front();
    showTemplates_ = hasTemplateSupport;
    refreshTabVisibility();
}

std::shared_ptr<DesignScreenTabMenu> DesignScreenTabMenuController::tabs() {
    // Called for its effect: menu_ is filled in by loadView().
    view();
    return menu_;
}

::ui::view::ViewPtr DesignScreenTabMenuController::loadView() {
    menu_ = inflater->inflate<DesignScreenTabMenu>();
    if (!menu_) throw std::logic_error("The tab menu's layout DesignScreenTabMenu cannot be inflated");
    menu_->deselectEnabled = true;
    // The layout and picture items need the page's size and the module.
    menu_->onValidateSelectionChange = [this](const AdapterItem& tab) {
        // With a module every tab may open; without one, just the layout and picture tabs are
        // refused, so templates and backgrounds can be opened early.
        if (panels_->designModule()) return true;
        return !(tab == AdapterItem(DesignScreenTabMenu::OPTION_PAGE_LAYOUT_GROUP) ||
                 tab == AdapterItem(DesignScreenTabMenu::OPTION_PICTURE));
    };
    // Starts with no tab selected. The signal is connected only afterwards, so this initial state
    // does not reach the panels.
    menu_->init(AdapterItem());
    selection_ = platform::ScopedConnection(menu_->selectionChanged().connect([this](mobile::ui::controls::TabMenu* menu) {
        const auto selected = menu->selection();
        updateTabControl(selected.isValue() ? selected.value().toString() : std::string());
    }));
    refreshTabVisibility();
    return menu_;
}

void DesignScreenTabMenuController::refreshTabVisibility() {
    // init() and the setters may come before the view is loaded; their flags are then kept and
    // applied at the end of loadView().
    if (!menu_) return;
    auto set = [](const mobile::ui::controls::ButtonPtr& button, bool visible) {
        if (button) button->setVisible(visible);
    };
    set(menu_->pageLayoutTabButton, showPageLayout_);
    set(menu_->templateTabButton, showTemplates_);
    set(menu_->pictureTabButton, showPicture_);
    set(menu_->backgroundTabButton, showBackground_);
}

void DesignScreenTabMenuController::setShowBackground(bool value) {
    showBackground_ = value;
    refreshTabVisibility();
}

void DesignScreenTabMenuController::setShowPicture(bool value) {
    showPicture_ = value;
    refreshTabVisibility();
}

void DesignScreenTabMenuController::prepareForDesign(std::shared_ptr<project_designer::model::IDesignModule> designModule) {
    panels_->prepareForDesign(std::move(designModule));
}

void DesignScreenTabMenuController::updateTabControl(const std::string& selection) { panels_->show(selection); }

void DesignScreenTabMenuController::removeInvalidTemplate(const model::transient::DesignTemplatePtr& designTemplate) {
    panels_->removeInvalidTemplate(designTemplate);
}

std::optional<std::vector<model::transient::DesignTemplateCategoryPtr>>
DesignScreenTabMenuController::getDesignCategoryStack() const {
    return panels_->categoryStack();
}

const std::shared_ptr<::ui::view::View>& DesignScreenTabMenuController::currentPanel() const {
    return panels_->currentPanel();
}

void DesignScreenTabMenuController::processCreated(navigation::NavProcess& process) {
    panels_->mediaProcessCreated(process);
}

// A finished process may have added photos, so the picture list is loaded anew; a cancelled one
// leaves it as it is.
void DesignScreenTabMenuController::processFinished(navigation::NavProcess&) { panels_->reloadPictures(); }

void DesignScreenTabMenuController::onDispose() {
    // Cut first, so that no selection change reaches the panels while they are being taken down.
    selection_.disconnect();
    // Asking created() first avoids making a lazy signal just to disconnect it.
    if (itemSelected_.created()) itemSelected_->disconnectAll();
    if (randomPageLayoutClicked_.created()) randomPageLayoutClicked_->disconnectAll();
    panels_->dispose();
}

}  // namespace mobile::module::product::view::designScreenTabMenu
