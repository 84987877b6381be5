/*
 * Binds and draws the rows of the design tab menu's lists: page layouts, layout groups, project
 * photos, background colours and design templates. Each update() casts the adapter item to the
 * model type its row shows and prefers cached content handed in over loading or drawing anew;
 * getContentForCaching() gives back what the row holds at that moment. Layout rows draw themselves
 * as vector shapes once their image view is rendered, and group rows reuse that binding code.
 * Photos and templates load through the image master, which has to be set on the row before
 * update() runs.
 */
#include "mobile/module/product/view/designScreenTabMenu/TabMenuItemViews.h"

#include <cmath>
#include <stdexcept>

#include "common/util/types/Lax.h"
#include "layout/model/RectangleWithMatrix.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/ui/ImageMaster.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "ui/display/CachedImage.h"

namespace mobile::module::product::view::designScreenTabMenu {

using ::layout::pageLayout::IPageLayout;
using ::layout::pageLayout::IPageLayoutPtr;

namespace {

// The layout placeholder that stands for the shuffle entry: no slots.
class ShuffleEntry : public IPageLayout {
public:
    double width() const override { return 0; }
    double height() const override { return 0; }
    const std::string& pageLayout() const override { return text_; }
    int numHolders() const override { return 0; }
    std::vector<::layout::model::RectangleWithMatrix> getHolderPostions(const platform::Rectangle&,
                                                                        const platform::Rectangle&) const override {
        return {};
    }

private:
    std::string text_;
};

// A frame of thickness `border` around a filled face, in the graphics given.
void drawFramed(platform::Graphics& g, double w, double h, const LayoutDrawingStyle& style, double border) {
    g.beginFill(style.borderColor, style.borderAlpha);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.beginFill(style.backgroundColor, style.backgroundAlpha);
    // The face is painted over the border rectangle, so a translucent face lets the border colour
    // show through. A border too thick for the size leaves an empty face: with w 10 and border 6,
    // 10 - 12 is -2 and is clamped to 0.
    g.drawRect(border, border, std::max(0.0, w - 2 * border), std::max(0.0, h - 2 * border));
    g.endFill();
}

// A swatch bitmap the list cache can hold.
class CachedSwatch : public platform::Bitmap, public ::util::memory::ICacheEntry {
public:
    explicit CachedSwatch(uint32_t color) {
        // The colour's top byte is replaced by full opacity, so 0x336699 becomes 0xff336699. One
        // pixel is enough for a flat colour, which is also why getSize() can be a constant.
        setBitmapData(std::make_shared<platform::BitmapData>(1, 1, false, 0xff000000u | (color & 0xffffffu)));
    }
    double getSize() const override { return 4; }
    void dispose() override {}
};

}  // namespace

::ui::display::CachedGraphicPtr drawPageLayout(const IPageLayout& layout, double w, double h,
                                               const LayoutDrawingStyle& page, const LayoutDrawingStyle& holder,
                                               bool drawFullPage) {
    auto drawing = std::make_shared<::ui::display::CachedGraphic>();
    drawFramed(drawing->graphics(), w, h, page, std::trunc(page.border));
    const platform::Rectangle area(0, 0, w, h);
    for (const auto& slot : layout.getHolderPostions(area, area)) {
        if (slot.isFullImage() && !drawFullPage) continue;
        const auto& r = slot.rect();
        if (r.width < 0 || r.height < 0) continue;
        // The matrix starts as the move to the slot's corner and the slot's own matrix is
        // concatenated after it. Swapping the two steps would place turned or scaled slots
        // elsewhere.
        platform::Matrix m(1, 0, 0, 1, r.x, r.y);
        if (slot.matrix()) m.concat(*slot.matrix());
        auto shape = std::make_shared<platform::Shape>();
        shape->setMatrix(m);
        // The length of the transformed x unit vector, which gives the scale whatever the
        // rotation. The shape is scaled after drawing, so the border is divided by it first: a
        // border of 3 at scale 0.5 is drawn 6 thick and appears as 3. A scale of 0 gets no border,
        // which avoids the division.
        const double scale = std::hypot(m.a, m.b);
        const double border = scale > 0 ? std::trunc(holder.border / scale) : 0;
        drawFramed(shape->graphics(), r.width, r.height, holder, border);
        drawing->addChild(shape);
    }
    return drawing;
}

// --- PageLayoutView -----------------------------------------------------------

const IPageLayoutPtr& PageLayoutView::getShufflePageLayout() {
    // Created on the first call and shared from then on. Shuffle entries are recognised by
    // comparing pointers with this object, so a second instance would be treated as an ordinary
    // layout.
    static const IPageLayoutPtr entry = std::make_shared<ShuffleEntry>();
    return entry;
}

void PageLayoutView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    auto layout = item.as<IPageLayout>();
    if (!layout) throw std::invalid_argument("Unsupported item type");
    bindLayout(layout, cachedContent, true);
}

