/*
 * Tests the path from a set of photos to holders on a page: counting slots, scoring and choosing a
 * layout, and turning the chosen slots into positioned holders, plus the separate grid and hole
 * placements. Small builders at the top make pages, photos, layouts and groups with round numbers,
 * so the expected frames can be worked out by hand. Randomness and logging go through shared
 * hooks, so a test that depends on them installs its own source or log for its own scope. Lower
 * scores win, and equal scores are settled by random draws that the tests script in advance.
 */
#include <gtest/gtest.h>

#include <deque>

#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/BasePageLayoutGroup.h"
#include "layout/util/RandomSource.h"
#include "project_designer/utils/GridLayout.h"
#include "project_designer/utils/HoleLayout.h"
#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/utils/PageLayoutUtil.h"
#include "project_designer/utils/ViewBasedLayoutUtil.h"
#include "project_designer/views/containers/BookPageVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/layouts/DesignViewViewData.h"

using namespace project_designer::views::containers;
using namespace project_designer::utils;
using ::layout::pageLayout::BasePageLayout;
using ::layout::pageLayout::BasePageLayoutGroup;
using ::layout::pageLayout::IPageLayoutPtr;
using ::layout::pageLayout::PageLayoutOrganiser;
using ::layout::util::ScopedRandomSource;

namespace {

constexpr double kTol = 1e-9;

// A fixed sequence of random draws, failing the test when it runs dry.
class Draws {
public:
    // Started with an empty list, this turns into a check that the code under test draws no random
    // number at all.
    explicit Draws(std::deque<double> values) : values_(std::move(values)) {}
    ScopedRandomSource install() {
        // The lambda captures this, so the Draws object has to outlive the returned source and
        // must not move meanwhile. The tests declare the Draws first and the source second, which
        // destroys them in the right order.
        return ScopedRandomSource([this] {
            if (values_.empty()) {
                // ADD_FAILURE marks the test as failed but does not stop it, so a value still has
                // to be returned for the caller to carry on.
                ADD_FAILURE() << "unexpected random draw";
                return 0.0;
            }
            double v = values_.front();
            values_.pop_front();
            return v;
        });
    }
    size_t left() const { return values_.size(); }

private:
    std::deque<double> values_;
};

// Warnings and errors land in the same list, so its size counts both kinds together. The three
// lower levels are dropped, as is the second argument of each call.
struct CapturingLog : DesignerLog {
    std::vector<std::string> warnings;
    void verbose(const std::string&, const std::string&) override {}
    void debug(const std::string&, const std::string&) override {}
    void info(const std::string&, const std::string&) override {}
    void warn(const std::string& m, const std::string&) override { warnings.push_back(m); }
    void error(const std::string& m, const std::string&) override { warnings.push_back(m); }
};

class LogScope {
public:
    // Replaces the global log for the lifetime of this object. The destructor resets it to null
    // and not to the earlier log, so two of these must not overlap.
    LogScope() : log(std::make_shared<CapturingLog>()) { Logger::instance = log; }
    ~LogScope() { Logger::instance = nullptr; }
    std::shared_ptr<CapturingLog> log;
};

// Negative display offsets make the shown area larger than the page by the same amount on both
// sides: 300 x 200 with offsets of -10 is shown at 320 x 220. Without offsets the shown size
// equals the page size.
PageVOPtr page(double w, double h, double displayX = 0, double displayY = 0) {
    auto p = std::make_shared<PageVO>(w, h);
    p->setDisplayX(displayX);
    p->setDisplayY(displayY);
    p->setDislpayDimensions(w - 2 * displayX, h - 2 * displayY);
    return p;
}

// Only the id and the pixel size differ between photos. The id is what the tests later find again
// as the holder's imageID.
SelectionVOPtr photo(int id, int w, int h) {
    auto file = std::make_shared<GraphicFileVO>(id, "path", true);
    file->setGraphicWidth(w);
    file->setGraphicHeight(h);
    return std::make_shared<SelectionVO>(file);
}

// Wraps the slots in the single root element of the layout's XML. The count n is passed on
// separately and is not derived from the slots, so callers have to keep the two in step.
std::shared_ptr<BasePageLayout> layoutOf(double w, double h, int n, std::string slots) {
    return std::make_shared<BasePageLayout>(w, h, n, "<g>" + slots + "</g>");
}

// Each pair holds a photo count and the layouts offered for it. The order of the layouts is kept,
// which matters because ties are settled in list order.
std::shared_ptr<BasePageLayoutGroup> groupOf(std::vector<std::pair<int, std::vector<IPageLayoutPtr>>> organisers) {
    auto group = std::make_shared<BasePageLayoutGroup>(1, "DEFAULT");
    ::layout::pageLayout::OrganiserList list;
    for (auto& [n, layouts] : organisers) list.push_back(std::make_shared<PageLayoutOrganiser>(n, layouts));
    group->setLayoutOrganisers(list);
    return group;
}

// A group that only counts how often it is asked.
struct CountingGroup : BasePageLayoutGroup {
    CountingGroup() : BasePageLayoutGroup(9) {}
    // Mutable because the overridden lookup is const and still has to count its calls.
    mutable int asked = 0;
    ::layout::pageLayout::PageLayoutOrganiserPtr getBestLayoutOrganiserByNumImages(int n) const override {
        ++asked;
        return BasePageLayoutGroup::getBestLayoutOrganiserByNumImages(n);
    }
};

// Uses EXPECT and not ASSERT, so one wrong side does not hide the other three.
void expectFrame(const HolderVO& h, double x, double y, double w, double ht) {
    EXPECT_NEAR(h.x(), x, kTol);
    EXPECT_NEAR(h.y(), y, kTol);
    EXPECT_NEAR(h.width(), w, kTol);
    EXPECT_NEAR(h.height(), ht, kTol);
}

// A slot with an aspect ratio of 1 and no x or y.
const std::string kSquare = "<rect width=\"100\" height=\"100\"/>";

}  // namespace

