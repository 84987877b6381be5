/*
 * Joins groups with their layouts and main-category codes as a merge over sorted lists, in small
 * steps that each do little work. After the sorting steps, one cursor per list moves forward only,
 * so each link list is walked once for all groups together. open_ and buckets_ hold the group in
 * progress between steps, and close() hands the buckets to the group and frees the place for the
 * next one.
 */
#include "mobile/service/stock/PageLayoutLinkingTask.h"

#include <algorithm>

#include "layout/pageLayout/BasePageLayout.h"

namespace mobile::service::stock {

namespace d = model::domain;
using layout::pageLayout::PageLayoutOrganiser;

PageLayoutLinkingTask::PageLayoutLinkingTask(List<d::PageLayoutGroup> groups, List<d::PageLayout> layouts,
                                             List<d::PageLayoutsGroupsPageLayoutLk> layoutLinks,
                                             List<d::PageLayoutsGroupMaincatLk> maincatLinks, Done onComplete)
    : groups_(std::move(groups)),
      layouts_(std::move(layouts)),
      layoutLinks_(std::move(layoutLinks)),
      maincatLinks_(std::move(maincatLinks)),
      onComplete_(std::move(onComplete)),
      fullPage_(layout::pageLayout::BasePageLayout::fullPage()) {}

bool PageLayoutLinkingTask::runIteration() {
    if (sorted_ < 4) return sortNext();
    // Opening a group and reading its first link share one step, so a group without links is
    // opened and closed in the same step. False ends the work, once no group is open or left.
    if (!open_) {
        if (nextGroup_ >= groups_.size()) return false;
        open();
    }
    if (!readLink()) close();
    return true;
}

bool PageLayoutLinkingTask::sortNext() {
    auto byId = [](const auto& a, const auto& b) { return a->getRemoteId() < b->getRemoteId(); };
    auto byGroup = [](const auto& a, const auto& b) { return a->pageLayoutsGroupId < b->pageLayoutsGroupId; };
    switch (sorted_++) {
        case 0: std::stable_sort(layouts_.begin(), layouts_.end(), byId); break;
        case 1: std::stable_sort(groups_.begin(), groups_.end(), byId); break;
        case 2: std::stable_sort(layoutLinks_.begin(), layoutLinks_.end(), byGroup); break;
        default: std::stable_sort(maincatLinks_.begin(), maincatLinks_.end(), byGroup); break;
    }
    return true;
}

void PageLayoutLinkingTask::open() {
    open_ = groups_[nextGroup_++];
    buckets_ = {std::make_shared<PageLayoutOrganiser>(1, std::vector<layout::pageLayout::IPageLayoutPtr>{fullPage_})};
}

// Example: with groups 3 and 7 and links for 3, 5 and 7, group 3 takes its link and stops at 5
// without moving the cursor. Group 7 then steps over 5 and takes its own.
bool PageLayoutLinkingTask::readLink() {
    if (nextLink_ >= layoutLinks_.size()) return false;
    const auto& link = *layoutLinks_[nextLink_];
    const int id = open_->getRemoteId();
    if (link.pageLayoutsGroupId == id) {
        // The binary search relies on layouts_ being sorted by remote id. It yields the first
        // layout not below the wanted id, hence the check for equality.
        auto found = std::lower_bound(layouts_.begin(), layouts_.end(), link.pageLayoutId,
                                      [](const auto& l, int value) { return l->getRemoteId() < value; });
        if (found != layouts_.end() && (*found)->getRemoteId() == link.pageLayoutId) {
            const int holders = (*found)->numHolders();
            auto bucket = std::find_if(buckets_.begin(), buckets_.end(),
                                       [holders](const auto& o) { return o->numHolders() == holders; });
            if (bucket == buckets_.end()) bucket = buckets_.insert(buckets_.end(), std::make_shared<PageLayoutOrganiser>(holders));
            (*bucket)->pageLayouts().push_back(*found);
        }
    }
    if (link.pageLayoutsGroupId > id) return false;
    return ++nextLink_ < layoutLinks_.size();
}

void PageLayoutLinkingTask::close() {
    if (open_->isMaincatType()) {
        const int id = open_->getRemoteId();
        std::vector<std::string> codes;
        // Going on while the id is not greater also steps over links of groups that are missing or
        // not of the main-category type, which never read this list themselves.
        for (; nextMaincat_ < maincatLinks_.size() && maincatLinks_[nextMaincat_]->pageLayoutsGroupId <= id; ++nextMaincat_)
            if (maincatLinks_[nextMaincat_]->pageLayoutsGroupId == id) codes.push_back(maincatLinks_[nextMaincat_]->maincatCode);
        open_->setLayoutOrganisers(std::move(buckets_), std::move(codes));
    } else {
        open_->setLayoutOrganisers(std::move(buckets_));
    }
    buckets_.clear();
    // An empty open_ is what tells runIteration() to open the next group.
    open_.reset();
}

void PageLayoutLinkingTask::finish() {
    if (onComplete_) onComplete_(groups_);
}

}  // namespace mobile::service::stock
