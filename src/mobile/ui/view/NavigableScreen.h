#pragma once

#include <memory>

#include "mobile/ui/controls/Button.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {

// The navigation bar of the screen frame; its layout binds the buttons it
// has (phones: cartButton and menuButton; tablets: the first six), and a
// screen that wants one sets customButton.
class NavBar : public ::ui::view::LinearContainer {
public:
    NavBar(::ui::layout::LinearLayoutPtr layout, ::ui::style::StylePtr style)
        : LinearContainer(std::move(layout), std::move(style)) {}

    controls::ButtonPtr homeButton;
    controls::ButtonPtr storeButton;
    controls::ButtonPtr uploadsButton;
    controls::ButtonPtr accountButton;
    controls::ButtonPtr cartButton;
    controls::ButtonPtr menuButton;
    controls::ButtonPtr customButton;
};

// The full-screen frame: a header with the back button, the title and the
// navigation bar, and the container into which a screen puts its content.
class NavigableScreen : public ::ui::view::ViewContainer {
public:
    NavigableScreen(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : ViewContainer(std::move(layout), std::move(style)) {}

    controls::ButtonPtr backButton;
    std::shared_ptr<::ui::view::TextView> titleLabel;
    std::shared_ptr<NavBar> navBar;
    std::shared_ptr<::ui::view::ViewContainer> content;
};

}  // namespace mobile::ui::view
