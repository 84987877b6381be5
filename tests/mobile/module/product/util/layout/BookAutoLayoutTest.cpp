#include "mobile/module/product/util/layout/BookAutoLayout.h"

#include <gtest/gtest.h>

#include "mobile/module/product/util/layout/LayoutFixtures.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "project_designer/views/containers/CoverDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using namespace layout_fixtures;
namespace c = project_designer::views::containers;
using mobile::module::product::util::layout::BookAutoLayout;
using mobile::module::product::util::layout::BookAutoLayoutEvent;
using util::concurrency::AsyncTaskExecutor;

template <class P>
std::shared_ptr<P> page(int index, bool editable) {
    auto p = std::make_shared<P>(200, 200);
    p->setIndex(index);
    p->setEditable(editable);
    p->setDisplayX(0);
    p->setDisplayY(0);
    p->setDislpayDimensions(200, 200);
    return p;
}

// The photo ids on a page, in holder order (0 for an empty holder).
std::vector<int> idsOn(const c::PageVO& p) {
    std::vector<int> ids;
    for (const auto& e : p.holders())
        if (auto h = std::dynamic_pointer_cast<c::HolderVO>(e)) ids.push_back(h->imageID());
    return ids;
}

class BookAutoLayoutTest : public ::testing::Test {
protected:
    void TearDown() override {
        AsyncTaskExecutor::cancelAll();
        platform::FrameLoop::main().runFrame();
    }
    // A cover, `inner` inner pages and a back cover.
    BookAutoLayout::PageList book(int inner, bool editableCover = true) {
        BookAutoLayout::PageList pages{page<c::CoverDataVO>(0, editableCover)};
        for (int i = 1; i <= inner; ++i) pages.push_back(page<c::BookPageVO>(i, true));
        pages.push_back(page<c::CoverDataVO>(inner + 1, false));
        return pages;
    }
    void runUntilComplete(const std::shared_ptr<BookAutoLayout>& layout) {
        for (int frame = 0; frame < 100 && !complete; ++frame) platform::FrameLoop::main().runFrame();
        ASSERT_TRUE(complete);
        (void)layout;
    }
    void listen(BookAutoLayout& layout) {
        subs.push_back(layout.subscribe(BookAutoLayoutEvent::PROGRESS, [this](platform::Event& e) {
            auto& p = static_cast<BookAutoLayoutEvent&>(e);
            progress.emplace_back(p.done, p.total);
        }));
        subs.push_back(layout.subscribe(platform::Event::COMPLETE, [this](platform::Event&) { complete = true; }));
    }

    platform::ScopedVirtualClock clock{1000};
    std::vector<platform::Subscription> subs;
    std::vector<std::pair<int, int>> progress;
    bool complete = false;
};

TEST(BookPageCounts, SnapToTheGroupsBuckets) {
    Draws none;
    const auto four = group(1, "DEFAULT", {1, 2, 3, 4});
    EXPECT_EQ(BookAutoLayout::pageCounts(*four, 4, 8, 4), (std::vector<int32_t>{2, 2, 2, 2}));
    EXPECT_EQ(BookAutoLayout::pageCounts(*four, 4, 20, 4), (std::vector<int32_t>{4, 4, 4, 4}));

    // Buckets of 1 and 3: the first wish 2 snaps to 1; the second page tosses 2 or 3.
    const auto oneThree = group(2, "DEFAULT", {1, 3});
    {
        Draws coins({0.2});  // only the second page has a surplus
        const auto counts = BookAutoLayout::pageCounts(*oneThree, 4, 8, 3);
        EXPECT_EQ(counts, (std::vector<int32_t>{1, 1, 3, 3}));
    }
    {
        Draws coins({0.7});
        EXPECT_EQ(BookAutoLayout::pageCounts(*oneThree, 4, 8, 3), (std::vector<int32_t>{1, 3, 1, 3}));
    }
    // More pages than photos: counts fall below zero and snap to the smallest bucket.
    Draws more({0.9, 0.1});
    EXPECT_EQ(BookAutoLayout::pageCounts(*four, 4, 2, 4), (std::vector<int32_t>{1, 1, 1, 1}));
}

