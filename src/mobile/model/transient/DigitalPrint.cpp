/*
 * Keeps one photo's print sizes as links, each with a quantity and a crop, and writes them out as
 * XML for the order. Most calls act on the current size: they look up the link for current_ and do
 * nothing, or give zero or null, when there is none. The photo's bitmap lives in a selection
 * object that several prints may share, while thumbnails hang on each link's holder data. After
 * the bitmap changes, thumbnails that show another one are therefore cleared.
 */
#include "mobile/model/transient/DigitalPrint.h"

#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "platform/core/NumberFormat.h"
#include "platform/display/Bitmap.h"
#include "project_designer/utils/LowResolutionValidator.h"
#include "project_designer/utils/XMLUtil.h"

namespace mobile::model::transient {

using project_designer::utils::XMLUtil;
using project_designer::views::containers::HolderVO;
using project_designer::views::containers::HolderVOPtr;

DigitalPrint::DigitalPrint(domain::AlbumImagePtr image, const ObjectTranslator& translator,
                           const DigitalPrint* referencePrint)
    : albumImage(std::move(image)) {
    // A print without a photo still gets a selection object, built around null, because the bitmap
    // methods use selection_ without a check.
    if (referencePrint)
        selection_ = referencePrint->selection_;
    else
        selection_ = std::make_shared<PrintSelectionData>(
            albumImage ? translator.convertImageToProjectDesignSelection(*albumImage) : nullptr);
}

void DigitalPrint::updateBitmapData(std::shared_ptr<platform::BitmapData> bitmap) {
    if (bitmap == selection_->bmpData()) return;
    // The selection must take the new bitmap before the clearing, which compares each thumbnail
    // with the bitmap the selection holds by then.
    selection_->update(std::move(bitmap));
    clearStaleThumbnails();
}

void DigitalPrint::disposeBitmapData() {
    selection_->dispose();
    clearStaleThumbnails();
}

void DigitalPrint::clearStaleThumbnails() {
    for (auto& link : links_) {
        // Bitmaps are compared by pointer. Once the selection has none, a thumbnail that still
        // shows one counts as stale too.
        if (link.data && link.data->thumbnail() && link.data->thumbnail()->bitmapData() != selection_->bmpData())
            link.data->setThumbnail(nullptr);
    }
}

HolderVOPtr DigitalPrint::getCurrentData(const HolderVOPtr& previousData) {
    // This is the link's own holder, not a copy, so the thumbnail set below is also the one
    // clearStaleThumbnails later looks at.
    HolderVOPtr data = getDataByProductRemoteId(current_);
    if (!data) return nullptr;
    // Reusing the earlier thumbnail takes no new retain. Taking one here as well would leave the
    // row with two shares to give back.
    if (previousData) {
        data->setThumbnail(previousData->thumbnail());
    } else if (selection_->bmpData()) {
        // A fresh display object: the old one may be shared with the row's
        // earlier data.
        data->setThumbnail(std::make_shared<platform::Bitmap>(selection_->retain()));
    } else {
        data->setThumbnail(nullptr);
    }
    return data;
}

// The result points into links_, so it is invalid once a link is added and the vector reallocates.
// Don't hold it across addProduct or setCurrentProductRemoteId.
DigitalPrintLkn* DigitalPrint::find(int32_t id) {
    if (id == -1) return nullptr;
    for (auto& link : links_)
        if (link.isValid() && link.productPriceBreakLks->getRemoteId() == id) return &link;
    return nullptr;
}

// Both overloads share one search. The cast is right only as long as the non-const find modifies
// nothing.
const DigitalPrintLkn* DigitalPrint::find(int32_t id) const { return const_cast<DigitalPrint*>(this)->find(id); }

void DigitalPrint::setCurrentProductRemoteId(int32_t id) {
    if (id == current_) return;
    // Set before the signal so that listeners read the new size. The id becomes current even if no
    // valid link results; the quantity then reads as 0 and setCurrentQuantity has no effect.
    current_ = id;
    if (id != -1 && !find(id)) links_.push_back({0, cartItem ? cartItem->getProduct(id) : nullptr, nullptr});
    productChanged_.emit();
}

int32_t DigitalPrint::getCurrentQuantity() const {
    const auto* link = find(current_);
    return link ? link->quantity : 0;
}

void DigitalPrint::setCurrentQuantity(int32_t quantity) {
    auto* link = find(current_);
    if (!link) return;
    link->quantity = quantity;
    quantitiesChanged_.emit();
}

transient::ProductPriceBreaksLksPtr DigitalPrint::getProductPriceBreaksLks() const {
    const auto* link = find(current_);
    return link ? link->productPriceBreakLks : nullptr;
}

void DigitalPrint::addProduct(const transient::ProductPriceBreaksLksPtr& product, int32_t quantity) {
    // Adding a known size raises its quantity: 2 and then 3 give one link with 5. The product must
    // not be null.
    if (auto* link = find(product->getRemoteId()))
        link->quantity += quantity;
    else
        links_.push_back({quantity, product, nullptr});
    // The first size added to a print without a current one becomes current. The link is already
    // in place, so listeners to either signal see the finished state.
    if (current_ == -1) {
        current_ = product->getRemoteId();
        productChanged_.emit();
    }
    if (quantity != 0) quantitiesChanged_.emit();
}

int32_t DigitalPrint::getQuantityByProduct(int32_t id) const {
    const auto* link = find(id);
    return link ? link->quantity : 0;
}

int32_t DigitalPrint::getTotalQuantity() const {
    int32_t total = 0;
    // Invalid links add nothing: they start at 0, and find never hands them out to be changed.
    for (const auto& link : links_) total += link.quantity;
    return total;
}

std::vector<transient::ProductPriceBreaksLksPtr> DigitalPrint::getUsedProductsLks() const {
    std::vector<transient::ProductPriceBreaksLksPtr> used;
    for (const auto& link : links_)
        if (link.isValid() && link.quantity > 0) used.push_back(link.productPriceBreakLks);
    return used;
}

void DigitalPrint::updateData(HolderVOPtr holder) {
    if (auto* link = find(current_)) link->data = std::move(holder);
}

void DigitalPrint::setDataByProductRemoteId(int32_t id, HolderVOPtr holder) {
    // Without a valid link for the id the holder is dropped silently.
    if (auto* link = find(id)) link->data = std::move(holder);
}

HolderVOPtr DigitalPrint::getDataByProductRemoteId(int32_t id) const {
    const auto* link = find(id);
    return link ? link->data : nullptr;
}

bool DigitalPrint::isResolutionValid(const project_designer::views::containers::ResolutionInfo& info) const {
    for (const auto& link : links_) {
        if (!link.isValid() || link.quantity <= 0 || !link.data) continue;
        const auto& holder = *link.data;
        const auto& product = *link.productPriceBreakLks->getProduct();
        const double w = product.width, h = product.height;
        // The print is turned to match the holder's orientation.
        const bool turned = (holder.width() > holder.height() && w < h) || (holder.height() > holder.width() && w > h);
        // With a 10 x 15 product and a 300 x 200 holder the print is turned, so 15 is passed as
        // the print's width. A square holder or product is never turned.
        return project_designer::utils::LowResolutionValidator::isResolutionValid(
            holder.imageWidth(), holder.imageHeight(), holder.internalWidth(), holder.internalHeight(), info,
            turned ? h : w, holder.width());
    }
    return true;
}

void DigitalPrint::appendData(pugi::xml_node prints) const {
    for (const auto& link : links_) {
        if (!link.isValid() || link.quantity == 0) continue;
        const auto& product = *link.productPriceBreakLks->getProduct();
        HolderVOPtr holder = link.data;
        if (!holder) {
            // Not drawn yet: the whole photo over the print size.
            holder = std::make_shared<HolderVO>();
            holder->setWidth(product.width);
            holder->setHeight(product.height);
            holder->setImageID(albumImage ? albumImage->id : 0);
        }
        pugi::xml_node print = prints.append_child("print");
        // Converts holder units to print units: a product width of 600 over a holder width of 300
        // gives 2. A holder without a width gets 1, which avoids dividing by zero.
        const double scale = holder->width() > 0 ? product.width / holder->width() : 1;
        holder->getDataXML(print.append_child("holders"), scale);
        XMLUtil::appendInt(print, "quantity", link.quantity);
        XMLUtil::appendInt(print, "productId", product.getRemoteId());
        XMLUtil::appendText(print, "type", "type" + std::to_string(product.getRemoteId()));
    }
}

std::string DigitalPrint::toString() const {
    return albumImage ? "albumRemoteId=" + platform::numberToText(albumImage->albumRemoteId) : "";
}

}  // namespace mobile::model::transient
