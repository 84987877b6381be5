/*
 * Fills the rows of the side menu from their entries and registers the two view classes under the
 * names the layouts use. The registered properties connect child views to pointer members, which
 * are null until a child is assigned, so update tests them first.
 */
#include "mobile/module/ui/SideMenuViews.h"

#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/ui/view/ClassRegistry.h"

namespace mobile::module::ui {

using namespace mobile::ui::view;

void SideMenuOptionView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    option = item.as<SideMenuOption>();
    if (titleView) {
        // An entry is set as a localizable title with its fallback; an item that holds no entry
        // shows its own text.
        if (option) titleView->setLocalizable(::ui::localization::LocaleParam(option));
        else titleView->setText(item.toString());
    }
    if (!imageView) return;
    platform::DisplayObjectPtr icon;
    if (option && option->icon && embeddedImages) icon = embeddedImages->getEmbeddedImage(*option->icon);
    // Set even when there is no icon, so that a row updated for another entry does not keep the
    // earlier picture.
    imageView->setImage(icon);
}

void defineSideMenuViews(ClassRegistry& registry) {
    // The property names are the ones by which children reach these members.
    registry
        .define<SideMenu>("SideMenu", &registry.of<::ui::view::ViewContainer>(), LayoutKind::Plain,
                          [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                              return std::make_shared<SideMenu>(l, s);
                          })
        .property("closeButton", childProperty(&SideMenu::closeButton))
        .property("optionsPanel", childProperty(&SideMenu::optionsPanel))
        .property("optionsList", childProperty(&SideMenu::optionsList));
    registry
        .define<SideMenuOptionView>("SideMenuOptionView", &registry.of<UIItemView>(), LayoutKind::Plain,
                                    [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                        return std::make_shared<SideMenuOptionView>(l, s);
                                    })
        .property("imageView", childProperty(&SideMenuOptionView::imageView))
        .property("titleView", childProperty(&SideMenuOptionView::titleView));
}

}  // namespace mobile::module::ui
