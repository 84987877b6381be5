/*
 * Tests the two shuffles of a page: photos changing places between its frames, and the page's
 * layout being replaced by another with the same number of holders. Scripted draws make each
 * random choice predictable, so the expected orders can be worked out by hand. The photo tests go
 * from the list of permutations to the choice of one and then to a live page. The layout tests
 * first recognise which layout a page uses, then step through the others of its bucket.
 */
#include <gtest/gtest.h>

#include "mobile/module/product/util/layout/LayoutFixtures.h"
#include "mobile/module/product/util/layout/ShuffleImageHolder.h"
#include "mobile/module/product/util/layout/ShufflePageLayout.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/utils/LayoutTranslator.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/PageElement.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace {

using namespace layout_fixtures;
namespace c = project_designer::views::containers;
using ::layout::pageLayout::IPageLayoutPtr;
using ::layout::pageLayout::OrganiserList;
using ::layout::pageLayout::PageLayoutOrganiser;
using mobile::module::product::util::layout::HolderGeometry;
using mobile::module::product::util::layout::ShuffleImageHolder;
using mobile::module::product::util::layout::ShufflePageLayout;
using Permutation = ShuffleImageHolder::Permutation;

// The order of the list matters as well as its content, because a draw is turned into a position
// in it. For three, each entry comes from the one before by one swap: {1, 0, 2} becomes {2, 0, 1}
// when places 0 and 2 change.
TEST(PictureShuffle, PermutationListsInHeapsOrder) {
    EXPECT_EQ(ShuffleImageHolder::permutations(2), (std::vector<Permutation>{{0, 1}, {1, 0}}));
    EXPECT_EQ(ShuffleImageHolder::permutations(3),
              (std::vector<Permutation>{{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}, {1, 2, 0}, {2, 1, 0}}));
    // The 24 entries fall into four runs of six that share their last element: 3, then 0, 1 and 2.
    const std::vector<Permutation> four{
        {0, 1, 2, 3}, {1, 0, 2, 3}, {2, 0, 1, 3}, {0, 2, 1, 3}, {1, 2, 0, 3}, {2, 1, 0, 3}, {3, 1, 2, 0}, {1, 3, 2, 0},
        {2, 3, 1, 0}, {3, 2, 1, 0}, {1, 2, 3, 0}, {2, 1, 3, 0}, {3, 0, 2, 1}, {0, 3, 2, 1}, {2, 3, 0, 1}, {3, 2, 0, 1},
        {0, 2, 3, 1}, {2, 0, 3, 1}, {3, 0, 1, 2}, {0, 3, 1, 2}, {1, 3, 0, 2}, {3, 1, 0, 2}, {0, 1, 3, 2}, {1, 0, 3, 2}};
    EXPECT_EQ(ShuffleImageHolder::permutations(4), four);
}

TEST(PictureShuffle, OneDrawPicksANonIdentityPermutation) {
    ShuffleImageHolder shuffle;
    // Three unset holders are enough here, since the order depends on their number alone.
    shuffle.setImageHolders(ShuffleImageHolder::HolderList(3));
    struct Case {
        double u;
        Permutation expected;
    };
    // Three holders have five orders besides the identity, at positions 1 to 5 of the list. The
    // expected values fit position 1 + floor(5u): 0.0 gives 1, 0.5 gives 3 and 0.999 gives 5.
    for (const Case& k : {Case{0.0, {1, 0, 2}}, Case{0.5, {0, 2, 1}}, Case{0.999, {2, 1, 0}}}) {
        Draws draws({k.u});
        EXPECT_EQ(shuffle.nextOrder(), k.expected) << k.u;
    }
    // Five holders: a Fisher-Yates order of four draws, the identity possible.
    shuffle.setImageHolders(ShuffleImageHolder::HolderList(5));
    // Each draw of 0.99 picks the last place still open (0.99 * 5 = 4.95 gives 4, then 3, 2 and
    // 1), so every element is swapped with itself and the identity comes out.
    Draws draws({0.99, 0.99, 0.99, 0.99});
    EXPECT_EQ(shuffle.nextOrder(), (Permutation{0, 1, 2, 3, 4}));
    EXPECT_EQ(draws.taken(), 4u);
}

