#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "util/concurrency/IAsyncTask.h"

namespace mobile::service::stock {

// Links the page layouts to their groups, time-sliced on the
// AsyncTaskExecutor, one unit of work per iteration: the first four
// iterations sort one list each (layouts and groups by remote id, both link
// lists by group id, stable), then each iteration opens the next group and
// reads one link, or closes the open group. A group gets an organiser per
// number of holders, in the order first needed, starting with one holder and
// the run's one full-page layout; a main-category group also gets the codes
// of its main-category links. Links to layouts or groups that do not exist
// are passed over; a group without links keeps the full-page organiser only.
// `onComplete` gets the groups, in id order.
class PageLayoutLinkingTask : public ::util::concurrency::IAsyncTask {
public:
    template <class T>
    using List = std::vector<std::shared_ptr<T>>;
    using Done = std::function<void(List<model::domain::PageLayoutGroup>)>;

    PageLayoutLinkingTask(List<model::domain::PageLayoutGroup> groups, List<model::domain::PageLayout> layouts,
                          List<model::domain::PageLayoutsGroupsPageLayoutLk> layoutLinks,
                          List<model::domain::PageLayoutsGroupMaincatLk> maincatLinks, Done onComplete);

    bool runIteration() override;
    void finish() override;

private:
    bool sortNext();
    void open();
    // Reads the link at the cursor into the open group; false when the group
    // is complete.
    bool readLink();
    void close();

    List<model::domain::PageLayoutGroup> groups_;
    List<model::domain::PageLayout> layouts_;
    List<model::domain::PageLayoutsGroupsPageLayoutLk> layoutLinks_;
    List<model::domain::PageLayoutsGroupMaincatLk> maincatLinks_;
    Done onComplete_;
    std::shared_ptr<layout::pageLayout::IPageLayout> fullPage_;
    std::shared_ptr<model::domain::PageLayoutGroup> open_;
    layout::pageLayout::OrganiserList buckets_;
    int sorted_ = 0;
    std::size_t nextGroup_ = 0, nextLink_ = 0, nextMaincat_ = 0;
};

}  // namespace mobile::service::stock
