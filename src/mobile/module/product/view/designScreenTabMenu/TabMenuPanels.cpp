/*
 * Runs the panels of the design screen's tab menu: builds each on first use, fills its list
 * adapter, slides it in and out, and reports choices through the owner's signals. show() picks a
 * panel by option name, and showPanel() makes it the current one, of which there is at most one.
 * Layouts are reached through a group kept in the owner, and templates through a stack of entered
 * categories. prepareForDesign() supplies the design that print sizes, ticks and the template
 * print area depend on. Callbacks that may arrive late hold a tracker of life_, which dispose()
 * expires before it tears down the rest.
 */
#include "mobile/module/product/view/designScreenTabMenu/TabMenuPanels.h"

#include <algorithm>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/MediaProcesses.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/module/design/drag/ItemViewImageDragger.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/module/product/view/designScreenTabMenu/TabMenuItemViews.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "project_designer/model/IDesignModule.h"
#include "project_designer/views/components/Page.h"

namespace mobile::module::product::view::designScreenTabMenu {

using ::ui::view::AdapterItem;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::ItemView;
using mobile::ui::view::ListConfig;
using model::transient::DesignTemplate;
using model::transient::DesignTemplateCategory;
using Menu = DesignScreenTabMenu;

namespace {

// Throws when the inflater yields nothing, so a returned panel is not null. The name serves the
// error message alone; the type P decides what is inflated.
template <class P>
std::shared_ptr<P> inflated(mobile::ui::view::ViewInflater& inflater, const char* name) {
    auto panel = inflater.inflate<P>();
    if (!panel) throw std::logic_error(std::string("The tab menu's panel ") + name + " cannot be inflated");
    return panel;
}

// A null style gives the struct's defaults, an opaque black border of 1 around white. A
// transparent colour becomes alpha 0 rather than a colour value, and multiplying by the style's
// alpha afterwards keeps it at 0. The drawing has one thickness for all sides, so the top border
// stands for the four, and a style without a border gets 0.
LayoutDrawingStyle drawingStyleOf(const ::ui::style::StylePtr& style) {
    LayoutDrawingStyle out;
    if (!style) return out;
    if (style->borderColor != ::ui::style::Style::COLOR_TRANSPARENT) out.borderColor = static_cast<uint32_t>(style->borderColor);
    else out.borderAlpha = 0;
    out.borderAlpha *= style->borderAlpha;
    if (style->backgroundColor != ::ui::style::Style::COLOR_TRANSPARENT)
        out.backgroundColor = static_cast<uint32_t>(style->backgroundColor);
    else
        out.backgroundAlpha = 0;
    out.backgroundAlpha *= style->backgroundAlpha;
    out.border = style->border ? style->border->top : 0;
    return out;
}

// Forwards the photo selection's news while the panels live.
class MediaDelegate : public navigation::INavProcessDelegate {
public:
    // The owner is held by plain reference, so each callback first checks that alive_ has not
    // expired. This matters because the navigation is handed a shared pointer to the delegate.
    MediaDelegate(DesignScreenTabMenuController& owner, std::weak_ptr<void> alive) : owner_(owner), alive_(std::move(alive)) {}
    void processCreated(navigation::NavProcess& p) override {
        if (!alive_.expired()) owner_.processCreated(p);
    }
    void processFinished(navigation::NavProcess& p) override {
        if (!alive_.expired()) owner_.processFinished(p);
    }
    void processCancelled(navigation::NavProcess& p) override {
        if (!alive_.expired()) owner_.processCancelled(p);
    }

private:
    DesignScreenTabMenuController& owner_;
    std::weak_ptr<void> alive_;
};

// The template source's list as list items; stores what it delivers as the
// menu's current templates.
class TemplatesWrapper : public mobile::ui::IDataSource {
public:
    using Store = std::function<void(const TabMenuPanels::ItemListPtr&)>;
    TemplatesWrapper(std::shared_ptr<controller::navDef::DesignTemplateList> source, Store store)
        : source_(std::move(source)), store_(std::move(store)) {}
    std::optional<std::string> loadingLocale() const override { return source_->loadingLocale(); }
    // Puts its own callback between the source and the caller, so that the source's templates and
    // categories can be turned into adapter items on the way. A second load() replaces both
    // callbacks.
    bool load(const mobile::ui::LoadCallback& onComplete) override {
        caller_ = onComplete;
        own_ = mobile::ui::makeLoadCallback([this](const mobile::ui::DataList& data, const mobile::ui::ErrorLocale& error) {
            // A copy keeps the caller's callback usable even if the calls below lead to another
            // load() or cancel() that changes caller_.
            auto caller = caller_;
            // A load without data is passed on with its error and is not stored, so the current
            // templates stay as they were.
            if (!data) {
                if (caller) (*caller)(data, error);
                return;
            }
            auto items = std::make_shared<TabMenuPanels::ItemList>();
            for (const auto& child : *data.as<DesignTemplateCategory::Child>())
                std::visit([&](const auto& object) { items->push_back(AdapterItem(object)); }, child);
            // Stored before the caller is told, so the menu's current templates are in place when
            // the list reacts. Both get the same list object, and removeInvalidTemplate() later
            // compares the lists by pointer.
            store_(items);
            if (caller) (*caller)(mobile::ui::DataList::of<AdapterItem>(std::shared_ptr<const TabMenuPanels::ItemList>(items)), error);
        });
        return source_->load(own_);
    }
    // Drops the caller if it is the one now waiting. The source is not told, so a list it still
    // delivers is converted and stored, but reported to nobody.
    void cancel(const mobile::ui::LoadCallback& onComplete) override {
        if (onComplete == caller_) caller_.reset();
    }

private:
    std::shared_ptr<controller::navDef::DesignTemplateList> source_;
    Store store_;
    mobile::ui::LoadCallback caller_;
    mobile::ui::LoadCallback own_;
};

}  // namespace

TabMenuPanels::TabMenuPanels(DesignScreenTabMenuController& owner, platform::Injector& injector)
    : owner_(owner), injector_(injector) {
    // A new adapter each (the list adapter is mapped as a class).
    auto made = [&] { return injector.tryGet<mobile::ui::view::ListAdapter>(); };
    picturesAdapter = made();
    backgroundsAdapter = made();
    pageLayoutsOrganiserAdapter = made();
    pageLayoutsAdapter = made();
    templatesAdapter = made();
    // These lookups may give null, so the code checks the results where it uses them and leaves
    // out what depends on a missing one.
    cart_ = injector.tryGet<model::ShoppingCart>();
    stock_ = injector.tryGet<model::Stock>();
    master_ = injector.tryGet<mobile::ui::ImageMaster>();
    templatesSource_ = injector.tryGet<controller::navDef::DesignTemplateList>();
    if (templatesSource_) {
        auto tracker = life_.tracker();
        templatesWrapper_ = std::make_shared<TemplatesWrapper>(templatesSource_, [this, tracker](const ItemListPtr& items) {
            if (tracker.expired()) return;
            currentTemplates_ = items;
        });
    }
}

TabMenuPanels::~TabMenuPanels() = default;

// A panel taller than wide counts as a side panel and slides horizontally: 300 x 800 is one, while
// 800 x 300 or a square is not and slides vertically.
bool TabMenuPanels::isSidePanel(const ::ui::view::View& panel) {
    return panel.frame().height() > panel.frame().width();
}

// --- selection ---------------------------------------------------------------

void TabMenuPanels::show(const std::string& selection) {
    if (selection == Menu::OPTION_BACKGROUND) return showBackgrounds();
    if (selection == Menu::OPTION_PICTURE) return showPictures();
    if (selection == Menu::OPTION_PAGE_LAYOUT_GROUP) return owner_.selectedGroup_ ? showLayouts() : showGroups();
    if (selection == Menu::OPTION_PAGE_LAYOUT) return showLayouts();
    if (selection == Menu::OPTION_DESIGN_TEMPLATE_GROUP) return showTemplates();
    slideOut();
}

void TabMenuPanels::showBackgrounds() {
    // Built once: the configuration, the items and the click connection belong to the first
    // showing, and later calls just show the same panel. The stock's backgrounds are therefore
    // read at that first showing.
    if (!backgrounds_ && backgroundsAdapter) {
        backgroundsAdapter->setConfig(ListConfig(ClassRegistry::shared().of<BackgroundImageView>()));
        auto items = std::make_shared<ItemList>();
        if (stock_ && stock_->backgrounds())
            for (const auto& background : *stock_->backgrounds()) items->push_back(AdapterItem(background));
        backgroundsAdapter->setItems(items);
        connections_.emplace_back(backgroundsAdapter->itemClicked().connect([this](ItemView* row) { choose(row); }));
        backgrounds_ = inflated<BackgroundControl>(*owner_.inflater, "BackgroundControl");
        if (backgrounds_ && backgrounds_->backgroundChooser) backgrounds_->backgroundChooser->setAdapter(backgroundsAdapter);
    }
    showPanel(backgrounds_);
}

void TabMenuPanels::showPictures() {
    if (!pictures_ && picturesAdapter) {
        ListConfig config(
            ClassRegistry::shared().of<AlbumImageView>(),
            [this](ItemView& row) {
                auto* photo = dynamic_cast<AlbumImageView*>(&row);
                if (!photo) return;
                // The master has to be there before the row is updated, or the row shows no
                // picture. init() links the image view's load error to the row's own signal, which
                // the connection below listens to.
                photo->master = master_;
                photo->init();
                auto tracker = life_.tracker();
                connections_.emplace_back(photo->imageLoadError().connect([this, tracker](AlbumImageView* failed) {
                    if (tracker.expired() || !failed->albumImage) return;
                    // A photo whose picture cannot be loaded leaves the list, so it can no longer
                    // be picked or dragged.
                    picturesAdapter->removeItem(AdapterItem(failed->albumImage));
                }));
            },
            [this](ItemView& row) { refreshTicks(row); });
        picturesAdapter->setConfig(std::move(config), std::make_shared<design::drag::ItemViewImageDragger>(0.5));
        picturesAdapter->setItems(projectPhotos());
        connections_.emplace_back(picturesAdapter->itemClicked().connect([this](ItemView* row) { choose(row); }));
        pictures_ = inflated<PictureControl>(*owner_.inflater, "PictureControl");
        if (pictures_ && pictures_->imageChooser) pictures_->imageChooser->setAdapter(picturesAdapter);
        // clicked() gives a pointer that may be null, so it is tested before the connection is
        // made.
        if (pictures_ && pictures_->addMorePictureButton && pictures_->addMorePictureButton->clicked())
            connections_.emplace_back(pictures_->addMorePictureButton->clicked()->connect(
                [this](::ui::controls::BaseControl*) { addPictures(); }));
    }
    showPanel(pictures_);
}

void TabMenuPanels::refreshTicks(ItemView& row) {
    auto* photo = dynamic_cast<AlbumImageView*>(&row);
    if (!photo || !photo->tickBox) return;
    // Without a design, or for a row without a photo, the tick is hidden. Being called again after
    // a page change brings it up to date.
    photo->tickBox->setVisible(module_ && photo->albumImage && module_->isImageUsed(photo->albumImage->id));
}

// Gives a layout row what its draw() reads: page size and styles. Group rows derive from
// PageLayoutView, so the cast accepts them too and both grids use this method.
void TabMenuPanels::prepareLayoutItem(ItemView& row) {
    auto* item = dynamic_cast<PageLayoutView*>(&row);
    if (!item) return;
    // The size is read from the edited page once and then kept for all rows, until
    // prepareForDesign() clears it. While no page is known the row's print size is left alone and
    // the next row tries again.
    if (!printSize_ && module_ && module_->editPage()) {
        const auto& data = module_->editPage()->pageData();
        printSize_ = std::make_pair(data->width(), data->height());
    }
    if (printSize_) {
        item->printWidth = printSize_->first;
        item->printHeight = printSize_->second;
    }
    item->pageStyle = drawingStyleOf(owner_.inflater->getStyle(item->pageStyleName));
    item->holderStyle = drawingStyleOf(owner_.inflater->getStyle(item->holderStyleName));
}

void TabMenuPanels::showGroups() {
    if (!groups_ && pageLayoutsOrganiserAdapter) {
        pageLayoutsOrganiserAdapter->setConfig(ListConfig(ClassRegistry::shared().of<PageLayoutGroupView>(),
                                                          [this](ItemView& row) { prepareLayoutItem(row); }));
        auto items = std::make_shared<ItemList>();
        for (const auto& group : owner_.layoutGroups_) items->push_back(AdapterItem(group));
        pageLayoutsOrganiserAdapter->setItems(items);
        connections_.emplace_back(pageLayoutsOrganiserAdapter->itemClicked().connect([this](ItemView* row) {
            auto* group = dynamic_cast<PageLayoutGroupView*>(row);
            if (!group || !group->pageLayoutOrganiser) return;
            // The group has to be stored first, because showLayouts() turns back to the groups
            // when none is selected.
            owner_.selectedGroup_ = group->pageLayoutOrganiser;
            showLayouts();
        }));
        groups_ = inflated<GridControl>(*owner_.inflater, "GridControl");
        if (groups_ && groups_->grid) groups_->grid->setAdapter(pageLayoutsOrganiserAdapter);
    }
    showPanel(groups_);
}

void TabMenuPanels::showLayouts() {
    if (!owner_.selectedGroup_) return showGroups();
    if (!layouts_ && pageLayoutsAdapter) {
        pageLayoutsAdapter->setConfig(ListConfig(ClassRegistry::shared().of<PageLayoutView>(),
                                                 [this](ItemView& row) { prepareLayoutItem(row); }));
        connections_.emplace_back(pageLayoutsAdapter->itemClicked().connect([this](ItemView* row) { choose(row); }));
        // With a single group there is no list of groups to return to, so the plain grid without a
        // back button is used. The choice is made when the panel is first built and kept.
        if (owner_.singleGroup_) {
            layouts_ = inflated<GridControl>(*owner_.inflater, "GridControl");
        } else {
            auto navigable = inflated<GridNavigableControl>(*owner_.inflater, "GridNavigableControl");
            if (navigable && navigable->backButton && navigable->backButton->clicked())
                connections_.emplace_back(navigable->backButton->clicked()->connect([this](::ui::controls::BaseControl*) {
                    // Clearing the group before going back makes the group option show the groups
                    // again. Otherwise show() would lead straight to the layouts.
                    owner_.selectedGroup_.reset();
                    showGroups();
                }));
            layouts_ = navigable;
        }
        if (layouts_ && layouts_->grid) layouts_->grid->setAdapter(pageLayoutsAdapter);
    }
    if (!pageLayoutsAdapter) return;
    // Unlike the panel, the items are rebuilt on each call, because another group may have been
    // selected since.
    auto items = std::make_shared<ItemList>();
    for (const auto& layout : owner_.selectedGroup_->pageLayouts()) items->push_back(AdapterItem(layout));
    pageLayoutsAdapter->setItems(items, true);
    showPanel(layouts_);
}

// Shows the current level of the template tree. It also runs after each move into or out of a
// category, when the panel is already showing; the items and the back button are then renewed and
// showPanel() returns without sliding.
void TabMenuPanels::showTemplates() {
    if (!templates_ && templatesAdapter) {
        ListConfig config(ClassRegistry::shared().of<DesignTemplateView>(), [this](ItemView& row) {
            auto* item = dynamic_cast<DesignTemplateView*>(&row);
            if (!item) return;
            item->master = master_;
            auto tracker = life_.tracker();
            if (item->selectionButton && item->selectionButton->clicked())
                connections_.emplace_back(item->selectionButton->clicked()->connect([this, tracker](::ui::controls::BaseControl* b) {
                    if (!tracker.expired()) chooseTemplateItem(b->data);
                }));
            if (item->previewButton && item->previewButton->clicked())
                connections_.emplace_back(item->previewButton->clicked()->connect([this, tracker](::ui::controls::BaseControl* b) {
                    if (tracker.expired()) return;
                    // The design preview overlay is not part of the app yet:
                    // the preview button chooses nothing.
                    (void)b;
                }));
        });
        templatesAdapter->setConfig(std::move(config));
        templatesAdapter->setEmptyListMessageLocale("noDesignsAvailableForProduct");
        templates_ = inflated<DesignsNavigableControl>(*owner_.inflater, "DesignsNavigableControl");
        if (templates_ && templates_->grid) templates_->grid->setAdapter(templatesAdapter);
        if (templates_ && templates_->backButton && templates_->backButton->clicked())
            connections_.emplace_back(templates_->backButton->clicked()->connect([this](::ui::controls::BaseControl*) {
                categoryBack();
            }));
    }
    if (!templatesAdapter) return;
    // The back button has a purpose inside a category, so its panel is hidden at the top level,
    // where path_ is empty.
    if (templates_ && templates_->backButtonPanel) templates_->backButtonPanel->setVisible(!path_.empty());
    // The source is asked while no list is known. Its wrapper then stores the result in
    // currentTemplates_, and later showings use that without another load.
    if (currentTemplates_)
        templatesAdapter->setItems(currentTemplates_);
    else if (templatesWrapper_)
        templatesAdapter->setSource(templatesWrapper_);
    showPanel(templates_);
}

// --- choices -----------------------------------------------------------------

void TabMenuPanels::choose(ItemView* row) {
    if (!row) return;
    AdapterItem chosen;
    if (auto* background = dynamic_cast<BackgroundImageView*>(row)) {
        chosen = AdapterItem(background->background);
    } else if (auto* layout = dynamic_cast<PageLayoutView*>(row)) {
        // Shuffle is no layout to apply, so the selected group is reported on a signal of its own
        // and itemSelected_ stays silent.
        if (layout->pageLayout() == PageLayoutView::getShufflePageLayout()) {
            if (owner_.randomPageLayoutClicked_.created() && owner_.selectedGroup_)
                owner_.randomPageLayoutClicked_->emit(owner_.selectedGroup_);
            return;
        }
        chosen = AdapterItem(layout->pageLayout());
    } else if (dynamic_cast<design::drag::UIItemViewDraggable*>(row)) {
        chosen = AdapterItem(std::dynamic_pointer_cast<design::drag::UIItemViewDraggable>(row->shared_from_this()));
    } else {
        chosen = row->data;
    }
    if (chosen && owner_.itemSelected_.created()) owner_.itemSelected_->emit(chosen);
}

// A category is opened rather than chosen, a template is reported, and an item of another type is
// ignored.
void TabMenuPanels::chooseTemplateItem(const AdapterItem& item) {
    if (auto category = item.as<DesignTemplateCategory>()) return enterCategory(category);
    if (!item.as<DesignTemplate>()) return;
    if (owner_.itemSelected_.created()) owner_.itemSelected_->emit(item);
}

TabMenuPanels::ItemListPtr TabMenuPanels::templateListOf(const model::transient::DesignTemplateCategoryPtr& category) {
    // The reference points into the map, so filling an empty slot also caches the list. Reopening
    // a category then yields the same list object instead of a fresh copy.
    auto& list = categoryLists_[category.get()];
    if (!list) {
        list = std::make_shared<ItemList>();
        for (const auto& child : category->getChildren())
            std::visit([&](const auto& object) { list->push_back(AdapterItem(object)); }, child);
    }
    return list;
}

void TabMenuPanels::enterCategory(const model::transient::DesignTemplateCategoryPtr& category) {
    if (!category) return;
    // Noted before the push, since path_ is not empty afterwards. Entering the first category
    // makes the back button appear, which changes the height left for the grid.
    const bool first = path_.empty();
    int scroll = 0;
    // Read before showTemplates() replaces the items, so that it is the position in the list being
    // left.
    if (templates_ && templates_->grid) scroll = templates_->grid->scrollPosition();
    // An entry holds the list being left together with the category being entered. Going from the
    // top into A and then B gives {top list, A} and {A's list, B}; going back from B restores A's
    // list.
    path_.push_back({currentTemplates_, scroll, category});
    currentTemplates_ = templateListOf(category);
    showTemplates();
    slideGrid(true, first);
}

void TabMenuPanels::categoryBack() {
    if (path_.empty()) return;
    // A copy, because pop_back() destroys the element that a reference would point to.
    auto entry = path_.back();
    path_.pop_back();
    currentTemplates_ = entry.list;
    showTemplates();
    // Scrolling has to follow showTemplates(), as the saved position belongs to the restored list.
    if (templates_ && templates_->grid) templates_->grid->scrollTo(entry.scrollPosition);
    slideGrid(false, path_.empty());
}

// Does nothing while the adapter is loading. The adapter may show a list other than the current
// one, so the current list is cleaned directly in that case, and the adapter's own list through
// removeItem().
void TabMenuPanels::removeInvalidTemplate(const model::transient::DesignTemplatePtr& designTemplate) {
    if (!designTemplate || !templatesAdapter || templatesAdapter->isLoading()) return;
    const AdapterItem item(designTemplate);
    if (currentTemplates_ && templatesAdapter->items() != currentTemplates_) {
        auto& list = *currentTemplates_;
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }
    if (templatesAdapter->hasItem(item)) templatesAdapter->removeItem(item);
}

// The entered categories, outermost first, such as A then B after opening B inside A. At the top
// level there is no value, rather than an empty list.
std::optional<std::vector<model::transient::DesignTemplateCategoryPtr>> TabMenuPanels::categoryStack() const {
    if (path_.empty()) return std::nullopt;
    std::vector<model::transient::DesignTemplateCategoryPtr> out;
    for (const auto& entry : path_) out.push_back(entry.category);
    return out;
}

// --- pictures ----------------------------------------------------------------

TabMenuPanels::ItemListPtr TabMenuPanels::projectPhotos() const {
    auto items = std::make_shared<ItemList>();
    const auto item = cart_ ? cart_->currentCartItem() : nullptr;
    if (item && item->projectImages.source())
        for (const auto& photo : *item->projectImages.source()) items->push_back(AdapterItem(photo));
    return items;
}

void TabMenuPanels::reloadPictures() {
    // Before the panel is first shown there is nothing to refresh, because showPictures() reads
    // the photos when it builds the panel.
    if (!picturesAdapter || !pictures_) return;
    picturesAdapter->setItems(projectPhotos(), true);
}

void TabMenuPanels::addPictures() {
    auto nav = injector_.tryGet<navigation::NavManager>();
    if (!nav) return;
    // One delegate is made on demand and reused for later selections. It gets a tracker, so its
    // news stop at dispose().
    if (!delegate_) delegate_ = std::make_shared<MediaDelegate>(owner_, life_.tracker());
    nav->presentProcess("SelectMediaProcess", delegate_);
}

void TabMenuPanels::mediaProcessCreated(navigation::NavProcess& process) {
    // Other kinds of process pass through here untouched. A media process is pointed at the cart's
    // adapter and set to add images.
    auto* media = dynamic_cast<controller::navDef::MediaProcess*>(&process);
    if (!media) return;
    media->init(injector_.tryGet<controller::navDef::ISelectMediaDestination>("CartSelectMediaAdapter"),
                controller::navDef::ImageSelectionMode::ADD_IMAGES);
}

// --- the design ----------------------------------------------------------------

void TabMenuPanels::prepareForDesign(std::shared_ptr<project_designer::model::IDesignModule> module) {
    // The old page's subscription ends before the new design takes over, and the kept print size
    // is dropped so that it is read from the new page.
    pageContent_.cancel();
    module_ = std::move(module);
    printSize_.reset();
    if (!templatesSource_) return;
    // Without a design the template source must not go on using the last one's print area, so it
    // is cleared.
    if (!module_) {
        templatesSource_->setPrintArea(std::nullopt);
        return;
    }
    if (auto area = module_->editPrintArea()) {
        service::remote::PrintArea printArea;
        printArea.x = area->x;
        printArea.y = area->y;
        printArea.width = area->width;
        printArea.height = area->height;
        templatesSource_->setPrintArea(printArea);
    } else {
        templatesSource_->setPrintArea(std::nullopt);
    }
    if (auto page = module_->editPage()) {
        auto tracker = life_.tracker();
        // A change of the page can alter which photos are used, so the picture rows are refreshed
        // and their ticks worked out again. This is skipped until the picture panel exists.
        pageContent_ = page->subscribe("page_content_change", [this, tracker](platform::Event&) {
            if (!tracker.expired() && picturesAdapter && pictures_) picturesAdapter->notifyDataChanged();
        });
    }
}

// --- showing and hiding ----------------------------------------------------------------

void TabMenuPanels::showPanel(const std::shared_ptr<::ui::view::View>& panel) {
    // Showing the panel that is already current changes nothing, so it neither flickers nor slides
    // again.
    if (!panel || panel == current_) return;
    auto display = owner_.controlDisplay_;
    if (!display) return;
    if (slide_) {
        // slide_ is emptied before complete() runs, because the completion callback of a slide-out
        // resets slide_ itself.
        auto running = std::exchange(slide_, nullptr);
        running->complete();
    }
    // Comes after the running slide is completed, since the end of a slide-out hides its panel
    // and, with no current panel, the display as well.
    display->setVisible(true);
    // A panel is added to the display once; later it is just made visible again.
    if (display->indexOfView(panel.get()) < 0)
        display->addView(panel);
    else
        panel->setVisible(true);
    if (current_) current_->setVisible(false);
    current_ = panel;
    slideIn(panel);
}

void TabMenuPanels::slideIn(const std::shared_ptr<::ui::view::View>& panel) {
    waitForRender_.disconnect();
    // The start position comes from the rendered object, so an unrendered panel waits for its
    // first display. The check against current_ stops a panel that was replaced in the meantime
    // from sliding in.
    if (!panel->renderedView()) {
        std::weak_ptr<::ui::view::View> weak = panel;
        waitForRender_ = platform::ScopedConnection(panel->displayRendered().connect([this, weak](::ui::view::View*) {
            waitForRender_.disconnect();
            if (auto p = weak.lock(); p && p == current_) slideIn(p);
        }));
        return;
    }
    const bool side = isSidePanel(*panel);
    platform::TweenVars vars;
    // These are starting values, and the panel ends where it now stands. A side panel 300 wide at
    // x 0 starts at -300 and comes in from the left; a bottom panel 200 high at y 600 starts at
    // 800 and rises.
    if (side)
        vars.set("x", panel->renderedView()->x() - panel->frame().width());
    else
        vars.set("y", panel->renderedView()->y() + panel->frame().height());
    slide_ = ::ui::animation::UIAnimation::animateFrom(panel, SLIDE_DURATION, vars, false);
}

void TabMenuPanels::slideOut() {
    waitForRender_.disconnect();
    if (!current_) return;
    auto panel = current_;
    auto display = owner_.controlDisplay_;
    // Used both at once and after the animation. The display is hidden if no panel is current by
    // then, so a panel shown during the slide keeps it visible.
    auto finish = [this, panel, display] {
        panel->setVisible(false);
        if (current_ == panel) current_.reset();
        if (!current_ && display) display->setVisible(false);
    };
    auto rendered = panel->renderedView();
    if (!rendered) return finish();
    // The running slide is completed before x and y are read, so that they are the resting
    // position and not a point along the way.
    if (slide_) {
        auto running = std::exchange(slide_, nullptr);
        running->complete();
    }
    const double x = rendered->x(), y = rendered->y();
    const bool side = isSidePanel(*panel);
    platform::TweenVars vars;
    if (side)
        vars.set("x", x - panel->frame().width());
    else
        vars.set("y", y + panel->frame().height());
    auto tracker = life_.tracker();
    // The callback holds the rendered object weakly, so the animation does not keep it alive and
    // simply skips the position if it is gone.
    std::weak_ptr<platform::DisplayObject> weakRendered = rendered;
    vars.set("onComplete", platform::tweenCallback([this, tracker, finish, weakRendered, x, y] {
                 if (tracker.expired()) return;
                 slide_.reset();
                 if (auto r = weakRendered.lock()) {
                     // The panel goes back to its resting place before it is hidden. slideIn()
                     // measures from the current position, so it would otherwise aim for a place
                     // outside the view.
                     r->setX(x);
                     r->setY(y);
                 }
                 finish();
             }));
    // Cleared before the animation ends, so that showing the same panel during the slide is not
    // taken for a repeat and ignored by showPanel().
    current_.reset();
    slide_ = ::ui::animation::UIAnimation::animateTo(panel, SLIDE_DURATION, vars, false);
}

// Slides the grid alone, with its new items, while the panel stays in place. Moving forwards the
// grid comes from the far side, and backwards from the opposite one.
void TabMenuPanels::slideGrid(bool forwards, bool heightChanged) {
    if (!templates_ || !templates_->grid) return;
    auto grid = templates_->grid;
    auto slide = [this, grid, forwards] {
        auto rendered = grid->renderedView();
        if (!rendered || !templates_) return;
        platform::TweenVars vars;
        if (isSidePanel(*templates_)) {
            const double w = templates_->frame().width();
            // With a panel 300 wide and the grid at x 0, entering a category starts at 300 and
            // going back starts at -300.
            vars.set("x", rendered->x() + (forwards ? w : -w));
        } else {
            const double h = templates_->frame().height();
            vars.set("y", rendered->y() + (forwards ? h : -h));
            vars.set("delay", 0.01);
        }
        ::ui::animation::UIAnimation::animateFrom(grid, SLIDE_DURATION, vars, false);
    };
    // When the back button has just appeared or gone, the panel is laid out anew, so the slide
    // waits for its next rendering to use the right height. Side panels use the width and need no
    // wait.
    if (heightChanged && !isSidePanel(*templates_)) {
        auto tracker = life_.tracker();
        std::weak_ptr<::ui::view::View> weak = templates_;
        waitForRender_ = platform::ScopedConnection(templates_->displayRendered().connect([this, tracker, slide](::ui::view::View*) {
            if (tracker.expired()) return;
            waitForRender_.disconnect();
            slide();
        }));
        return;
    }
    slide();
}

void TabMenuPanels::dispose() {
    // Expired first, so that callbacks set off by the steps below find their tracker expired and
    // do nothing.
    life_.expire();
    connections_.clear();
    pageContent_.cancel();
    waitForRender_.disconnect();
    // The slide is killed rather than completed, as its end state no longer matters once the
    // panels go.
    if (slide_) slide_->kill();
    slide_.reset();
    // The template source came from the injector and may be in use elsewhere, so this design's
    // print area is taken back from it.
    if (templatesSource_) templatesSource_->setPrintArea(std::nullopt);
    // The adapters are disposed of last, after their click connections are gone; any that the
    // injector did not supply are skipped.
    for (auto* adapter : {&picturesAdapter, &backgroundsAdapter, &pageLayoutsOrganiserAdapter, &pageLayoutsAdapter, &templatesAdapter})
        if (*adapter) (*adapter)->dispose();
}

}  // namespace mobile::module::product::view::designScreenTabMenu
