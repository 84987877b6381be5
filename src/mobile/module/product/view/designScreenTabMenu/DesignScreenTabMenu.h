#pragma once

#include <memory>
#include <string>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/TabMenu.h"
#include "ui/view/AdapterView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/View.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product::view::designScreenTabMenu {

// The designers' tab menu: layout, template, picture and background tabs,
// whose `data` are the selection values. A column in a left panel on
// tablets and phones in landscape, a row in a bottom panel on phones in
// portrait. Layout "DesignScreenTabMenu".
class DesignScreenTabMenu : public mobile::ui::controls::TabMenu {
public:
    static constexpr const char* OPTION_PAGE_LAYOUT_GROUP = "pageLayoutGroup";
    static constexpr const char* OPTION_PAGE_LAYOUT = "pageLayout";  // reached from the layout tab
    static constexpr const char* OPTION_BACKGROUND = "background";
    static constexpr const char* OPTION_PICTURE = "picture";
    static constexpr const char* OPTION_DESIGN_TEMPLATE_GROUP = "designTemplateGroup";

    using TabMenu::TabMenu;
    mobile::ui::controls::ButtonPtr pageLayoutTabButton;
    mobile::ui::controls::ButtonPtr templateTabButton;
    mobile::ui::controls::ButtonPtr pictureTabButton;
    mobile::ui::controls::ButtonPtr backgroundTabButton;
};

// A panel holding one scrolling grid (layout "GridControl").
class GridControl : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::AdapterView> grid;
};

// A grid under a bar with a back button (layout "GridNavigableControl").
class GridNavigableControl : public GridControl {
public:
    using GridControl::GridControl;
    std::shared_ptr<::ui::view::View> backButtonPanel;
    mobile::ui::controls::ButtonPtr backButton;
};

// The template grid with its back bar (layout "DesignsNavigableControl").
class DesignsNavigableControl : public GridNavigableControl {
public:
    using GridNavigableControl::GridNavigableControl;
};

// The project photos with the add button (layout "PictureControl").
class PictureControl : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::AdapterView> imageChooser;
    mobile::ui::controls::ButtonPtr addMorePictureButton;
};

// The background colours (layout "BackgroundControl").
class BackgroundControl : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::AdapterView> backgroundChooser;
};

// Names the menu and the panels (and the item views) to the inflater.
void defineTabMenuViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::designScreenTabMenu
