/*
 * Stands in for a picture with a rectangle of its size and turns the picture into bitmap pixels of
 * a requested size through a queue shared by the whole program. cache() either adopts a bitmap
 * that already fits or moves the picture into a holder sprite and queues the image. runIteration()
 * later calls rasterize(), which draws the holder, swaps the picture for the bitmap and signals.
 * The queue holds weak references and stands still while the engine pauses rasterizing.
 */
#include "ui/display/CachedImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "ui/UIEngine.h"
#include "util/concurrency/AsyncTask.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace ui::display {

namespace {

// The shared rasterising queue.
struct RasterQueue {
    bool active = true;
    bool hooked = false;
    std::vector<std::weak_ptr<CachedImage>> images;
    // Null means that no run is scheduled, so the next enqueue() on an active queue must schedule
    // one.
    std::shared_ptr<util::concurrency::AsyncTask> task;
    platform::ScopedConnection engineConnection;
};

RasterQueue& rasterQueue() {
    static RasterQueue queue;
    return queue;
}

void cancelTask(RasterQueue& q) {
    if (q.task) {
        q.task->cancel();
        q.task.reset();
    }
}

bool runIteration();

void scheduleTask(RasterQueue& q) {
    q.task = std::make_shared<util::concurrency::AsyncTask>([] { return runIteration(); });
    util::concurrency::AsyncTaskExecutor::schedule(q.task);
}

bool runIteration() {
    auto& q = rasterQueue();
    CachedImagePtr image;
    // Entries whose image was destroyed while waiting are skipped, so one run rasterizes at most
    // one live image.
    while (!image && !q.images.empty()) {
        image = q.images.front().lock();
        q.images.erase(q.images.begin());
    }
    const bool more = !q.images.empty();
    // Dropped before rasterize() emits its signal, so a listener that queues another image finds
    // no task and schedules a fresh one.
    if (!more) q.task.reset();
    if (image) image->rasterize();
    return more;
}

// The queue follows the engine's rule: off while the frame rate is above the
// idle rate or an expensive operation runs.
void hookEngine() {
    auto& q = rasterQueue();
    if (q.hooked) return;
    // Set before connecting, because setQueueState() calls hookEngine() again.
    q.hooked = true;
    auto& engine = UIEngine::sharedEngine();
    q.active = !engine.isRasterizingPaused();
    q.engineConnection = engine.rasterizingPausedChanged().connect(
        [](bool paused) { CachedImage::setQueueState(!paused); });
}

}  // namespace

CachedImage::CachedImage(platform::DisplayObjectPtr picture) : picture_(std::move(picture)) {
    const double w = picture_ ? picture_->width() : 0;
    const double h = picture_ ? picture_->height() : 0;
    graphics().beginFill(0, 1);
    graphics().drawRect(0, 0, w, h);
    graphics().endFill();
}

CachedImage::~CachedImage() = default;

void CachedImage::setQueueState(bool active) {
    hookEngine();
    auto& q = rasterQueue();
    if (q.active == active) return;
    q.active = active;
    // Pausing drops only the task; waiting images stay in the list and get a new task on resuming.
    if (!active) {
        cancelTask(q);
    } else if (!q.images.empty() && !q.task) {
        scheduleTask(q);
    }
}

bool CachedImage::isQueueActive() {
    hookEngine();
    return rasterQueue().active;
}

size_t CachedImage::queueLength() {
    auto& q = rasterQueue();
    // Entries of destroyed images linger until a run or dequeue() removes them, so only live ones
    // count.
    return static_cast<size_t>(
        std::count_if(q.images.begin(), q.images.end(), [](const auto& w) { return !w.expired(); }));
}

void CachedImage::enqueue(const CachedImagePtr& image) {
    hookEngine();
    auto& q = rasterQueue();
    q.images.push_back(image);
    if (q.active && !q.task) scheduleTask(q);
}

void CachedImage::dequeue(const CachedImage* image) {
    auto& q = rasterQueue();
    const auto before = q.images.size();
    std::erase_if(q.images, [image](const std::weak_ptr<CachedImage>& w) {
        auto locked = w.lock();
        return !locked || locked.get() == image;
    });
    if (q.images.size() != before && q.images.empty()) cancelTask(q);
}

double CachedImage::width() const {
    if (raster_) return raster_->width();
    return platform::Shape::width();
}

double CachedImage::height() const {
    if (raster_) return raster_->height();
    return platform::Shape::height();
}

platform::DisplayObjectPtr CachedImage::image() const {
    // Once cache() has taken the picture over, it sits in the holder or has given way to the
    // raster.
    if (holder_ || raster_) return nullptr;
    return picture_;
}

bool CachedImage::pictureIsOpaqueBitmap() const {
    auto* bitmap = dynamic_cast<platform::Bitmap*>(picture_.get());
    return bitmap && bitmap->bitmapData() && !bitmap->bitmapData()->disposed() &&
           !bitmap->bitmapData()->transparent();
}