TEST(PageLayoutUtil, SlotCountKeepsTheEmptyHolders) {
    // The lowest count is 1, even with neither a page nor photos.
    EXPECT_EQ(PageLayoutUtil::getNumImage(nullptr, {}), 1);
    EXPECT_EQ(PageLayoutUtil::getNumImage(nullptr, {photo(1, 1, 1), photo(2, 1, 1), photo(3, 1, 1)}), 3);

    // Four holders, one of them empty, and their three photos: four slots.
    auto p = page(300, 200);
    ElementList holders;
    for (int i = 0; i < 4; ++i) {
        auto h = std::make_shared<HolderVO>();
        // Image ids 1 to 3 mark filled holders; id 0 leaves the fourth one empty.
        h->setImageID(i < 3 ? i + 1 : 0);
        holders.push_back(h);
    }
    p->updateHolders(holders);
    SelectionList three = {photo(1, 1, 1), photo(2, 1, 1), photo(3, 1, 1)};
    EXPECT_EQ(PageLayoutUtil::getNumImage(p.get(), three), 4);
    // Six photos fill the empty holder as well: six.
    SelectionList six = {photo(1, 1, 1), photo(2, 1, 1), photo(3, 1, 1), photo(4, 1, 1), photo(5, 1, 1), photo(6, 1, 1)};
    EXPECT_EQ(PageLayoutUtil::getNumImage(p.get(), six), 6);
    // An empty selection gives 1 although the page still has four holders, so the holders only
    // count when there are photos.
    EXPECT_EQ(PageLayoutUtil::getNumImage(p.get(), {}), 1);
}

TEST(PageLayoutUtil, AspectAndCoverageScores) {
    auto layout = layoutOf(200, 100, 2, "<rect width=\"100\" height=\"100\"/><rect width=\"50\" height=\"100\"/>");
    // 1.5 against 1: 0.5; 0.5 against 0.5: 0; a third photo without a slot adds nothing.
    EXPECT_NEAR(PageLayoutUtil::getPageLayoutScore(*layout, {photo(1, 300, 200), photo(2, 100, 200), photo(3, 9, 1)}),
                0.5, kTol);
    // Viewable 300 x 200: k = min(1.5, 2) = 1.5; covered 2.25 * (10000 + 5000).
    auto p = page(300, 200);
    // The score is the viewable area left uncovered: 60000 - 33750 = 26250.
    EXPECT_NEAR(PageLayoutUtil::getPageLayoutCoverageScore(*layout, *p), 60000 - 2.25 * 15000, kTol);
}

