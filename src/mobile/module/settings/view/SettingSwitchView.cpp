/*
 * Gives a settings row its texts by locale key and registers the row, so that layouts can fill its
 * child views and set title and description as attributes. Each text call goes straight to the
 * matching text view and keeps no copy, so what is read back is what that view shows.
 */
#include "mobile/module/settings/view/SettingSwitchView.h"

#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::settings {

using mobile::ui::view::childProperty;
using mobile::ui::view::textProperty;

namespace {
// Separates a missing view (nullopt) from a view whose text is empty (an empty string).
std::optional<std::string> shownText(const std::shared_ptr<::ui::view::TextView>& view) {
    if (!view) return std::nullopt;
    return view->text();
}
}  // namespace

std::optional<std::string> SettingSwitchView::title() const { return shownText(titleView); }

void SettingSwitchView::setTitle(const std::string& localeKey) {
    // A key set while the view is missing is lost: it is not kept for a view assigned later.
    if (titleView) titleView->setLocale(localeKey);
}

std::optional<std::string> SettingSwitchView::description() const { return shownText(descriptionView); }

void SettingSwitchView::setDescription(const std::string& localeKey) {
    if (descriptionView) descriptionView->setLocale(localeKey);
}

void defineSettingSwitchView(mobile::ui::view::ClassRegistry& registry) {
    // The last two properties go through the setters, so an attribute's value is taken as a locale
    // key, not as finished text.
    registry
        .define<SettingSwitchView>("SettingSwitchView", &registry.of<ui::UIItemView>(), mobile::ui::view::LayoutKind::Plain,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       return std::make_shared<SettingSwitchView>(l, s);
                                   })
        .property("imageView", childProperty(&SettingSwitchView::imageView))
        .property("titleView", childProperty(&SettingSwitchView::titleView))
        .property("descriptionView", childProperty(&SettingSwitchView::descriptionView))
        .property("switchButton", childProperty(&SettingSwitchView::switchButton))
        .property("title", textProperty(&SettingSwitchView::setTitle))
        .property("description", textProperty(&SettingSwitchView::setDescription));
}

}  // namespace mobile::module::settings