// Shared by the layout and group rows. It resets the row, then takes the first path that fits: the
// shuffle panel, the cached drawing, a wait for the image view to be rendered, or drawing at once.
void PageLayoutView::bindLayout(const IPageLayoutPtr& layout, const ::util::memory::ICacheEntryPtr& cached,
                                bool drawFullPage) {
    pageLayout_ = layout;
    drawFullPage_ = drawFullPage;
    // Drops the former layout's drawing and any pending wait, so that neither can be shown or
    // cached for the new layout.
    drawing_.reset();
    rendered_.disconnect();
    if (imageView) imageView->setImage(nullptr);
    const bool shuffle = layout == getShufflePageLayout();
    if (shuffleLayoutContainer) {
        shuffleLayoutContainer->setVisible(shuffle);
        if (shuffle) return;
    }
    if (auto graphic = std::dynamic_pointer_cast<::ui::display::CachedGraphic>(cached)) {
        drawing_ = graphic;
        if (imageView) imageView->setImage(drawing_);
        return;
    }
    // draw() needs the image view's laid-out size, so an unrendered view postpones it. The slot
    // disconnects itself first, which makes it draw once per binding.
    if (imageView && !imageView->renderedView()) {
        rendered_ = platform::ScopedConnection(imageView->displayRendered().connect([this](::ui::view::View*) {
            rendered_.disconnect();
            draw();
        }));
        return;
    }
    draw();
}

void PageLayoutView::draw() {
    if (!pageLayout_ || !imageView || pageLayout_ == getShufflePageLayout()) return;
    double w = imageView->layoutWidth(), h = imageView->layoutHeight();
    if (w <= 0 || h <= 0) return;
    // The largest size with the view's proportions within the page.
    if (printWidth > 0 && printHeight > 0) {
        // The view's size is scaled up or down until one side meets the page's. A 100 x 50 view
        // with a 300 x 300 page gives s = min(3, 6) = 3 and a 300 x 150 drawing. Without a print
        // size the drawing keeps the view's size.
        const double s = std::min(printWidth / w, printHeight / h);
        w *= s;
        h *= s;
    }
    drawing_ = drawPageLayout(*pageLayout_, w, h, pageStyle, holderStyle, drawFullPage_);
    ++drawings_;
    imageView->setImage(drawing_);
}

::util::memory::ICacheEntryPtr PageLayoutView::getContentForCaching() {
    if (pageLayout_ == getShufflePageLayout()) return nullptr;
    return drawing_;
}

void PageLayoutView::onDispose() {
    rendered_.disconnect();
    UIItemView::onDispose();
}

void PageLayoutGroupView::update(const ::ui::view::AdapterItem& item,
                                 const ::util::memory::ICacheEntryPtr& cachedContent) {
    pageLayoutOrganiser = item.as<::layout::pageLayout::PageLayoutOrganiser>();
    if (!pageLayoutOrganiser) throw std::invalid_argument("Unsupported item type");
    if (photoLayoutsText)
        photoLayoutsText->setLocale("photoLayouts", {::ui::localization::LocaleParam(
                                                        std::to_string(pageLayoutOrganiser->numHolders()))});
    for (const auto& layout : pageLayoutOrganiser->pageLayouts()) {
        // The first real layout represents the group, since the shuffle entry has no slots to
        // draw.
        if (layout == getShufflePageLayout()) continue;
        bindLayout(layout, cachedContent, false);
        return;
    }
}

