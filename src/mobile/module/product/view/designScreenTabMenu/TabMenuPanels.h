/*
 * Declares the class that turns a tab selection and a design module into the panel on view. It
 * keeps a control and an adapter for each kind of content, one pointer to the current panel, and
 * the lists, categories and scroll positions behind the template tab's browsing. The public calls
 * stand for user actions or events from the owning controller, and the private ones split the work
 * into building a panel, sliding it and handling a chosen item.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenu.h"
#include "mobile/ui/IDataSource.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"
#include "ui/animation/UIAnimation.h"
#include "ui/view/ViewContainer.h"

namespace platform {
// Forward declarations are enough for these types because the header uses them only through
// references and shared_ptr; code that calls their members has to include the full definitions.
class Injector;
}
namespace project_designer::model {
class IDesignModule;
}
namespace mobile::controller::navDef {
class DesignTemplateList;
}
namespace mobile::model {
class ShoppingCart;
class Stock;
}
namespace mobile::ui {
class ImageMaster;
}

namespace mobile::module::product::view::designScreenTabMenu {

class DesignScreenTabMenuController;

// The tab menu's panels: each built on first use around its grid and kept,
// shown one at a time in the editor's control area, sliding in (from the
// left for a side panel, from below for a bottom panel) and out over
// SLIDE_DURATION; the template tab's category path.
class TabMenuPanels {
public:
    static constexpr double SLIDE_DURATION = 0.25;
    using ItemList = mobile::ui::view::ItemList;
    using ItemListPtr = mobile::ui::view::ItemListPtr;

    TabMenuPanels(DesignScreenTabMenuController& owner, platform::Injector& injector);
    ~TabMenuPanels();

    void show(const std::string& selection);
    void slideOut();
    void prepareForDesign(std::shared_ptr<project_designer::model::IDesignModule> module);
    // Returns a reference to the member itself, so it reads null until a module is set and follows
    // later changes. Copy the shared_ptr to keep a particular module alive.
    const std::shared_ptr<project_designer::model::IDesignModule>& designModule() const { return module_; }
    void removeInvalidTemplate(const model::transient::DesignTemplatePtr& designTemplate);
    // No value and an empty vector are different answers, so test the optional before reading the
    // categories.
    std::optional<std::vector<model::transient::DesignTemplateCategoryPtr>> categoryStack() const;
    // As the photo selection finishing: the picture grid from the item's photos.
    void reloadPictures();
    void dispose();

    // As taps: a category of the template grid entered; the back button.
    void enterCategory(const model::transient::DesignTemplateCategoryPtr& category);
    void categoryBack();
    // As a tap on the add-pictures button; the flow it presents is given
    // the cart's destination in the adding mode.
    void addPictures();
    void mediaProcessCreated(navigation::NavProcess& process);

    // These getters build nothing: they hand back the stored pointer, which is null until that
    // member has been assigned, so callers have to check it.
    const std::shared_ptr<::ui::view::View>& currentPanel() const { return current_; }
    const std::shared_ptr<BackgroundControl>& backgroundControl() const { return backgrounds_; }
    const std::shared_ptr<PictureControl>& pictureControl() const { return pictures_; }
    const std::shared_ptr<GridControl>& groupControl() const { return groups_; }
    const std::shared_ptr<GridControl>& layoutControl() const { return layouts_; }
    const std::shared_ptr<DesignsNavigableControl>& templateControl() const { return templates_; }

    // The adapters are public and can be reassigned from outside; each is null until something
    // sets it.
    std::shared_ptr<mobile::ui::view::ListAdapter> picturesAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> backgroundsAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> pageLayoutsOrganiserAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> pageLayoutsAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> templatesAdapter;

private:
    // Keeps a list together with its scroll position and category, so that one level of the path
    // can be put back as a unit.
    struct PathEntry {
        ItemListPtr list;
        int scrollPosition = 0;
        model::transient::DesignTemplateCategoryPtr category;
    };

    void showBackgrounds();
    void showPictures();
    void showGroups();
    void showLayouts();
    void showTemplates();
    void showPanel(const std::shared_ptr<::ui::view::View>& panel);
    void slideIn(const std::shared_ptr<::ui::view::View>& panel);
    // Two bools side by side are swapped without any complaint from the compiler, so check the
    // order at each call.
    void slideGrid(bool forwards, bool heightChanged);
    void choose(mobile::ui::view::ItemView* item);
    void chooseTemplateItem(const ::ui::view::AdapterItem& item);
    void prepareLayoutItem(mobile::ui::view::ItemView& row);
    void refreshTicks(mobile::ui::view::ItemView& row);
    ItemListPtr projectPhotos() const;
    ItemListPtr templateListOf(const model::transient::DesignTemplateCategoryPtr& category);
    // Static, so the answer depends on the panel passed in and not on which panel is current.
    static bool isSidePanel(const ::ui::view::View& panel);

    // Both are references, not owners: the controller and the injector have to outlive this
    // object, and the class cannot be assigned.
    DesignScreenTabMenuController& owner_;
    platform::Injector& injector_;
    std::shared_ptr<model::ShoppingCart> cart_;
    std::shared_ptr<model::Stock> stock_;
    std::shared_ptr<mobile::ui::ImageMaster> master_;
    std::shared_ptr<controller::navDef::DesignTemplateList> templatesSource_;
    std::shared_ptr<project_designer::model::IDesignModule> module_;
    // An empty optional means that no size is held, which is distinct from a pair of zeros.
    std::optional<std::pair<double, double>> printSize_;
    std::shared_ptr<BackgroundControl> backgrounds_;
    std::shared_ptr<PictureControl> pictures_;
    std::shared_ptr<GridControl> groups_;
    std::shared_ptr<GridControl> layouts_;
    std::shared_ptr<DesignsNavigableControl> templates_;
    // Held as the base View type so that one member can serve different panels; grid-specific work
    // goes through the typed members above.
    std::shared_ptr<::ui::view::View> current_;
    ::ui::animation::UIAnimationPtr slide_;
    // A single slot, so a new connection assigned here takes the place of the earlier one, unlike
    // those gathered in connections_.
    platform::ScopedConnection waitForRender_;
    ItemListPtr currentTemplates_;
    // The key is a bare address and keeps nothing alive. An entry has meaning only while the
    // object at that address lives, because a freed address can be given to another object.
    std::map<const void*, ItemListPtr> categoryLists_;
    std::vector<PathEntry> path_;
    std::shared_ptr<mobile::ui::IDataSource> templatesWrapper_;
    std::vector<platform::ScopedConnection> connections_;
    platform::Subscription pageContent_;
    std::shared_ptr<navigation::INavProcessDelegate> delegate_;
    // Members are destroyed in reverse order of declaration, so this one goes first, then the
    // delegate, the page subscription and the connections, all ahead of the controls. Moving it up
    // would change that order.
    platform::Lifetime life_;
};

}  // namespace mobile::module::product::view::designScreenTabMenu
