/*
 * Prices a product by quantity and passes its details through. The setters do the preparation:
 * breaks are sorted and their sale prices worked out when breaks or promotion change, so a price
 * query just finds the break and reads it. The sale prices are written into the shared break
 * records, so among entries over the same records the last setter to run decides what they read.
 */
#include "mobile/model/transient/ProductPriceBreaksLks.h"

#include <algorithm>

#include "promotion/PromotionManager.h"

namespace mobile::model::transient {

ProductPriceBreaksLks::ProductPriceBreaksLks(domain::ProductPtr product,
                                             std::optional<std::vector<domain::ProductPriceBreakPtr>> priceBreaks,
                                             std::optional<std::vector<PaperTypePriceBreakLksPtr>> paperTypes) {
    setProduct(std::move(product));
    setPriceBreaks(std::move(priceBreaks));
    paperType = std::move(paperTypes);
}

// The old add-on entry goes first, so a product without an add-on, or no product, leaves none
// behind.
void ProductPriceBreaksLks::setProduct(domain::ProductPtr product) {
    product_ = std::move(product);
    addOn_.reset();
    if (!product_ || !product_->getProdAddOn()) return;
    const auto& addOnProduct = product_->getProdAddOn();
    auto addOnBreak = std::make_shared<domain::ProductPriceBreak>(addOnProduct->retailPrice, 1,
                                                                  addOnProduct->getRemoteId());
    // The constructor runs setProduct again for the add-on product, so a chain of add-ons is built
    // to its end and must not lead back to itself. The new entry has no promotion, and
    // setPromotion on this one does not reach it.
    addOn_ = std::make_shared<ProductPriceBreaksLks>(addOnProduct,
                                                     std::vector<domain::ProductPriceBreakPtr>{addOnBreak});
}

void ProductPriceBreaksLks::setPriceBreaks(std::optional<std::vector<domain::ProductPriceBreakPtr>> priceBreaks) {
    priceBreaks_ = std::move(priceBreaks);
    // breakFor stops at the first break that is too large, so it depends on this order.
    if (priceBreaks_)
        std::stable_sort(priceBreaks_->begin(), priceBreaks_->end(),
                         [](const auto& a, const auto& b) { return a->qty < b->qty; });
    // Newly set records may carry sale prices from another promotion, or none yet.
    updateSalePrices();
}

void ProductPriceBreaksLks::setPromotion(::model::IPromotionPtr promotion) {
    promotion_ = std::move(promotion);
    updateSalePrices();
}

void ProductPriceBreaksLks::updateSalePrices() {
    if (!priceBreaks_) return;
    // Runs without a promotion too, so that clearing one replaces the reduced prices left on the
    // records.
    for (const auto& priceBreak : *priceBreaks_)
        priceBreak->setSalePrice(promotion::PromotionManager::getPromoPrice(priceBreak->price, promotion_));
}

// The result points into the break list without owning the record, so use it before the breaks are
// set again.
const domain::ProductPriceBreak* ProductPriceBreaksLks::breakFor(int32_t qty) const {
    if (!hasPriceBreaks()) return nullptr;
    const domain::ProductPriceBreak* taken = priceBreaks_->front().get();
    // The first break is already taken as the fallback, so the search starts at the second. With
    // breaks at 1, 10 and 50, a quantity of 10 or 49 takes the second, 50 the third, and 0 the
    // first.
    for (std::size_t i = 1; i < priceBreaks_->size() && qty >= (*priceBreaks_)[i]->qty; ++i)
        taken = (*priceBreaks_)[i].get();
    return taken;
}

// The price of one item at that quantity, not the price of the whole lot.
double ProductPriceBreaksLks::getPricePerItem(int32_t qty) const {
    const auto* priceBreak = breakFor(qty);
    return priceBreak ? priceBreak->price : 0;
}

double ProductPriceBreaksLks::getSalePricePerItem(int32_t qty) const {
    const auto* priceBreak = breakFor(qty);
    return priceBreak ? priceBreak->getSalePrice() : 0;
}

const domain::IDomainObjectWithImageInfo* ProductPriceBreaksLks::getContentLoading() const {
    if (!product_) return nullptr;
    const auto& objects = product_->getAdditionalObjs();
    // A product without an image of its own borrows that of its additional object, provided there
    // is exactly one and it has an image. With two or more the product itself is returned, as none
    // of them is the obvious choice.
    if (product_->getImageRemoteId() < 1 && objects && objects->size() == 1 && objects->front() &&
        objects->front()->getImageRemoteId() > 0)
        return objects->front().get();
    return product_.get();
}

// Readers passed through to the product; an entry without a product reads
// as empty.
int32_t ProductPriceBreaksLks::getRemoteId() const { return product_ ? product_->getRemoteId() : 0; }
std::string ProductPriceBreaksLks::getMaincatCode() const { return product_ ? product_->maincatCode : ""; }
std::string ProductPriceBreaksLks::getTitle() const { return product_ ? product_->title : ""; }
int32_t ProductPriceBreaksLks::getSequenceNumber() const { return product_ ? product_->sequenceNumber : 0; }
int32_t ProductPriceBreaksLks::getOutstoreUserGroupId() const { return product_ ? product_->outstoreUserGroupId : 0; }
double ProductPriceBreaksLks::getTaxRate() const { return product_ ? product_->taxRate : 0; }
std::string ProductPriceBreaksLks::getBrisolaIdTitle() const { return product_ ? product_->brisolaIdTitle : ""; }
std::string ProductPriceBreaksLks::getBrisolaIdDescription() const {
    return product_ ? product_->brisolaIdDescription : "";
}
std::string ProductPriceBreaksLks::getDescription() const { return product_ ? product_->description : ""; }
std::string ProductPriceBreaksLks::getProdNum() const { return product_ ? product_->prodNum : ""; }
std::string ProductPriceBreaksLks::getSubcatDescription() const { return product_ ? product_->subcatDescription : ""; }
double ProductPriceBreaksLks::getRetailPrice() const { return product_ ? product_->retailPrice : 0; }
std::string ProductPriceBreaksLks::getBarcode() const { return product_ ? product_->barcode : ""; }
std::string ProductPriceBreaksLks::getDirectToInstantPrinter() const {
    return product_ ? product_->directToInstantPrinter : "";
}
int32_t ProductPriceBreaksLks::getObjId() const { return product_ ? product_->objId : 0; }
double ProductPriceBreaksLks::getDeliveryPrice() const { return product_ ? product_->deliveryPrice : 0; }

}  // namespace mobile::model::transient
