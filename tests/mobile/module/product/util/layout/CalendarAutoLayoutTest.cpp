#include "mobile/module/product/util/layout/CalendarAutoLayout.h"

#include <gtest/gtest.h>

#include "mobile/module/product/util/layout/LayoutFixtures.h"
#include "project_designer/support/FakeProducts.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/CalendarPageVO.h"
#include "project_designer/views/containers/HolderVO.h"

namespace {

using namespace layout_fixtures;
namespace c = project_designer::views::containers;
using mobile::module::product::util::layout::CalendarAutoLayout;

// Every page shape gets the same group of one- to six-holder buckets.
struct OneGroup : mobile::model::transient::ProductLayoutOrganiser {
    std::shared_ptr<mobile::model::domain::PageLayoutGroup> group =
        layout_fixtures::group(1, "DEFAULT", {1, 2, 3, 4, 5, 6}, 300, 200);
    int asked = 0;
    std::shared_ptr<mobile::model::domain::PageLayoutGroup> getBestLayoutGroup(double, double) override {
        ++asked;
        return group;
    }
};

std::vector<int> calendarIdsOn(const c::PageVO& p) {
    std::vector<int> ids;
    for (const auto& e : p.holders())
        if (auto h = std::dynamic_pointer_cast<c::HolderVO>(e); h && !h->isEmpty()) ids.push_back(h->imageID());
    return ids;
}

std::vector<int> range(int from, int to) {
    std::vector<int> ids;
    for (int i = from; i <= to; ++i) ids.push_back(i);
    return ids;
}

struct Calendar {
    design_test::FakeCalendar product;
    c::CalendarDataVO data;
    std::vector<c::PageVOPtr> months;  // the design pages, in order
    c::PageVOPtr front, back;

    // A two-sided calendar with front and back pages: a design page and a
    // grid page per month. Without `useFront` the front page is not editable.
    explicit Calendar(bool useFront) {
        data.setStartDate(2027, 0, 1);
        data.initBlank(product, 12);
        const auto& pages = data.pages();
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i == 0) front = pages[i];
            else if (i + 1 == pages.size()) back = pages[i];
            else if (!dynamic_cast<c::CalendarPageVO*>(pages[i].get())) months.push_back(pages[i]);
        }
        front->setEditable(useFront);
    }
};

TEST(CalendarAutoLayout, SpreadsThePhotosEvenlyOverTheMonths) {
    struct Case {
        int photos;
        bool front;
        std::vector<int> frontIds;
        std::vector<std::vector<int>> monthIds;  // the first months; the rest get none
    };
    const std::vector<Case> cases{
        {30, false, {}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}, {19, 20},
                         {21, 22}, {23, 24}, {25, 26}, {27, 28}, {29, 30}}},
        {13, true, range(1, 6), {{1, 2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}}},
        {5, false, {}, {{1}, {2}, {3}, {4}, {5}}},
        {3, true, {1, 2, 3}, {{1}, {2}, {3}}},
        {0, true, {}, {}},
    };
    for (const auto& k : cases) {
        Calendar calendar(k.front);
        ASSERT_EQ(calendar.months.size(), 12u);
        auto organiser = std::make_shared<OneGroup>();
        CalendarAutoLayout(organiser).layout(calendar.data, photos(k.photos));
        EXPECT_EQ(calendarIdsOn(*calendar.front), k.frontIds) << k.photos;
        for (size_t m = 0; m < 12; ++m) {
            const auto expected = m < k.monthIds.size() ? k.monthIds[m] : std::vector<int>{};
            EXPECT_EQ(calendarIdsOn(*calendar.months[m]), expected) << k.photos << " photos, month " << m + 1;
            EXPECT_FALSE(calendar.months[m]->holders().empty());  // laid out, with empty holders if need be
        }
        EXPECT_TRUE(calendar.back->holders().empty()) << "the back page is never touched";
        EXPECT_EQ(organiser->asked, 12 + (k.front ? 1 : 0)) << "grid pages without a design area are skipped";
    }
}

// A single-sided wall calendar of 13 months with front and back page (its
// closing blank, back page and last blank follow the months) asks for 13
// photos: 13 fill every frame it lays out, and the back page is left as it is.
TEST(CalendarAutoLayout, ASingleSidedCalendarsPhotosFillEveryFrameAndLeaveTheBackPage) {
    design_test::FakeCalendar product;
    product.single = true;
    c::CalendarDataVO data;
    data.setStartDate(2027, 0, 1);
    data.initBlank(product, 13);
    const auto& pages = data.pages();
    ASSERT_GE(pages.size(), 3u);
    const auto back = pages[pages.size() - 2];
    ASSERT_TRUE(back->editable());
    CalendarAutoLayout(std::make_shared<OneGroup>()).layout(data, photos(13));
    std::vector<int> months;
    for (const auto& page : pages) {
        for (const auto& e : page->holders()) {
            if (auto h = std::dynamic_pointer_cast<c::HolderVO>(e)) {
                EXPECT_FALSE(h->isEmpty()) << "an empty frame on page " << page->index();
            }
        }
        if (dynamic_cast<c::CalendarPageVO*>(page.get()))
            for (int id : calendarIdsOn(*page)) months.push_back(id);
    }
    EXPECT_EQ(months, range(1, 13));
    EXPECT_TRUE(back->holders().empty()) << "the back page is the customer's";
}

TEST(CalendarAutoLayout, NonEditablePagesAreNeitherLaidOutNorCounted) {
    Calendar calendar(false);
    calendar.months[0]->setEditable(false);
    CalendarAutoLayout(std::make_shared<OneGroup>()).layout(calendar.data, photos(11));
    EXPECT_TRUE(calendar.months[0]->holders().empty());
    for (size_t m = 1; m < 12; ++m) EXPECT_EQ(calendarIdsOn(*calendar.months[m]), (std::vector<int>{static_cast<int>(m)}));

    // Without an organiser each page gets one full-page holder with its first photo.
    Calendar plain(false);
    CalendarAutoLayout(nullptr).layout(plain.data, photos(24));
    EXPECT_EQ(calendarIdsOn(*plain.months[0]), (std::vector<int>{1}));
    EXPECT_EQ(calendarIdsOn(*plain.months[11]), (std::vector<int>{23}));
}

}  // namespace
