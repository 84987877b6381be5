#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/Placeholder.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product::util {

// The frame of every page editor: the navigable screen's back button,
// title and content, with a save button, the info (help) button and the
// shuffle-pictures button. Tablets and phones in landscape carry all of
// them in the header; phones in portrait put shuffle and save in a footer.
// Layout "PageEditingScreen" (phones: "-Landscape" and "-Portrait").
class PageEditingScreen : public mobile::ui::view::NavigableScreen {
public:
    using NavigableScreen::NavigableScreen;
    mobile::ui::controls::ButtonPtr saveChangesButton;
    mobile::ui::controls::ButtonPtr infoButton;
    mobile::ui::controls::ButtonPtr shufflePictureButton;
};

// The page area of a page editor: `content` (the page's display goes into
// its display container, content->container()), `controlsContainer` (where the tab menu shows its
// panels) and `tabMenuContainer` (the tab menu's view). Tablets and phones
// in landscape run tab menu, panel, page from left to right; phones in
// portrait run page, panel, tab menu from top to bottom.
// Layout "PageEditor" (phones: "-Landscape" and "-Portrait").
class PageEditor : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::Placeholder> content;
    std::shared_ptr<::ui::view::ViewContainer> controlsContainer;
    std::shared_ptr<::ui::view::ViewContainer> tabMenuContainer;
};

// Names both classes (and their bound children) to the inflater.
void definePageEditingViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::util