TEST(PageLayoutUtil, ZeroSizesGiveFiniteScores) {
    // A slot of height 0 has no usable aspect ratio. The score has to stay finite, since an
    // infinity or NaN would upset the comparisons between layouts.
    auto flatSlot = layoutOf(100, 100, 1, "<rect width=\"100\" height=\"0\"/>");
    const double withFlatSlot = PageLayoutUtil::getPageLayoutScore(*flatSlot, {photo(1, 300, 200)});
    EXPECT_TRUE(std::isfinite(withFlatSlot));
    EXPECT_EQ(withFlatSlot, 1);
    // A photo of height 0 adds nothing to the score, whereas the flat slot above costs 1.
    EXPECT_EQ(PageLayoutUtil::getPageLayoutScore(*layoutOf(100, 100, 1, kSquare), {photo(1, 300, 0)}), 0);
    auto flatLayout = layoutOf(100, 0, 1, kSquare);
    // A layout of height 0 covers nothing, so the whole viewable area of 300 * 200 remains as the
    // score.
    EXPECT_EQ(PageLayoutUtil::getPageLayoutCoverageScore(*flatLayout, *page(300, 200)), 60000);
}

TEST(PageLayoutUtil, FullPageLayoutWinsForAMatchingPhoto) {
    auto group = groupOf({{1, {BasePageLayout::fullPage(), layoutOf(100, 100, 1, kSquare)}}});
    auto p = page(300, 200);
    // No draws are supplied, so a tie in either search would fail the test. The page's ratio of
    // 1.5 matches the first photo exactly while the square slot is off by 0.5; for the square
    // photo it is the other way round.
    Draws draws({});
    auto source = draws.install();
    EXPECT_EQ(PageLayoutUtil::findBestPageLayout(group, {photo(1, 300, 200)}, p.get()),
              group->getLayoutOrganisers()[0]->pageLayouts()[0]);
    // A square photo prefers the square slot.
    EXPECT_EQ(PageLayoutUtil::findBestPageLayout(group, {photo(1, 200, 200)}, p.get()),
              group->getLayoutOrganisers()[0]->pageLayouts()[1]);
}

TEST(PageLayoutUtil, WithoutPhotosTheCoverageDecides) {
    // On the 300 x 200 page k = min(3, 2) = 2, so this slot covers 4 * 2500 = 10000 and scores
    // 50000. It still beats the full-page layout, which therefore gets no credit for filling the
    // page when there are no photos.
    auto other = layoutOf(100, 100, 1, "<rect width=\"50\" height=\"50\"/>");
    auto group = groupOf({{1, {BasePageLayout::fullPage(), other}}});
    Draws draws({});
    auto source = draws.install();
    EXPECT_EQ(PageLayoutUtil::findBestPageLayout(group, {}, page(300, 200).get()), other);
    // The full-page layout alone is chosen without a score.
    auto alone = groupOf({{1, {BasePageLayout::fullPage()}}});
    EXPECT_TRUE(PageLayoutUtil::findBestPageLayout(alone, {}, page(300, 200).get())->isFullPageLayout());
}

TEST(PageLayoutUtil, AHigherScoreNeverReplaces) {
    // Its slot ratio of 1.5 equals the photo's, for a score of 0, while the square slot scores
    // 0.5. The better layout comes first, so the loop checks that a later, worse one does not push
    // it out.
    auto good = layoutOf(100, 100, 1, "<rect width=\"150\" height=\"100\"/>");
    auto worse = layoutOf(100, 100, 1, kSquare);
    auto group = groupOf({{1, {good, worse}}});
    Draws draws({});
    auto source = draws.install();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PageLayoutUtil::findBestPageLayout(group, {photo(1, 300, 200)}, page(300, 200).get()), good);
    }
    // A null group and a group without organisers both give null, and a null page is accepted with
    // them.
    EXPECT_EQ(PageLayoutUtil::findBestPageLayout(nullptr, {photo(1, 300, 200)}, nullptr), nullptr);
    EXPECT_EQ(PageLayoutUtil::findBestPageLayout(std::make_shared<BasePageLayoutGroup>(3), {}, nullptr), nullptr);
}

