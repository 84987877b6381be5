#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Signal.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/Tween.h"
#include "ui/display/CachedImage.h"
#include "ui/layout/ImageLayout.h"
#include "ui/view/ImageSource.h"
#include "ui/view/View.h"

namespace ui::display {
class ImageDisplay;
}

namespace ui::view {

class ImageView;
using ImageViewPtr = std::shared_ptr<ImageView>;

// The view that shows a picture: a display object set directly (`image`), a
// picture loaded from a local file address through the global ImageLoader,
// or the picture of a shared ImageSource. It turns pictures by quarter
// turns, crops them to the source's aspect ratio, can keep them as a
// CachedImage rasterised at the size shown, shows the error graphic when
// loading fails, fades new pictures in and measures itself around the
// picture's aspect ratio.
class ImageView : public View {
public:
    static constexpr const char* TAG = "ImageView";
    // The fade-in of a new picture.
    static constexpr double FADE_IN_DURATION = 0.2;
    static constexpr double FADE_IN_START_ALPHA = 0.1;

    explicit ImageView(layout::ImageLayoutPtr imageLayout = nullptr, style::StylePtr style = nullptr);
    ~ImageView() override;

    // The address of a fall-back picture (for example the local stock picture
    // of a product category), used when a loaded picture has the wrong shape:
    // |1 - (width / height) / defaultAspectRatio| above defaultTolerance.
    std::optional<std::string> defaultUrl;
    double defaultAspectRatio = 1;
    double defaultTolerance = 0.1;

    // The object shown (any display object, a CachedImage or a CachedGraphic).
    const platform::DisplayObjectPtr& image() const { return image_; }
    // Shows the object as it is: withdraws the queued or running load and the
    // source, forgets localUrl, no fade-in, clears hasErrorContent.
    void setImage(platform::DisplayObjectPtr image);
    // The image when it is a CachedImage.
    display::CachedImagePtr getCachedImage() const;

    // The address loaded or being loaded ("" for none).
    const std::string& localUrl() const { return localUrl_; }
    void setLocalUrl(const std::string& url) { load(url); }

    // The frame's width / height once the view has a frame, before that the
    // layout's when above 0, else 0.
    int layoutWidth() const;
    int layoutHeight() const;

    // The loader may have the file resized to the view's size first.
    bool resizingEnabled() const { return resizingEnabled_; }
    void setResizingEnabled(bool value) { resizingEnabled_ = value; }
    // The picture shown is the error graphic.
    bool hasErrorContent() const { return hasErrorContent_; }
    // Told with the view when loading failed; made on first use.
    platform::Signal<ImageView*>& imageLoadError() { return imageLoadError_.get(); }
    void disableFadeIn() { fadeInDisabled_ = true; }
    bool isFadingIn() const { return fadeTween_ != nullptr; }
    bool isWaitingForRaster() const { return waitingForRaster_; }

    // Loads a local file address: a plain load (no caching) is queued to
    // start at once when the loader is idle, a cached one waits its turn.
    // Rotation in degrees: 0, 90, -90, 180, -180, 270 or -270.
    void load(const std::string& url, bool cache = false, int rotation = 0);
    // Shows the picture of a source once the source has an address.
    void loadSource(const ImageSourcePtr& source, bool cache = false, int rotation = 0);
    const ImageSourcePtr& source() const { return source_; }
    int rotation() const { return rotation_; }

    // Disposes the view and frees the picture (a CachedImage is disposed, a
    // bitmap's pixels released). Plain dispose() leaves the picture alone.
    void destroy();

    bool isImageView() const override { return true; }
    const layout::ImageLayout* imageLayout() const { return imageLayout_.get(); }

    // --- ui/view -------------------------------------------------------------
    // A source tells its address; ignored unless it is the view's source.
    void loadSourceUrl(const ImageSource* source, const std::string& url);
    // Shows the error graphic and tells imageLoadError.
    void setErrorContent(platform::DisplayObjectPtr content);
    // The loader hands over a loaded picture.
    void onContentLoaded(platform::DisplayObjectPtr content);
    // Crops to the source's ratio, wraps into a CachedImage when caching was
    // asked for, and shows the result.
    void assingContent(platform::DisplayObjectPtr content, bool fadeIn);

    // The content turned by quarter turns (the same object for rotation 0).
    static platform::DisplayObjectPtr rotateContent(const platform::DisplayObjectPtr& content, int rotation);

protected:
    void onMeasure(bool changedConstraints, int widthConstraint, int heightConstraint) override;
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) override;
    void onDispose() override;

private:
    void prepare(bool cache, int rotation);
    void assignImage(platform::DisplayObjectPtr image, bool fadeIn);
    void withdrawFromSource();
    void stopWaitingForRaster();
    void onRasterReady();
    void startFadeIn(const platform::DisplayObjectPtr& target);
    void finishFade();

    layout::ImageLayoutPtr imageLayout_;
    platform::DisplayObjectPtr image_;
    std::string localUrl_;
    bool resizingEnabled_ = false;
    bool hasErrorContent_ = false;
    ImageSourcePtr source_;
    int rotation_ = 0;
    bool fadeInPending_ = false;
    bool fadeInDisabled_ = false;
    bool cache_ = false;
    platform::TweenPtr fadeTween_;
    bool waitingForRaster_ = false;
    platform::Connection rasterConnection_;
    double rememberedAlpha_ = 1;
    bool fadeAfterRaster_ = false;
    platform::LazySignal<ImageView*> imageLoadError_;
};

}  // namespace ui::view
