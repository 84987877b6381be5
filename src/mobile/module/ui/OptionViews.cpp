/*
 * Fills the rows of pick lists and option menus and registers their classes so that layouts can
 * create them. LabelOptionView turns an adapter item into label text, while OptionView passes its
 * title, description and icon to child views that may be absent. defineOptionViews() links both to
 * the registry, where the attribute properties end in the same setters that code calls.
 */
#include "mobile/module/ui/OptionViews.h"

#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::ui {

using namespace mobile::ui::view;

// The forms are tried in order: a readable object, a plain value, then anything else as its
// string. An item that is none writes an empty string, so the label keeps no text from an earlier
// item.
void LabelOptionView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    if (!labelView) return;
    // An object with a key shows the key's text (its own text without one),
    // one with only a text that text; a plain text is a key showing itself.
    if (const auto& readable = item.readable()) labelView->setLocalizable(::ui::localization::LocaleParam(readable));
    else if (item.isValue()) labelView->setLocalizable(::ui::localization::LocaleParam(item.value()));
    else labelView->setText(item.isNone() ? std::string() : item.toString());
}

// Gives the text held by the view, not the key passed to setTitle(); nullopt means there is no
// title view.
std::optional<std::string> OptionView::title() const {
    if (!titleView) return std::nullopt;
    return titleView->text();
}

void OptionView::setTitle(const std::string& localeKey) {
    if (titleView) titleView->setLocale(localeKey);
}

std::optional<std::string> OptionView::description() const {
    if (!descriptionView) return std::nullopt;
    return descriptionView->text();
}

void OptionView::setDescription(const std::string& localeKey) {
    if (descriptionView) descriptionView->setLocale(localeKey);
}

platform::DisplayObjectPtr OptionView::icon() const { return iconView ? iconView->image() : nullptr; }

void OptionView::setIcon(platform::DisplayObjectPtr icon) {
    if (!iconView) return;
    // The null test has to come before the move, which leaves icon empty.
    iconView->setVisible(icon != nullptr);
    iconView->setImage(std::move(icon));
}

// Parents come first: ItemView must already be registered when this runs, and UIItemView is
// defined before OptionView looks it up as its parent.
void defineOptionViews(ClassRegistry& registry) {
    const ViewClass& row = registry.of<ItemView>();
    registry
        .define<LabelOptionView>("LabelOptionView", &row, LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<LabelOptionView>(l, s);
                                 })
        .property("labelView", childProperty(&LabelOptionView::labelView));
    // Registered with an empty factory, so it serves as a parent class and is not built from here.
    registry.define<UIItemView>("UIItemView", &row, LayoutKind::Plain, {});
    registry
        .define<OptionView>("OptionView", &registry.of<UIItemView>(), LayoutKind::Plain,
                            [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                return std::make_shared<OptionView>(l, s);
                            })
        .property("iconView", childProperty(&OptionView::iconView))
        .property("titleView", childProperty(&OptionView::titleView))
        .property("descriptionView", childProperty(&OptionView::descriptionView))
        .property("title", textProperty(&OptionView::setTitle))
        .property("description", textProperty(&OptionView::setDescription))
        .property("icon", graphicProperty(&OptionView::setIcon));
}

}  // namespace mobile::module::ui
