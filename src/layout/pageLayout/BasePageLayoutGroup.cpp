/*
 * Keeps a group's organisers sorted by slot count and answers lookups from that list.
 * setLayoutOrganisers() must run first: it establishes the order and removes null entries, and the
 * lookups dereference organisers without checking.
 */
#include "layout/pageLayout/BasePageLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "layout/model/PageLayoutGroupType.h"

namespace layout::pageLayout {

using model::PageLayoutGroupType;

void BasePageLayoutGroup::setLayoutOrganisers(OrganiserList organisers,
                                              std::optional<std::vector<std::string>> maincatLks) {
    organisers_ = std::move(organisers);
    maincatLks_ = std::move(maincatLks);
    // Set before the early return, so an empty list leaves both bounds at 1.
    minHolders_ = 1;
    maxHolders_ = 1;
    // Nulls have to go before the sort, whose comparison dereferences both sides.
    organisers_.erase(std::remove(organisers_.begin(), organisers_.end(), nullptr), organisers_.end());
    if (organisers_.empty()) return;
    // Organisers with equal counts keep the order they came in, which decides the one that ends up
    // last and supplies the aspect.
    std::stable_sort(organisers_.begin(), organisers_.end(),
                     [](const auto& a, const auto& b) { return a->numHolders() < b->numHolders(); });
    const auto& most = organisers_.back();
    if (!most->pageLayouts().empty() && most->pageLayouts().back()) {
        const auto& layout = most->pageLayouts().back();
        // The last layout of the organiser with the most slots is the reference; 300 x 200 gives
        // 1.5.
        aspect_ = layout->width() / layout->height();
    }
    minHolders_ = organisers_.front()->numHolders();
    maxHolders_ = most->numHolders();
}

bool BasePageLayoutGroup::isMaincatExist(const std::string& code) const {
    if (!isMaincatType() || !maincatLks_) return false;
    return std::find(maincatLks_->begin(), maincatLks_->end(), code) != maincatLks_->end();
}

OrganiserList BasePageLayoutGroup::getLayoutOrganisers(int maxNumHolders) const {
    if (maxNumHolders <= 0) return organisers_;
    OrganiserList result;
    for (const auto& organiser : organisers_) {
        if (organiser->numHolders() <= maxNumHolders) result.push_back(organiser);
    }
    return result;
}

// An exact count wins at once, else the largest count below numImages, else the smallest
// organiser. With counts 2, 4 and 6, five photos get 4 and one photo gets 2.
PageLayoutOrganiserPtr BasePageLayoutGroup::getBestLayoutOrganiserByNumImages(int numImages) const {
    if (organisers_.empty()) return nullptr;
    PageLayoutOrganiserPtr best;
    long bestDifference = LONG_MAX;
    for (const auto& organiser : organisers_) {
        if (organiser->numHolders() == numImages) return organiser;
        if (organiser->numHolders() > numImages) continue;
        const long difference = static_cast<long>(numImages) - organiser->numHolders();
        // The strict comparison keeps the first of several organisers with the same count.
        if (difference < bestDifference) {
            bestDifference = difference;
            best = organiser;
        }
    }
    return best ? best : organisers_.front();
}

bool BasePageLayoutGroup::isMaincatType() const { return type_ == PageLayoutGroupType::MAINCAT_TYPE; }
bool BasePageLayoutGroup::isProductType() const { return type_ == PageLayoutGroupType::PRODUCT_TYPE; }
bool BasePageLayoutGroup::isDefaultType() const { return type_ == PageLayoutGroupType::DEFAULT_TYPE; }

}  // namespace layout::pageLayout
