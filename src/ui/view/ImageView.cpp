/*
 * Shows one display object and handles its way from request to screen. load and loadSource clear
 * the view through prepare, then queue it with ImageLoader, directly or once the source has an
 * address; onContentLoaded takes the result, which is rotated, cropped, wrapped and stored.
 * assignImage only marks a fade as pending, and onRender starts it, or first hides a CachedImage
 * until its pixels exist. A running fade holds an animation lock on UIEngine, which has to be
 * released exactly once however the fade ends.
 */
#include "ui/view/ImageView.h"

#include "ui/layout/Alignment.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "ui/UIEngine.h"
#include "ui/display/DisplayUtils.h"
#include "ui/display/ImageDisplay.h"
#include "ui/view/ImageLoader.h"

namespace ui::view {

using layout::Layout;

ImageView::ImageView(layout::ImageLayoutPtr imageLayout, style::StylePtr style)
    : View(imageLayout ? imageLayout : std::make_shared<layout::ImageLayout>(), std::move(style)) {
    imageLayout_ = std::static_pointer_cast<layout::ImageLayout>(layoutParams());
}

ImageView::~ImageView() {
    rasterConnection_.disconnect();
    if (fadeTween_) {
        // A view dropped while fading must not keep the engine at the animation rate.
        auto running = std::move(fadeTween_);
        running->kill();
        UIEngine::sharedEngine().unlockAnimation(this);
    }
}

display::CachedImagePtr ImageView::getCachedImage() const {
    return std::dynamic_pointer_cast<display::CachedImage>(image_);
}

void ImageView::setImage(platform::DisplayObjectPtr image) {
    // A recycled row must never show the picture of the item it showed
    // before: the queued or running load is withdrawn too.
    ImageLoader::cancel(*this);
    localUrl_.clear();
    withdrawFromSource();
    hasErrorContent_ = false;
    assignImage(std::move(image), false);
}

int ImageView::layoutWidth() const {
    if (hasFrame()) return frame().width();
    return layoutParams()->width > 0 ? layoutParams()->width : 0;
}

int ImageView::layoutHeight() const {
    if (hasFrame()) return frame().height();
    return layoutParams()->height > 0 ? layoutParams()->height : 0;
}

// Both kinds of load start here, withdrawing the earlier request before the new one is made. The
// old picture goes at once, so the view stays empty until the next one arrives.
void ImageView::prepare(bool cache, int rotation) {
    if (image_) {
        setImage(nullptr);
    } else {
        ImageLoader::cancel(*this);
        localUrl_.clear();
        withdrawFromSource();
    }
    cache_ = cache;
    rotation_ = rotation;
    hasErrorContent_ = false;
}

void ImageView::load(const std::string& url, bool cache, int rotation) {
    if (disposed()) return;
    prepare(cache, rotation);
    if (url.empty()) return;
    localUrl_ = url;
    ImageLoader::load(*this, !cache);
}

void ImageView::loadSource(const ImageSourcePtr& source, bool cache, int rotation) {
    if (disposed()) return;
    prepare(cache, rotation);
    if (!source) return;
    // Set before registering, because registerInterest may call loadSourceUrl at once, and that
    // ignores a source other than source_.
    source_ = source;
    source->registerInterest(*this);
}

void ImageView::loadSourceUrl(const ImageSource* source, const std::string& url) {
    // The source walks a snapshot of its views, so a call can still arrive after the view has
    // withdrawn or moved to another source.
    if (disposed() || !source || source != source_.get()) return;
    localUrl_ = url;
    ImageLoader::load(*this, false);
}

void ImageView::withdrawFromSource() {
    if (!source_) return;
    auto source = std::move(source_);
    source_.reset();
    source->deregisterInterest(*this);
}

void ImageView::setErrorContent(platform::DisplayObjectPtr content) {
    if (disposed()) return;
    hasErrorContent_ = true;
    // The error graphic is cropped and cached like a picture, but neither rotated nor faded in.
    assingContent(std::move(content), false);
    imageLoadError_.emit(this);
}

void ImageView::onContentLoaded(platform::DisplayObjectPtr content) {
    if (disposed()) return;
    // Rotation comes before the crop in assingContent, so the source's ratio applies to the
    // picture as seen: 400 x 300 turned by 90 is cropped as 300 x 400.
    content = rotateContent(content, rotation_);
    assingContent(std::move(content), !UIEngine::sharedEngine().isRunningExpensiveOps());
}

void ImageView::assingContent(platform::DisplayObjectPtr content, bool fadeIn) {
    if (content && source_ && source_->cropRatio() > 0)
        content = display::DisplayUtils::changeDisplayAspectRatio(content, source_->cropRatio(),
                                                                  style::Style::CONTENT_ALIGN_CENTER, 0.05);
    if (content && cache_) content = std::make_shared<display::CachedImage>(content);
    assignImage(std::move(content), fadeIn);
}

// The turn is about the content's own origin and moves it off the positive side; the shift brings
// it back. A 400 x 300 picture turned by 90 covers x from -300 to 0, so x grows by the height,
// 300. The outer sprite keeps its own position, scale and rotation untouched, so callers can
// measure and scale the turned picture as a whole.
platform::DisplayObjectPtr ImageView::rotateContent(const platform::DisplayObjectPtr& content, int rotation) {
    if (!content || rotation == 0) return content;
    if (rotation == -270) rotation = 90;
    if (rotation == 270) rotation = -90;
    const double w = content->width();
    const double h = content->height();
    if (rotation == 90) {
        content->setX(content->x() + h);
    } else if (rotation == 180 || rotation == -180) {
        content->setX(content->x() + w);
        content->setY(content->y() + h);
    } else if (rotation == -90) {
        content->setY(content->y() + w);
    }
    content->setRotation(rotation);
    auto turned = std::make_shared<platform::Sprite>();
    turned->addChild(content);
    return turned;
}

void ImageView::assignImage(platform::DisplayObjectPtr image, bool fadeIn) {
    if (image == image_) return;
    if (fadeTween_) {
        // The running fade jumps to its end (releasing its lock); the new
        // picture shows without one.
        auto running = fadeTween_;
        // Finishing the tween may run finishFade through onComplete, which clears fadeTween_; the
        // check after it covers the case where it does not, so the lock is released once either
        // way.
        running->setProgress(1);
        if (fadeTween_ == running) finishFade();
        fadeInPending_ = false;
    } else {
        fadeInPending_ = fadeIn && !fadeInDisabled_;
    }
    if (waitingForRaster_) stopWaitingForRaster();
    image_ = std::move(image);
    invalidateLayout();
    invalidateDisplay();
}

// dispose() comes first, so the fade and the wait for the raster have ended before the pixels go.
// Another holder of the same picture loses it too, so call this only when the view is its sole
// user.
void ImageView::destroy() {
    auto image = image_;
    dispose();
    if (auto cached = std::dynamic_pointer_cast<display::CachedImage>(image)) {
        cached->dispose();
    } else if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(image)) {
        if (bitmap->bitmapData()) bitmap->bitmapData()->dispose();
    }
}

