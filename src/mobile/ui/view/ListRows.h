#pragma once

#include "mobile/ui/controls/Button.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {

// The rows a list adapter adds around its items, from the layouts of the
// same names.
class ListTitleView : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;
    std::shared_ptr<::ui::view::TextView> titleView;
    controls::ButtonPtr addItemButton;
};

class ListPaddingView : public ::ui::view::View {
public:
    using View::View;
};

class ListLoadingView : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> messageView;
};

class ListErrorView : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> messageView;
    controls::ButtonPtr retryButton;
};

class ListMessageView : public ::ui::view::TextView {
public:
    using TextView::TextView;
};

// A divider with a caption in its middle (a component layouts name).
class DividingLabel : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> labelView;
    std::string label() const { return labelView ? labelView->text() : ""; }
    void setLabel(const std::string& text) {
        if (labelView) labelView->setText(text);
    }
};

}  // namespace mobile::ui::view
