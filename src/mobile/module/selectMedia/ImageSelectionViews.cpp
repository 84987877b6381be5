/*
 * Registers the selection screen's view classes, so that a layout can name them and have its
 * children bound to their fields, and fills a row of the source list. Each registration pairs a
 * class name with its base class, a layout kind and a factory, and each childProperty ties a name
 * to one member. A row's update works on children bound that way and checks them for null, so a
 * layout may leave some out.
 */
#include "mobile/module/selectMedia/ImageSelectionViews.h"

#include <algorithm>

#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "ui/display/CachedImage.h"
#include "ui/layout/LinearLayout.h"

namespace mobile::module::selectMedia {

using mobile::ui::view::childProperty;
using mobile::ui::view::LayoutKind;

void AlbumSourceView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    source = item.as<model::transient::sources::AlbumSource>();
    // An item of another type gives a null source here; the row then keeps the label and icon it
    // had.
    if (!source) return;
    if (labelView) labelView->setLocale(source->nameLocale());
    const auto& icon = source->icon();
    platform::DisplayObjectPtr graphic;
    // The row's embedded images are asked first and the master is the fallback. An icon without a
    // name leaves the graphic null, which clears the view that shows.
    if (!icon.embeddedIcon.empty()) {
        if (embeddedImages) graphic = embeddedImages->getEmbeddedImage(icon.embeddedIcon);
        if (!graphic && master) graphic = master->getEmbeddedImage(icon.embeddedIcon);
    }
    // A picture (a service's logo) keeps its colours; a glyph takes the row's colour.
    const bool picture = icon.embeddedIconIsImage && pictureView;
    // One view shows the graphic and the other is hidden and emptied, so a row updated from a logo
    // to a glyph keeps no stale picture. For an image icon, pictureView shows it and iconView gets
    // null; if the layout has no pictureView, picture is false and iconView shows the logo
    // instead.
    if (pictureView) {
        pictureView->setVisible(picture);
        pictureView->setImage(picture ? graphic : nullptr);
    }
    if (iconView) {
        iconView->setVisible(!picture);
        iconView->setImage(picture ? nullptr : graphic);
    }
}

namespace {

// Factory for views whose constructor needs a LinearLayout. A null layout or one of another kind
// fails the cast and is replaced by a default LinearLayout, so the view is never built with a null
// one.
template <class V>
mobile::ui::view::ViewClass::Factory linear() {
    return [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
        auto layout = std::dynamic_pointer_cast<::ui::layout::LinearLayout>(l);
        if (!layout) layout = std::make_shared<::ui::layout::LinearLayout>();
        return std::make_shared<V>(layout, s);
    };
}
// Factory for views that accept any layout; it is passed on unchanged, null included.
template <class V>
mobile::ui::view::ViewClass::Factory plain() {
    return [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
        return std::make_shared<V>(l, s);
    };
}

}  // namespace

void defineImageSelectionViews(mobile::ui::view::ClassRegistry& r) {
    r.define<ImageSelectionScreen>("ImageSelectionScreen", &r.of<mobile::ui::view::NavigableScreen>(), LayoutKind::Plain,
                                   plain<ImageSelectionScreen>());
    using S = ImageSelection;
    r.define<S>("ImageSelection", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear, linear<S>())
        .property("tabMenu", childProperty(&S::tabMenu))
        .property("albumTabButton", childProperty(&S::albumTabButton))
        .property("selectionsTabButton", childProperty(&S::selectionsTabButton))
        .property("sourcesContainer", childProperty(&S::sourcesContainer))
        .property("albumBar", childProperty(&S::albumBar))
        .property("backSourceButton", childProperty(&S::backSourceButton))
        .property("albumInfoPanel", childProperty(&S::albumInfoPanel))
        .property("albumNameView", childProperty(&S::albumNameView))
        .property("albumCountView", childProperty(&S::albumCountView))
        .property("selectAllPanel", childProperty(&S::selectAllPanel))
        .property("deselectAllButton", childProperty(&S::deselectAllButton))
        .property("selectAllButton", childProperty(&S::selectAllButton))
        .property("imageGridContainer", childProperty(&S::imageGridContainer))
        .property("imageGuideContainer", childProperty(&S::imageGuideContainer))
        .property("footer", childProperty(&S::footer))
        .property("addMoreImagesButton", childProperty(&S::addMoreImagesButton))
        .property("continueButton", childProperty(&S::continueButton));
    using G = ImageSelectGuide;
    r.define<G>("ImageSelectGuide", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear, linear<G>())
        .property("pictureCountInfoText", childProperty(&G::pictureCountInfoText))
        .property("pageTotalText", childProperty(&G::pageTotalText))
        .property("priceTotalText", childProperty(&G::priceTotalText))
        .property("pricePageInfoPanel", childProperty(&G::pricePageInfoPanel));
    using L = AlbumSourceSelection;
    r.define<L>("AlbumSourceSelection", &r.of<::ui::view::LinearContainer>(), LayoutKind::Linear, linear<L>())
        .property("sourcesList", childProperty(&L::sourcesList));
    using V = AlbumSourceView;
    r.define<V>("AlbumSourceView", &r.of<ui::UIItemView>(), LayoutKind::Plain, plain<V>())
        .property("iconView", childProperty(&V::iconView))
        .property("pictureView", childProperty(&V::pictureView))
        .property("labelView", childProperty(&V::labelView))
        .property("selectedIndicator", childProperty(&V::selectedIndicator));
    using A = AlbumSelection;
    // Plain, unlike the guide and the source list: this class derives from ViewContainer, not
    // LinearContainer, so kind and factory must both be the plain ones.
    r.define<A>("AlbumSelection", &r.of<::ui::view::ViewContainer>(), LayoutKind::Plain, plain<A>())
        .property("albumsList", childProperty(&A::albumsList))
        .property("messagePanel", childProperty(&A::messagePanel))
        .property("messageView", childProperty(&A::messageView))
        .property("retryButton", childProperty(&A::retryButton));
    defineAlbumViews(r);
}

}  // namespace mobile::module::selectMedia
