/*
 * Fits one picture into a frame and shows it either bare or inside a container that carries the
 * background, border and alpha. update() drives it all: it swaps the picture, applies the style,
 * then scales, aligns and places, and last hands a CachedImage's picture to its cache. The steps
 * talk through shown_, container_ and cachedImage_, and each relies on what the one before left
 * there, so their order is fixed. shown_ is what is on screen, while cachedImage_ remembers the
 * CachedImage it came from.
 */
#include "ui/display/ImageDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "ui/display/DisplayUtils.h"
#include "ui/layout/ImageLayout.h"

namespace ui::display {

using layout::ImageLayout;

namespace {

// The caller's shared pointer keeps the object alive while its parent lets go of it.
void takeOut(const platform::DisplayObjectPtr& object) {
    if (!object) return;
    if (auto* parent = object->parent()) parent->removeChild(object.get());
}

}  // namespace

ImageDisplay::ImageDisplay(geom::BoundsPtr padding, int scaleMode)
    : padding_(padding ? std::move(padding) : layout::Layout::NO_PADDING), scaleMode_(scaleMode) {
    // Aspect fill needs the container from the start, because placeInFrame opens its crop window
    // only inside one. Other modes get one when a style first brings a border or background.
    if (scaleMode_ == ImageLayout::SCALE_MODE_ASPECT_FILL) container_ = std::make_shared<Container>();
}

ImageDisplay::~ImageDisplay() = default;

platform::DisplayObjectPtr ImageDisplay::renderedView() const {
    // The answer can change in update(), which may create the container or replace shown_, so it
    // has to be read again afterwards. It is null with neither container nor picture.
    if (container_) return container_;
    return shown_;
}

void ImageDisplay::position(int x, int y) {
    if (container_) {
        container_->setX(x);
        container_->setY(y);
    } else if (shown_) {
        // A bare picture carries its padding and alignment in the offsets that placeInFrame
        // stored; inside a container they're part of the picture's own position.
        shown_->setX(x + offsetX_);
        shown_->setY(y + offsetY_);
    }
}

void ImageDisplay::update(const platform::DisplayObjectPtr& image, const geom::Rect& frame, bool frameSizeChanged,
                          layout::ContentAlign contentAlign, const style::StylePtr& style, bool isErrorImage) {
    const bool pictureChanged = replacePicture(image);
    // Taken before applyStyle, which overwrites style_; later the old border state would be lost.
    // It matters because a border appearing or going changes the area left for the picture.
    const bool hadBorders = DisplayUtils::hasBorders(style_.get());
    applyStyle(frame, style, pictureChanged);
    coverFrame(frame, style);
    if (!shown_ || (!pictureChanged && !frameSizeChanged && hadBorders == DisplayUtils::hasBorders(style.get()))) {
        position(frame.x(), frame.y());  // nothing to place again
        return;
    }
    // The error graphic is always fitted and centred.
    const Placement placement{DisplayUtils::adjustPadding(padding_, style.get()), frame,
                              isErrorImage ? ImageLayout::SCALE_MODE_ASPECT_FIT : scaleMode_,
                              isErrorImage ? layout::ContentAlign::CENTER : contentAlign, isErrorImage};
    fitAndAlign(placement);
    placeInFrame(placement, style);
    if (handToCache(placement)) return;
    smoothScaledBitmap();
}

// The body reads this->padding because the parameter has been moved from. Width and height are at
// least 1, which keeps the later ratio aw / ah defined: a frame of 100 with 60 on both sides gives
// 1, not -20.
ImageDisplay::Placement::Placement(geom::BoundsPtr padding, const geom::Rect& frame, int mode,
                                   layout::ContentAlign align, bool isErrorImage)
    : padding(std::move(padding)), frame(frame), mode(mode), align(align), isErrorImage(isErrorImage) {
    // The available area inside padding and border.
    width = std::max(1, frame.width() - this->padding->left - this->padding->right);
    height = std::max(1, frame.height() - this->padding->top - this->padding->bottom);
}

bool ImageDisplay::replacePicture(const platform::DisplayObjectPtr& image) {
    // A new picture replaces the one shown.
    const bool pictureChanged = cachedImage_ ? image != cachedImage_ : image != shown_;
    // A CachedImage is compared as such, since shown_ then holds its bitmap, holder or inner
    // picture and would never match it.
    if (!pictureChanged) return false;
    if (shown_) {
        // The outgoing picture leaves without the crop window it may have been given here.
        shown_->setScrollRect(std::nullopt);
        takeOut(shown_);
    }
    cachedImage_ = std::dynamic_pointer_cast<CachedImage>(image);
    if (cachedImage_) {
        // A bitmap exists once cache() has been called for this image, so it can be shown at once.
        // Otherwise the raw picture is placed first and handToCache passes it on.
        if (auto bitmap = cachedImage_->getBitmap()) {
            shown_ = bitmap;
            shownIsCached_ = true;
            hasCachedBitmap_ = true;
        } else {
            shown_ = cachedImage_->image();
            shownIsCached_ = false;
            hasCachedBitmap_ = false;
        }
    } else {
        shown_ = image;
        shownIsCached_ = false;
        hasCachedBitmap_ = false;
    }
    if (container_ && shown_) container_->addChild(shown_);
    return true;
}

void ImageDisplay::applyStyle(const geom::Rect& frame, const style::StylePtr& style, bool pictureChanged) {
    // A new style (or a new picture under a style) is drawn.
    if (styleApplied_ && style == style_ && !(pictureChanged && style)) return;
    const bool hasBorders = DisplayUtils::hasBorders(style.get());
    const bool hasBackground = DisplayUtils::hasBackground(style.get());
    if (hasBorders || hasBackground) {
        if (!container_) {
            container_ = std::make_shared<Container>();
            if (shown_) {
                takeOut(shown_);
                // From now on the container carries the alpha; keeping it on the picture too would
                // multiply the two.
                shown_->setAlpha(1);
                container_->addChild(shown_);
            }
        }
        DisplayUtils::drawBackground(container_->graphics(), frame.size, style);
    } else if (container_) {
        container_->graphics().clear();
    }
    if (shown_ && !shownIsCached()) {
        if (style && style->color != style::Style::COLOR_TRANSPARENT) {
            // The transform is changed in a copy, so it has to be set back. The mask keeps the low
            // 24 bits of the colour.
            platform::ColorTransform ct = shown_->colorTransform();
            ct.setColor(static_cast<uint32_t>(style->color) & 0xFFFFFF);
            shown_->setColorTransform(ct);
        }
        const double alpha = style ? style->alpha : 1;
        if (container_)
            container_->setAlpha(alpha);
        else
            shown_->setAlpha(alpha);
    }
    style_ = style;
    styleApplied_ = true;
}

void ImageDisplay::coverFrame(const geom::Rect& frame, const style::StylePtr& style) {
    // The container covers the frame.
    if (container_) {
        // Container only stores this size, so nothing is scaled. It runs on every update,
        // including those where applyStyle returned early, and sets the alpha for cached pictures,
        // which applyStyle leaves out.
        container_->setWidth(frame.width());
        container_->setHeight(frame.height());
        container_->setAlpha(style ? style->alpha : 1);
    }
}

void ImageDisplay::fitAndAlign(const Placement& placement) {
    const geom::Bounds& p = *placement.padding;
    const bool cached = shownIsCached();
    // A plain picture starts from its natural size.
    if (!cached) {
        // Width and height include the current scale, so without this reset each update would
        // measure the result of the last one. A cached object keeps its size and is only
        // positioned.
        shown_->setScrollRect(std::nullopt);
        shown_->setScaleX(1);
        shown_->setScaleY(1);
    }
    if (placement.mode == ImageLayout::SCALE_MODE_FILL) {
        // Stretched to the available area.
        shown_->setX(p.left);
        shown_->setY(p.top);
        if (!cached) {
            shown_->setWidth(placement.width);
            shown_->setHeight(placement.height);
        }
        return;
    }
    if (!cached) scaleKeepingAspect(placement);
    // With other alignments the picture keeps the position it has.
    if (layout::isGridAlign(placement.align)) {
        const layout::AlignedOffset offset =
            layout::alignWithin(placement.width, placement.height, shown_->width(), shown_->height(), placement.align);
        shown_->setX(p.left + offset.x);
        shown_->setY(p.top + offset.y);
    }
}

void ImageDisplay::scaleKeepingAspect(const Placement& placement) {
    const double aw = placement.width;
    const double ah = placement.height;
    // Aspect fill crops a plain bitmap to the area's shape first.
    if (placement.mode == ImageLayout::SCALE_MODE_ASPECT_FILL && !cachedImage_ &&
        std::dynamic_pointer_cast<platform::Bitmap>(shown_)) {
        // The result may be ignored because a bitmap is cropped in place. That frees its old
        // pixels, so a CachedImage's picture is kept out of it.
        DisplayUtils::changeDisplayAspectRatio(shown_, aw / ah, static_cast<int>(placement.align), 0.05);
    }
    const double ow = shown_->width();
    const double oh = shown_->height();
    // A picture without a size keeps scale 1, which avoids a division by zero.
    if (!(ow > 0 && oh > 0)) return;
    const double sx = aw / ow;
    const double sy = ah / oh;
    // Fit takes the smaller factor, fill the larger. A 200 x 50 picture in a 100 x 100 area has
    // factors 0.5 and 2: fit shows it at 100 x 25, fill at 400 x 100.
    double scale = placement.mode == ImageLayout::SCALE_MODE_ASPECT_FIT ? std::min(sx, sy) : std::max(sx, sy);
    if (placement.isErrorImage) scale *= 0.65;
    shown_->setScaleX(scale);
    shown_->setScaleY(scale);
}

void ImageDisplay::placeInFrame(const Placement& placement, const style::StylePtr& style) {
    const geom::BoundsPtr& p = placement.padding;
    const geom::Rect& frame = placement.frame;
    const int mode = placement.mode;
    const bool cached = shownIsCached();
    // Into the frame; aspect fill shows a window of the picture.
    if (container_) {
        container_->setX(frame.x());
        container_->setY(frame.y());
        if (mode == ImageLayout::SCALE_MODE_ASPECT_FILL && !cached) {
            // The window starts as the frame less its borders and is then moved by the picture's
            // alignment offset. A 100 x 50 picture in a plain 100 x 100 frame has scale 2 and,
            // centred, x -50, so the window starts at 50.
            viewArea_ = platform::Rectangle(0, 0, frame.width(), frame.height());
            DisplayUtils::adjustViewArea(viewArea_, style.get(), true, true);
            viewArea_.x -= shown_->x();
            viewArea_.y -= shown_->y();
            // The offset now lives in the window, so the picture itself goes to the padding
            // corner.
            shown_->setX(p->left);
            shown_->setY(p->top);
            const double sx = shown_->scaleX() != 0 ? shown_->scaleX() : 1;
            const double sy = shown_->scaleY() != 0 ? shown_->scaleY() : 1;
            // The scroll rectangle is in the picture's unscaled units: in the example above, x 50
            // and width 100 become 25 and 50.
            shown_->setScrollRect(
                platform::Rectangle(viewArea_.x / sx, viewArea_.y / sy, viewArea_.width / sx, viewArea_.height / sy));
        }
    } else {
        // Saved before the frame's origin is added, so position() can move the picture later
        // without aligning it again.
        offsetX_ = shown_->x();
        offsetY_ = shown_->y();
        shown_->setX(frame.x() + offsetX_);
        shown_->setY(frame.y() + offsetY_);
    }
}

bool ImageDisplay::handToCache(const Placement& placement) {
    const geom::Rect& frame = placement.frame;
    const int mode = placement.mode;
    // A CachedImage's picture is handed to its cache at the size shown.
    if (cachedImage_ && !shownIsCached_) {
        const bool inContainer = container_ && shown_->parent() == container_.get();
        // Taken out before cache() is called, as the object that comes back takes its place in the
        // container.
        if (inContainer) container_->removeChild(shown_.get());
        int cw, ch;
        if (mode == ImageLayout::SCALE_MODE_ASPECT_FILL) {
            // Aspect fill asks for a raster of the whole frame; the other modes ask for the scaled
            // size, rounded to whole pixels.
            cw = frame.width();
            ch = frame.height();
        } else {
            cw = static_cast<int>(std::lround(shown_->width()));
            ch = static_cast<int>(std::lround(shown_->height()));
        }
        // Read now because shown_ is about to be replaced.
        const double sx = shown_->x(), sy = shown_->y();
        auto cachedObject = cachedImage_->cache(cw, ch);
        if (cachedObject) {
            if (!container_) {
                // Keep the holder where the picture was placed.
                cachedObject->setX(sx);
                cachedObject->setY(sy);
            }
            shown_ = cachedObject;
            shownIsCached_ = true;
            // cache() gives either a bitmap or a holder sprite that still waits for its raster;
            // the cast tells them apart.
            hasCachedBitmap_ = std::dynamic_pointer_cast<platform::Bitmap>(cachedObject) != nullptr;
            if (container_) container_->addChild(shown_);
        }
        return true;
    }
    return false;
}

void ImageDisplay::smoothScaledBitmap() {
    // Scaled bitmaps are smoothed.
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(shown_)) {
        // At scale 1 the setting is left alone; once switched on, it isn't switched off here.
        if (bitmap->scaleX() != 1 || bitmap->scaleY() != 1) bitmap->setSmoothing(true);
    }
}

}  // namespace ui::display
