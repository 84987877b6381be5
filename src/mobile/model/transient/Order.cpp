/*
 * Works out an order's quantities, ids and promotion lists by walking its jobs and their lines on
 * each call; nothing is cached, so results follow later edits.
 */
#include "mobile/model/transient/Order.h"

namespace mobile::model::transient {

int32_t Job::getTotalQuantity() const {
    int32_t total = 0;
    for (const auto& line : jobDetails)
        if (line->isMasterProduct()) total += line->getQuantity();
    return total;
}

std::vector<int32_t> Job::getUsedProductsIds() const {
    std::vector<int32_t> ids;
    // Every line counts here, not just master lines, and repeated ids are kept.
    for (const auto& line : jobDetails) ids.push_back(line->getProductRemoteId());
    return ids;
}

int32_t Order::getTotalQuantityForMaincat(const std::string& maincat) const {
    int32_t total = 0;
    for (const auto& job : jobs_)
        if (job->maincat == maincat) total += job->getTotalQuantity();
    return total;
}

int32_t Order::getTotalQtyForMasterProducts() const {
    int32_t total = 0;
    for (const auto& job : jobs_) total += job->getTotalQuantity();
    return total;
}

std::vector<int32_t> Order::getUsedProductsIds() const {
    std::vector<int32_t> ids;
    for (const auto& job : jobs_) {
        const auto used = job->getUsedProductsIds();
        ids.insert(ids.end(), used.begin(), used.end());
    }
    return ids;
}

std::vector<std::string> Order::getUsedProjectIds() const {
    std::vector<std::string> ids;
    // One entry per job, so jobs that share a cart id repeat it.
    for (const auto& job : jobs_) ids.push_back(job->cartId);
    return ids;
}

std::vector<JobDetailPtr> Order::getJobDetails() const {
    std::vector<JobDetailPtr> lines;
    // Copies the pointers, not the lines, so a price set through the result changes the order's
    // own line.
    for (const auto& job : jobs_) lines.insert(lines.end(), job->jobDetails.begin(), job->jobDetails.end());
    return lines;
}

std::vector<::model::IPromotionPtr> Order::getManualPromotions() const {
    std::vector<::model::IPromotionPtr> manual;
    for (const auto& p : promotions_)
        if (!p->getAutoPromo()) manual.push_back(p);
    return manual;
}

bool Order::hasLimitedPromotions() const {
    // One promotion without multiple use is enough; an empty list gives false.
    for (const auto& p : promotions_)
        if (!p->getMultipleUse()) return true;
    return false;
}

}  // namespace mobile::model::transient
