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

void takeOut(const platform::DisplayObjectPtr& object) {
    if (!object) return;
    if (auto* parent = object->parent()) parent->removeChild(object.get());
}

}  // namespace

ImageDisplay::ImageDisplay(geom::BoundsPtr padding, int scaleMode)
    : padding_(padding ? std::move(padding) : layout::Layout::NO_PADDING), scaleMode_(scaleMode) {
    if (scaleMode_ == ImageLayout::SCALE_MODE_ASPECT_FILL) container_ = std::make_shared<Container>();
}

ImageDisplay::~ImageDisplay() = default;

platform::DisplayObjectPtr ImageDisplay::renderedView() const {
    if (container_) return container_;
    return shown_;
}

void ImageDisplay::position(int x, int y) {
    if (container_) {
        container_->setX(x);
        container_->setY(y);
    } else if (shown_) {
        shown_->setX(x + offsetX_);
        shown_->setY(y + offsetY_);
    }
}

void ImageDisplay::update(const platform::DisplayObjectPtr& image, const geom::Rect& frame, bool frameSizeChanged,
                          layout::ContentAlign contentAlign, const style::StylePtr& style, bool isErrorImage) {
    // 1. A new picture replaces the one shown.
    const bool pictureChanged = cachedImage_ ? image != cachedImage_ : image != shown_;
    if (pictureChanged) {
        if (shown_) {
            shown_->setScrollRect(std::nullopt);
            takeOut(shown_);
        }
        cachedImage_ = std::dynamic_pointer_cast<CachedImage>(image);
        if (cachedImage_) {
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
    }

    // 2. Border and background before and now.
    const bool hadBorders = DisplayUtils::hasBorders(style_.get());
    const bool hasBorders = DisplayUtils::hasBorders(style.get());
    const bool hasBackground = DisplayUtils::hasBackground(style.get());

    // 3. A new style (or a new picture under a style) is drawn.
    if (!styleApplied_ || style != style_ || (pictureChanged && style)) {
        if (hasBorders || hasBackground) {
            if (!container_) {
                container_ = std::make_shared<Container>();
                if (shown_) {
                    takeOut(shown_);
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

    // 4. The container covers the frame.
    if (container_) {
        container_->setWidth(frame.width());
        container_->setHeight(frame.height());
        container_->setAlpha(style ? style->alpha : 1);
    }

    // 5. Nothing to place again.
    if (!shown_ || (!pictureChanged && !frameSizeChanged && hadBorders == hasBorders)) {
        position(frame.x(), frame.y());
        return;
    }

    // 6. The available area inside padding and border.
    const geom::BoundsPtr p = DisplayUtils::adjustPadding(padding_, style.get());
    const double aw = std::max(1, frame.width() - p->left - p->right);
    const double ah = std::max(1, frame.height() - p->top - p->bottom);

    // 7. The error graphic is always fitted and centred.
    const int mode = isErrorImage ? ImageLayout::SCALE_MODE_ASPECT_FIT : scaleMode_;
    const layout::ContentAlign align = isErrorImage ? layout::ContentAlign::CENTER : contentAlign;

    // 8. A plain picture starts from its natural size.
    const bool cached = shownIsCached();
    if (!cached) {
        shown_->setScrollRect(std::nullopt);
        shown_->setScaleX(1);
        shown_->setScaleY(1);
    }

    if (mode == ImageLayout::SCALE_MODE_FILL) {
        // 9. Stretched to the available area.
        shown_->setX(p->left);
        shown_->setY(p->top);
        if (!cached) {
            shown_->setWidth(aw);
            shown_->setHeight(ah);
        }
    } else {
        // 10. Aspect fit or fill, then aligned.
        if (!cached) {
            if (mode == ImageLayout::SCALE_MODE_ASPECT_FILL && !cachedImage_ &&
                std::dynamic_pointer_cast<platform::Bitmap>(shown_)) {
                DisplayUtils::changeDisplayAspectRatio(shown_, aw / ah, static_cast<int>(align), 0.05);
            }
            const double ow = shown_->width();
            const double oh = shown_->height();
            if (ow > 0 && oh > 0) {
                const double sx = aw / ow;
                const double sy = ah / oh;
                double scale = mode == ImageLayout::SCALE_MODE_ASPECT_FIT ? std::min(sx, sy) : std::max(sx, sy);
                if (isErrorImage) scale *= 0.65;
                shown_->setScaleX(scale);
                shown_->setScaleY(scale);
            }
        }
        const double w = shown_->width();
        const double h = shown_->height();
        const double left = p->left, top = p->top;
        if (layout::isGridAlign(align)) {
            const layout::AlignedOffset offset = layout::alignWithin(aw, ah, w, h, align);
            shown_->setX(left + offset.x);
            shown_->setY(top + offset.y);
        }
    }

    // 11. Into the frame; aspect fill shows a window of the picture.
    if (container_) {
        container_->setX(frame.x());
        container_->setY(frame.y());
        if (mode == ImageLayout::SCALE_MODE_ASPECT_FILL && !cached) {
            viewArea_ = platform::Rectangle(0, 0, frame.width(), frame.height());
            DisplayUtils::adjustViewArea(viewArea_, style.get(), true, true);
            viewArea_.x -= shown_->x();
            viewArea_.y -= shown_->y();
            shown_->setX(p->left);
            shown_->setY(p->top);
            const double sx = shown_->scaleX() != 0 ? shown_->scaleX() : 1;
            const double sy = shown_->scaleY() != 0 ? shown_->scaleY() : 1;
            shown_->setScrollRect(
                platform::Rectangle(viewArea_.x / sx, viewArea_.y / sy, viewArea_.width / sx, viewArea_.height / sy));
        }
    } else {
        offsetX_ = shown_->x();
        offsetY_ = shown_->y();
        shown_->setX(frame.x() + offsetX_);
        shown_->setY(frame.y() + offsetY_);
    }

    // 12. A CachedImage's picture is handed to its cache at the size shown.
    if (cachedImage_ && !shownIsCached_) {
        const bool inContainer = container_ && shown_->parent() == container_.get();
        if (inContainer) container_->removeChild(shown_.get());
        int cw, ch;
        if (mode == ImageLayout::SCALE_MODE_ASPECT_FILL) {
            cw = frame.width();
            ch = frame.height();
        } else {
            cw = static_cast<int>(std::lround(shown_->width()));
            ch = static_cast<int>(std::lround(shown_->height()));
        }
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
            hasCachedBitmap_ = std::dynamic_pointer_cast<platform::Bitmap>(cachedObject) != nullptr;
            if (container_) container_->addChild(shown_);
        }
        return;
    }

    // 13. Scaled bitmaps are smoothed.
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(shown_)) {
        if (bitmap->scaleX() != 1 || bitmap->scaleY() != 1) bitmap->setSmoothing(true);
    }
}

}  // namespace ui::display
