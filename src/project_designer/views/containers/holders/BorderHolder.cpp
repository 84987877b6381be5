/*
 * Shows a photo inside a frame and keeps its placement, pixels and display objects in step. draw()
 * chooses between a placeholder, pixels the element already holds and a load; the resulting
 * graphic goes through takeSource() to redrawInternalGraphic(), which filters, places and clips
 * it. The source and the shown graphic are tracked apart, being one object unless filtering made a
 * copy, and a flag for either says whether its pixels are to be disposed of here. Pan and zoom
 * clamp a new placement against the frame, store it in the element, redraw and then send the
 * event.
 */
#include "project_designer/views/containers/holders/BorderHolder.h"

#include <cmath>

#include "platform/core/NumberFormat.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/HolderEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/utils/ItemRotation.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/utils/PrintHolderData.h"
#include "project_designer/utils/RotationUtil.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"

namespace project_designer::views::containers::holders {

using utils::Logger;
using utils::RotationUtil;

namespace {

// False for a null graphic as well, so redrawInternalGraphic() can cast statically to Bitmap after
// this test.
bool isBitmap(const platform::DisplayObjectPtr& graphic) {
    return std::dynamic_pointer_cast<platform::Bitmap>(graphic) != nullptr;
}

void disposePixels(const platform::DisplayObjectPtr& graphic) {
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(graphic))
        if (const auto& data = bitmap->bitmapData()) data->dispose();
}

const std::shared_ptr<platform::BitmapData>& pixelsOf(const platform::DisplayObjectPtr& graphic) {
    // The function returns a reference, so the null answer for a missing or non-bitmap graphic
    // needs storage that outlives the call.
    static const std::shared_ptr<platform::BitmapData> none;
    auto* bitmap = dynamic_cast<platform::Bitmap*>(graphic.get());
    return bitmap ? bitmap->bitmapData() : none;
}

}  // namespace

BorderHolder::BorderHolder(factories::ComponentFactoryPtr cf, std::shared_ptr<platform::Sprite> view)
    : FilterHolder(std::move(cf), std::move(view)) {}

BorderHolder::~BorderHolder() = default;

// Answers 0 before an element is set. The accessors below dereference the element and need
// setElementVO() first.
int32_t BorderHolder::imageId() const { return holderVO() ? element().imageID() : 0; }
HolderVOPtr BorderHolder::copyVO() const { return element().cloneHolder(); }
GraphicVO BorderHolder::getInternalGraphic() const { return element().getInternalGraphic(); }
std::shared_ptr<platform::BitmapData> BorderHolder::imageData() const { return element().imageData(); }
std::shared_ptr<platform::BitmapData> BorderHolder::imageDataThumb() const { return element().imageDataThumb(); }
double BorderHolder::holderWidth() const { return element().width(); }
double BorderHolder::holderHeight() const { return element().height(); }
double BorderHolder::holderX() const { return element().x(); }
double BorderHolder::holderY() const { return element().y(); }
double BorderHolder::holderRotation() const { return element().rotation(); }
double BorderHolder::internalWidth() const { return element().internalWidth(); }
double BorderHolder::internalHeight() const { return element().internalHeight(); }
double BorderHolder::imageWidth() const { return element().imageWidth(); }
double BorderHolder::imageHeight() const { return element().imageHeight(); }

void BorderHolder::setSelected(bool value) {
    if (value == selected_) return;
    selected_ = value;
    updateSelectionState(value);
}

bool BorderHolder::isGraphicValid() const {
    // holderVO() is tested before element(), which dereferences it; the order of these conditions
    // matters.
    return graphic_ && holderVO() && !element().isEmpty() && !element().imageFailToLoad();
}

bool BorderHolder::hasImageAsContent() const { return element().imageID() > 0 && !element().imageFailToLoad(); }

void BorderHolder::setValidationParameters(double printWidth, double printHeight, double printDisplayWidth) {
    // Made on the first call. Until then redraws and clean-ups skip the resolution check, as they
    // test lowRes_ first.
    if (!lowRes_) lowRes_ = std::make_unique<low_resolution::LowResolutionHolder>(*this);
    lowRes_->printWidth = printWidth;
    lowRes_->printHeight = printHeight;
    lowRes_->displayWidth = printDisplayWidth;
}

void BorderHolder::enableViewCentering(const SizeVO& containerSize) { containerSize_ = containerSize; }

