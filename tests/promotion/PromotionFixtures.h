#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"

namespace promotion_test {

using mobile::model::domain::Promotion;
using mobile::model::transient::JobDetail;
using mobile::model::transient::JobDetailExtraPage;
using mobile::model::transient::ProductPriceBreaksLks;

inline constexpr double NOW = 1'000'000;

struct PromoSpec {
    std::string type;
    double value;
    int32_t applicableQty = 0;  // 0: unlimited
    std::string applicableBy = "ALL";
    std::string applicableValue = "";
    bool autoPromo = false;
};

// A promotion valid around NOW; limited ones are active from the start.
inline std::shared_ptr<Promotion> promo(int32_t id, const PromoSpec& spec) {
    const bool multipleUse = spec.applicableQty == 0;
    auto p = std::make_shared<Promotion>(id, "promotion " + std::to_string(id), "CODE" + std::to_string(id),
                                         spec.autoPromo, spec.type, spec.value, spec.applicableBy,
                                         spec.applicableValue, multipleUse, 0.0, 2 * NOW, spec.applicableQty);
    p->setActive(true);
    return p;
}

// An entry priced by (qty, price) breaks, given in any order.
inline std::shared_ptr<ProductPriceBreaksLks> entry(int32_t remoteId,
                                                   const std::vector<std::pair<int32_t, double>>& breaks,
                                                   const std::string& maincat = "C") {
    auto product = std::make_shared<mobile::model::domain::Product>(remoteId);
    product->maincatCode = maincat;
    product->setPrimaryKey(remoteId > 0 ? remoteId : 1);  // as the stock holds it: stored
    std::vector<mobile::model::domain::ProductPriceBreakPtr> records;
    for (const auto& [qty, price] : breaks)
        records.push_back(std::make_shared<mobile::model::domain::ProductPriceBreak>(price, qty, remoteId));
    return std::make_shared<ProductPriceBreaksLks>(product, records);
}

// A master line as the order creator makes it: no promotion, sale price
// equal to the list price.
inline std::shared_ptr<JobDetail> master(int32_t quantity, double price, int32_t productId = 1,
                                         const std::string& maincat = "C") {
    auto line = std::make_shared<JobDetail>(entry(productId, {{1, price}}, maincat));
    line->type = JobDetail::MASTER_PRODUCT_TYPE;
    line->setQuantity(quantity);
    line->setIntPricePerItem(price);
    line->setIntTotalPrice(price * quantity);
    line->setSalePrice(price);
    return line;
}

// Gives a master line the extra-page line of a book: `pages` extra pages
// costing `pricePerCopy` per copy.
inline std::shared_ptr<JobDetailExtraPage> addExtraPages(const std::shared_ptr<JobDetail>& line, int32_t pages,
                                                         double pricePerCopy) {
    auto extra = std::make_shared<JobDetailExtraPage>(entry(900, {{1, pricePerCopy / pages}}));
    extra->type = JobDetail::EXTRA_PAGE_TYPE;
    extra->numOfPages = pages;
    extra->setQuantity(pages * line->getQuantity());
    extra->setIntPricePerItem(pricePerCopy);
    extra->setIntTotalPrice(pricePerCopy * line->getQuantity());
    extra->setSalePrice(pricePerCopy);
    line->setJobDetailExtraPage(extra);
    return extra;
}

}  // namespace promotion_test
