/*
 * Checks in which order ElementLoader starts loading page elements and how many it lets run at
 * once. The fixture builds elements on live pages, and a test hands them to a loader. The factory
 * records a collector for each load that starts, in starting order. Calling complete or fail on a
 * collector plays the end of that load, upon which the loader may start the next one. Tests
 * therefore read progress from the collectors' ids and from the elements' loading states.
 */
#include "project_designer/utils/loading/ElementLoader.h"

#include <gtest/gtest.h>

#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/components/PageElement.h"

namespace {

using namespace designer_test;
using project_designer::utils::loading::ElementLoader;
using project_designer::views::components::Page;
using project_designer::views::components::PageElement;
using project_designer::views::components::PageElementPtr;

class ElementLoaderTest : public DesignerTest {
protected:
    // Elements of photo frames, each on the page of the index given.
    std::vector<PageElementPtr> elementsOn(const std::vector<int>& pageIndexes, int firstId = 1) {
        std::vector<PageElementPtr> list;
        int id = firstId;
        for (int index : pageIndexes) {
            // The page is stored before its element is made, because the element is given a
            // reference to it. The vector holds shared pointers, so its growth does not move the
            // pages.
            pages.push_back(livePage(factory, page(index)));
            list.push_back(std::make_shared<PageElement>(factory, std::nullopt, *pages.back(), photoFrame(id++)));
        }
        return list;
    }
    // Ids start at 1 on every call, so elements from two calls share ids though they are different
    // objects.
    std::vector<PageElementPtr> elementsOfOnePage(int count) {
        pages.push_back(livePage(factory, page(0)));
        std::vector<PageElementPtr> list;
        for (int i = 0; i < count; ++i)
            list.push_back(std::make_shared<PageElement>(factory, std::nullopt, *pages.back(), photoFrame(i + 1)));
        return list;
    }
    std::vector<int> startedIds() const {
        std::vector<int> ids;
        for (const auto& c : factory->collectors) ids.push_back(askedId(*c));
        return ids;
    }
    // Keeps the pages alive for the whole test, as the elements are built on references to them.
    std::vector<std::shared_ptr<Page>> pages;
};

// A failed load frees its place just as a completed one does: collector 3 completing starts id 9,
// and collector 5 failing starts id 10.
TEST_F(ElementLoaderTest, ALimitOf8StartsTheFirst8InOrderAndTheNinthWhenOneReports) {
    ElementLoader loader(8);
    auto elements = elementsOfOnePage(20);
    loader.addElements(elements);
    EXPECT_EQ(startedIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(loader.currentlyLoading().size(), 8u);
    factory->collectors[3]->complete(picture(30, 20));
    EXPECT_EQ(elements[3]->loadingState(), PageElement::PAGE_ELEMENT_LOADED);
    EXPECT_EQ(startedIds().back(), 9);
    factory->collectors[5]->fail("gone");
    EXPECT_EQ(elements[5]->loadingState(), PageElement::PAGE_ELEMENT_FAILED);
    EXPECT_EQ(startedIds().back(), 10);
}

TEST_F(ElementLoaderTest, TheQueueOrderFollowsTheDistanceToTheOpenSpread) {
    ElementLoader loader(0);  // nothing starts: the queue stays as ordered
    loader.currentLogicalPage = 4;
    auto elements = elementsOn({0, 3, 4, 5, 8});
    loader.addElements(elements);
    std::vector<std::pair<int, int64_t>> order;
    for (const auto& e : loader.queued()) order.push_back({e->pageNumber(), loader.priorityOf(*e)});
    // Lower numbers load first. The values fit 20 + 51 * distance, where an odd page counts as the
    // even page after it: with page 4 open, page 3 counts as 4 and gives 20, page 5 counts as 6
    // and gives 122, pages 0 and 8 give 224. Equal priorities keep the order in which they were
    // added.
    EXPECT_EQ(order, (std::vector<std::pair<int, int64_t>>{{3, 20}, {4, 20}, {5, 122}, {0, 224}, {8, 224}}));
}

// A background on the open spread gets 30 against 20 for a photo frame there, so the frames go
// first, yet it still comes before frames on other spreads.
TEST_F(ElementLoaderTest, PrioritiesOfTheWorkedExamples) {
    ElementLoader loader;
    pages.push_back(livePage(factory, page(4)));
    auto background = std::make_shared<PageElement>(factory, std::nullopt, *pages.back(),
                                                    std::make_shared<project_designer::views::containers::BackgroundHolderVO>());
    loader.currentLogicalPage = 4;
    EXPECT_EQ(loader.priorityOf(*background), 30);
    auto elements = elementsOn({2, 5, 6, 7});
    EXPECT_EQ(loader.priorityOf(*elements[0]), 122);
    EXPECT_EQ(loader.priorityOf(*elements[1]), 122);
    EXPECT_EQ(loader.priorityOf(*elements[2]), 122);
    EXPECT_EQ(loader.priorityOf(*elements[3]), 224);
    loader.currentLogicalPage = 0;
    EXPECT_EQ(loader.priorityOf(*elements[3]), 20 + 51 * 8) << "an odd page counts with the even page after it";
}

// Removing a loading element unloads it and disposes its collector at once, but the free place is
// filled only after a delay. The steps of 49 and 2 put one check on each side of the 50 ms.
TEST_F(ElementLoaderTest, RemovingALoadingElementUnloadsItAndFillsThePlace50msLater) {
    ElementLoader loader(2);
    auto elements = elementsOfOnePage(3);
    loader.addElements(elements);
    ASSERT_EQ(startedIds(), (std::vector<int>{1, 2}));
    loader.removeElement(elements[0]);
    EXPECT_EQ(elements[0]->loadingState(), PageElement::PAGE_ELEMENT_NOT_LOADED);
    EXPECT_TRUE(factory->collectors[0]->disposed);
    EXPECT_EQ(startedIds().size(), 2u) << "not at once";
    advance(49);
    EXPECT_EQ(startedIds().size(), 2u);
    advance(2);
    EXPECT_EQ(startedIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ElementLoaderTest, RemovingAWaitingElementTakesItOffTheQueueWithoutUnloading) {
    ElementLoader loader(1);
    auto elements = elementsOfOnePage(3);
    loader.addElements(elements);
    EXPECT_TRUE(loader.containsElement(elements[1]));
    EXPECT_FALSE(loader.containsElement(elements[0])) << "loading ones are not in the queue";
    loader.removeElement(elements[1]);
    EXPECT_FALSE(loader.containsElement(elements[1]));
    // This element has id 1 like the one now loading, but it was never added. Removing it must
    // leave that load alone, which then completes and lets id 3 start, id 2 having been taken off
    // the queue.
    auto stranger = elementsOfOnePage(1)[0];
    loader.removeElement(stranger);
    factory->collectors[0]->complete(picture(30, 20));
    EXPECT_EQ(startedIds(), (std::vector<int>{1, 3}));
}

// When the second entry of elements[1] comes up, the element is already loaded and load does
// nothing. The loader has to drop the entry and not wait for a report that never comes, so both
// lists end empty.
TEST_F(ElementLoaderTest, AnElementQueuedTwiceLoadsOnce) {
    ElementLoader loader(1);
    auto elements = elementsOfOnePage(2);
    loader.addElements({elements[0], elements[1], elements[1]});
    factory->collectors[0]->complete(picture(30, 20));
    factory->collectors[1]->complete(picture(30, 20));
    EXPECT_EQ(startedIds(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(loader.queued().empty());
    EXPECT_TRUE(loader.currentlyLoading().empty());
}

// Here the answer arrives before load returns, while the loader is still busy starting that
// element. With a limit of 1, a place not given back in that moment would leave elements 2 and 3
// waiting for good.
TEST_F(ElementLoaderTest, AnElementThatFinishesInsideLoadLeavesTheNextOneStarted) {
    // Must be set before addElements, which already starts loading.
    factory->answer = loadsPicture(30, 20);
    ElementLoader loader(1);
    auto elements = elementsOfOnePage(3);
    loader.addElements(elements);
    for (const auto& e : elements) EXPECT_EQ(e->loadingState(), PageElement::PAGE_ELEMENT_LOADED);
    EXPECT_EQ(startedIds(), (std::vector<int>{1, 2, 3}));
}

// The collector count shows whether a load really began. A second load while the first is running
// adds none, nor does one after a failure; unload puts the element back to not loaded, and the
// next load makes the second collector.
TEST_F(ElementLoaderTest, LoadDoesNothingUnlessNotLoadedAndUnloadMakesItLoadAgain) {
    auto element = elementsOfOnePage(1)[0];
    element->load();
    element->load();
    EXPECT_EQ(factory->collectors.size(), 1u);
    factory->lastCollector()->fail("no");
    element->load();
    EXPECT_EQ(factory->collectors.size(), 1u) << "a failed element is unloaded first";
    element->unload();
    element->load();
    EXPECT_EQ(factory->collectors.size(), 2u);
}

}  // namespace
