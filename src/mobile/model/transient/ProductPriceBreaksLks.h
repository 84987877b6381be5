#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"
#include "mobile/model/transient/PaperTypeEntries.h"

namespace mobile::model::transient {

class ProductPriceBreaksLks;
using ProductPriceBreaksLksPtr = std::shared_ptr<ProductPriceBreaksLks>;

// A product with its quantity price breaks, paper types and automatic
// promotion: what product lists show and cart items price with.
//
// The break for a quantity is the last one whose `qty` does not exceed it;
// a quantity below the first break still gets the first. Without breaks
// every quantity is priced at 0 (placeholders of vanished products rely on
// it). Sale prices live on the break records, so entries over the same
// records share them; they are worked out again whenever the breaks or the
// promotion are set. Setting the product rebuilds the add-on entry: one
// break of quantity 1 at the add-on product's retail price.
class ProductPriceBreaksLks : public IProductPriceBreakLksWithContent {
public:
    ProductPriceBreaksLks(domain::ProductPtr product = nullptr,
                          std::optional<std::vector<domain::ProductPriceBreakPtr>> priceBreaks = std::nullopt,
                          std::optional<std::vector<PaperTypePriceBreakLksPtr>> paperTypes = std::nullopt);

    int32_t searchScore = 0;
    std::optional<std::vector<PaperTypePriceBreakLksPtr>> paperType;

    const domain::ProductPtr& getProduct() const { return product_; }
    void setProduct(domain::ProductPtr product);
    const std::optional<std::vector<domain::ProductPriceBreakPtr>>& getPriceBreaks() const { return priceBreaks_; }
    // Sorts by `qty`, ascending (equal ones keep their order).
    void setPriceBreaks(std::optional<std::vector<domain::ProductPriceBreakPtr>> priceBreaks);
    const ProductPriceBreaksLksPtr& getProdAddOnPriceBreakLks() const { return addOn_; }

    bool hasPriceBreaks() const { return priceBreaks_ && !priceBreaks_->empty(); }
    bool hasAddOnPriceBreaks() const { return addOn_ && addOn_->hasPriceBreaks(); }

    // price x quantity rounded to the currency's decimal places.
    static double cleanPrice(double price, int32_t quantity = 1) { return PriceRounding::cleanPrice(price, quantity); }

    int32_t getRemoteId() const override;
    std::string getMaincatCode() const override;
    ::model::IPromotionPtr getPromotion() const override { return promotion_; }
    void setPromotion(::model::IPromotionPtr promotion) override;
    double getSalePricePerItem(int32_t qty) const override;
    double getPricePerItem(int32_t qty) const override;

    std::string getTitle() const override;
    int32_t getSequenceNumber() const;
    int32_t getProductRemoteId() const override { return getRemoteId(); }
    int32_t getOutstoreUserGroupId() const override;
    double getTaxRate() const override;
    std::string getBrisolaIdTitle() const override;
    std::string getBrisolaIdDescription() const override;
    std::string getDescription() const override;
    std::string getProdNum() const override;
    std::string getSubcatDescription() const override;
    double getRetailPrice() const override;
    std::string getBarcode() const override;
    std::string getDirectToInstantPrinter() const override;
    int32_t getObjId() const override;
    double getDeliveryPrice() const override;
    const domain::IDomainObjectWithImageInfo* getContentLoading() const override;
    std::optional<std::string> getStringValue() const override { return getTitle(); }
    std::optional<std::string> getLocale() const override { return getBrisolaIdTitle(); }

private:
    const domain::ProductPriceBreak* breakFor(int32_t qty) const;
    void updateSalePrices();

    domain::ProductPtr product_;
    std::optional<std::vector<domain::ProductPriceBreakPtr>> priceBreaks_;
    ::model::IPromotionPtr promotion_;
    ProductPriceBreaksLksPtr addOn_;
};

// An entry paired with the paper type a cart item chose for it, for the
// writer of project and order XML.
class ProductPriceBreaksLksWithAddOn {
public:
    ProductPriceBreaksLksWithAddOn(ProductPriceBreaksLksPtr prodPriceBreakLks, domain::PaperTypePtr paperType)
        : prodPriceBreakLks(std::move(prodPriceBreakLks)), paperType(std::move(paperType)) {}

    ProductPriceBreaksLksPtr prodPriceBreakLks;
    domain::PaperTypePtr paperType;
};

}  // namespace mobile::model::transient
