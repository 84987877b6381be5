#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/TabMenu.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::ui {

// The usual content of a form screen (layout "FormContent"): the screen adds
// its field views to fieldsContainer in form order; submitButton submits. On
// phones the fields scroll above a footer holding the button, on tablets both
// sit in a centred panel that scrolls. Screens with more parts extend it.
class FormContent : public ::ui::view::LinearContainer {
public:
    FormContent(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
        : LinearContainer(std::move(layout), std::move(style)) {}

    std::shared_ptr<::ui::view::LinearContainer> fieldsContainer;
    mobile::ui::controls::ButtonPtr submitButton;
};

// The content of a multi-section screen: the menu of sections (tabs carrying
// the section keys as their data) and, in layouts with section support (the
// tablet ones), the container the chosen section's screen shows in. The
// account and settings contents extend it.
class MultiSectionContent : public ::ui::view::LinearContainer {
public:
    MultiSectionContent(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
        : LinearContainer(std::move(layout), std::move(style)) {}

    std::shared_ptr<mobile::ui::controls::TabMenu> sectionsMenu;
    std::shared_ptr<::ui::view::ViewContainer> sectionContainer;
};

// Registers the two classes (and their bound children) with the inflater's classes.
void defineScreenContentViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::ui
