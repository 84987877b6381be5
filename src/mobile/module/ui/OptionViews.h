#pragma once

#include <memory>
#include <optional>
#include <string>

#include "mobile/module/ui/UIListAdapter.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::ui {

// A row of a pick list: one label showing the item as localizeObject does
// (a plain text is a locale key that shows itself when it has no text).
class LabelOptionView : public mobile::ui::view::ItemView {
public:
    LabelOptionView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : ItemView(layout, style, true) {}

    std::shared_ptr<::ui::view::TextView> labelView;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// An option row with an optional icon, title and description (a layout
// variant may lack any of the three; the property then does nothing and
// reads none). Also a layout component: `title`, `description`, `icon`
// and `data` come from element attributes.
class OptionView : public UIItemView {
public:
    OptionView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}

    std::shared_ptr<::ui::view::ImageView> iconView;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;

    std::optional<std::string> title() const;
    void setTitle(const std::string& localeKey);
    std::optional<std::string> description() const;
    void setDescription(const std::string& localeKey);
    platform::DisplayObjectPtr icon() const;
    // Shows the graphic; the icon view is visible exactly when one is given.
    void setIcon(platform::DisplayObjectPtr icon);
};

// Registers the two rows with the inflater's class registry (once).
void defineOptionViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::ui
