#include "mobile/model/ProductsPriceBreaksLksGenerationTask.h"

#include <algorithm>

#include "mobile/model/domain/Maincat.h"

namespace mobile::model {

void ProductsPriceBreaksLksGenerationTask::addCompletionCallback(const Callback& onComplete) {
    if (std::find(callbacks_.begin(), callbacks_.end(), onComplete) == callbacks_.end())
        callbacks_.push_back(onComplete);
}

bool ProductsPriceBreaksLksGenerationTask::runIteration() {
    if (cancelled_ || done_) return false;
    if (!result_ && !start()) {
        done_ = true;
        return false;
    }
    done_ = !step();
    return !done_;
}

void ProductsPriceBreaksLksGenerationTask::finish() {
    if (cancelled_ || delivered_ || !done_) return;
    delivered_ = true;
    // A callback may drop the last reference to this task: work on copies.
    Catalogue result = result_;
    auto callbacks = callbacks_;
    for (const auto& callback : callbacks) {
        if (cancelled_) return;
        (*callback)(result);
    }
}

void ProductsPriceBreaksLksGenerationTask::runSync() {
    while (runIteration()) {
    }
    finish();
}

void ProductsPriceBreaksLksGenerationTask::reset() {
    result_.reset();
    products_.reset();
    priceBreaks_.reset();
    paperTypes_.reset();
    done_ = false;
    delivered_ = false;
}

bool ProductsPriceBreaksLksGenerationTask::start() {
    result_ = std::make_shared<std::vector<transient::ProductPriceBreaksLksPtr>>();
    productIndex_ = breakIndex_ = 0;
    products_ = store_.productsForMaincat(maincatCode_);
    priceBreaks_ = store_.priceBreaksForMaincat(maincatCode_);
    if (!products_ || products_->empty() || !priceBreaks_ || priceBreaks_->empty()) return false;
    paperTypes_ = store_.productPaperTypes();
    return true;
}

bool ProductsPriceBreaksLksGenerationTask::step() {
    const auto& products = *products_;
    const auto& breaks = *priceBreaks_;
    while (productIndex_ < products.size() && products[productIndex_]->maincatCode != maincatCode_) ++productIndex_;
    if (productIndex_ == products.size()) return false;
    const auto& product = products[productIndex_++];
    std::vector<domain::ProductPriceBreakPtr> taken;
    while (breakIndex_ < breaks.size() && breaks[breakIndex_]->productRemoteId <= product->getRemoteId()) {
        if (breaks[breakIndex_]->productRemoteId == product->getRemoteId()) taken.push_back(breaks[breakIndex_]);
        ++breakIndex_;
    }
    if (!taken.empty())
        result_->push_back(std::make_shared<transient::ProductPriceBreaksLks>(product, std::move(taken),
                                                                             paperTypesFor(product->getRemoteId())));
    return productIndex_ < products.size() && breakIndex_ < breaks.size();
}

std::optional<std::vector<transient::PaperTypePriceBreakLksPtr>> ProductsPriceBreaksLksGenerationTask::paperTypesFor(
    int32_t productId) const {
    if (maincatCode_ == domain::Maincat::CODE_FAIRY) return std::nullopt;
    std::vector<transient::PaperTypePriceBreakLksPtr> offered;
    if (paperTypes_)
        for (const auto& paperType : *paperTypes_)
            if (paperType->hasProductId(productId))
                offered.push_back(std::make_shared<transient::PaperTypePriceBreakLks>(paperType));
    return offered;
}

}  // namespace mobile::model
