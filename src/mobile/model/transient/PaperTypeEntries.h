/*
 * Lets a paper type stand in where a priced entry is expected, and holds the quantity and total of
 * one chosen for a cart item's product. The entry stores no prices of its own: its getters read
 * the wrapped record when called, so a changed price shows there at once. The cart line stores its
 * total when the quantity is set, so a later price change reaches that total only through another
 * setQuantity.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "mobile/model/domain/IAdditionalObj.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/transient/IProductPriceBreaksLks.h"

namespace mobile::model::transient {

// A paper type shown as a priced entry with one flat price for every
// quantity; it never takes a promotion.
class PaperTypePriceBreakLks : public IProductPriceBreakLksWithContent {
public:
    // The record must not be null, since the getters read through it unchecked.
    explicit PaperTypePriceBreakLks(domain::PaperTypePtr paperType) : paperType(std::move(paperType)) {}

    const domain::PaperTypePtr paperType;

    int32_t getRemoteId() const override { return paperType->getRemoteId(); }
    std::string getMaincatCode() const override { return ""; }
    ::model::IPromotionPtr getPromotion() const override { return nullptr; }
    // A promotion handed in is dropped, which keeps the sale price equal to the plain price.
    void setPromotion(::model::IPromotionPtr) override {}
    double getSalePricePerItem(int32_t) const override { return paperType->price; }
    double getPricePerItem(int32_t) const override { return paperType->price; }
    // The id of the product the paper type is sold as, read from another field than getRemoteId().
    int32_t getProductRemoteId() const override { return paperType->paperTypeProductRemoteId; }
    double getTaxRate() const override { return paperType->taxRate; }
    std::string getBrisolaIdTitle() const override { return paperType->brisolaIdDescription1; }
    std::string getBrisolaIdDescription() const override { return paperType->brisolaIdDescription2; }
    std::string getTitle() const override { return paperType->description1; }
    std::string getDescription() const override { return paperType->description2; }
    int32_t getOutstoreUserGroupId() const override { return paperType->outstoreUserGroupId; }
    std::string getProdNum() const override { return ""; }
    std::string getSubcatDescription() const override { return ""; }
    double getRetailPrice() const override { return paperType->price; }
    std::string getBarcode() const override { return paperType->barcode; }
    std::string getDirectToInstantPrinter() const override { return ""; }
    int32_t getObjId() const override { return 0; }
    double getDeliveryPrice() const override { return 0; }
    // The pointer does not own the record; it stays good while this entry or another holder keeps
    // the record alive.
    const domain::IDomainObjectWithImageInfo* getContentLoading() const override { return paperType.get(); }
    std::optional<std::string> getStringValue() const override { return getTitle(); }
    std::optional<std::string> getLocale() const override { return getBrisolaIdTitle(); }
};

using PaperTypePriceBreakLksPtr = std::shared_ptr<PaperTypePriceBreakLks>;

// One paper type chosen for one product of a cart item: its total is the
// flat price x the quantity, worked out whenever the quantity is set.
class CartItemPaperTypeLks : public domain::IAddOnDetail {
public:
    CartItemPaperTypeLks(int32_t productRemoteId, PaperTypePriceBreakLksPtr paperType)
        : productRemoteId(productRemoteId), paperType(std::move(paperType)) {}

    const int32_t productRemoteId;
    const PaperTypePriceBreakLksPtr paperType;

    int32_t getQuantity() const override { return quantity_; }
    void setQuantity(int32_t quantity) {
        quantity_ = quantity;
        // The entry ignores the quantity it is asked for, so 1 serves for any. A price of 0.5 and
        // a quantity of 4 give 2, with no rounding here.
        totalPrice_ = paperType->getPricePerItem(1) * quantity;
    }
    double getTotalPrice() const override { return totalPrice_; }
    bool isExtraPage() const override { return false; }
    std::string chargeBy() const { return paperType->paperType->chargeBy; }
    int32_t paperTypeProductRemoteId() const { return paperType->paperType->paperTypeProductRemoteId; }
    // The alias is looked up for the product this line belongs to, so one paper type can answer
    // differently on two lines.
    std::string aliasNo() const { return paperType->paperType->getAliasNo(productRemoteId); }

    // Keeps the quantity and total as they stand, without pricing again.
    std::shared_ptr<CartItemPaperTypeLks> clone() const {
        // Both lines then point to the same price entry, while quantity and total are separate.
        auto copy = std::make_shared<CartItemPaperTypeLks>(productRemoteId, paperType);
        copy->quantity_ = quantity_;
        // Copied because setQuantity would take the price of the moment, and would turn the total
        // of a line not yet set into a number.
        copy->totalPrice_ = totalPrice_;
        return copy;
    }

private:
    int32_t quantity_ = 0;
    // Not a number until the first setQuantity, so a total read too early carries through a sum
    // instead of passing for 0.
    double totalPrice_ = NAN;
};

}  // namespace mobile::model::transient