class PageShuffleTest : public designer_test::DesignerTest {
protected:
    // Keeps the order of the page's elements and leaves out those whose holder is not a
    // BorderHolder.
    std::vector<std::shared_ptr<c::holders::BorderHolder>> holdersOf(const project_designer::views::components::Page& p) {
        std::vector<std::shared_ptr<c::holders::BorderHolder>> list;
        for (const auto& e : p.elements())
            if (auto h = std::dynamic_pointer_cast<c::holders::BorderHolder>(e->holder())) list.push_back(h);
        return list;
    }
    // An empty frame shows up as id 0.
    static std::vector<int> ids(const std::vector<std::shared_ptr<c::holders::BorderHolder>>& holders) {
        std::vector<int> out;
        for (const auto& h : holders) out.push_back(h->holderVO()->imageID());
        return out;
    }
    std::shared_ptr<project_designer::utils::loading::ElementLoader> loader =
        std::make_shared<project_designer::utils::loading::ElementLoader>();
};

TEST_F(PageShuffleTest, PhotosChangePlacesAndFramesStay) {
    factory->answer = designer_test::loadsPicture(300, 200);
    // The three frames differ in place and size, so a frame that moved along with its photo would
    // be noticed.
    auto data = designer_test::page(0, {designer_test::photoFrame(1, 0, 0, 100, 100), designer_test::photoFrame(0, 150, 0, 50, 80),
                                        designer_test::photoFrame(3, 0, 150, 120, 60)});
    auto live = designer_test::livePage(factory, data);
    live->load(loader);
    auto holders = holdersOf(*live);
    ASSERT_EQ(holders.size(), 3u);
    ShuffleImageHolder shuffle;
    shuffle.setImageHolders(holders);
    Draws draws({0.5});  // (0, 2, 1): the first keeps its photo, the empty frame swaps with the third
    shuffle.shuffle();
    EXPECT_EQ(ids(holders), (std::vector<int>{1, 3, 0}));
    // The second frame now holds photo 3 but keeps its own position and width.
    EXPECT_DOUBLE_EQ(holders[1]->holderVO()->x(), 150);
    EXPECT_DOUBLE_EQ(holders[1]->holderVO()->width(), 50);

    // Two holders: every shuffle swaps.
    auto two = designer_test::livePage(factory, designer_test::page(1, designer_test::frames(2)));
    two->load(loader);
    auto pair = holdersOf(*two);
    shuffle.setImageHolders(pair);
    // The only order of two besides the identity is the swap, so a low and a high draw give the
    // same result, and the second shuffle undoes the first.
    draws.add({0.0, 0.7});
    shuffle.shuffle();
    EXPECT_EQ(ids(pair), (std::vector<int>{2, 1}));
    shuffle.shuffle();
    EXPECT_EQ(ids(pair), (std::vector<int>{1, 2}));
}