std::optional<platform::Rectangle> BorderHolder::getSelectionGraphicArea() const {
    if (!element().isFullPage() || !pageData_) return std::nullopt;
    // The page's rectangle seen from the frame's corner: with the frame at x 30 and a page
    // displayX of 5 it starts at -35.
    return platform::Rectangle(-pageData_->displayX() - holderX(), -pageData_->displayY() - holderY(),
                               pageData_->width(), pageData_->height());
}

void BorderHolder::setElementVO(const model::IElementVOPtr& vo) {
    FilterHolder::setElementVO(vo);
    creationState_ = CREATION_STATE_LOADING;
}

void BorderHolder::placeView() {
    view()->setWidth(element().width());
    view()->setHeight(element().height());
    if (containerSize_) {
        // A frame 300 wide in a container 500 wide lands at x 100. The element keeps its own x and
        // y, so centering stays a matter of the view.
        view()->setX((containerSize_->width() - element().width()) / 2);
        view()->setY((containerSize_->height() - element().height()) / 2);
    } else {
        view()->setX(element().x());
        view()->setY(element().y());
    }
}

void BorderHolder::draw() {
    auto& e = element();
    // Forgets an earlier failure, so the photo gets another try; with the flag still set
    // redrawInternalGraphic() would stop before placing it.
    e.setImageFailToLoad(false);
    placeView();
    view()->setRotation(e.rotation());
    if (!graphicContainer_) {
        graphicContainer_ = std::make_shared<platform::Sprite>();
        view()->addChild(graphicContainer_);
    }
    if (e.isEmpty()) {
        drawHolder(gui::GraphicHelper::library()->getDragAndDropGraphic(e.width(), e.height()), true);
    } else if (e.imageData() && !e.loadThumbImage()) {
        // The pixels must be of the kind asked for: with loadThumbImage set and just the full
        // image in memory, draw() still goes on to load().
        drawHolder(sourceFor(e.imageData()), false);
    } else if (e.imageDataThumb() && e.loadThumbImage()) {
        drawHolder(sourceFor(e.imageDataThumb()), false);
    } else {
        load();
    }
}

platform::DisplayObjectPtr BorderHolder::sourceFor(const std::shared_ptr<platform::BitmapData>& pixels) {
    // A second Bitmap around the same pixels would look like a new source to takeSource(), which
    // would then dispose of the very pixels about to be shown if the holder owns them. Reusing the
    // object also spares filtering again.
    if (pixelsOf(originalGraphic_) == pixels) return originalGraphic_;
    return std::make_shared<platform::Bitmap>(pixels, platform::PixelSnapping::Auto, true);
}

utils::loading::CollectableFilePtr BorderHolder::createCollectableFile() {
    return std::make_shared<utils::loading::CollectableFile>("", element().imageID());
}

void BorderHolder::fileCollectionComplete(const utils::loading::CollectableFileListPtr& files) {
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(firstBitmap(files))) {
        // The element keeps the delivered pixels, so a later draw() finds them in memory and needs
        // no second load.
        if (element().loadThumbImage()) element().setImageDataThumb(bitmap->bitmapData());
        else element().setImageData(bitmap->bitmapData());
    }
    LoadHolder::fileCollectionComplete(files);
}

void BorderHolder::takeSource(const platform::DisplayObjectPtr& graphic, bool owns) {
    // Compares objects, not pixels. A changed source raises bitmapFilterChange_, which makes the
    // next redraw replace the shown graphic; without it the frame would go on showing the old one,
    // whose pixels may just have been disposed.
    if (graphic != originalGraphic_) {
        if (ownsOriginal_ && originalGraphic_) disposePixels(originalGraphic_);
        bitmapFilterChange_ = true;
    }
    originalGraphic_ = graphic;
    ownsOriginal_ = owns;
}

void BorderHolder::drawHolder(const platform::DisplayObjectPtr& graphic, bool ownsNewGraphic) {
    // Leaves the current source and state as they were and reports the error instead of a
    // completed draw.
    if (!graphic) {
        dispatchDrawError(events::DesignerErrorEvent::ERROR_TYPE_INVALID_DATA);
        return;
    }
    creationState_ = CREATION_STATE_LOADED;
    takeSource(graphic, ownsNewGraphic);
    redrawInternalGraphic();
    dispatch<events::UtilEvent>(events::UtilEvent::DRAW_COMPLETE);
}

