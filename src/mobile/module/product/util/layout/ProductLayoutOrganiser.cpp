/*
 * Picks the page-layout group that best fits a page's proportion. getBestLayoutGroup rejects
 * unusable proportions, builds the candidate list once, and answers from the cache or through
 * choose(), which scores each candidate. Because ties can be settled at random, the cache is also
 * what keeps repeated questions for one proportion consistent. mapLayoutOrganisers registers the
 * maker through which other code obtains an organiser.
 */
#include "mobile/module/product/util/layout/ProductLayoutOrganiser.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "layout/util/RandomSource.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product::util::layout {

namespace {

bool positiveNumber(double value) { return std::isfinite(value) && value > 0; }

// Whole percents, truncated; a group of no usable aspect is the worst.
int64_t score(double ratio, double aspect) {
    if (!positiveNumber(aspect)) return std::numeric_limits<int64_t>::max();
    const double percent = 100 * std::abs(ratio - aspect) / aspect;
    // Written as a negated comparison so that NaN is caught as well as infinity. The cap stays
    // below the 64-bit maximum above, so a far-off aspect still beats an unusable one.
    if (!(percent < static_cast<double>(std::numeric_limits<int32_t>::max()))) return std::numeric_limits<int32_t>::max();
    // Truncation creates ties on purpose of the comparison: for a ratio of 1.5, aspects 1.5 and
    // 1.49 both score 0.
    return static_cast<int32_t>(percent);
}

// 1.333 and 1.334 both become "133", so the second gets the answer computed for the first.
std::string keyOf(double ratio) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", std::floor(100 * ratio + 0.5));
    return text;
}

class Organisers : public controller::navDef::LayoutOrganisers {
public:
    std::shared_ptr<model::transient::ProductLayoutOrganiser> make(
        const model::transient::ProductPriceBreaksLksPtr& product,
        const std::vector<std::shared_ptr<model::domain::PageLayoutGroup>>& groups) override {
        return std::make_shared<ProductLayoutOrganiser>(product ? product->getProduct() : nullptr, groups);
    }
};

}  // namespace

ProductLayoutOrganiser::ProductLayoutOrganiser(model::domain::ProductPtr product, std::vector<GroupPtr> pageLayoutGroups)
    : product_(std::move(product)), groups_(std::move(pageLayoutGroups)) {}

void ProductLayoutOrganiser::buildCandidates() {
    candidates_.emplace();
    const int32_t ownGroup = product_ ? product_->pageLayoutsGroupId : -1;
    const std::string maincat = product_ ? product_->maincatCode : "";
    for (const auto& group : groups_) {
        if (!group) continue;
        // The product's own group discards whatever was collected before it. Without a product the
        // id is -1, which can match nothing here.
        if (ownGroup > 0 && group->remoteId() == ownGroup) {
            *candidates_ = {group};
            return;
        }
        if (group->isDefaultType() || (group->isMaincatType() && group->isMaincatExist(maincat)))
            candidates_->push_back(group);
    }
}

ProductLayoutOrganiser::GroupPtr ProductLayoutOrganiser::choose(double ratio) const {
    GroupPtr choice;
    int64_t best = 0;
    for (const auto& candidate : *candidates_) {
        const int64_t value = score(ratio, candidate->getAspect());
        if (!choice || value < best) {
            choice = candidate;
            best = value;
        } else if (value == best) {
            // A random number is drawn only when the types are equal, so the candidates' order
            // affects both the result and the number of draws.
            const bool replace = candidate->type() == choice->type()
                                     ? ::layout::util::RandomSource::next() < 0.5
                                     : candidate->isMaincatType() && !choice->isMaincatType();
            if (replace) choice = candidate;
        }
    }
    return choice;
}

ProductLayoutOrganiser::GroupPtr ProductLayoutOrganiser::getBestLayoutGroup(double width, double height) {
    const double ratio = width / height;
    // A zero height gives infinity or NaN and ends here, before anything is cached.
    if (!positiveNumber(ratio)) return nullptr;
    if (!candidates_) buildCandidates();
    const std::string key = keyOf(ratio);
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
    return cache_[key] = choose(ratio);
}

void mapLayoutOrganisers(platform::Injector& injector) {
    injector.mapSingletonOf<controller::navDef::LayoutOrganisers, Organisers>();
}

}  // namespace mobile::module::product::util::layout
