#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/module/navigation/INavProcessDelegate.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenu.h"
#include "mobile/ui/controller/ViewController.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterItem.h"
#include "ui/view/ViewContainer.h"

namespace project_designer::model {
class IDesignModule;
}

namespace mobile::module::product::view::designScreenTabMenu {

class TabMenuPanels;

// The designers' tab menu: up to four tabs (page layouts, design templates,
// pictures, backgrounds), each opening its panel, a scrolling grid, in the
// editor's control area (tapping the open tab closes it). It changes no
// design: choices go out through itemSelected (a Background, a PageLayout,
// a DesignTemplate, or the picture item view itself) and taps on a layout
// group's shuffle entry through randomPageLayoutClicked. It also runs the
// flow that adds photos to the product.
//
//   tabMenu = addController<DesignScreenTabMenuController>();
//   tabMenu->init(pageEditor->controlsContainer, organisers, hasTemplates);
//   pageEditor->tabMenuContainer->addChild(tabMenu->view());
//   ... manager->init(...) ...
//   tabMenu->prepareForDesign(module);     // when the module is drawn
//
// Until prepareForDesign gives a module the layout and picture tabs refuse
// to open (their items need the page's size and the module).
class DesignScreenTabMenuController : public mobile::ui::controller::ViewController,
                                      public navigation::INavProcessDelegate {
public:
    explicit DesignScreenTabMenuController(platform::Injector& injector);
    ~DesignScreenTabMenuController() override;

    // Once, before the view is first asked for. Groups without layouts are
    // left out, groups of several get the shuffle entry first (on copies);
    // with one group left it is selected for good.
    void init(std::shared_ptr<::ui::view::ViewContainer> controlDisplay,
              const ::layout::pageLayout::OrganiserList& pageLayoutOrganisers, bool hasTemplateSupport);
    std::shared_ptr<DesignScreenTabMenu> tabs();

    bool showBackground() const { return showBackground_; }
    void setShowBackground(bool value);
    bool showPicture() const { return showPicture_; }
    void setShowPicture(bool value);
    bool showsPageLayouts() const { return showPageLayout_; }
    bool showsTemplates() const { return showTemplates_; }

    void prepareForDesign(std::shared_ptr<project_designer::model::IDesignModule> designModule);
    // Shows the panel of a selection value (DesignScreenTabMenu::OPTION_...);
    // none (or an unknown value) slides the open panel out.
    void updateTabControl(const std::string& selection);
    void removeInvalidTemplate(const model::transient::DesignTemplatePtr& designTemplate);
    // The categories entered on the template tab, outermost first; none at
    // the top level.
    std::optional<std::vector<model::transient::DesignTemplateCategoryPtr>> getDesignCategoryStack() const;

    platform::Signal<const ::ui::view::AdapterItem&>& itemSelected() { return itemSelected_.get(); }
    platform::Signal<const ::layout::pageLayout::PageLayoutOrganiserPtr&>& randomPageLayoutClicked() {
        return randomPageLayoutClicked_.get();
    }

    void processCreated(navigation::NavProcess& process) override;
    void processFinished(navigation::NavProcess& process) override;
    void processCancelled(navigation::NavProcess&) override {}

    // What is shown (for editors, the help overlay and tests).
    const std::shared_ptr<::ui::view::View>& currentPanel() const;
    const ::layout::pageLayout::OrganiserList& layoutGroups() const { return layoutGroups_; }
    const ::layout::pageLayout::PageLayoutOrganiserPtr& selectedLayoutGroup() const { return selectedGroup_; }
    TabMenuPanels& panels() { return *panels_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void onDispose() override;

private:
    friend class TabMenuPanels;
    void refreshTabVisibility();
    std::vector<::ui::view::AdapterItem> validTabs() const;

    std::shared_ptr<::ui::view::ViewContainer> controlDisplay_;
    ::layout::pageLayout::OrganiserList layoutGroups_;
    ::layout::pageLayout::PageLayoutOrganiserPtr selectedGroup_;
    bool singleGroup_ = false;
    bool showPageLayout_ = false;
    bool showTemplates_ = false;
    bool showBackground_ = true;
    bool showPicture_ = true;
    std::shared_ptr<DesignScreenTabMenu> menu_;
    std::unique_ptr<TabMenuPanels> panels_;
    platform::LazySignal<const ::ui::view::AdapterItem&> itemSelected_;
    platform::LazySignal<const ::layout::pageLayout::PageLayoutOrganiserPtr&> randomPageLayoutClicked_;
    platform::ScopedConnection selection_;
};

}  // namespace mobile::module::product::view::designScreenTabMenu
