/*
 * Hands one picture's local address, or an error graphic, to the views registered with it. The
 * source knows its views by weak pointers, while a view holds the source strongly, so the two do
 * not keep each other alive. assignUrl and assignErrorContent call back into the registered views,
 * and registerInterest serves a view that comes after the address is known.
 */
#include "ui/view/ImageSource.h"

#include <algorithm>

#include "platform/display/Shape.h"
#include "ui/view/ImageView.h"

namespace ui::view {

namespace {

struct ErrorGraphicSettings {
    ImageSource::ErrorGraphicFactory factory;
    int color = ImageSource::DEFAULT_ERROR_COLOR;
};

ErrorGraphicSettings& errorGraphic() {
    static ErrorGraphicSettings settings;
    return settings;
}

void recolour(platform::DisplayObject& object, int color) {
    platform::ColorTransform ct = object.colorTransform();
    ct.setColor(static_cast<uint32_t>(color) & 0xFFFFFF);
    object.setColorTransform(ct);
}

}  // namespace

ImageSource::ImageSource(std::optional<std::string> url) { assignUrl(std::move(url)); }

ImageSource::~ImageSource() = default;

void ImageSource::setErrorContentGraphic(ErrorGraphicFactory assetClass, int color) {
    errorGraphic().factory = std::move(assetClass);
    errorGraphic().color = color;
}

platform::DisplayObjectPtr ImageSource::getErrorContentGraphic() {
    const auto& settings = errorGraphic();
    if (settings.factory) {
        platform::DisplayObjectPtr graphic = settings.factory();
        if (graphic && settings.color > -1) recolour(*graphic, settings.color);
        return graphic;
    }
    auto square = std::make_shared<platform::Shape>();
    // A colour of -1 means no recolouring, which a plain square cannot honour, so it is clamped to
    // 0 and drawn black; masked unclamped, -1 would become 0xFFFFFF, white.
    square->graphics().beginFill(static_cast<uint32_t>(std::max(settings.color, 0)) & 0xFFFFFF, 1);
    square->graphics().drawRect(0, 0, 100, 100);
    square->graphics().endFill();
    return square;
}

const ImageSourcePtr& ImageSource::ErrorSource() {
    static const ImageSourcePtr source = [] {
        auto s = std::make_shared<ImageSource>();
        s->isErrorSource_ = true;
        return s;
    }();
    return source;
}

size_t ImageSource::numInterestedViews() const { return liveViews().size(); }

std::vector<std::shared_ptr<ImageView>> ImageSource::liveViews() const {
    std::vector<std::shared_ptr<ImageView>> result;
    if (!views_) return result;
    for (const auto& weak : *views_)
        if (auto view = weak.lock()) result.push_back(view);
    return result;
}

void ImageSource::assignUrl(std::optional<std::string> url) {
    if (!url) {
        url_.reset();
        return;
    }
    url_ = std::move(url);
    const std::string address = *url_;
    // The strong copies keep the views alive during the calls, and views_ may change under the
    // loop when a view registers or withdraws.
    auto views = liveViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) (*it)->loadSourceUrl(this, address);
}

void ImageSource::assignErrorContent() {
    auto views = liveViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) (*it)->setErrorContent(getErrorContentGraphic());
}

void ImageSource::registerInterest(ImageView& view) {
    if (!views_) views_.emplace();
    for (const auto& weak : *views_)
        if (weak.lock().get() == &view) return;
    // Expired entries go first, so that a size of 1 after the push means this is the only live
    // view. With one dead entry left in, the size would be 2 and the hook would not run.
    std::erase_if(*views_, [](const std::weak_ptr<ImageView>& w) { return w.expired(); });
    views_->push_back(std::static_pointer_cast<ImageView>(view.shared_from_this()));
    if (views_->size() == 1) updateAfterInterestChange(true);
    if (url_) {
        view.loadSourceUrl(this, *url_);
    } else if (isErrorSource_) {
        view.setErrorContent(getErrorContentGraphic());
    }
}

void ImageSource::deregisterInterest(ImageView& view) {
    if (!views_) return;
    // A call on an already empty list must not report the loss of interest again.
    const auto before = views_->size();
    std::erase_if(*views_, [&view](const std::weak_ptr<ImageView>& w) {
        auto locked = w.lock();
        return !locked || locked.get() == &view;
    });
    if (before > 0 && views_->empty()) updateAfterInterestChange(false);
}

}  // namespace ui::view