TEST(PageLayoutUtil, TiesAreDrawnInListOrder) {
    // Three identical layouts score the same, so only the draws decide between them.
    auto a = layoutOf(100, 100, 1, kSquare), b = layoutOf(100, 100, 1, kSquare), c = layoutOf(100, 100, 1, kSquare);
    auto group = groupOf({{1, {a, b, c}}});
    struct Case {
        std::deque<double> draws;
        IPageLayoutPtr expected;
    };
    // The first layout is kept without a draw, then each later tie takes one: 0.5 or more switches
    // to the newcomer, 0.4 or less keeps the current choice. With {0.7, 0.3}, b replaces a and c
    // is refused; with {0.1, 0.5}, b is refused and c wins.
    for (const auto& test : {Case{{0.7, 0.3}, b}, Case{{0.2, 0.4}, a}, Case{{0.1, 0.5}, c}, Case{{0.9, 0.99}, c}}) {
        Draws draws(test.draws);
        auto source = draws.install();
        EXPECT_EQ(PageLayoutUtil::findBestPageLayout(group, {photo(1, 100, 100)}, nullptr), test.expected);
        // Both draws must be used up, one for b and one for c.
        EXPECT_EQ(draws.left(), 0u);
    }
}

TEST(PageLayoutUtil, UnreadableLayoutsAreSkippedWithALogLine) {
    LogScope logScope;
    // The XML breaks off inside the rect element, so it cannot be parsed. The other layout scores
    // 3 - 1 = 2 against the square photo, a poor fit that wins only because the first is skipped.
    auto broken = std::make_shared<BasePageLayout>(100, 100, 1, "<g><rect width=\"1\"");
    auto fine = layoutOf(100, 100, 1, "<rect width=\"300\" height=\"100\"/>");
    auto group = groupOf({{1, {broken, fine}}});
    EXPECT_EQ(PageLayoutUtil::findBestPageLayout(group, {photo(1, 100, 100)}, nullptr), fine);
    EXPECT_EQ(logScope.log->warnings.size(), 1u);
}

TEST(PageLayoutUtil, LayoutsWithUnreadableTransformsAreNeverChosen) {
    LogScope logScope;
    // The broken layout fits the two portrait photos exactly, the other one poorly.
    auto broken = layoutOf(100, 100, 2,
                           "<rect width=\"50\" height=\"100\" transform=\"matrix(1 0 0 1)\"/>"
                           "<rect x=\"50\" width=\"50\" height=\"100\"/>");
    // Both slots have a ratio of 2 against the photos' 0.5, so this layout scores 3. The broken
    // one would score 0 if its four-number matrix were overlooked.
    auto fine = layoutOf(100, 100, 2, "<rect width=\"100\" height=\"50\"/><rect y=\"50\" width=\"100\" height=\"50\"/>");
    auto group = groupOf({{2, {broken, fine}}});
    auto p = page(200, 100);
    const SelectionList photos = {photo(1, 1, 2), photo(2, 1, 2)};
    EXPECT_EQ(PageLayoutUtil::findBestPageLayout(group, photos, p.get()), fine);
    // Without photos the choice rests on coverage, and the unreadable transform has to rule the
    // layout out there too.
    EXPECT_EQ(PageLayoutUtil::findBestPageLayout(group, {}, p.get()), fine);
    // Both photos reach the page instead of one full-page fallback.
    auto holders = LayoutTranslator::convertBestPageLayoutToHolders(*p, group, photos);
    ASSERT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders[1]->imageID(), 2);
    EXPECT_FALSE(logScope.log->warnings.empty());
}

