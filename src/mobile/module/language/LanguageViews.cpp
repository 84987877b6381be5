/*
 * Fills the rows of the language list and registers the list and row classes with the inflater. A
 * row takes its data in update() and offers its decoded flag back to the cache, from where a later
 * update() can receive it. The registered property names link the layout's children to the row's
 * fields.
 */
#include "mobile/module/language/LanguageViews.h"

#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::language {

using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;

void LanguageView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    // Stays null when the item is not a language; the list's controller ignores taps on such a
    // row.
    language = item.as<model::domain::Language>();
    if (!language) return;
    if (imageView) {
        // The cached flag comes first, then the flag's source. With neither, the image is cleared,
        // so that a reused row does not keep the flag of its previous language.
        if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) imageView->setImage(cached);
        else if (auto flag = master ? master->getSource(*language) : nullptr) imageView->loadSource(flag, true);
        else imageView->setImage(nullptr);
    }
    if (titleView) titleView->setText(language->nativeText);
    if (tick) tick->setVisible(selected());
}

::util::memory::ICacheEntryPtr LanguageView::getContentForCaching() {
    return imageView ? imageView->getCachedImage() : nullptr;
}

// The selection can change without a new update(), so the tick is set here as well.
void LanguageView::onStateChanged(int updatedState) {
    UIItemView::onStateChanged(updatedState);
    if (tick) tick->setVisible(selected());
}

void defineLanguageViews(mobile::ui::view::ClassRegistry& registry) {
    registry.define<LanguagesList>("LanguagesList", &registry.of<::ui::view::ListView>(), LayoutKind::Linear,
                                   [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                       auto linear = std::dynamic_pointer_cast<::ui::layout::LinearLayout>(l);
                                       // The list is built on a linear layout, so a missing layout
                                       // or one of another kind is replaced by a new linear one.
                                       if (!linear) linear = std::make_shared<::ui::layout::LinearLayout>();
                                       return std::make_shared<LanguagesList>(linear, s);
                                   });
    registry
        .define<LanguageView>("LanguageView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                              [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                  return std::make_shared<LanguageView>(l, s);
                              })
        .property("imageView", childProperty(&LanguageView::imageView))
        .property("titleView", childProperty(&LanguageView::titleView))
        .property("tick", childProperty(&LanguageView::tick));
}

}  // namespace mobile::module::language
