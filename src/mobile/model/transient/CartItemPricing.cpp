// Order lines and cost of a cart item.
#include "mobile/model/transient/CartItem.h"

namespace mobile::model::transient {

using transient::JobDetail;
using transient::JobDetailPtr;
using transient::PriceRounding;

// Takes two quantities: priceQty selects the price break, while quantity is what the line is
// charged for. A line of quantity 0 can therefore still show a unit price.
JobDetailPtr CartItem::makeMasterLine(const transient::ProductPriceBreaksLksPtr& product, int32_t quantity,
                                      int32_t priceQty, domain::IAdditionalObjPtr additionalObj) const {
    auto line = std::make_shared<JobDetail>(product, std::move(additionalObj));
    line->type = JobDetail::MASTER_PRODUCT_TYPE;
    line->setQuantity(quantity);
    line->setIntPricePerItem(product->getPricePerItem(priceQty));
    // The total is built on the regular price; the sale price is only recorded beside it, and
    // discounts are subtracted later in calculateCost().
    line->setIntTotalPrice(PriceRounding::cleanPrice(line->getIntPricePerItem(), quantity));
    line->setSalePrice(product->getSalePricePerItem(priceQty));
    line->setDisabled(disabled);
    return line;
}

JobDetailPtr CartItem::getFirstProductJobDetail() const {
    auto first = getFirstProduct();
    if (!first) return nullptr;
    return makeMasterLine(first, getQuantity(), getPriceQty(), additionalObj);
}

void CartItem::getAddOnOptionJobDetails(std::vector<JobDetailPtr>& lines) const {
    for (const auto& link : paperTypeLks_) {
        JobDetailPtr line;
        // Looks for a line that already carries this paper type, so that links for different sizes
        // share it instead of each adding their own.
        for (auto it = lines.rbegin(); it != lines.rend() && !line; ++it)
            if ((*it)->getProductRemoteId() == link->paperTypeProductRemoteId()) line = *it;
        if (!line) {
            line = std::make_shared<JobDetail>(link->paperType);
            line->setSalePrice(link->paperType->getPricePerItem(1));
            line->setIntPricePerItem(link->paperType->getPricePerItem(1));
            line->setIntTotalPrice(link->getTotalPrice());
            line->type = JobDetail::PAPER_TYPE_TYPE;
            line->setDisabled(disabled);
            lines.push_back(line);
        }
        // Several per-print links of one paper type add up on one line.
        line->setQuantity(link->chargeBy() == "JOB" ? getQuantity() : line->getQuantity() + link->getQuantity());
        // Recomputed after the quantity, because the total set on a new line covers just its first
        // link.
        line->setIntTotalPrice(line->getIntPricePerItem() * line->getQuantity());
    }
}

std::vector<JobDetailPtr> CartItem::getJobDetails() const {
    std::vector<JobDetailPtr> lines;
    if (auto master = getFirstProductJobDetail()) lines.push_back(master);
    getAddOnOptionJobDetails(lines);
    return lines;
}

// A line with a total of 10 and a promotion discount of 2 adds 8 to the cost; no lines give 0.
double CartItem::calculateCost(const std::vector<JobDetailPtr>& lines) {
    double cost = 0;
    for (const auto& line : lines) cost += line->getIntTotalPrice() - line->getPromoDiscount();
    return cost;
}

// A disabled item costs nothing, though its lines can still be listed with their prices.
double CartItem::getCost() const { return disabled ? 0 : calculateCost(getJobDetails()); }

bool CartItem::isPromoUsed() const {
    auto first = getFirstProduct();
    if (!first) return false;
    // Both prices are read at the same quantity, so a volume price break alone does not count as a
    // promotion.
    const int32_t qty = getPriceQty();
    return first->getSalePricePerItem(qty) != first->getPricePerItem(qty);
}

}  // namespace mobile::model::transient
