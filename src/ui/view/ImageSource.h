#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace ui::view {

class ImageView;
class ImageSource;
using ImageSourcePtr = std::shared_ptr<ImageSource>;

// One picture shared by several image views. Views register their interest;
// the source tells each of them the local address once it has one (or gives
// them the error graphic), and may ask them to crop the picture to an aspect
// ratio. The media services extend it with sources for local files and for
// downloads, which start and stop their work in updateAfterInterestChange.
class ImageSource : public std::enable_shared_from_this<ImageSource> {
public:
    // Makes the error graphic (the "class" of the error graphic).
    using ErrorGraphicFactory = std::function<platform::DisplayObjectPtr()>;

    static constexpr int DEFAULT_ERROR_COLOR = 6710886;  // 0x666666

    explicit ImageSource(std::optional<std::string> url = std::nullopt);
    virtual ~ImageSource();
    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    // Sets the error graphic's maker and its colour (-1: not recoloured).
    static void setErrorContentGraphic(ErrorGraphicFactory assetClass, int color = -1);
    // A new error graphic: the maker's graphic recoloured to the error colour
    // (when above -1); without a maker a 100 x 100 square of that colour.
    static platform::DisplayObjectPtr getErrorContentGraphic();
    // The shared source without an address that gives every view the error graphic.
    static const ImageSourcePtr& ErrorSource();

    // Width / height the views crop the picture to; 0: no cropping.
    double cropRatio() const { return cropRatio_; }
    void setCropRatio(double ratio) { cropRatio_ = ratio; }

    const std::optional<std::string>& url() const { return url_; }
    bool hasUrl() const { return url_.has_value(); }
    size_t numInterestedViews() const;

    // ui/view: a view wants the picture; it is told the address at once when
    // there is one (the error graphic for ErrorSource), else later.
    void registerInterest(ImageView& view);
    void deregisterInterest(ImageView& view);

protected:
    // Keeps the address and tells every registered view to load it, the last
    // registered first; none forgets the address and tells nobody.
    void assignUrl(std::optional<std::string> url);
    // Gives every registered view, the last registered first, an error graphic.
    void assignErrorContent();
    // Called when the first view registers (true) and the last leaves (false).
    virtual void updateAfterInterestChange(bool hasInterest) { (void)hasInterest; }

private:
    std::vector<std::shared_ptr<ImageView>> liveViews() const;

    double cropRatio_ = 0;
    std::optional<std::string> url_;
    std::optional<std::vector<std::weak_ptr<ImageView>>> views_;
    bool isErrorSource_ = false;
};

}  // namespace ui::view