platform::DisplayObjectPtr CachedImage::cache(int width, int height) {
    if (disposed_) return nullptr;
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(picture_)) {
        const auto& data = bitmap->bitmapData();
        // A difference of one pixel per side is accepted: a 200 x 100 bitmap serves a request for
        // 201 x 99 as it is, while 202 x 100 goes through the queue.
        if (data && !data->disposed() && std::abs(data->width() - width) < 2 &&
            std::abs(data->height() - height) < 2) {
            // Close enough: the picture's own pixels are the raster.
            raster_ = data;
            picture_.reset();
            return bitmap;
        }
        bitmap->setSmoothing(true);
    }
    if (!picture_) return nullptr;
    graphics().clear();
    holder_ = std::make_shared<platform::Sprite>();
    // The holder takes over the picture's place and the picture moves to the holder's origin, so
    // that rasterize() draws it from the raster's top left corner.
    holder_->setX(picture_->x());
    holder_->setY(picture_->y());
    if (auto* parent = picture_->parent()) parent->removeChild(picture_.get());
    picture_->setX(0);
    picture_->setY(0);
    holder_->addChild(picture_);
    bmpWidth_ = width;
    bmpHeight_ = height;
    enqueue(std::static_pointer_cast<CachedImage>(shared_from_this()));
    return holder_;
}

void CachedImage::createRaster() {
    // A raster is at least one pixel and stays within what bitmap data takes.
    int w = std::clamp(bmpWidth_, 1, platform::BitmapData::kMaxSide);
    int h = std::clamp(bmpHeight_, 1, platform::BitmapData::kMaxSide);
    // The product is taken in 64 bits so it cannot overflow an int. Both sides shrink by the
    // square root of the excess, which keeps the proportions: four times too many pixels gives f =
    // 0.5 and halves each side.
    if (static_cast<int64_t>(w) * h > platform::BitmapData::kMaxPixels) {
        const double f = std::sqrt(static_cast<double>(platform::BitmapData::kMaxPixels) /
                                   (static_cast<double>(w) * h));
        w = std::max(1, static_cast<int>(w * f));
        h = std::max(1, static_cast<int>(h * f));
    }
    raster_ = std::make_shared<platform::BitmapData>(w, h, !pictureIsOpaqueBitmap(), 0);
}

std::shared_ptr<platform::Bitmap> CachedImage::getBitmap() {
    if (disposed_) return nullptr;
    // Before the queue reaches this image, the raster is made here still blank; rasterize() later
    // draws into the same pixels, so bitmaps handed out early fill in by themselves. Without an
    // earlier successful cache() there is nothing to return.
    if (!raster_) {
        if (!holder_ || !picture_) return nullptr;
        createRaster();
    }
    return std::make_shared<platform::Bitmap>(raster_);
}

void CachedImage::rasterize() {
    if (!picture_ || !holder_) return;
    if (const auto& window = picture_->scrollRect()) {
        platform::Rectangle wider = *window;
        // One raster pixel expressed in the picture's own units: at scale 0.5 the window grows by
        // 2. A zero scale is left out to avoid dividing by it.
        if (picture_->scaleX() != 0) wider.width += 1 / picture_->scaleX();
        if (picture_->scaleY() != 0) wider.height += 1 / picture_->scaleY();
        picture_->setScrollRect(wider);
    }
    if (!raster_) createRaster();
    // The raster's size is the shown size rounded: a picture shown at, say,
    // 201.75 rows is stretched by that fraction so its last row covers the
    // raster's last row instead of leaving it part-filled with the raster's
    // background (a dark line under the picture). A windowed picture was
    // widened above for the same reason.
    std::optional<platform::Matrix> fit;
    const double shownWidth = picture_->width(), shownHeight = picture_->height();
    if (!picture_->scrollRect() && shownWidth > 0 && shownHeight > 0) {
        fit = platform::Matrix();
        fit->scale(raster_->width() / shownWidth, raster_->height() / shownHeight);
    }
    raster_->draw(*holder_, fit, std::nullopt, platform::BlendMode::Normal, std::nullopt, false,
                  platform::StageQuality::Medium);
    holder_->removeChild(picture_.get());
    // The source pixels are released once drawn, so the picture's bitmap data must not be shared
    // with anything that still needs it.
    if (auto* bitmap = dynamic_cast<platform::Bitmap*>(picture_.get())) {
        if (bitmap->bitmapData()) bitmap->bitmapData()->dispose();
    }
    holder_->addChild(std::make_shared<platform::Bitmap>(raster_));
    picture_.reset();
    holder_.reset();
    // Emitted last, so listeners already see the finished raster and no picture.
    bitmapDataUpdated_.emit(this);
}

double CachedImage::getSize() const {
    const platform::BitmapData* known = nullptr;
    if (raster_ && !raster_->disposed()) {
        known = raster_.get();
    } else if (auto* bitmap = dynamic_cast<platform::Bitmap*>(picture_.get())) {
        if (bitmap->bitmapData() && !bitmap->bitmapData()->disposed()) known = bitmap->bitmapData().get();
    }
    // Opaque pixels count 3 bytes and others 4, so 100 x 50 comes to 15000 or 20000. A size
    // requested through cache() counts even while the image is still waiting for its raster.
    const double bytesPerPixel = known && !known->transparent() ? 3 : 4;
    if (bmpWidth_ != -1 || bmpHeight_ != -1) return static_cast<double>(bmpWidth_) * bmpHeight_ * bytesPerPixel;
    if (known) return static_cast<double>(known->width()) * known->height() * bytesPerPixel;
    return 450;
}

void CachedImage::dispose() {
    // Leaves the queue first, so no later run picks up a disposed image. Disposing the raster also
    // takes the pixels from bitmaps that getBitmap() handed out, since they share it.
    dequeue(this);
    bitmapDataUpdated_.dispose();
    if (raster_) raster_->dispose();
    raster_.reset();
    if (auto* bitmap = dynamic_cast<platform::Bitmap*>(picture_.get())) {
        if (bitmap->bitmapData()) bitmap->bitmapData()->dispose();
    }
    picture_.reset();
    holder_.reset();
    disposed_ = true;
}

}  // namespace ui::display