void BorderHolder::drawErrorGraphic() {
    // Must be set before the redraw, which then puts the graphic into the container but does not
    // apply the photo's placement to it.
    element().setImageFailToLoad(true);
    creationState_ = CREATION_STATE_LOADED;
    takeSource(gui::GraphicHelper::library()->getImageFailedToLoadGraphic(view()->width(), view()->height()), true);
    redrawInternalGraphic();
}

void BorderHolder::redrawInternalGraphic(bool positionOnly) {
    if (!graphicContainer_) return;
    if (bitmapFilterChange_) {
        auto shown = updateBitmapFilters(originalGraphic_);
        // The old graphic goes while ownsGraphic_ still describes it; the flag is set for the new
        // one afterwards. When filtering returns the object already shown, nothing is removed.
        if (graphic_ && graphic_ != shown) cleanUpExistingImage();
        graphic_ = shown;
        ownsGraphic_ = shown != originalGraphic_;
        if (graphic_) graphicContainer_->addChildAt(graphic_, 0);
        // A newly shown bitmap has no scale or rotation yet, so a pan that meets a filter change
        // has to do the full layout.
        positionOnly = false;
    }
    const auto& e = element();
    // The failure graphic was made at the view's size, and a graphic that is no bitmap has no
    // pixel width to scale from, so both stay as they were added.
    if (e.imageFailToLoad() || !isBitmap(graphic_)) return;
    auto& bitmap = static_cast<platform::Bitmap&>(*graphic_);
    bitmap.setX(e.internalX());
    bitmap.setY(e.internalY());
    if (positionOnly) return;
    // One factor for both axes, taken from the real pixel width: 300 units shown from 1200 pixels
    // gives 0.25, from a 150 pixel thumbnail 2. Either bitmap thus fills the same width.
    const double s = e.internalWidth() / bitmap.bitmapData()->width();
    bitmap.setScaleX(s);
    bitmap.setScaleY(s);
    bitmap.setRotation(e.internalRotation());
    const double w = view()->width(), h = view()->height();
    // Clips the photo to the frame. Rounding up keeps a fractional edge visible: a width of 100.2
    // clips at 101.
    graphicContainer_->setScrollRect(platform::Rectangle(0, 0, std::ceil(w), std::ceil(h)));
    graphicContainer_->graphics().clear();
    if (e.hasFilter<filters::AutoFitVO>())
        gui::GraphicHelper::library()->drawAutoFitHolderBackground(*graphicContainer_, w, h);
    if (lowRes_) lowRes_->validate(resolutionInfo_);
}

void BorderHolder::cleanUpExistingImage() {
    if (lowRes_) lowRes_->cleanUp();
    if (!graphic_) return;
    try {
        if (auto* parent = graphic_->parent()) parent->removeChild(graphic_.get());
    } catch (const std::exception&) {
        Logger::error("cleanUpExistingGraphic() can't remove child", TAG);
    }
    // Set for a filtered copy alone. When the source itself is shown, its pixels are left to
    // ownsOriginal_, so one buffer is not disposed of through both flags.
    if (ownsGraphic_) disposePixels(graphic_);
    graphic_.reset();
    ownsGraphic_ = false;
}

void BorderHolder::cleanUp() {
    creationState_ = CREATION_STATE_UNLOADED;
    if (ownsOriginal_ && originalGraphic_) disposePixels(originalGraphic_);
    originalGraphic_.reset();
    ownsOriginal_ = false;
    graphicContainer_.reset();
    if (holderVO()) {
        // With both references dropped, a later draw() of a photo goes to load() instead of
        // showing disposed pixels.
        element().setImageData(nullptr);
        element().setImageDataThumb(nullptr);
    }
    LoadHolder::cleanUp();
}

std::shared_ptr<platform::BitmapData> BorderHolder::resignImageBitmapData() {
    const auto& e = element();
    auto pixels = e.loadThumbImage() ? e.imageDataThumb() : e.imageData();
    if (!pixels) return nullptr;
    // Ownership ends just where the handed-out pixels are in use. A filtered copy has pixels of
    // its own and stays the holder's to dispose of.
    if (pixelsOf(originalGraphic_) == pixels) ownsOriginal_ = false;
    if (pixelsOf(graphic_) == pixels) ownsGraphic_ = false;
    return pixels;
}

void BorderHolder::updateHolderDim(double newW, double newH) {
    element().setWidth(newW);
    element().setHeight(newH);
    view()->setWidth(newW);
    view()->setHeight(newH);
    if (containerSize_) placeView();
}

