/*
 * Checks how the generation task joins a store's products with their price breaks and paper types,
 * both at once through runSync and frame by frame through the executor. FakeStore supplies the
 * rows, and the fixture collects what the callbacks receive as lines of text. A line gives, per
 * product, its id, the numbers of its breaks counted from 1 in list order, and the ids of its
 * paper types in brackets. The executor and the frame loop are shared by the whole process, so the
 * fixture sets the time budget up front and cancels and restores it at the end.
 */
#include "mobile/model/ProductsPriceBreaksLksGenerationTask.h"

#include <gtest/gtest.h>

#include <map>

#include "PricedCatalogue.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::model::ProductsPriceBreaksLksGenerationTask;
using mobile::model::RecordList;
using util::concurrency::AsyncTaskExecutor;
using Lines = std::vector<std::string>;
using namespace priced;

// Tests swap these lists between or during runs to change what the task reads. A code that was not
// filled answers with a null list, because operator[] creates the missing entry.
struct FakeStore : mobile::model::IStoreStock {
    std::map<std::string, RecordList<domain::Product>> products;
    std::map<std::string, RecordList<domain::ProductPriceBreak>> breaks;
    RecordList<domain::PaperType> paperTypes;

    RecordList<domain::PaperType> productPaperTypes() const override { return paperTypes; }
    RecordList<domain::Product> productsForMaincat(const std::string& code) override { return products[code]; }
    RecordList<domain::ProductPriceBreak> priceBreaksForMaincat(const std::string& code) override {
        return breaks[code];
    }
};

struct Generation : ::testing::Test {
    platform::ScopedVirtualClock clock{0};
    FakeStore store;
    Deliveries delivered;

