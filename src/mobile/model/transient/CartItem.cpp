/*
 * Keeps a cart item's quantities, products and paper types consistent with each other and answers
 * the questions pricing asks about them. A new quantity is passed on to the paper-type links first
 * and then announced by signals. Cart-wide totals per product are pushed in from outside through
 * setTotalJobs() and matter for the price quantity only under tiered pricing. The first product
 * stands for the whole item wherever a single one is needed, so the order of adding counts.
 */
#include "mobile/model/transient/CartItem.h"

#include <algorithm>
#include <stdexcept>

namespace mobile::model::transient {

using transient::CartItemPaperTypeLks;
using transient::ProductPriceBreaksLksPtr;

CartItem::CartItem(ObjectTranslatorPtr translator, std::string uId, std::string frontendVersionCreated,
                   double creationDate)
    : translator_(std::move(translator)), uniqueId_(std::move(uId)),
      frontendVersionCreated_(std::move(frontendVersionCreated)), creationDate_(creationDate) {
    // Tests the member, because the parameter has been moved from and is empty by now.
    if (!translator_) throw std::logic_error("A cart item needs the object translator");
}

std::string CartItem::frontendVersionUpdated() const {
    return savedCartItem ? savedCartItem->frontendVersionUpdated : frontendVersionCreated_;
}

std::optional<std::string> CartItem::maincatCode() const {
    if (maincat_) return maincat_->code;
    if (auto first = getFirstProduct()) return first->getMaincatCode();
    if (savedCartItem) return savedCartItem->maincatCode;
    return std::nullopt;
}

int32_t CartItem::minImagesRequired() const { return selectedSVG ? selectedSVG->numImageHolders : 1; }

void CartItem::setQuantity(int32_t quantity) {
    if (quantity == quantity_) return;
    quantity_ = quantity;
    // The links copy quantity_, so this follows the assignment and precedes the signals; listeners
    // that read the order lines then find the new quantity in them.
    updateAddOnsQuantity();
    raiseQuantitiesChanged();
    raiseCostChanged();
}

void CartItem::setInitialQuantity(int32_t quantity) {
    defaultQuantity_ = quantity;
    // Prints start each photo at the default quantity instead.
    if (!isMultiProductSupported()) setQuantity(quantity);
}

int32_t CartItem::getQuantityByProduct(int32_t) const { return quantity_; }

std::vector<ProductQuantity> CartItem::getQuantities() const {
    auto first = getFirstProduct();
    if (!first) return {};
    // Other products of the item get no entry here; 3 copies with a cart-wide total of 12 give one
    // entry with 3 and 12.
    return {{first->getRemoteId(), quantity_, getTotalJobs(first->getRemoteId())}};
}

void CartItem::setTotalJobs(int32_t productRemoteId, int32_t total) {
    auto found = totalJobsMap_.find(productRemoteId);
    // A missing entry is not the same as 0: the first total of 0 for a product is stored and
    // raises the cost signal, a second one does not.
    if (found != totalJobsMap_.end() && found->second == total) return;
    totalJobsMap_[productRemoteId] = total;
    raiseCostChanged();
}

int32_t CartItem::getTotalJobs(int32_t productRemoteId) const {
    auto found = totalJobsMap_.find(productRemoteId);
    return found == totalJobsMap_.end() ? 0 : found->second;
}

int32_t CartItem::getPriceQty(int32_t productRemoteId) const {
    if (productRemoteId < 0) {
        auto first = getFirstProduct();
        // Without products the id stays -1, and the base class then still answers with the item's
        // own quantity.
        productRemoteId = first ? first->getRemoteId() : -1;
    }
    // With 2 copies and a cart-wide total of 12, tiered pricing gives 12; without it, or with a
    // total of 0, the result is 2.
    if (tieredPricingEnabled && getTotalJobs(productRemoteId) > 0) return getTotalJobs(productRemoteId);
    return getQuantityByProduct(productRemoteId);
}

ProductPriceBreaksLksPtr CartItem::getProduct(int32_t remoteId) const {
    // Searches from the back, so among products with the same id the one added last wins.
    for (auto it = products_.rbegin(); it != products_.rend(); ++it)
        if ((*it)->getRemoteId() == remoteId) return *it;
    return nullptr;
}

ProductPriceBreaksLksPtr CartItem::getFirstProduct() const { return products_.empty() ? nullptr : products_.front(); }

std::vector<int32_t> CartItem::getUsedProductsIds() const {
    std::vector<int32_t> ids;
    for (const auto& product : products_) ids.push_back(product->getRemoteId());
    return ids;
}

std::vector<transient::ProductPriceBreaksLksWithAddOn> CartItem::getProductsLksWithAddOn() const {
    std::vector<transient::ProductPriceBreaksLksWithAddOn> pairs;
    // A product without a chosen paper type is paired with null.
    for (const auto& product : products_) pairs.emplace_back(product, getPaperTypeSelected(product->getRemoteId()));
    return pairs;
}

void CartItem::setPaperTypeLks(std::vector<std::shared_ptr<CartItemPaperTypeLks>> links) {
    paperTypeLks_ = std::move(links);
    updateAddOnsQuantity();
}

void CartItem::addPaperType(const transient::PaperTypePriceBreakLksPtr& paperType,
                            const transient::ProductPriceBreaksLks& product) {
    auto link = std::make_shared<CartItemPaperTypeLks>(product.getRemoteId(), paperType);
    auto existing = std::find_if(paperTypeLks_.begin(), paperTypeLks_.end(), [&](const auto& l) {
        return l->productRemoteId == product.getRemoteId();
    });
    // Replacing in place keeps the order of the links.
    if (existing != paperTypeLks_.end())
        *existing = link;
    else
        paperTypeLks_.push_back(link);
    // Gives the new link the item's current quantity; the cost signal is not raised here.
    updateAddOnsQuantity();
}

domain::PaperTypePtr CartItem::getPaperTypeSelected(int32_t productRemoteId) const {
    for (const auto& link : paperTypeLks_)
        if (link->productRemoteId == productRemoteId) return link->paperType->paperType;
    return nullptr;
}

void CartItem::updateAddOnsQuantity() {
    for (const auto& link : paperTypeLks_) link->setQuantity(quantity_);
}

}  // namespace mobile::model::transient
