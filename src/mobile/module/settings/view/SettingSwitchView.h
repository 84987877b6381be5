#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::settings {

// A settings row (layout "SettingSwitchView", also a layout component):
// an image, a title, a description and an on/off switch. The row itself
// takes no taps; its switch does. `title` and `description` read the shown
// text (none without the text view) and take a locale key (ignored without
// the text view); layouts set them as attributes.
class SettingSwitchView : public ui::UIItemView {
public:
    SettingSwitchView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, false) {}

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<mobile::ui::controls::ToggleButton> switchButton;

    std::optional<std::string> title() const;
    void setTitle(const std::string& localeKey);
    std::optional<std::string> description() const;
    void setDescription(const std::string& localeKey);
    // The switch's state; off without a switch.
    bool isOn() const { return switchButton && switchButton->selected(); }
    void setOn(bool on) {
        if (switchButton) switchButton->setSelected(on);
    }
};

// Registers the row with the inflater's classes (once per run).
void defineSettingSwitchView(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::settings
