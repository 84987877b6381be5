#include "mobile/model/ProductsPriceBreaksLksGenerationTask.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "mobile/model/domain/Maincat.h"

namespace mobile::model {

namespace {

using PaperTypeLinks = std::vector<std::pair<int32_t, uint32_t>>;

// Which paper types link which product, for one paper-type list: the
// (product remote id, position in the list) of every link, ascending and
// without repeats, so that the paper types of a product are one range in the
// list's order. Looking a product up here instead of in every paper type's
// links keeps a large catalogue's run from costing products x links.
// The index of the list last asked for is kept (the runs of every main
// category read the same list, each product of each run asks) and is made
// again for any other list: the store hands over a new list when its paper
// types change, and the lists' records are not changed in place.
const PaperTypeLinks& linksOf(const RecordList<domain::PaperType>& list) {
    static std::weak_ptr<const std::vector<domain::PaperTypePtr>> indexed;
    static PaperTypeLinks links;
    const bool same = !indexed.expired() && !indexed.owner_before(list) && !list.owner_before(indexed);
    if (same) return links;
    indexed = list;
    links.clear();
    for (uint32_t position = 0; position < list->size(); ++position)
        for (const auto& link : (*list)[position]->getLinks())
            links.emplace_back(link->productRemoteId, position);
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    return links;
}

}  // namespace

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
    if (!paperTypes_) return offered;
    const auto& links = linksOf(paperTypes_);
    auto link = std::lower_bound(links.begin(), links.end(), std::make_pair(productId, uint32_t{0}));
    for (; link != links.end() && link->first == productId; ++link)
        offered.push_back(std::make_shared<transient::PaperTypePriceBreakLks>((*paperTypes_)[link->second]));
    return offered;
}

}  // namespace mobile::model