TEST_F(PageShuffleTest, RecognisesTheLayoutOnThePage) {
    auto data = designer_test::page(0);
    const IPageLayoutPtr first = columns(400, 300, 2);
    const IPageLayoutPtr second = std::make_shared<::layout::pageLayout::BasePageLayout>(
        400, 300, 2,
        "<g><rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" transform=\"rotate(10)\"/>"
        "<rect x=\"200\" y=\"100\" width=\"100\" height=\"150\"/></g>");
    const OrganiserList buckets{
        std::make_shared<PageLayoutOrganiser>(1, std::vector<IPageLayoutPtr>{::layout::pageLayout::BasePageLayout::fullPage()}),
        std::make_shared<PageLayoutOrganiser>(2, std::vector<IPageLayoutPtr>{first, second})};

    const auto placed = project_designer::utils::LayoutTranslator::convertPageLayoutToHolders(*data, *second, {});
    // The shift goes into x and rotation only; y, width and height stay exact.
    auto geometry = [&](double shift) {
        std::vector<HolderGeometry> g;
        for (const auto& h : placed) g.push_back({"images", h->x() + shift, h->y(), h->width(), h->height(), h->rotation() + shift});
        return g;
    };
    // The tolerance is pinned from both sides: 0.04 off still counts as the same layout, 0.05 no
    // longer does.
    EXPECT_EQ(ShufflePageLayout::getCurrentPageLayoutUsed(*data, geometry(0.04), buckets), second);
    EXPECT_EQ(ShufflePageLayout::getCurrentPageLayoutUsed(*data, geometry(0.05), buckets), nullptr);
    // A single holder is compared with the one-holder bucket, and this rect is not the full page
    // found there.
    EXPECT_EQ(ShufflePageLayout::getCurrentPageLayoutUsed(*data, {geometry(0)[0]}, buckets), nullptr);
    // The full-page type decides by itself; the numbers 1 to 5 match no layout.
    EXPECT_EQ(ShufflePageLayout::getCurrentPageLayoutUsed(*data, {{"fullPageimages", 1, 2, 3, 4, 5}}, buckets),
              buckets[0]->pageLayouts()[0]);

    // The live page's holders, laid out by the first layout.
    const auto laid = project_designer::utils::LayoutTranslator::convertPageLayoutToHolders(*data, *first, {});
    data->updateHolders(c::ElementList(laid.begin(), laid.end()));
    factory->answer = designer_test::loadsPicture(300, 200);
    auto live = designer_test::livePage(factory, data);
    live->load(loader);
    EXPECT_EQ(ShufflePageLayout::getCurrentPageLayoutUsed(*live, buckets), first);
}

TEST(LayoutShuffle, RunsThroughOneRandomOrderSkippingThePagesLayout) {
    // These three have the same geometry, so the results below show that the page's layout is told
    // apart by object and not by its rects.
    const IPageLayoutPtr a = columns(100, 100, 2), b = columns(100, 100, 2), cc = columns(100, 100, 2),
                         solo = columns(100, 100, 3);
    ShufflePageLayout shuffle({std::make_shared<PageLayoutOrganiser>(2, std::vector<IPageLayoutPtr>{a, b, cc}),
                               std::make_shared<PageLayoutOrganiser>(3, std::vector<IPageLayoutPtr>{solo}),
                               std::make_shared<PageLayoutOrganiser>(4, std::vector<IPageLayoutPtr>{solo, solo})});
    Draws draws({0.99, 0.99});  // the order stays 0, 1, 2
    // Place 0 is a itself and is passed over. The cycle then gives b and cc, and wraps round
    // without new draws.
    EXPECT_EQ(shuffle.shuffle(2, a), b);
    EXPECT_EQ(shuffle.shuffle(2, a), cc);
    EXPECT_EQ(shuffle.shuffle(2, a), b) << "the next cycle skips the page's layout again";
    EXPECT_EQ(draws.taken(), 2u);

    // No draws are left at this point, so ordering a single layout must not take one.
    EXPECT_EQ(shuffle.shuffle(3, solo), nullptr) << "the one layout is on the page";
    EXPECT_EQ(shuffle.shuffle(3, a), solo);
    EXPECT_EQ(shuffle.shuffle(3, a), solo);
    // No bucket exists for 0 or 7 holders.
    EXPECT_EQ(shuffle.shuffle(0, a), nullptr);
    EXPECT_EQ(shuffle.shuffle(7, a), nullptr);
    draws.add({0.5});
    EXPECT_EQ(shuffle.shuffle(4, solo), nullptr) << "a bucket of nothing but the current layout ends after one cycle";

    draws.add({0.0, 0.0});  // i = 2: j = 0; i = 1: j = 0 -> order 1, 2, 0
    // From 0, 1, 2 the first swap gives 2, 1, 0 and the second 1, 2, 0, so b leads the new order.
    EXPECT_EQ(shuffle.shuffle(2, a), b) << "a new order for the changed count";
}

}  // namespace