// --- AlbumImageView -----------------------------------------------------------

void AlbumImageView::init() {
    // Passes the image view's load error on with this row as the argument, so that the listener
    // can tell which photo failed.
    if (imageView)
        loadError_ = platform::ScopedConnection(
            imageView->imageLoadError().connect([this](::ui::view::ImageView*) { imageLoadError_->emit(this); }));
    // The box stays selected for good; whether the photo is used is shown by making the box
    // visible or not.
    if (tickBox) tickBox->setSelected(true);
}

void AlbumImageView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    // Set before the early returns, because dragging, ticks and error handling read albumImage
    // even when the picture itself comes from the cache.
    albumImage = item.as<model::domain::AlbumImage>();
    if (!imageView) return;
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
        imageView->setImage(cached);
        return;
    }
    if (!albumImage || !master) {
        imageView->setImage(nullptr);
        return;
    }
    imageView->loadSource(master->getSource(albumImage, imageView->layoutWidth(), imageView->layoutHeight()), true,
                          albumImage->getRotation());
}

::util::memory::ICacheEntryPtr AlbumImageView::getContentForCaching() {
    return imageView ? imageView->getCachedImage() : nullptr;
}

void AlbumImageView::onDispose() {
    loadError_.disconnect();
    // Checking created() first avoids making the signal merely to clear it.
    if (imageLoadError_.created()) imageLoadError_->disconnectAll();
    UIItemViewDraggable::onDispose();
}

// --- BackgroundImageView --------------------------------------------------------

void BackgroundImageView::update(const ::ui::view::AdapterItem& item,
                                 const ::util::memory::ICacheEntryPtr& cachedContent) {
    background = item.as<model::transient::Background>();
    swatch_ = cachedContent;
    // A swatch is made when the cache offers none. With neither a cached swatch nor a background,
    // swatch_ stays null and the image view is cleared.
    if (!swatch_ && background)
        swatch_ = std::make_shared<CachedSwatch>(common::util::types::Lax::toUint(platform::Value(background->color)));
    if (imageView) imageView->setImage(std::dynamic_pointer_cast<platform::DisplayObject>(swatch_));
}

::util::memory::ICacheEntryPtr BackgroundImageView::getContentForCaching() { return swatch_; }

// --- DesignTemplateView -----------------------------------------------------------

void DesignTemplateView::update(const ::ui::view::AdapterItem& item,
                                const ::util::memory::ICacheEntryPtr& cachedContent) {
    // An item is a template or a category, so at most one of these two is set, and the button and
    // title below depend on which.
    auto designTemplate = item.as<model::transient::DesignTemplate>();
    auto category = item.as<model::transient::DesignTemplateCategory>();
    if (previewButton) {
        previewButton->setVisible(static_cast<bool>(designTemplate));
        previewButton->data = designTemplate ? ::ui::view::AdapterItem(designTemplate) : ::ui::view::AdapterItem();
    }
    if (titleView) {
        titleView->setVisible(static_cast<bool>(category));
        titleView->setText(category ? category->name : "");
    }
    // The button carries the item itself, because the click handler gets the button and not this
    // row.
    if (selectionButton) selectionButton->data = item;
    if (!imageView) return;
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
        imageView->setImage(cached);
        return;
    }
    // Both types share the image URL interface, so one load path serves them. The pointer is null
    // when the item is neither, and the image is then cleared.
    const model::domain::IDomainObjectWithImageUrl* object = designTemplate
                                                                 ? static_cast<const model::domain::IDomainObjectWithImageUrl*>(designTemplate.get())
                                                                 : category.get();
    if (object && master)
        imageView->loadSource(master->getSource(*object, imageView->layoutWidth(), imageView->layoutHeight()), true);
    else
        imageView->setImage(nullptr);
}

::util::memory::ICacheEntryPtr DesignTemplateView::getContentForCaching() {
    return imageView ? imageView->getCachedImage() : nullptr;
}

}  // namespace mobile::module::product::view::designScreenTabMenu
