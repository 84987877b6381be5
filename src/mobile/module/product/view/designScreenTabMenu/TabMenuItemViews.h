#pragma once

#include <memory>
#include <string>

#include "layout/pageLayout/IPageLayout.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/module/design/drag/ItemViewImageDragger.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "platform/core/Signal.h"
#include "ui/display/CachedGraphic.h"
#include "ui/view/ImageView.h"
#include "ui/view/TextView.h"

namespace mobile::ui {
class ImageMaster;
}

namespace mobile::module::product::view::designScreenTabMenu {

// The page and slot look of a layout drawing (from the styles the item's
// layout names in its pageStyle and holderStyle attributes).
struct LayoutDrawingStyle {
    uint32_t borderColor = 0;
    double borderAlpha = 1;
    uint32_t backgroundColor = 0xffffff;
    double backgroundAlpha = 1;
    double border = 1;
};

// A page layout drawn w x h: the page as a frame of the page style's border
// around its face, and each slot (turned by its matrix) framed the same way
// in the holder style, the frame thickness divided by the slot's scale so
// that it stays about the page frame's. Full-page slots are left out
// unless drawFullPage; absent slots (negative size) always.
::ui::display::CachedGraphicPtr drawPageLayout(const ::layout::pageLayout::IPageLayout& layout, double w, double h,
                                               const LayoutDrawingStyle& page, const LayoutDrawingStyle& holder,
                                               bool drawFullPage);

// A page layout of the layout grid, drawn as a small page with its slots;
// the shared shuffle entry shows the shuffle panel instead and is never
// drawn nor cached. Layout "PageLayoutView".
class PageLayoutView : public module::ui::UIItemView {
public:
    PageLayoutView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}

    // The one blank layout that stands for "shuffle" in every group.
    static const ::layout::pageLayout::IPageLayoutPtr& getShufflePageLayout();

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::View> shuffleLayoutContainer;
    // The edited page's width and height (set by the tab menu).
    double printWidth = 0;
    double printHeight = 0;
    // The styles named by the layout's pageStyle and holderStyle (resolved
    // by the tab menu into the drawing styles below).
    std::string pageStyleName;
    std::string holderStyleName;
    void setPageStyleName(const std::string& name) { pageStyleName = name; }
    void setHolderStyleName(const std::string& name) { holderStyleName = name; }
    LayoutDrawingStyle pageStyle;
    LayoutDrawingStyle holderStyle;
    const ::layout::pageLayout::IPageLayoutPtr& pageLayout() const { return pageLayout_; }

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;
    // How many drawings this view made (cached content makes none).
    int drawings() const { return drawings_; }

protected:
    void bindLayout(const ::layout::pageLayout::IPageLayoutPtr& layout, const ::util::memory::ICacheEntryPtr& cached,
                    bool drawFullPage);
    void onDispose() override;

private:
    void draw();

    ::layout::pageLayout::IPageLayoutPtr pageLayout_;
    ::ui::display::CachedGraphicPtr drawing_;
    bool drawFullPage_ = true;
    int drawings_ = 0;
    platform::ScopedConnection rendered_;
};

// A layout group: its first layout drawn without full-page slots and the
// text "photoLayouts" with its holder count. Layout "PageLayoutGroupView".
class PageLayoutGroupView : public PageLayoutView {
public:
    using PageLayoutView::PageLayoutView;
    std::shared_ptr<::ui::view::TextView> photoLayoutsText;
    ::layout::pageLayout::PageLayoutOrganiserPtr pageLayoutOrganiser;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// A project photo with a tick when the product uses it; a picture item
// that can be dragged onto a holder or tapped and then placed. Layout
// "AlbumImageView".
class AlbumImageView : public design::drag::UIItemViewDraggable {
public:
    using UIItemViewDraggable::UIItemViewDraggable;
    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<mobile::ui::controls::ToggleButton> tickBox;
    model::domain::AlbumImagePtr albumImage;

    void init();
    std::any dragSourceData() const override { return albumImage; }
    platform::Signal<AlbumImageView*>& imageLoadError() { return imageLoadError_.get(); }
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

protected:
    void onDispose() override;

private:
    platform::LazySignal<AlbumImageView*> imageLoadError_;
    platform::ScopedConnection loadError_;
};

// A background colour swatch. Layout "BackgroundImageView".
class BackgroundImageView : public module::ui::UIItemView {
public:
    BackgroundImageView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(layout, style, true) {}
    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<model::transient::Background> background;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

private:
    ::util::memory::ICacheEntryPtr swatch_;
};

// A design template (with a preview button) or a template category (with
// its name). Layout "DesignTemplateView".
class DesignTemplateView : public module::ui::UIItemView {
public:
    DesignTemplateView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(layout, style, false) {}
    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> titleView;
    mobile::ui::controls::ButtonPtr selectionButton;
    mobile::ui::controls::ButtonPtr previewButton;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;
};

}  // namespace mobile::module::product::view::designScreenTabMenu