TEST(LayoutTranslator, SlotsBecomeHoldersOnThePage) {
    // Viewable area (10, 10, 300, 200): the 150 x 100 layout is scaled by 2.
    auto p = page(300, 200, -10, -10);
    auto layout = layoutOf(150, 100, 2, "<rect width=\"75\" height=\"100\"/><rect x=\"75\" width=\"75\" height=\"100\"/>");
    auto holders = LayoutTranslator::convertPageLayoutToHolders(*p, *layout, {photo(1, 4000, 3000)});
    ASSERT_EQ(holders.size(), 2u);
    // Scaled by 2, the slots are 150 x 200. The offset of 10 is added after scaling, so the second
    // slot starts at 75 * 2 + 10 = 160.
    expectFrame(*holders[0], 10, 10, 150, 200);
    expectFrame(*holders[1], 160, 10, 150, 200);
    EXPECT_EQ(holders[0]->imageID(), 1);
    EXPECT_NEAR(holders[0]->internalHeight(), 200, kTol);  // a 4:3 photo covers the 3:4 frame
    // Height 200 times 4000 / 3000 gives 266.67, so the photo is wider than its 150 frame and the
    // excess is cropped.
    EXPECT_NEAR(holders[0]->internalWidth(), 800.0 / 3, kTol);
    EXPECT_TRUE(holders[1]->isEmpty());
    EXPECT_EQ(holders[1]->imageWidth(), 150);  // laid out as a placeholder
    EXPECT_FALSE(holders[0]->isFullPage());
}

TEST(LayoutTranslator, TurnedSlotsAreTurnedHolders) {
    auto p = page(200, 200);
    // The matrix turns by 90 degrees, since its first two numbers are 0 and 1, and moves the
    // slot's origin to (150, 20). The holder keeps the unturned size of 100 x 50 and carries the
    // turn as its rotation.
    auto layout = layoutOf(200, 200, 1, "<rect width=\"100\" height=\"50\" transform=\"matrix(0 1 -1 0 150 20)\"/>");
    auto holders = LayoutTranslator::convertPageLayoutToHolders(*p, *layout, {});
    ASSERT_EQ(holders.size(), 1u);
    expectFrame(*holders[0], 150, 20, 100, 50);
    EXPECT_NEAR(holders[0]->rotation(), 90, kTol);
}

TEST(LayoutTranslator, PhotosAndSlotsThatDoNotMatchInNumber) {
    auto p = page(400, 100);
    std::string four;
    for (int i = 0; i < 4; ++i) four += "<rect x=\"" + std::to_string(i * 100) + "\" width=\"100\" height=\"100\"/>";
    auto layout = layoutOf(400, 100, 4, four);
    auto three = LayoutTranslator::convertPageLayoutToHolders(*p, *layout, {photo(1, 1, 1), photo(2, 1, 1), photo(3, 1, 1)});
    ASSERT_EQ(three.size(), 4u);
    EXPECT_FALSE(three[2]->isEmpty());
    EXPECT_TRUE(three[3]->isEmpty());
    SelectionList fivePhotos;
    for (int i = 1; i <= 5; ++i) fivePhotos.push_back(photo(i, 1, 1));
    auto five = LayoutTranslator::convertPageLayoutToHolders(*p, *layout, fivePhotos);
    ASSERT_EQ(five.size(), 4u);
    // The fifth photo has no slot and is left out; the order of the first four is kept.
    EXPECT_EQ(five[3]->imageID(), 4);
}

