#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "mobile/model/transient/PrintSelectionData.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "platform/core/Signal.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/ResolutionInfo.h"

namespace mobile::model::transient {

class CartItemDigitalPrint;

// One size of one print: its quantity and the photo's crop at that size.
// A link without a product is invalid: never found, written or checked.
struct DigitalPrintLkn {
    int32_t quantity = 0;
    transient::ProductPriceBreaksLksPtr productPriceBreakLks;
    project_designer::views::containers::HolderVOPtr data;
    bool isValid() const { return productPriceBreakLks != nullptr; }
};

// One photo of a digital-print item, printed in one or more sizes. Links
// are found by product remote id, first match; -1 finds nothing.
class DigitalPrint {
public:
    // Shares the reference print's selection, or makes one through the
    // translator.
    DigitalPrint(domain::AlbumImagePtr albumImage, const ObjectTranslator& translator,
                 const DigitalPrint* referencePrint = nullptr);

    domain::AlbumImagePtr albumImage;
    CartItemDigitalPrint* cartItem = nullptr;

    platform::Signal<>& quantitiesChanged() { return quantitiesChanged_.get(); }
    platform::Signal<>& productChanged() { return productChanged_.get(); }

    int32_t getCurrentProductRemoteId() const { return current_; }
    // A size the owner's products lack gets an invalid link.
    void setCurrentProductRemoteId(int32_t id);
    int32_t getCurrentQuantity() const;
    // Raises quantitiesChanged even for an equal value.
    void setCurrentQuantity(int32_t quantity);
    transient::ProductPriceBreaksLksPtr getProductPriceBreaksLks() const;
    void addProduct(const transient::ProductPriceBreaksLksPtr& product, int32_t quantity);
    int32_t getQuantityByProduct(int32_t id) const;
    int32_t getTotalQuantity() const;
    std::vector<transient::ProductPriceBreaksLksPtr> getUsedProductsLks() const;
    void updateData(project_designer::views::containers::HolderVOPtr holder);
    void setDataByProductRemoteId(int32_t id, project_designer::views::containers::HolderVOPtr holder);
    project_designer::views::containers::HolderVOPtr getDataByProductRemoteId(int32_t id) const;
    const std::vector<DigitalPrintLkn>& links() const { return links_; }
    const std::shared_ptr<PrintSelectionData>& selectionData() const { return selection_; }
    const std::shared_ptr<project_designer::views::containers::SelectionVO>& selectionVO() const {
        return selection_->selectionVO;
    }
    // The current size's holder data for a row, or null without a current
    // size (or before the size is drawn). Its thumbnail becomes the one of
    // `previousData` when the row passes the data it showed before; else,
    // with a bitmap, a new share of it (the row then owns one retain and
    // gives it back through disposeBitmapData); else none.
    project_designer::views::containers::HolderVOPtr getCurrentData(
        const project_designer::views::containers::HolderVOPtr& previousData = nullptr);
    // The thumbnail of the photo, shared with every print of it; the same
    // bitmap again does nothing. Link thumbnails showing another bitmap are
    // cleared.
    void updateBitmapData(std::shared_ptr<platform::BitmapData> bitmap);
    // For the row cache when a row is recycled (none when empty).
    std::shared_ptr<PrintSelectionData> getDataForCaching() { return selection_->prepareForCaching(); }
    // A row drops the share it still owns; when that frees the bitmap, link
    // thumbnails that showed it are cleared.
    void disposeBitmapData();

    // Judges only the first valid link with a quantity and holder data;
    // a print without one is valid.
    bool isResolutionValid(const project_designer::views::containers::ResolutionInfo& info) const;

    // Appends one `print` element per valid size with a quantity.
    void appendData(pugi::xml_node prints) const;
    std::string toString() const;

private:
    DigitalPrintLkn* find(int32_t id);
    const DigitalPrintLkn* find(int32_t id) const;
    // Drops every link thumbnail that does not show the selection's bitmap.
    void clearStaleThumbnails();

    platform::LazySignal<> quantitiesChanged_;
    platform::LazySignal<> productChanged_;
    int32_t current_ = -1;
    std::vector<DigitalPrintLkn> links_;
    std::shared_ptr<PrintSelectionData> selection_;
};

using DigitalPrintPtr = std::shared_ptr<DigitalPrint>;

}  // namespace mobile::model::transient