void BorderHolder::updateInternalGraphic(GraphicVO& g, const SizeVO* reference) {
    auto& e = element();
    if (containerSize_ && reference) {
        // A square frame counts as not landscape, since 1 > 1 is false. A 150 x 100 frame with a
        // 100 x 150 reference differs and is re-shaped.
        const bool frameLandscape = e.width() / e.height() > 1;
        const bool referenceLandscape = reference->width() / reference->height() > 1;
        if (frameLandscape != referenceLandscape) {
            const SizeVO frame = utils::PrintHolderData::getPrintSize(
                SizeVO(e.width(), e.height()), *containerSize_, SizeVO(e.imageWidth(), e.imageHeight()), 0, reference);
            updateHolderDim(frame.width(), frame.height());
        }
    }
    if (reference) {
        // Taken after the re-shaping, because it needs the final frame width. A frame 300 wide
        // against a reference of 150 gives 2, so an x of -10 becomes -20.
        const double k = e.width() / reference->width();
        g.x *= k;
        g.y *= k;
        g.width *= k;
        g.height *= k;
    }
    e.updateInternalGraphic(g);
    redrawInternalGraphic();
}

void BorderHolder::resetFilters(FilterListPtr newFilters) {
    auto hasPictureCorrection = [](const filters::FilterList& list) {
        for (const auto& f : list)
            if (std::dynamic_pointer_cast<filters::BitmapFilterVO>(f)) return true;
        return false;
    };
    // Both lists are looked at before the call below, which replaces the old one and takes over
    // the new pointer. The old list counts too, since removing a correction also changes the
    // pixels. Nothing is redrawn here; the flag waits for the next redraw.
    bool mark = hasPictureCorrection(element().filters()) || (newFilters && hasPictureCorrection(*newFilters));
    element().resetFilters(std::move(newFilters));
    if (mark) bitmapFilterChange_ = true;
}

void BorderHolder::resetHolderLayout() {
    element().layoutInternalHolder();
    redrawInternalGraphic();
}

bool BorderHolder::internalMoveXY(double dx, double dy) {
    auto& e = element();
    const double w = view()->width(), h = view()->height();
    const double rotation = e.internalRotation();
    platform::Point p(e.internalX() + dx, e.internalY() + dy);
    // b is the box of the turned photo on the frame's axes, and p its turning corner; both shift
    // together so they stay matched. Unturned, with a frame 100 wide and a photo 150 wide at x
    // -40, a dx of 60 gives 20 and is pulled back to 0, while a dx of -30 leaves a gap of 20 on
    // the right and ends at -50.
    auto b = RotationUtil::getBounds({p.x, p.y, e.internalWidth(), e.internalHeight()}, rotation, p);
    auto shiftX = [&](double d) { p.x += d, b.x += d; };
    auto shiftY = [&](double d) { p.y += d, b.y += d; };
    if (b.x > 0) shiftX(-b.x);
    if (b.x + b.width < w) shiftX(w - (b.x + b.width));
    if (b.y > 0) shiftY(-b.y);
    if (b.y + b.height < h) shiftY(h - (b.y + b.height));
    // The element stores the placement before the turn, so the box is turned back about the
    // shifted corner.
    const auto back = RotationUtil::getBounds(b, -rotation, p);
    // The tolerance absorbs rounding from turning there and back; a photo already against its
    // limit then causes no redraw and no event.
    if (std::abs(back.x - e.internalX()) < 0.001 && std::abs(back.y - e.internalY()) < 0.001) return false;
    e.setInternalX(back.x);
    e.setInternalY(back.y);
    redrawInternalGraphic(true);
    dispatch<events::HolderEvent>(events::HolderEvent::POSITION_CHANGE, this);
    return true;
}

bool BorderHolder::zoomFits(const GraphicVO& g, double w, double h) const {
    // An area equal to the limit is refused, and the negated comparison refuses NaN too, which a
    // plain >= would let through.
    if (!(g.width * g.height < MAX_INTERNAL_AREA)) {
        Logger::verbose("isValid() maximum size exceeded", TAG);
        return false;
    }
    const double turn = std::abs(g.rotation);
    const std::string rotation = platform::numberToText(g.rotation);
    // A quarter turn swaps the sides: a 150 x 100 photo covers a frame of 100 x 150.
    if (turn == 90 || turn == 270) {
        if (g.width >= h && g.height >= w) return true;
        Logger::verbose("isValid(): minimum size exceeded, internalRotation=" + rotation, TAG);
        return false;
    }
    if (g.width >= w && g.height >= h) return true;
    Logger::verbose("isValid() minimum size exceeded , internalRotation=" + rotation, TAG);
    return false;
}