TEST(LayoutTranslator, ReferenceHolderKeepsFiltersAndFraming) {
    auto reference = std::make_shared<HolderVO>();
    reference->setWidth(100);
    reference->setHeight(100);
    // The reference shows its square photo exactly filling a square frame, uncropped.
    reference->updateInternalGraphic({0, 0, 100, 100, 0});
    auto brightness = std::make_shared<filters::BrightnessVO>(10, 10, 10);
    reference->applyFilter(brightness);
    auto moved = photo(5, 1000, 1000);
    moved->setReferenceHolder(reference);

    auto p = page(200, 100);
    auto holders = LayoutTranslator::convertPageLayoutToHolders(*p, *layoutOf(200, 100, 1, "<rect width=\"200\" height=\"100\"/>"),
                                                                {moved});
    ASSERT_EQ(holders.size(), 1u);
    ASSERT_EQ(holders[0]->filters().size(), 1u);
    // Compares pointers: the new holder shares the filter object with the reference, so a change
    // to it shows in both.
    EXPECT_EQ(holders[0]->filters()[0], brightness);
    // The square photo grows to 200 x 200 to cover the 200 x 100 frame, and the surplus height of
    // 100 is split evenly, giving -50.
    EXPECT_NEAR(holders[0]->internalY(), -50, kTol);  // fitted from the reference, not laid out
    EXPECT_NEAR(holders[0]->internalWidth(), 200, kTol);
}

TEST(LayoutTranslator, OnePhotoFillsThePageWithoutAskingTheGroup) {
    auto group = std::make_shared<CountingGroup>();
    // The group does hold a layout for one photo, so the zero count below shows that the shortcut
    // skipped the group and not that there was nothing to find.
    group->setLayoutOrganisers({std::make_shared<PageLayoutOrganiser>(1, std::vector<IPageLayoutPtr>{layoutOf(1, 1, 1, kSquare)})});
    auto p = page(300, 200, -10, -10);
    auto holders = LayoutTranslator::convertBestPageLayoutToHolders(*p, group, {photo(3, 300, 200)});
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_TRUE(holders[0]->isFullPage());
    EXPECT_EQ(holders[0]->imageID(), 3);
    // The full-page holder spans the whole shown area, overhang included, and so starts at 0 and
    // measures 320 x 220 instead of 300 x 200.
    expectFrame(*holders[0], 0, 0, 320, 220);
    EXPECT_EQ(group->asked, 0);
    // With the shortcut off the group is asked.
    LayoutTranslator::convertBestPageLayoutToHolders(*p, group, {photo(3, 300, 200)}, false);
    EXPECT_EQ(group->asked, 1);
    // Without a group and without photos: one empty full-page holder.
    auto empty = LayoutTranslator::convertBestPageLayoutToHolders(*p, nullptr, {});
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_TRUE(empty[0]->isEmpty());
    EXPECT_TRUE(empty[0]->isFullPage());
}

TEST(LayoutTranslator, AnUnusableChosenLayoutFallsBackToOnePhoto) {
    LogScope logScope;
    auto bad = layoutOf(100, 100, 2,
                        "<rect width=\"50\" height=\"100\" transform=\"matrix(1 0 0 1)\"/><rect width=\"50\" height=\"100\"/>");
    auto group = groupOf({{2, {bad}}});
    auto p = page(200, 100);
    // Converting the layout directly throws. The call that picks a layout itself must catch this
    // and still return something usable.
    EXPECT_THROW(LayoutTranslator::convertPageLayoutToHolders(*p, *bad, {}), std::runtime_error);
    auto holders = LayoutTranslator::convertBestPageLayoutToHolders(*p, group, {photo(1, 1, 2), photo(2, 1, 2)});
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_TRUE(holders[0]->isFullPage());
    // Only the first photo survives the fallback; the second is not placed.
    EXPECT_EQ(holders[0]->imageID(), 1);
    // The log was installed before both calls, so they write one line between them.
    EXPECT_EQ(logScope.log->warnings.size(), 1u);
}