void ImageView::onMeasure(bool changedConstraints, int widthConstraint, int heightConstraint) {
    if (!image_) {
        View::onMeasure(changedConstraints, widthConstraint, heightConstraint);
        return;
    }
    const Layout& lp = *layoutParams();
    const geom::Bounds& margin = lp.margin ? *lp.margin : *Layout::NO_MARGIN;
    const geom::BoundsPtr paddingPtr = display::DisplayUtils::adjustPadding(lp.padding, style().get());
    const geom::Bounds& p = paddingPtr ? *paddingPtr : *Layout::NO_PADDING;

    // The natural size of the picture.
    const auto savedScroll = image_->scrollRect();
    // width() and height() depend on the scale and the scroll rectangle, so both are neutralised
    // to read the natural size and put back at the end, as the object may be on screen.
    const double savedScaleX = image_->scaleX();
    const double savedScaleY = image_->scaleY();
    image_->setScaleX(1);
    image_->setScaleY(1);
    image_->setScrollRect(std::nullopt);
    const double imageWidth = image_->width();
    const double imageHeight = image_->height();
    auto cached = getCachedImage();
    // A CachedImage that already has pixels counts with its size as it is; other pictures are
    // scaled to the fixed side below.
    const bool fixedRaster = cached && cached->bitmapData();

    const bool wrapWidth = lp.width == Layout::WRAP_CONTENT;
    const bool wrapHeight = lp.height == Layout::WRAP_CONTENT;
    int width = 0;
    int height = 0;
    if (wrapWidth && wrapHeight) {
        width = calculateDimension(p.left + p.right + static_cast<int>(imageWidth), widthConstraint, lp.minWidth,
                                   margin.left, margin.right);
        height = calculateDimension(p.top + p.bottom + static_cast<int>(imageHeight), heightConstraint,
                                    lp.minHeight, margin.top, margin.bottom);
    } else if (wrapWidth) {
        height = calculateDimension(lp.height, heightConstraint, lp.minHeight, margin.top, margin.bottom);
        // The free side follows the aspect ratio: for a 400 x 200 picture, a height of 120 and
        // padding of 10 all round, target is 100, scaled is 200 and the width asked for is 220.
        // The lower limit of 1 applies when the padding uses up the height, and a picture of
        // height 0 gives 0 instead of a division by zero.
        const double target = std::max(1, height - p.top - p.bottom);
        const double scaled = fixedRaster ? imageWidth : (imageHeight > 0 ? imageWidth * target / imageHeight : 0);
        width = calculateDimension(p.left + p.right + static_cast<int>(scaled), widthConstraint, lp.minWidth,
                                   margin.left, margin.right);
    } else if (wrapHeight) {
        width = calculateDimension(lp.width, widthConstraint, lp.minWidth, margin.left, margin.right);
        const double target = std::max(1, width - p.left - p.right);
        const double scaled = fixedRaster ? imageHeight : (imageWidth > 0 ? imageHeight * target / imageWidth : 0);
        height = calculateDimension(p.top + p.bottom + static_cast<int>(scaled), heightConstraint, lp.minHeight,
                                    margin.top, margin.bottom);
    } else {
        width = calculateDimension(lp.width, widthConstraint, lp.minWidth, margin.left, margin.right);
        height = calculateDimension(lp.height, heightConstraint, lp.minHeight, margin.top, margin.bottom);
    }

    image_->setScaleX(savedScaleX);
    image_->setScaleY(savedScaleY);
    image_->setScrollRect(savedScroll);
    setMeasuredDimensions(width, height);
}

