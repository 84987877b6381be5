#pragma once

#include <memory>

#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "project_designer/utils/PageLayoutUtil.h"

namespace project_designer::views::containers {
class CalendarDataVO;
class PageVO;
}  // namespace project_designer::views::containers

namespace mobile::module::product::util::layout {

// Fills a new calendar in one pass: the front page with up to the first six
// photos, and the photos spread evenly over the month pages (the first pages
// take one more while the division leaves a rest), each page laid out with
// the group that suits its own proportions. The back page, non-editable
// pages and month pages without a design area are neither laid out nor
// counted. The front page's photos appear again on the first months.
class CalendarAutoLayout {
public:
    static constexpr int INITIAL_COVER_IMAGES = 6;

    explicit CalendarAutoLayout(std::shared_ptr<model::transient::ProductLayoutOrganiser> layoutOrganiser);

    void layout(project_designer::views::containers::CalendarDataVO& calendar,
                const project_designer::utils::SelectionList& images) const;

private:
    void layoutPage(project_designer::views::containers::PageVO& page,
                    const project_designer::utils::SelectionList& images) const;

    std::shared_ptr<model::transient::ProductLayoutOrganiser> organiser_;
};

}  // namespace mobile::module::product::util::layout
