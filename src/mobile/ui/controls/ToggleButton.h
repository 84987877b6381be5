#pragma once

#include "mobile/ui/controls/IUIControl.h"
#include "ui/controls/BaseControl.h"
#include "ui/view/TextView.h"

namespace mobile::ui::controls {

// A two-state button: a tap released over it flips `selected` (unless it
// is selected and may not be deselected), before pressedChanged and
// clicked fire. `selectedView` shows while selected and `defaultView`
// while not (a bare toggle made without its layout has neither), also
// while disabled, when the style's "disabled" state replaces "selected".
class ToggleButton : public ::ui::controls::BaseControl, public IUIControl {
public:
    ToggleButton(::ui::layout::LayoutPtr layout = nullptr, ::ui::style::StylePtr style = nullptr,
                 bool userCanDeselect = true)
        : BaseControl(std::move(layout), std::move(style), true), userCanDeselect_(userCanDeselect) {}

    std::shared_ptr<::ui::view::View> selectedView;
    std::shared_ptr<::ui::view::View> defaultView;
    std::shared_ptr<::ui::view::TextView> labelView;

    void setLabel(const std::string& localeKey) {
        if (labelView) labelView->setLocale(localeKey);
    }
    // Shows selectedView or defaultView as selected says.
    void init() override;

protected:
    void onStateChanged(int updatedState) override;

private:
    void showSelection();

    bool userCanDeselect_;
};

// A toggle that a tap only selects; code (a radio group) deselects it.
class RadioButton : public ToggleButton {
public:
    RadioButton(::ui::layout::LayoutPtr layout = nullptr, ::ui::style::StylePtr style = nullptr)
        : ToggleButton(std::move(layout), std::move(style), false) {}
};

}  // namespace mobile::ui::controls