display::IDisplayPtr ImageView::onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) {
    auto imageDisplay = std::dynamic_pointer_cast<display::ImageDisplay>(currentDisplay);
    if (!imageDisplay)
        imageDisplay = std::make_shared<display::ImageDisplay>(layoutParams()->padding, imageLayout_->scaleMode);
    const auto& currentStyle = style();
    const layout::ContentAlign align = layout::effectiveContentAlign(currentStyle.get(), *layoutParams());
    // The pending fade is used up by this render even when the engine is busy; the picture then
    // appears at once and does not fade in at a later render.
    const bool fade = fadeInPending_ && !UIEngine::sharedEngine().isRunningExpensiveOps();
    fadeInPending_ = false;
    imageDisplay->update(image_, frame(), changedSize, align, currentStyle, hasErrorContent_);

    if (auto rendered = imageDisplay->renderedView()) {
        auto cached = getCachedImage();
        if (cached && !cached->hasValidBitmapData() && imageDisplay->hasCachedBitmap()) {
            // A repeated render during the wait must leave rememberedAlpha_ alone: remembering the
            // 0 set below would bring the picture back invisible.
            if (!(waitingForRaster_ && rendered->alpha() <= 0.001)) {
                rasterConnection_.disconnect();
                waitingForRaster_ = true;
                rememberedAlpha_ = rendered->alpha();
                fadeAfterRaster_ = fade;
                std::weak_ptr<View> weak = weak_from_this();
                rasterConnection_ = cached->bitmapDataUpdated().connectOnce([weak](display::CachedImage*) {
                    if (auto self = std::static_pointer_cast<ImageView>(weak.lock())) self->onRasterReady();
                });
                rendered->setAlpha(0);
            }
        } else if (fade) {
            startFadeIn(rendered);
        }
    }
    return imageDisplay;
}

void ImageView::onRasterReady() {
    if (!waitingForRaster_) return;
    const bool fade = fadeAfterRaster_ && !UIEngine::sharedEngine().isRunningExpensiveOps();
    waitingForRaster_ = false;
    rasterConnection_.disconnect();
    auto rendered = renderedView();
    // Restored before the fade, because Tween::from animates from the start alpha, 0.1, to the
    // alpha it finds; on a still hidden picture it would end at 0.
    if (rendered) rendered->setAlpha(rememberedAlpha_);
    if (fade && rendered) startFadeIn(rendered);
}

void ImageView::stopWaitingForRaster() {
    waitingForRaster_ = false;
    rasterConnection_.disconnect();
}

void ImageView::startFadeIn(const platform::DisplayObjectPtr& target) {
    if (fadeTween_) return;
    UIEngine::sharedEngine().lockForAnimation(this);
    std::weak_ptr<View> weak = weak_from_this();
    platform::TweenVars vars;
    vars.set("alpha", FADE_IN_START_ALPHA);
    vars.set("onComplete", [weak] {
        if (auto self = std::static_pointer_cast<ImageView>(weak.lock())) self->finishFade();
    });
    fadeTween_ = platform::Tween::from(std::static_pointer_cast<platform::NumericProperties>(target),
                                       FADE_IN_DURATION, vars);
}

void ImageView::finishFade() {
    // Without a tween there is no lock to give back, so a second call does nothing.
    if (!fadeTween_) return;
    fadeTween_.reset();
    UIEngine::sharedEngine().unlockAnimation(this);
}

void ImageView::onDispose() {
    if (fadeTween_) {
        auto running = fadeTween_;
        // Cleared before the kill, so that a completion reported during it finds no tween in
        // finishFade and does not unlock a second time.
        fadeTween_.reset();
        running->kill();
        UIEngine::sharedEngine().unlockAnimation(this);
    }
    // Whatever it shows, a disposed view takes no further picture.
    ImageLoader::cancel(*this);
    stopWaitingForRaster();
    withdrawFromSource();
    imageLoadError_.dispose();
    View::onDispose();
}

}  // namespace ui::view
