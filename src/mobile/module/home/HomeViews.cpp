/*
 * Fills a main category's tile from its list item and registers the home screen's three view
 * classes, so that children of an inflated layout land in the matching members. The picture a tile
 * gives out through getContentForCaching has the form update accepts as cached content, which
 * spares a second load. Any child slot of a tile may be empty, so each is tested before use.
 */
#include "mobile/module/home/HomeViews.h"

#include "mobile/module/ui/SlideShowView.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/util/AssetResolver.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::home {

using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;

// An item that yields no category leaves maincat null and ends the update there, so the tile keeps
// the picture and label it already had.
void MaincatView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    maincat = item.as<model::domain::Maincat>();
    if (!maincat) return;
    if (imageView) {
        // Null or content of another type fails this cast and takes the loading branch.
        if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
            imageView->setImage(cached);
        } else {
            auto file = resolver ? resolver->getLocalStockItemFile(maincat.get()) : std::nullopt;
            // Assigned on every load, even when no file is found, so a reused tile does not keep
            // the fallback of its previous category.
            imageView->defaultUrl = file ? std::optional<std::string>(file->string()) : std::nullopt;
            // With no master or no source the picture is cleared; otherwise a reused tile would
            // show the last category's picture above the new name.
            if (auto source = master ? master->getSource(*maincat) : nullptr) imageView->loadSource(source, true);
            else imageView->setImage(nullptr);
        }
    }
    if (labelView) labelView->setLocalizable(::ui::localization::LocaleParam(maincat));
}

::util::memory::ICacheEntryPtr MaincatView::getContentForCaching() {
    return imageView ? imageView->getCachedImage() : nullptr;
}

void defineHomeViews(mobile::ui::view::ClassRegistry& registry) {
    registry
        .define<HomeScreen>("HomeScreen", &registry.of<mobile::ui::view::NavigableScreen>(), LayoutKind::Plain,
                            [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                return std::make_shared<HomeScreen>(l, s);
                            })
        .property("headerLogo", childProperty(&HomeScreen::headerLogo));
    registry
        .define<HomeContent>("HomeContent", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                             mobile::ui::view::linearViewFactory<HomeContent>())
        .property("appModePanel", childProperty(&HomeContent::appModePanel))
        .property("appModeTitle", childProperty(&HomeContent::appModeTitle))
        .property("changeModeButton", childProperty(&HomeContent::changeModeButton))
        .property("transferButton", childProperty(&HomeContent::transferButton))
        .property("searchInput", childProperty(&HomeContent::searchInput))
        .property("slideShow", childProperty(&HomeContent::slideShow))
        .property("maincatsList", childProperty(&HomeContent::maincatsList))
        .property("productsList", childProperty(&HomeContent::productsList));
    // The resolver is not among these properties, so inflating alone does not set it; until it is
    // assigned, update works without a fallback file.
    registry
        .define<MaincatView>("MaincatView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                             [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                 return std::make_shared<MaincatView>(l, s);
                             })
        .property("imageView", childProperty(&MaincatView::imageView))
        .property("labelView", childProperty(&MaincatView::labelView));
}

}  // namespace mobile::module::home
