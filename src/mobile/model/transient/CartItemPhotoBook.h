#pragma once

#include <memory>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/ICartItemPageBased.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/PageLayoutRecords.h"

namespace mobile::model::transient {

// A photo book: priced by its number of pages (extra pages beyond the
// book's minimum are their own order line), with a cover add-on object and
// page layouts. The chosen page count is kept in the module XML as the
// `numChargablePages` attribute of its `pages` element. The master line
// carries the product's automatic promotion, unrounded, so the shown price
// matches the catalogue.
class CartItemPhotoBook : public CartItem, public ICartItemPageBased {
public:
    using CartItem::CartItem;

    double getPriceByPage(int32_t pages) override;
    int32_t minChargablePages() const override;
    int32_t maxChargablePages() const override;
    int32_t maxImagesPerPage() const override;
    int32_t maxImagesRequired() const override;
    int32_t minPagesRequired() const override;
    int32_t getNumChargablePagesSelected() const override { return numChargablePagesSelected_; }
    // Does not refresh the paper-type quantities by itself.
    void setNumChargablePagesSelected(int32_t pages) override { numChargablePagesSelected_ = pages; }
    bool singleSide() const override;
    bool layFlat() const;
    bool useExtraPage() const override { return numChargablePagesSelected_ > minChargablePages(); }
    std::shared_ptr<transient::JobDetailExtraPage> getExtraPageJobDetail(int32_t extraPages = -1) override;
    int32_t getNumPagesByImagesSelected(double imagesPerPage) const override;

    std::shared_ptr<domain::PageLayoutGroup> layout() const;
    std::shared_ptr<domain::PageLayoutGroup> coverLayout() const;

    int32_t minImagesRequired() const override;
    bool hasAddOn() const override { return useExtraPage() || CartItem::hasAddOn(); }
    std::vector<transient::JobDetailPtr> getJobDetails() const override;
    void prepareForSaving(ModuleXml xml) override;

protected:
    void updateAfterModuleXMLChanged() override;
    void updateAddOnsQuantity() override;

private:
    const domain::Book* book() const;
    const domain::Cover* cover() const;
    bool holeCover() const;
    bool windowCover() const;
    std::shared_ptr<transient::JobDetailExtraPage> makeExtraPageLine(int32_t extraPages) const;
    static void applyAutomaticPromotion(transient::JobDetail& master);

    int32_t numChargablePagesSelected_ = 0;
};

}  // namespace mobile::model::transient
