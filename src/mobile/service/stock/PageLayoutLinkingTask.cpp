#include "mobile/service/stock/PageLayoutLinkingTask.h"

#include <algorithm>

#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"

namespace mobile::service::stock {

namespace d = model::domain;
using layout::pageLayout::OrganiserList;
using layout::pageLayout::PageLayoutOrganiser;

PageLayoutLinkingTask::PageLayoutLinkingTask(List<d::PageLayoutGroup> groups, List<d::PageLayout> layouts,
                                             List<d::PageLayoutsGroupsPageLayoutLk> layoutLinks,
                                             List<d::PageLayoutsGroupMaincatLk> maincatLinks, Done onComplete)
    : groups_(std::move(groups)),
      layouts_(std::move(layouts)),
      layoutLinks_(std::move(layoutLinks)),
      maincatLinks_(std::move(maincatLinks)),
      onComplete_(std::move(onComplete)) {}

bool PageLayoutLinkingTask::runIteration() {
    auto byId = [](const auto& a, const auto& b) { return a->getRemoteId() < b->getRemoteId(); };
    auto byGroup = [](const auto& a, const auto& b) { return a->pageLayoutsGroupId < b->pageLayoutsGroupId; };
    switch (sorted_++) {
        case 0: std::stable_sort(layouts_.begin(), layouts_.end(), byId); return true;
        case 1: std::stable_sort(groups_.begin(), groups_.end(), byId); return true;
        case 2: std::stable_sort(layoutLinks_.begin(), layoutLinks_.end(), byGroup); return true;
        case 3: std::stable_sort(maincatLinks_.begin(), maincatLinks_.end(), byGroup); return !groups_.empty();
        default: break;
    }
    link(*groups_[nextGroup_++]);
    return nextGroup_ < groups_.size();
}

void PageLayoutLinkingTask::link(d::PageLayoutGroup& group) {
    const int id = group.getRemoteId();
    OrganiserList organisers{std::make_shared<PageLayoutOrganiser>(
        1, std::vector<layout::pageLayout::IPageLayoutPtr>{layout::pageLayout::BasePageLayout::fullPage()})};
    while (nextLink_ < layoutLinks_.size() && layoutLinks_[nextLink_]->pageLayoutsGroupId < id) ++nextLink_;
    for (; nextLink_ < layoutLinks_.size() && layoutLinks_[nextLink_]->pageLayoutsGroupId == id; ++nextLink_) {
        const int layoutId = layoutLinks_[nextLink_]->pageLayoutId;
        auto found = std::lower_bound(layouts_.begin(), layouts_.end(), layoutId,
                                      [](const auto& l, int value) { return l->getRemoteId() < value; });
        if (found == layouts_.end() || (*found)->getRemoteId() != layoutId) continue;
        const int holders = (*found)->numHolders();
        auto organiser = std::find_if(organisers.begin(), organisers.end(),
                                      [holders](const auto& o) { return o->numHolders() == holders; });
        if (organiser == organisers.end()) {
            organisers.push_back(std::make_shared<PageLayoutOrganiser>(holders));
            organiser = std::prev(organisers.end());
        }
        (*organiser)->pageLayouts().push_back(*found);
    }
    std::vector<std::string> codes;
    while (nextMaincat_ < maincatLinks_.size() && maincatLinks_[nextMaincat_]->pageLayoutsGroupId < id) ++nextMaincat_;
    for (; nextMaincat_ < maincatLinks_.size() && maincatLinks_[nextMaincat_]->pageLayoutsGroupId == id; ++nextMaincat_)
        codes.push_back(maincatLinks_[nextMaincat_]->maincatCode);
    if (group.isMaincatType())
        group.setLayoutOrganisers(std::move(organisers), std::move(codes));
    else
        group.setLayoutOrganisers(std::move(organisers));
}

void PageLayoutLinkingTask::finish() {
    if (onComplete_) onComplete_(groups_);
}

}  // namespace mobile::service::stock