TEST(BookCoverPick, RangesForSixPhotos) {
    struct Case {
        int photos;
        std::vector<std::pair<int, int>> ranges;
    };
    const std::vector<Case> cases{
        {3, {{0, 0}, {1, 1}, {1, 2}, {1, 2}, {1, 2}, {1, 2}}},
        {8, {{0, 0}, {1, 2}, {3, 3}, {4, 5}, {6, 6}, {6, 7}}},
        {12, {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 10}}},
        {40, {{0, 6}, {7, 13}, {14, 20}, {21, 27}, {28, 34}, {35, 38}}},
    };
    for (const auto& c : cases) {
        const auto list = photos(c.photos);
        for (double u : {0.0, 0.999}) {
            Draws draws({u, u, u, u, u, u});
            const auto picked = BookAutoLayout::pickCoverImages(list, 6);
            ASSERT_EQ(picked.size(), 6u);
            for (size_t k = 0; k < 6; ++k) {
                const int index = picked[k]->id() - 1;
                // The lowest draw takes the range's start, the highest its end
                // (for a range walked backwards, the other way round).
                const auto [lo, hi] = c.ranges[k];
                EXPECT_TRUE(index == (u == 0.0 ? lo : hi) || index == (u == 0.0 ? hi : lo))
                    << c.photos << " photos, pick " << k << " u " << u << ": " << index;
            }
        }
    }
    // One photo: every pick is that photo; none: nothing to pick.
    Draws draws({0.9, 0.9, 0.9, 0.9, 0.9, 0.9});
    for (const auto& p : BookAutoLayout::pickCoverImages(photos(1), 6)) EXPECT_EQ(p->id(), 1);
    EXPECT_TRUE(BookAutoLayout::pickCoverImages({}, 6).empty());
}

TEST_F(BookAutoLayoutTest, LaysTheInnerPagesOnePerIterationWithProgress) {
    Draws draws({0, 0, 0, 0, 0, 0});  // cover picks; no coin (8 photos, 4 pages, 4 buckets)
    auto layout = std::make_shared<BookAutoLayout>(group(1, "DEFAULT", {1, 2, 3, 4}), nullptr);
    listen(*layout);
    const auto pages = book(4);
    layout->layoutBook(pages, photos(8), BookAutoLayout::INITIAL_COVER_IMAGES);
    EXPECT_FALSE(complete);
    EXPECT_EQ(idsOn(*pages[0]).size(), 6u);  // the cover at once, from a grid without cover group
    runUntilComplete(layout);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 4}, {2, 4}, {3, 4}}));
    EXPECT_EQ(idsOn(*pages[1]), (std::vector<int>{1, 2}));
    EXPECT_EQ(idsOn(*pages[4]), (std::vector<int>{7, 8}));
    EXPECT_TRUE(idsOn(*pages[5]).empty());  // the back cover is a cover page
}

TEST_F(BookAutoLayoutTest, WithoutBookGroupEveryPageTakesOnePhotoUntilTheyRunOut) {
    Draws draws({0, 0, 0, 0, 0, 0});
    auto layout = std::make_shared<BookAutoLayout>(nullptr, nullptr);
    listen(*layout);
    const auto pages = book(4);
    layout->layoutBook(pages, photos(3), 6);
    runUntilComplete(layout);
    EXPECT_EQ(idsOn(*pages[1]), (std::vector<int>{1}));
    EXPECT_EQ(idsOn(*pages[3]), (std::vector<int>{3}));
    EXPECT_TRUE(idsOn(*pages[4]).empty());  // left unchanged
}

TEST_F(BookAutoLayoutTest, CoverHolesAndCompleteWithinTheCall) {
    Draws none;
    // A cover with a hole takes no photos; the page behind it takes exactly one, fitted to the hole.
    auto layout = std::make_shared<BookAutoLayout>(group(1, "DEFAULT", {1, 2, 3, 4}), nullptr);
    listen(*layout);
    auto pages = book(3);
    pages[0]->setHolePos(std::make_shared<platform::Rectangle>(50, 50, 100, 100));
    pages[1]->setHolePos(std::make_shared<platform::Rectangle>(50, 50, 100, 100));
    pages[1]->setHoleAspect(c::BookPageVO::HOLE_ASPECT_FIT);
    layout->layoutBook(pages, photos(5), 6);
    runUntilComplete(layout);
    EXPECT_TRUE(idsOn(*pages[0]).empty());
    ASSERT_EQ(idsOn(*pages[1]), (std::vector<int>{1}));
    auto behind = std::dynamic_pointer_cast<c::HolderVO>(pages[1]->holders()[0]);
    EXPECT_NEAR(behind->width(), 110, 1e-9);  // the hole enlarged 1.1 times
    EXPECT_NEAR(behind->x(), 45, 1e-9);
    EXPECT_EQ(idsOn(*pages[2]), (std::vector<int>{2, 3}));
    EXPECT_EQ(idsOn(*pages[3]), (std::vector<int>{4, 5}));

    // No editable inner page and no page behind a hole: "complete" inside layoutBook.
    complete = false;
    auto nothing = std::make_shared<BookAutoLayout>(nullptr, nullptr);
    listen(*nothing);
    auto bare = book(2, false);
    bare[1]->setEditable(false);
    bare[2]->setEditable(false);
    nothing->layoutBook(bare, photos(4), 6);
    EXPECT_TRUE(complete);
}

}  // namespace
