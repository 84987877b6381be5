/*
 * Deals a calendar's photos out in one synchronous pass. The first loop lays out the front page as
 * it meets it and only collects the month pages, because each month's share depends on how many
 * there are. The second loop then cuts the photo list into consecutive slices, and layoutPage
 * turns each slice into holders.
 */
#include "mobile/module/product/util/layout/CalendarAutoLayout.h"

#include <algorithm>

#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/CalendarPageVO.h"
#include "project_designer/views/containers/HolderVO.h"

namespace mobile::module::product::util::layout {

namespace c = project_designer::views::containers;
using project_designer::utils::SelectionList;

CalendarAutoLayout::CalendarAutoLayout(std::shared_ptr<model::transient::ProductLayoutOrganiser> layoutOrganiser)
    : organiser_(std::move(layoutOrganiser)) {}

void CalendarAutoLayout::layout(c::CalendarDataVO& calendar, const SelectionList& images) const {
    const auto& pages = calendar.pages();
    // The back page is left to the customer: the last page, or on a
    // single-sided calendar the one before the closing blank.
    size_t considered = pages.size();
    // The subtraction is capped because the count is unsigned: a single-sided calendar with only
    // one page gives 1 - 1 = 0 instead of wrapping around.
    if (calendar.hasBackPage()) considered -= std::min<size_t>(considered, calendar.singleSide() ? 2 : 1);
    std::vector<c::PageVOPtr> months;
    for (size_t i = 0; i < considered; ++i) {
        const auto& page = pages[i];
        if (!page || !page->editable()) continue;
        if (auto* month = dynamic_cast<c::CalendarPageVO*>(page.get()); month && !month->isLayoutSupported()) continue;
        if (i == 0 && calendar.hasFrontPage()) {
            const size_t count = std::min<size_t>(images.size(), INITIAL_COVER_IMAGES);
            layoutPage(*page, SelectionList(images.begin(), images.begin() + static_cast<std::ptrdiff_t>(count)));
        } else {
            months.push_back(page);
        }
    }
    if (months.empty()) return;
    // 14 photos on 12 months give 1 each and a rest of 2, so the first two months take 2. With 5
    // photos the share is 0: five months take one and the others are still laid out, with an empty
    // list.
    const size_t per = images.size() / months.size();
    size_t extra = images.size() - per * months.size();
    size_t offset = 0;
    for (const auto& month : months) {
        size_t count = per;
        if (extra > 0) {
            ++count;
            --extra;
        }
        const size_t from = std::min(offset, images.size());
        const size_t to = std::min(offset + count, images.size());
        layoutPage(*month, SelectionList(images.begin() + static_cast<std::ptrdiff_t>(from),
                                         images.begin() + static_cast<std::ptrdiff_t>(to)));
        offset += count;
    }
}

void CalendarAutoLayout::layoutPage(c::PageVO& page, const SelectionList& images) const {
    const auto area = page.viewableArea();
    std::shared_ptr<::layout::pageLayout::IPageLayoutGroup> group;
    // The group is asked for per page, since pages may differ in proportion; without an organiser
    // it stays null.
    if (organiser_) group = organiser_->getBestLayoutGroup(area.width, area.height);
    const auto holders = project_designer::utils::LayoutTranslator::convertBestPageLayoutToHolders(page, group, images, false);
    page.updateHolders(c::ElementList(holders.begin(), holders.end()));
}

}  // namespace mobile::module::product::util::layout