    Generation() { AsyncTaskExecutor::setExecutionTime(0); }  // one iteration per frame
    // A queued run still works with store and delivered, so it is cancelled in the destructor
    // body, before those members are destroyed.
    ~Generation() override {
        AsyncTaskExecutor::cancelAll();
        AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
    }
    std::shared_ptr<ProductsPriceBreaksLksGenerationTask> make(const std::string& code = "D") {
        auto task = std::make_shared<ProductsPriceBreaksLksGenerationTask>(code, store);
        task->addCompletionCallback(delivered.callback("cb"));
        return task;
    }
    std::string build(const std::string& code = "D") {
        make(code)->runSync();
        // at(0) throws when nothing was delivered, so a run that stays silent fails the test
        // instead of comparing as empty text.
        return delivered.take().at(0);
    }
    // A run over products 1, 2, 3 that the executor has begun.
    std::shared_ptr<ProductsPriceBreaksLksGenerationTask> startOneTwoThree() {
        store.products["D"] = products({1, 2, 3}, "D");
        store.breaks["D"] = breaks({1, 2, 3});
        auto task = make();
        AsyncTaskExecutor::schedule(task);
        // With a zero budget this frame joins product 1 and leaves 2 and 3 for later frames.
        platform::FrameLoop::main().runFrame();
        return task;
    }
    // Frames until the executor is idle; how many it took.
    int drain() {
        int frames = 0;
        // The cap of 1000 frames lets a run that does not end fail the test rather than hang it.
        while (!AsyncTaskExecutor::isIdle() && frames < 1000) {
            platform::FrameLoop::main().runFrame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(Generation, JoinsSortedProductsAndBreaks) {
    // Break numbers count places in the given list, skipped breaks included: with breaks 5, 10, 10
    // the first matches no product, so product 10 gets 2 and 3. A product without a break is left
    // out of the result.
    struct Case {
        std::vector<int32_t> products, breaks;
        const char* expected;
    } cases[] = {
        {{10, 20, 30}, {10, 10, 30}, "cb 10:1,2[] 30:3[]"},  // 20 has no break
        {{10, 20}, {5, 10, 10}, "cb 10:2,3[]"},               // 5 belongs to no product
        {{10}, {10, 12, 40}, "cb 10:1[]"},
        {{10, 20, 30}, {30}, "cb 30:1[]"},
        {{}, {10}, "cb empty"},
        {{10}, {}, "cb empty"},
    };
    for (const auto& c : cases) {
        store.products["D"] = products(c.products, "D");
        store.breaks["D"] = breaks(c.breaks);
        EXPECT_EQ(build(), c.expected) << c.expected;
    }
    // Null lists give the same empty result as empty ones, and the callback is still called.
    store.products["D"] = nullptr;
    store.breaks["D"] = nullptr;
    EXPECT_EQ(build(), "cb empty");
}

TEST_F(Generation, ProductsOfAnotherCodeTakeNoPart) {
    // Product 20 gets another code although it is filed under F. It drops out together with break
    // 2, and product 30 keeps break number 3.
    auto mixed = products({10, 20, 30}, "F");
    (*mixed)[1]->maincatCode = "EP";
    store.products["F"] = mixed;
    store.breaks["F"] = breaks({10, 20, 30});
    EXPECT_EQ(build("F"), "cb 10:1[] 30:3[]");
}

TEST_F(Generation, PaperTypesFollowTheListExceptForL) {
    // Types 8 and 7 both link to product 30 and show up in list order, not by id. The link of type
    // 9 to 99 finds no product and is ignored.
    store.paperTypes = listOf<domain::PaperType>({paperType(8, {10, 30}), paperType(7, {30}), paperType(9, {99})});
    store.products["D"] = products({10, 20, 30}, "D");
    store.breaks["D"] = breaks({10, 20, 30});
    EXPECT_EQ(build(), "cb 10:1[8] 20:2[] 30:3[8 7]");
    // Type 8 links to products 10 and 30 here too, yet for L the text has a dash in place of the
    // brackets.
    store.products["L"] = products({10, 30}, "L");
    store.breaks["L"] = breaks({10, 30});
    EXPECT_EQ(build("L"), "cb 10:1- 30:2-");
}

TEST_F(Generation, EachRunTakesThePaperTypesOfTheListTheStoreHasThen) {
    store.products["D"] = products({10, 20, 30}, "D");
    store.breaks["D"] = breaks({10, 20, 30});
    store.paperTypes = listOf<domain::PaperType>({paperType(8, {10, 30}), paperType(7, {30})});
    // Holding the first list past the next assignment keeps the two lists at different addresses,
    // so they can't be taken for the same one by pointer.
    auto kept = store.paperTypes;
    EXPECT_EQ(build(), "cb 10:1[8] 20:2[] 30:3[8 7]");
    // The store's rows change: another list, other links, the first one gone.
    store.paperTypes = listOf<domain::PaperType>({paperType(7, {20, 20}), paperType(8, {30}), paperType(6, {20})});
    kept.reset();
    // Type 7 names product 20 twice but is listed once, ahead of type 6 as in the list.
    EXPECT_EQ(build(), "cb 10:1[] 20:2[7 6] 30:3[8]");
    store.paperTypes = listOf<domain::PaperType>({paperType(5, {10})});
    EXPECT_EQ(build(), "cb 10:1[5] 20:2[] 30:3[]");
    // A run the new rows reach while it runs starts over with them.
    store.paperTypes = listOf<domain::PaperType>({paperType(4, {1, 3})});
    auto task = startOneTwoThree();
    store.paperTypes = listOf<domain::PaperType>({paperType(3, {2})});
    // Product 1 was already joined with type 4 by now. The reset discards that, so its brackets
    // come out empty and type 3 appears on product 2.
    task->reset();
    drain();
    EXPECT_EQ(delivered.take(), (Lines{"cb 1:1[] 2:2[3] 3:3[]"}));
    store.paperTypes = nullptr;
    EXPECT_EQ(build(), "cb 1:1[] 2:2[] 3:3[]");
}

TEST_F(Generation, RunsOneProductPerSliceAndCallsEachCallbackOnceInOrder) {
    store.products["D"] = products({1, 2, 3, 4}, "D");
    store.breaks["D"] = breaks({1, 2, 3, 4});
    auto task = make();
    auto second = delivered.callback("second");
    task->addCompletionCallback(second);
    // The same callback object is added a second time, yet "second" is delivered once.
    task->addCompletionCallback(second);
    AsyncTaskExecutor::schedule(task);
    platform::FrameLoop::main().runFrame();
    platform::FrameLoop::main().runFrame();
    EXPECT_TRUE(delivered.lines.empty());
    // Four products take four frames: two have run, two remain, and nothing is delivered before
    // the last.
    EXPECT_EQ(drain(), 2);
    EXPECT_EQ(delivered.take(), (Lines{"cb 1:1[] 2:2[] 3:3[] 4:4[]", "second 1:1[] 2:2[] 3:3[] 4:4[]"}));
}

TEST_F(Generation, RunSyncCompletesAScheduledRunAndTheExecutorAddsNothing) {
    auto task = startOneTwoThree();
    // Finishes products 2 and 3 on the spot, although the executor still has the task scheduled.
    task->runSync();
    EXPECT_EQ(delivered.take(), (Lines{"cb 1:1[] 2:2[] 3:3[]"}));
    drain();
    EXPECT_TRUE(delivered.lines.empty());
}

TEST_F(Generation, ResetDuringARunDeliversTheNewInputsOnce) {
    auto task = startOneTwoThree();
    // Product 1 has been joined from the old lists by now. In the new ones product 2 has no break,
    // which leaves 5 with break 1.
    store.products["D"] = products({2, 5}, "D");
    store.breaks["D"] = breaks({5});
    task->reset();
    drain();
    EXPECT_EQ(delivered.take(), (Lines{"cb 5:1[]"}));
}

TEST_F(Generation, ACancelledRunCallsNobody) {
    auto task = startOneTwoThree();
    task->cancel();
    drain();
    task->runSync();
    // Cancelling is final: not even a reset makes the task deliver again.
    task->reset();
    task->runSync();
    EXPECT_TRUE(delivered.lines.empty());
}

}  // namespace