TEST(ViewBasedLayoutUtil, DesignAreasAreFilled) {
    auto view = std::make_shared<project_designer::views::layouts::DesignViewViewData>();
    ViewBasedLayoutUtil::assignLayoutToViewHolders(view, nullptr, {});  // no areas: nothing
    ViewBasedLayoutUtil::assignLayoutToViewHolders(nullptr, nullptr, {});
    for (int i = 0; i < 2; ++i) {
        auto area = std::make_shared<project_designer::views::layouts::DesignHolderViewData>(
            100, 100, std::make_shared<GraphicFileVO>(i, "mask.png"));
        area->setDisplayX(0);
        area->setDisplayY(0);
        area->setDislpayDimensions(100, 100);
        view->designHolders.push_back(area);
    }
    // One photo for two areas: both receive it, so the selection is applied to each area afresh
    // and not dealt out.
    ViewBasedLayoutUtil::assignLayoutToViewHolders(view, nullptr, {photo(7, 10, 10)});
    for (const auto& area : view->designHolders) {
        ASSERT_EQ(area->holders().size(), 1u);
        auto holder = std::dynamic_pointer_cast<HolderVO>(area->holders()[0]);
        ASSERT_TRUE(holder);
        EXPECT_TRUE(holder->isFullPage());
        EXPECT_EQ(holder->imageID(), 7);
    }
    // Assigning again with no photos replaces the earlier holder by an empty one.
    ViewBasedLayoutUtil::assignLayoutToDesignHolder(*view->designHolders[0], nullptr, {});
    auto holder = std::dynamic_pointer_cast<HolderVO>(view->designHolders[0]->holders()[0]);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->isEmpty());
}

TEST(GridLayout, SquareGridCentredInTheTrimArea) {
    auto p = page(300, 200, -10, -10);
    SelectionList five;
    for (int i = 0; i < 5; ++i) five.push_back(photo(i + 1, 1, 1));
    auto cells = GridLayout().getLayout(*p, five);
    ASSERT_EQ(cells.size(), 5u);
    // Five photos need three columns and two rows. Two gaps of 1.4 are taken from the grid width
    // of 140, leaving cells of 45.7333.
    const double cell = (140 - 2 * 1.4) / 3;
    // Two rows and one gap are 92.8667 high, and centring them in 200 leaves 53.5667 above. The 10
    // is the offset of the viewable area; likewise x = 10 + (300 - 140) / 2 = 90.
    const double top = 10 + (200 - (2 * cell + 1.4)) / 2;
    // The short second row starts at the same x as the first; it is not centred by itself.
    const double expected[5][2] = {{90, top}, {90 + cell + 1.4, top}, {90 + 2 * (cell + 1.4), top},
                                   {90, top + cell + 1.4}, {90 + cell + 1.4, top + cell + 1.4}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(cells[i].x, expected[i][0], kTol) << i;
        EXPECT_NEAR(cells[i].y, expected[i][1], kTol) << i;
        EXPECT_NEAR(cells[i].width(), cell, kTol);
        EXPECT_NEAR(cells[i].height(), cell, kTol);
        EXPECT_EQ(cells[i].image, five[i]);
    }
    // Literal values guard against a mistake shared by the formulas above and the code.
    EXPECT_NEAR(cells[0].y, 63.5667, 1e-4);
    EXPECT_NEAR(cells[1].x, 137.1333, 1e-4);
    EXPECT_TRUE(GridLayout().getLayout(*p, {}).empty());
}

TEST(HoleLayout, PhotoBehindTheHole) {
    auto bookPage = std::make_shared<BookPageVO>(300, 200);
    bookPage->setDisplayX(-10);
    bookPage->setDisplayY(-10);
    bookPage->setHolePos(std::make_shared<platform::Rectangle>(20, 30, 100, 50));
    auto p = photo(4, 1, 1);
    auto placed = HoleLayout().getLayout(p, *bookPage);
    // The photo's frame is the hole enlarged by a tenth about its centre: the centre (70, 55)
    // shifts by the page offset of 10 to (80, 65), and half of 110 x 55 is taken off. The size
    // follows the hole, not the square photo.
    EXPECT_NEAR(placed.x, 25, kTol);
    EXPECT_NEAR(placed.y, 37.5, kTol);
    EXPECT_NEAR(placed.width(), 110, kTol);
    EXPECT_NEAR(placed.height(), 55, kTol);
    EXPECT_EQ(placed.rotation, 0);
    EXPECT_EQ(placed.image, p);
    auto noHole = std::make_shared<BookPageVO>(300, 200);
    EXPECT_THROW(HoleLayout().getLayout(p, *noHole), std::logic_error);
}
