/*
 * Drives ProductPopulator with reads that stay queued until a test answers them, so the state
 * between two answers can be inspected. A test fills the record maps by product id, calls
 * populate, then drains the queue and compares the order of the reads with the order of the
 * announcements. The fixture's listener on productPopulated collects the announced products, so a
 * repeated announcement shows up as a second entry.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/DesignViewModel.h"
#include "mobile/module/product/populator/ProductPopulator.h"

namespace mobile::module::product {
namespace {

using model::domain::Book;
using model::domain::Cover;
using model::domain::DesignHolder;
using model::domain::DesignViewModel;
using model::domain::Product;
using model::domain::ProductPtr;
using Records = ProductReads::Records;

// Reads held until the test answers them, oldest first; what each read of a
// product answers is set per product id.
class HeldPopulatorReads : public ProductReads {
public:
    struct Pending {
        std::string what;
        int32_t productId;
        std::function<void(Records)> answer;
    };
    std::deque<Pending> pending;
    std::map<int32_t, Records> printable, additional, views;
    // Keyed by the address of the view model, so tests must register the same object that they put
    // into `views`.
    std::map<const DesignViewModel*, Records> holders;

    void printableObj(const Product& p, std::function<void(Records)> a) override { hold("obj", p.getRemoteId(), std::move(a)); }
    void additionalObjs(const Product& p, std::function<void(Records)> a) override { hold("add", p.getRemoteId(), std::move(a)); }
    void designViewModels(const Product& p, std::function<void(Records)> a) override { hold("views", p.getRemoteId(), std::move(a)); }
    void designHolders(const DesignViewModel& v, std::function<void(Records)> a) override {
        // The records passed in are ignored: holders are looked up by view model when the read is
        // answered. `v` is captured by reference, so the view model has to stay alive until then.
        pending.push_back({"holders", v.productRemoteId, [this, &v, a](Records) { a(holders[&v]); }});
    }
    // Answers the oldest read with its configured records; returns its name.
    std::string answerNext() {
        // The entry leaves the queue before its callback runs, because the callback may queue the
        // next read.
        auto next = std::move(pending.front());
        pending.pop_front();
        // A "holders" read matches none of the branches and passes these default records, which
        // its callback discards. For the other reads, an id without an entry yields default
        // Records, which is how a test plays missing data.
        Records records;
        if (next.what == "obj") records = printable[next.productId];
        else if (next.what == "add") records = additional[next.productId];
        else if (next.what == "views") records = views[next.productId];
        next.answer(records);
        return next.what + std::to_string(next.productId);
    }
    // Reads queued by an answer are drained too, so on return the populator has nothing
    // outstanding.
    void answerAll() {
        while (!pending.empty()) answerNext();
    }

private:
    void hold(const char* what, int32_t id, std::function<void(Records)> a) { pending.push_back({what, id, std::move(a)}); }
};

ProductPtr product(int32_t id, const std::string& code) {
    auto p = std::make_shared<Product>(id);
    p->maincatCode = code;
    // The primary key marks the product as stored. The refusal test builds its Product without
    // this helper to get one that has none.
    p->setPrimaryKey(id);
    return p;
}

class ProductPopulatorTest : public ::testing::Test {
protected:
    std::shared_ptr<HeldPopulatorReads> reads = std::make_shared<HeldPopulatorReads>();
    ProductPopulator populator{reads};
    std::vector<ProductPtr> announced;
    // Declared after `announced`, so it is destroyed first and the listener cannot write to a
    // vector that is already gone.
    platform::ScopedConnection listening = populator.productPopulated().connect([this](ProductPtr p) { announced.push_back(p); });
};

TEST_F(ProductPopulatorTest, PrintsAreAnnouncedInsideTheCallWithoutReading) {
    auto prints = product(1, "D");
    populator.populate(prints);
    // The product is already populated here, yet asking again still gives a second announcement.
    populator.populate(prints);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_TRUE(prints->isPopulated());
    EXPECT_TRUE(reads->pending.empty());
}

TEST_F(ProductPopulatorTest, NeverStoredProductIsRefused) {
    auto p = std::make_shared<Product>(5);
    EXPECT_THROW(populator.populate(p), std::invalid_argument);
    EXPECT_TRUE(reads->pending.empty());
}

TEST_F(ProductPopulatorTest, BookGetsItsObjectAndCoversAndTwoRequestsGiveOneAnnouncement) {
    auto book = product(7, "F");
    reads->printable[7] = {std::make_shared<Book>()};
    reads->additional[7] = {std::make_shared<Cover>(), std::make_shared<Cover>()};
    populator.populate(book);
    // Asked again while the first read is still held, the populator joins the request to the
    // running one: one announcement follows, not two.
    populator.populate(book);
    EXPECT_TRUE(announced.empty());
    reads->answerAll();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_TRUE(book->getObj());
    ASSERT_TRUE(book->getAdditionalObjs());
    EXPECT_EQ(book->getAdditionalObjs()->size(), 2u);
    // Once populated, the book is announced directly and no read is queued.
    populator.populate(book);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_TRUE(reads->pending.empty());
}

TEST_F(ProductPopulatorTest, MissingRecordsLeaveTheProductUnsetButAnnounced) {
    auto book = product(8, "F");
    populator.populate(book);
    reads->answerAll();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FALSE(book->getObj());
    EXPECT_FALSE(book->getAdditionalObjs());
}

TEST_F(ProductPopulatorTest, ViewBasedProductReadsViewsThenEachViewsHoldersInOrder) {
    auto canvas = product(9, "C");
    auto first = std::make_shared<DesignViewModel>(1);
    auto second = std::make_shared<DesignViewModel>(2);
    // The product id goes into the name of the holders reads, which is why both appear as
    // "holders9" below.
    first->productRemoteId = second->productRemoteId = 9;
    reads->views[9] = {first, second};
    // Only the first view model has a holder; the second is answered with default records, and the
    // product is still announced.
    reads->holders[first.get()] = {std::make_shared<DesignHolder>()};
    populator.populate(canvas);
    std::vector<std::string> order;
    while (!reads->pending.empty()) order.push_back(reads->answerNext());
    EXPECT_EQ(order, (std::vector<std::string>{"obj9", "add9", "views9", "holders9", "holders9"}));
    ASSERT_EQ(canvas->getViews().size(), 2u);
    EXPECT_EQ(first->getHolders().size(), 1u);
    EXPECT_FALSE(canvas->isViewsValid());
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(ProductPopulatorTest, ProductsRunOneAtATimeAndCancelTakesOnlyAWaitingOne) {
    auto a = product(1, "Q"), b = product(2, "S"), c = product(3, "Q");
    populator.populate(a);
    populator.populate(b);
    populator.populate(c);
    // The first product's read was queued as soon as it was requested, so it counts as started and
    // cancel leaves it alone.
    populator.cancel(a);  // in progress: goes on
    populator.cancel(b);
    std::vector<std::string> order;
    while (!reads->pending.empty()) order.push_back(reads->answerNext());
    // Nothing was read for product 2, so cancelling a waiting product removes it before its first
    // read.
    EXPECT_EQ(order, (std::vector<std::string>{"obj1", "add1", "obj3", "add3"}));
    EXPECT_EQ(announced, (std::vector<ProductPtr>{a, c}));
}

TEST_F(ProductPopulatorTest, CancelAllAbandonsTheProductAtItsNextAnswerAndStartsALaterRequest) {
    auto canvas = product(1, "C"), later = product(2, "Q"), dropped = product(3, "Q");
    populator.populate(canvas);
    populator.populate(dropped);
    // These two answers are "obj1" and "add1", which leaves "views1" held.
    reads->answerNext();
    reads->answerNext();  // the view models are being read now
    populator.cancelPopulationOfProducts();
    populator.populate(later);
    // Cancelling does not withdraw the held read. Its answer is the point where the canvas is
    // dropped and `later` gets its turn.
    EXPECT_EQ(reads->answerNext(), "views1");
    reads->answerAll();
    EXPECT_EQ(announced, (std::vector<ProductPtr>{later}));
    EXPECT_FALSE(canvas->isPopulated());
    EXPECT_FALSE(dropped->isPopulated());
}

TEST_F(ProductPopulatorTest, AskingForTheProductInProgressAfterCancelAllCompletesIt) {
    auto card = product(1, "Q");
    populator.populate(card);
    populator.cancelPopulationOfProducts();
    // Asking again for the product still in progress undoes its abandonment, and it is announced
    // once.
    populator.populate(card);
    reads->answerAll();
    EXPECT_EQ(announced, (std::vector<ProductPtr>{card}));
}

TEST_F(ProductPopulatorTest, AListenerMayAskForTheNextProductDuringTheAnnouncement) {
    auto a = product(1, "Q"), b = product(2, "Q");
    platform::ScopedConnection chain = populator.productPopulated().connect([&](ProductPtr p) {
        // The reads of `b` are held, so this nested call cannot announce `b` before `a` has been
        // recorded.
        if (p == a) populator.populate(b);
    });
    populator.populate(a);
    reads->answerAll();
    EXPECT_EQ(announced, (std::vector<ProductPtr>{a, b}));
}

}  // namespace
}  // namespace mobile::module::product
