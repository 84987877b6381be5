#pragma once

#include <map>
#include <vector>

#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/DigitalPrint.h"

namespace mobile::model::transient {

// Digital prints: any number of photos, each in one or more print sizes
// (the products of "D") with its own quantity per size. The products array
// holds every print size: the first chosen, then the others in ascending
// remote id. The item quantity is 1 in the cart and 0 when saved for later;
// it never counts prints.
//
// The module XML is `module` > `prints` > one `print` per photo and size
// with a quantity, each holding `holders` (the crop at print millimetres),
// `quantity`, `productId` and `type` ("type" + product id). Saving goes
// through preparePrintsForSaving(); prepareForSaving() throws. Restoring
// rebuilds the prints from that XML; with collation on, prints of one photo
// are merged.
class CartItemDigitalPrint : public CartItem {
public:
    using CartItem::CartItem;
    ~CartItemDigitalPrint() override;

    static void setCollationEnabled(bool enabled) { collationEnabled_ = enabled; }

    std::vector<DigitalPrintPtr>& viewablePrints() { return prints_; }
    // Builds the prints of a new item: every project photo at the first
    // product and the default quantity. Throws for a saved item.
    void populate(const std::vector<transient::ProductPriceBreaksLksPtr>& products,
                  const transient::ProductPriceBreaksLksPtr& firstProduct);
    void populateProducts(const std::vector<transient::ProductPriceBreaksLksPtr>& products,
                          const transient::ProductPriceBreaksLksPtr& firstProduct);
    void preparePrintsForSaving();
    // Every print is sharp enough; stops at the first that is not.
    bool isResolutionValid(const project_designer::views::containers::ResolutionInfo& info) const;
    void prepareForSaving(ModuleXml xml) override;

    int32_t getQuantityForProduct(int32_t productRemoteId) const { return getQuantityByProduct(productRemoteId); }
    int32_t getQuantityByProduct(int32_t productRemoteId) const override;
    int32_t totalQuantity() const override;
    std::vector<transient::ProductPriceBreaksLksPtr> getUsedProductsLks() const;
    std::vector<int32_t> getUsedProductsIds() const override;
    transient::ProductPriceBreaksLksPtr getProduct(int32_t remoteId) const override;
    std::vector<ProductQuantity> getQuantities() const override;
    bool isPromoUsed() const override;
    std::vector<transient::JobDetailPtr> getJobDetails() const override;
    bool replaceProjectImage(const domain::AlbumImagePtr& image) override;
    bool removeMissingImages(const std::vector<int32_t>& remoteIds) override;

protected:
    bool isMultiProductSupported() const override { return true; }
    bool isSoftResetSupported() const override { return false; }
    std::vector<domain::AlbumImagePtr> generateUsedImages(const std::optional<std::string>& source) override;
    void updateAddOnsQuantity() override;
    void updateAfterModuleXMLChanged() override;

private:
    void listenTo(const DigitalPrintPtr& print);
    void stopListening(const DigitalPrint& print);
    void dropPrints();
    void collate();
    void onPrintQuantitiesChanged();
    int32_t printsOfSize(int32_t productRemoteId) const;

    static inline bool collationEnabled_ = false;
    std::vector<DigitalPrintPtr> prints_;
    std::map<const DigitalPrint*, platform::Connection> connections_;
};

}  // namespace mobile::model::transient
