#pragma once

#include <memory>

#include "platform/core/Signal.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "util/memory/ICacheEntry.h"

namespace ui::display {

class CachedImage;
using CachedImagePtr = std::shared_ptr<CachedImage>;

// A loaded picture that is turned into one bitmap (its raster) at the size
// it is shown. Rasterising happens on a shared queue worked in time slices on
// the frame loop, paused while the engine animates or runs an expensive
// operation. It is an entry of the memory cache: list rows keep it under
// their item, so a row that scrolls back in shows its picture at once.
//
// It is never shown itself: image displays show what cache() and getBitmap()
// give. Before any raster exists it reports the picture's size through an
// invisible placeholder rectangle. Held by std::shared_ptr (std::make_shared).
class CachedImage : public platform::Shape, public util::memory::ICacheEntry {
public:
    explicit CachedImage(platform::DisplayObjectPtr picture);
    ~CachedImage() override;

    // engine-internal: switches the rasterising queue on and off. Off keeps
    // the waiting images; on again rasterises them in their order.
    static void setQueueState(bool active);
    static bool isQueueActive();
    // Images waiting to be rasterised (diagnostics, tests).
    static size_t queueLength();

    // Told once the raster has been drawn; made on first use.
    platform::Signal<CachedImage*>& bitmapDataUpdated() { return bitmapDataUpdated_.get(); }

    // A raster exists and the picture has been let go.
    bool hasValidBitmapData() const { return raster_ != nullptr && !picture_; }

    // The raster's size when there is one, else the placeholder's.
    double width() const override;
    double height() const override;

    // The picture while it is neither held for rasterising nor replaced by a
    // raster; otherwise none.
    platform::DisplayObjectPtr image() const;
    const platform::BitmapDataPtr& bitmapData() const { return raster_; }
    // The raster size asked for (-1 x -1 until one is asked for).
    int rasterWidth() const { return bmpWidth_; }
    int rasterHeight() const { return bmpHeight_; }

    // ui/display: what to show in place of the picture when it is shown at
    // width x height: the picture's own bitmap when it is within 2 pixels of
    // that size (adopted as the raster), else a holder sprite that shows the
    // picture until the raster is drawn and the raster afterwards.
    platform::DisplayObjectPtr cache(int width, int height);
    // ui/display: a new bitmap over the raster (made empty first when the
    // picture waits to be rasterised), or none before cache() was called.
    std::shared_ptr<platform::Bitmap> getBitmap();

    // The bytes the entry costs: 3 per pixel when the known pixels are
    // opaque, else 4; the raster size asked for when set, else the known
    // pixels' size, else 450.
    double getSize() const override;
    // Leaves the raster queue, drops the listeners, frees the raster's and
    // the picture's pixels and lets go of the picture and the holder.
    void dispose() override;
    bool disposed() const { return disposed_; }

    // Draws one queued image (the raster queue's step).
    void rasterize();

private:
    static void enqueue(const CachedImagePtr& image);
    static void dequeue(const CachedImage* image);
    void createRaster();
    bool pictureIsOpaqueBitmap() const;

    platform::DisplayObjectPtr picture_;
    platform::BitmapDataPtr raster_;
    std::shared_ptr<platform::Sprite> holder_;
    int bmpWidth_ = -1;
    int bmpHeight_ = -1;
    bool disposed_ = false;
    platform::LazySignal<CachedImage*> bitmapDataUpdated_;
};

}  // namespace ui::display
