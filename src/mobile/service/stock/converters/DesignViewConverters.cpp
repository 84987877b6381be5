/*
 * Builds the designer's layout data from a product's stored views. The view conversion fills in
 * the background picture and its original size, then passes each design area to the holder
 * conversion, sharing the picture resolver with it.
 */
#include "mobile/service/stock/converters/DesignViewConverters.h"

#include <algorithm>

#include "project_designer/views/containers/GraphicFileVO.h"

namespace mobile::service::stock::converters {

namespace layouts = project_designer::views::layouts;
using project_designer::views::containers::GraphicFileVO;

namespace {

// With no resolver, or no address from it, the picture keeps its id and gets an empty address.
std::shared_ptr<GraphicFileVO> pictureOf(const StockImageUrl& resolver, const model::domain::IDomainObjectWithImageInfo& item) {
    return std::make_shared<GraphicFileVO>(item.getImageRemoteId(), resolver ? resolver(item).value_or("") : "");
}

}  // namespace

layouts::DesignHolderViewDataPtr ObjectToDesignHolderViewData::convert(const model::domain::DesignHolder& h) const {
    auto page = std::make_shared<layouts::DesignHolderViewData>(h.printWidth, h.printHeight, pictureOf(resolver_, h));
    const double bleedTrimX = h.bleedX + h.trimX;
    const double bleedTrimY = h.bleedY + h.trimY;
    // The smaller ratio is used for both axes: printing 300 x 100 from a 100 x 50 holder gives
    // min(3, 2) = 2, so x = 10 is placed at 20.
    const double scale = std::min(h.printWidth / h.width, h.printHeight / h.height);
    page->setHolderScale(scale);
    page->setX(scale * h.x);
    page->setY(scale * h.y);
    page->setWrapX(h.wrapX);
    page->setWrapY(h.wrapY);
    page->setEditable(true);
    // Shifts the display by one margin while the sizes below grow by two: width 100 with bleed 3
    // and trim 2 starts at -5 and is 110 wide.
    page->setDisplayX(-bleedTrimX);
    page->setDisplayY(-bleedTrimY);
    page->setPrintDimensions(h.printWidth + 2 * bleedTrimX, h.printHeight + 2 * bleedTrimY);
    page->setDislpayDimensions(h.printWidth + 2 * bleedTrimX, h.printHeight + 2 * bleedTrimY);
    return page;
}

std::shared_ptr<layouts::DesignViewViewData> ObjectToDesignViewViewData::convert(
    const model::domain::DesignViewModel& view) const {
    auto data = std::make_shared<layouts::DesignViewViewData>();
    data->background = pictureOf(resolver_, view);
    data->hideBackground = view.isValidHideBackground() || forceHideBackground_;
    data->backgroundOriginalWidth = view.originalImageWidth;
    data->backgroundOriginalHeight = view.originalImageHeight;
    const ObjectToDesignHolderViewData holders(resolver_);
    // Pages keep the order of the view's holders.
    for (const auto& holder : view.getHolders())
        if (auto page = holders.convert(*holder)) data->designHolders.push_back(std::move(page));
    return data;
}

}  // namespace mobile::service::stock::converters
