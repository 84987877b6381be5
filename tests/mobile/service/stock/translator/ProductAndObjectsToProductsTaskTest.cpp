/*
 * Joins product rows with their books, covers and add-ons into one list sorted by product id. The
 * task takes a maincat code and four lists: main products, printable objects, covers and add-on
 * products. A product finds its book through obj_id and its covers through additional_obj_id, and
 * in some families a product that finds no object is dropped. Most tests run the task to its end
 * with runSync; the fixture at the end goes through the translator, one step a frame, and so needs
 * the virtual clock and the shared executor.
 */
#include "mobile/service/stock/translator/ProductAndObjectsToProductsTask.h"

#include <gtest/gtest.h>

#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/service/remote/vo/TransferClasses.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace d = mobile::model::domain;
namespace t = mobile::service::stock::translator;
using platform::Value;
using util::concurrency::AsyncTaskExecutor;

namespace {

// Takes the type tag from the registry, so a row carries the alias the converters look for.
Value vo(const char* cls, std::initializer_list<Value::Entry> fields) {
    return Value::typedObject(mobile::service::remote::vo::transferClass(cls)->alias, fields);
}

Value productVO(int id, const char* maincat, std::initializer_list<Value::Entry> extra = {}) {
    Value p = vo("ProductVO", {{"product_id", id}, {"maincat", maincat}});
    // Set one by one after the two fixed fields, so a test adds only the links it is about.
    for (const auto& [key, value] : extra) p.set(key, value);
    return p;
}

// The page minimum is a parameter so that two books with the same id can be told apart.
Value book(int id, int minPages = 20) {
    return vo("BookVO", {{"obj_book_id", id}, {"width", 200}, {"height", 100}, {"min_pages", minPages}});
}
Value cover(int id) { return vo("CoverVO", {{"obj_cover_id", id}, {"width", 200}, {"height", 100}}); }

// "10" for a main product, "10+" for an add-on (not populated).
std::vector<std::string> placed(const t::ProductList& products) {
    std::vector<std::string> out;
    // A product that is not populated gets the plus sign, so the position and the kind of a
    // product show in one string.
    for (const auto& p : products) out.push_back(std::to_string(p->getRemoteId()) + (p->isPopulated() ? "" : "+"));
    return out;
}

using Names = std::vector<std::string>;

TEST(ProductAndObjectsToProductsTask, ProductsWithoutTheirPrintableObjectAreDropped) {
    // A page minimum of -1 does not rule book 9 out, and the second row for 9, with its negative
    // bleed, does not cost product 2 its book.
    t::ProductAndObjectsToProductsTask task(
        {"F",
         Value::array({productVO(2, "F", {{"obj_id", 9}}), productVO(1, "F", {{"obj_id", 7}})}),
         Value::array({book(9, -1) /* valid */, vo("BookVO", {{"obj_book_id", 9}, {"bleed_x", -1}, {"width", 1}, {"height", 1}}),
                       book(7)}),
         {}, {}},
        {});
    auto products = task.runSync();
    // The rows came as 2, 1; the result is in id order.
    EXPECT_EQ(placed(products), (Names{"1", "2"}));
    auto withBook = std::dynamic_pointer_cast<d::Book>(products[0]->getObj());
    ASSERT_TRUE(withBook);
    EXPECT_EQ(withBook->getRemoteId(), 7);

    // The same two products with book 9 left out: product 2 points at nothing and goes, product 1
    // stays.
    t::ProductAndObjectsToProductsTask onlySeven(
        {"F", Value::array({productVO(1, "F", {{"obj_id", 7}}), productVO(2, "F", {{"obj_id", 9}})}),
         Value::array({book(7)}), {}, {}},
        {});
    EXPECT_EQ(placed(onlySeven.runSync()), (Names{"1"}));
}

TEST(ProductAndObjectsToProductsTask, FamiliesWithoutObjects) {
    // Runs the same two products, given as 3 then 1 and without any object, under each family
    // code.
    auto run = [](const char* maincat) {
        return placed(t::ProductAndObjectsToProductsTask(
                          {maincat, Value::array({productVO(3, maincat), productVO(1, maincat)}), {}, {}, {}}, {})
                          .runSync());
    };
    // Q and S products cannot do without a printable object and are all dropped, while C and D
    // products need none and come out sorted.
    EXPECT_EQ(run("Q"), Names{});
    EXPECT_EQ(run("S"), Names{});
    EXPECT_EQ(run("C"), (Names{"1", "3"}));
    EXPECT_EQ(run("D"), (Names{"1", "3"}));
}

TEST(ProductAndObjectsToProductsTask, TheLastBookOfAnIdWins) {
    auto products = t::ProductAndObjectsToProductsTask(
                        {"F", Value::array({productVO(1, "F", {{"obj_id", 7}})}),
                         Value::array({book(7, 20), book(7, 30)}), {}, {}},
                        {})
                        .runSync();
    ASSERT_EQ(products.size(), 1u);
    // Both books have id 7, and the one with 30 pages came later and replaced the first.
    EXPECT_EQ(std::dynamic_pointer_cast<d::Book>(products[0]->getObj())->minPages, 30);
}

TEST(ProductAndObjectsToProductsTask, CoversAreJoinedInTheOrderTheProductNamesThem) {
    // Product 1 names covers 5, 4 and 3 while the covers arrive as 3, 5. The result is 5, 3: the
    // product's order decides, and the missing 4 is passed over.
    auto products = t::ProductAndObjectsToProductsTask(
                        {"F",
                         Value::array({productVO(1, "F", {{"obj_id", 7}, {"additional_obj_id", Value::array({5, 4, 3})}}),
                                       productVO(2, "F", {{"obj_id", 7}})}),
                         Value::array({book(7)}), Value::array({cover(3), cover(5)}), {}},
                        {})
                        .runSync();
    ASSERT_EQ(products.size(), 2u);
    // Asserted, not merely expected, because the loop below dereferences the optional.
    ASSERT_TRUE(products[0]->getAdditionalObjs());
    std::vector<int> ids;
    for (const auto& obj : *products[0]->getAdditionalObjs()) ids.push_back(obj->getAdditionalObjRemoteId());
    EXPECT_EQ(ids, (std::vector<int>{5, 3}));
    ASSERT_TRUE(products[1]->getAdditionalObjs());
    // A book product that names no covers has an empty list, not a missing one.
    EXPECT_TRUE(products[1]->getAdditionalObjs()->empty());

    auto canvas = t::ProductAndObjectsToProductsTask(
                      {"C", Value::array({productVO(1, "C", {{"additional_obj_id", Value::array({3})}})}), {},
                       Value::array({cover(3)}), {}},
                      {})
                      .runSync();
    // The canvas product names cover 3 and the cover is there, yet no list is set at all: this
    // family does not join covers.
    EXPECT_FALSE(canvas[0]->getAdditionalObjs().has_value());
}

TEST(ProductAndObjectsToProductsTask, AddOnsArePlacedByTheirIds) {
    // Main products 20 and 10 are merged with add-ons 30, 5 and 10. Where both lists have an id,
    // here 10, the main product goes first.
    auto products = t::ProductAndObjectsToProductsTask(
                        {"D",
                         Value::array({productVO(20, "D"), productVO(10, "D", {{"prod_id_add_on", 30}})}), {}, {},
                         Value::array({productVO(30, "D"), productVO(5, "D"), productVO(10, "D")})},
                        {})
                        .runSync();
    EXPECT_EQ(placed(products), (Names{"5+", "10", "10+", "20", "30+"}));
    ASSERT_TRUE(products[1]->getProdAddOn());
    // Compares pointers: the add-on linked from product 10 is the very object listed at the end,
    // not a second conversion of row 30.
    EXPECT_EQ(products[1]->getProdAddOn(), products[4]);
    EXPECT_FALSE(products[3]->getProdAddOn());

    // The last product dropped: the higher add-ons still end the list.
    auto dropped = t::ProductAndObjectsToProductsTask(
                       {"Q", Value::array({productVO(10, "Q")}), {}, {}, Value::array({productVO(30, "D")})}, {})
                       .runSync();
    // Product 10 has no object and its family needs one, so only the add-on is left.
    EXPECT_EQ(placed(dropped), (Names{"30+"}));
}

TEST(ProductAndObjectsToProductsTask, ProductsOfOneIdKeepTheOrderTheyCameIn) {
    // Sorted by id; products of an equal id stay in the order received.
    auto products = t::ProductAndObjectsToProductsTask(
                        {"D",
                         Value::array({productVO(20, "D", {{"description1", "b"}}),
                                       productVO(3, "D", {{"description1", "c"}}),
                                       productVO(20, "D", {{"description1", "a"}}),
                                       productVO(3, "D", {{"description1", "d"}})}),
                         {}, {}, {}},
                        {})
                        .runSync();
    // The first description of a row ends up as the title, which tells products of one id apart.
    // Getting 20b before 20a shows that the title plays no part in the sorting.
    std::vector<std::string> titles;
    for (const auto& p : products) titles.push_back(std::to_string(p->getRemoteId()) + p->title);
    EXPECT_EQ(titles, (Names{"3c", "3d", "20b", "20a"}));
}

class SlicedProductConversion : public ::testing::Test {
protected:
    void TearDown() override {
        // Pending work is cancelled before the last frame, because its callback refers to locals
        // of the finished test. Restoring the budget here covers a test that an ASSERT ended
        // early.
        AsyncTaskExecutor::cancelAll();
        AsyncTaskExecutor::setExecutionTime(AsyncTaskExecutor::DEFAULT_EXECUTION_TIME);
        platform::FrameLoop::main().runFrame();
    }
    platform::ScopedVirtualClock clock{1000};
    t::ObjectTranslatorImpl translator;
};

TEST_F(SlicedProductConversion, OneStepPerFrameAndOneAnswer) {
    // With no time budget, each frame does exactly one step, which makes the number of frames
    // predictable.
    AsyncTaskExecutor::setExecutionTime(0);
    std::optional<t::ProductList> answered;
    int calls = 0;
    auto returned = translator.convertProductAndObjectsToDomainObjects(
        {"F", Value::array({productVO(1, "F", {{"obj_id", 7}}), productVO(2, "F", {{"obj_id", 7}})}),
         Value::array({book(7)}), {}, {}},
        [&](t::ProductList list) {
            answered = std::move(list);
            ++calls;
        });
    // With a callback and work to do, nothing comes back from the call itself.
    EXPECT_TRUE(returned.empty());
    // sort, one book, two products: four steps.
    for (int frame = 0; frame < 3; ++frame) {
        clock.advance(40);
        platform::FrameLoop::main().runFrame();
        // Three of the four steps are done after the third frame, and no partial list may be
        // handed out before the last.
        EXPECT_FALSE(answered) << frame;
    }
    clock.advance(40);
    platform::FrameLoop::main().runFrame();
    ASSERT_TRUE(answered);
    EXPECT_EQ(placed(*answered), (Names{"1", "2"}));
    EXPECT_EQ(calls, 1);

    // Starts as false, so true below means that the callback ran and that its list was empty. No
    // frame runs in between: an empty product list is answered within the call.
    bool empty = false;
    translator.convertProductAndObjectsToDomainObjects({"F", Value::array(), {}, {}, {}},
                                                       [&](t::ProductList list) { empty = list.empty(); });
    EXPECT_TRUE(empty);
    // Without a callback the work is done in the call and returned, even though the budget is
    // still 0.
    EXPECT_EQ(translator.convertProductAndObjectsToDomainObjects({"C", Value::array({productVO(4, "C")}), {}, {}, {}})
                  .size(),
              1u);
}

}  // namespace