// x and y are the corner the photo turns about, so the allowed range depends on the angle. At 90
// the photo extends left and down from it: for a 100 x 80 frame and a 150 x 120 photo, x must lie
// in 100 to 120 and y in -70 to 0. Call zoomFits() first; with a photo too small for the frame
// these ranges are empty.
void BorderHolder::applyCoverClamp(GraphicVO& g, double w, double h) const {
    const double gw = g.width, gh = g.height;
    double& X = g.x;
    double& Y = g.y;
    if (g.rotation == 0) {
        if (X > 0) X = 0;
        if (X + gw < w) X = w - gw;
        if (Y > 0) Y = 0;
        if (Y + gh < h) Y = h - gh;
    } else if (g.rotation == 90 || g.rotation == -270) {
        if (X > gh) X = gh;
        if (X < w) X = w;
        if (Y > 0) Y = 0;
        if (Y + gw < h) Y = h - gw;
    } else if (g.rotation == -90 || g.rotation == 270) {
        if (Y > gw) Y = gw;
        if (Y < h) Y = h;
        if (X > 0) X = 0;
        if (X + gh < w) X = w - gh;
    } else if (g.rotation == 180 || g.rotation == -180) {
        if (X < w) X = w;
        if (X - gw > 0) X = gw;
        if (Y < h) Y = h;
        if (Y - gh > 0) Y = gh;
    }
}

bool BorderHolder::internalZoom(double value) {
    auto& e = element();
    const double r = e.imageWidth() / e.imageHeight();
    // The longer side takes the full value and the other keeps the proportions: for a 600 x 400
    // image a value of 30 adds 30 and 20, for 400 x 600 it adds 20 and 30.
    const double dw = r > 1 ? value : r * value;
    const double dh = r > 1 ? value / r : value;
    GraphicVO g = e.getInternalGraphic();
    // Worked out while g still has its old size, so it must come before the sides grow. g is a
    // copy, and a refusal below leaves the element untouched.
    const auto corner = utils::ItemRotation::calculatePosition(g, dw, dh);
    g.x = corner.x;
    g.y = corner.y;
    g.width += dw;
    g.height += dh;
    const double w = view()->width(), h = view()->height();
    if (!zoomFits(g, w, h)) return false;
    applyCoverClamp(g, w, h);
    e.updateInternalGraphic(g);
    redrawInternalGraphic();
    dispatch<events::HolderEvent>(events::HolderEvent::POSITION_CHANGE, this);
    return true;
}

void BorderHolder::updateImage(const SelectionVO& info) {
    auto fresh = std::make_shared<HolderVO>(element().isFullPage());
    fresh->copyFromSelectionVO(info);
    updateImageByHolder(fresh);
}

void BorderHolder::updateImageByHolder(const HolderVOPtr& newHolderVO) {
    auto& current = element();
    HolderVOPtr follow;
    // Cloned before the frame values are overwritten below, so the copy still pairs the incoming
    // placement with the frame it was made for. An element without a placement is laid out afresh
    // instead.
    if (newHolderVO->internalWidth() > 0 && newHolderVO->internalHeight() > 0 && !newHolderVO->isEmpty())
        follow = newHolderVO->cloneHolder();
    newHolderVO->setId(current.id());
    newHolderVO->setDepth(current.depth());
    newHolderVO->setWidth(current.width());
    newHolderVO->setHeight(current.height());
    newHolderVO->setX(current.x());
    newHolderVO->setY(current.y());
    newHolderVO->setRotation(current.rotation());
    if (follow) newHolderVO->fitInternalHolder(*follow);
    else newHolderVO->layoutInternalHolder();
    // Keeps the replaced element alive for the event, as setElementVO() swaps the holder's
    // pointer. The event follows draw(), which may have just started a load, so the new photo need
    // not be visible yet.
    model::IElementVOPtr previous = holderVO();
    setElementVO(newHolderVO);
    draw();
    dispatch<events::HolderEvent>(events::HolderEvent::CHANGE, this, previous);
}

}  // namespace project_designer::views::containers::holders
