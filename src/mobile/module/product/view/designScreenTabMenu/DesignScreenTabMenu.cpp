/*
 * Registers the tab menu, its panels and their item views, so that layouts can name them and their
 * children land in the C++ members. Each definition gives a name, a base class, a layout kind and
 * a factory, then ties property names to members. Bases are defined before the classes built on
 * them: the module's row views come first, and GridControl precedes GridNavigableControl, which
 * precedes DesignsNavigableControl. A static flag makes later calls do nothing.
 */
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenu.h"

#include "mobile/module/product/view/designScreenTabMenu/TabMenuItemViews.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"

namespace mobile::module::product::view::designScreenTabMenu {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using mobile::ui::view::linearViewFactory;
using mobile::ui::view::textProperty;

namespace {

// Makes the factory for an item view whose constructor takes just a layout and a style. A class
// that needs further arguments has to bring its own lambda, as AlbumImageView does.
template <class V>
mobile::ui::view::ViewClass::Factory plainFactory() {
    return [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
        return std::make_shared<V>(l, s);
    };
}

void defineItemViews(ClassRegistry& registry) {
    // Relies on defineModuleViews() having run, as this row class is the base of the layout,
    // background and template items. The reference is used again after further define calls, so
    // the registry has to keep its entries in place while it grows.
    const auto& row = registry.of<module::ui::UIItemView>();
    // Kept by reference because PageLayoutGroupView below names this definition as its base.
    auto& layoutView = registry.define<PageLayoutView>("PageLayoutView", &row, LayoutKind::Plain, plainFactory<PageLayoutView>());
    // The image and container entries store a child view in a member, while pageStyle and
    // holderStyle hand a text to a setter.
    layoutView.property("imageView", childProperty(&PageLayoutView::imageView))
        .property("shuffleLayoutContainer", childProperty(&PageLayoutView::shuffleLayoutContainer))
        .property("pageStyle", textProperty(&PageLayoutView::setPageStyleName))
        .property("holderStyle", textProperty(&PageLayoutView::setHolderStyleName));
    registry.define<PageLayoutGroupView>("PageLayoutGroupView", &layoutView, LayoutKind::Plain,
                                         plainFactory<PageLayoutGroupView>())
        .property("photoLayoutsText", childProperty(&PageLayoutGroupView::photoLayoutsText));
    // Built on ItemView rather than on the module's row class, and constructed with a third
    // argument, which plainFactory cannot pass.
    registry
        .define<AlbumImageView>("AlbumImageView", &registry.of<mobile::ui::view::ItemView>(), LayoutKind::Plain,
                                [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                    return std::make_shared<AlbumImageView>(l, s, true);
                                })
        .property("imageView", childProperty(&AlbumImageView::imageView))
        .property("tickBox", childProperty(&AlbumImageView::tickBox));
    registry.define<BackgroundImageView>("BackgroundImageView", &row, LayoutKind::Plain, plainFactory<BackgroundImageView>())
        .property("imageView", childProperty(&BackgroundImageView::imageView));
    registry.define<DesignTemplateView>("DesignTemplateView", &row, LayoutKind::Plain, plainFactory<DesignTemplateView>())
        .property("imageView", childProperty(&DesignTemplateView::imageView))
        .property("titleView", childProperty(&DesignTemplateView::titleView))
        .property("selectionButton", childProperty(&DesignTemplateView::selectionButton))
        .property("previewButton", childProperty(&DesignTemplateView::previewButton));
}

}  // namespace

void defineTabMenuViews(ClassRegistry& registry) {
    static bool defined = false;
    if (defined) return;
    // Set before the definitions run, so a call made in the middle of them returns at once instead
    // of defining the classes twice.
    defined = true;
    module::ui::defineModuleViews();  // the list rows' base
    // The controller checks each of these buttons for null before showing or hiding it, so it
    // tolerates a layout that leaves one out.
    registry
        .define<DesignScreenTabMenu>("DesignScreenTabMenu", &registry.of<mobile::ui::controls::TabMenu>(),
                                     LayoutKind::Linear, linearViewFactory<DesignScreenTabMenu>())
        .property("pageLayoutTabButton", childProperty(&DesignScreenTabMenu::pageLayoutTabButton))
        .property("templateTabButton", childProperty(&DesignScreenTabMenu::templateTabButton))
        .property("pictureTabButton", childProperty(&DesignScreenTabMenu::pictureTabButton))
        .property("backgroundTabButton", childProperty(&DesignScreenTabMenu::backgroundTabButton));
    // Base of the grid, picture and background panels. These use LayoutKind::Linear with
    // linearViewFactory, while the item views use LayoutKind::Plain; the kind and the factory
    // should be changed together.
    const auto& linear = registry.of<::ui::view::LinearContainer>();
    auto& grid = registry.define<GridControl>("GridControl", &linear, LayoutKind::Linear, linearViewFactory<GridControl>());
    grid.property("grid", childProperty(&GridControl::grid));
    auto& navigable = registry.define<GridNavigableControl>("GridNavigableControl", &grid, LayoutKind::Linear,
                                                            linearViewFactory<GridNavigableControl>());
    // The grid entry is listed for this class too and fills the same member, the one inherited
    // from GridControl.
    navigable.property("grid", childProperty(&GridControl::grid))
        .property("backButtonPanel", childProperty(&GridNavigableControl::backButtonPanel))
        .property("backButton", childProperty(&GridNavigableControl::backButton));
    // This class adds no members, so its three entries all point at inherited ones. What it gains
    // is a name of its own, and with it a layout separate from GridNavigableControl's.
    registry
        .define<DesignsNavigableControl>("DesignsNavigableControl", &navigable, LayoutKind::Linear,
                                         linearViewFactory<DesignsNavigableControl>())
        .property("grid", childProperty(&GridControl::grid))
        .property("backButtonPanel", childProperty(&GridNavigableControl::backButtonPanel))
        .property("backButton", childProperty(&GridNavigableControl::backButton));
    // Based on the linear container and not on GridControl, because its scrolling list is the
    // member imageChooser rather than grid.
    registry.define<PictureControl>("PictureControl", &linear, LayoutKind::Linear, linearViewFactory<PictureControl>())
        .property("imageChooser", childProperty(&PictureControl::imageChooser))
        .property("addMorePictureButton", childProperty(&PictureControl::addMorePictureButton));
    registry.define<BackgroundControl>("BackgroundControl", &linear, LayoutKind::Linear, linearViewFactory<BackgroundControl>())
        .property("backgroundChooser", childProperty(&BackgroundControl::backgroundChooser));
    // Needs only the row classes from defineModuleViews() and ItemView, none of the panels defined
    // above.
    defineItemViews(registry);
}

}  // namespace mobile::module::product::view::designScreenTabMenu
