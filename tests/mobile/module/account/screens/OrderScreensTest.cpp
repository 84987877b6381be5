// The order history and an order's detail: the rows on each device, the
// empty history, the tapped order handed to the flow, and the detail with
// its Code 128 barcode (read back by zbarimg when it is installed); with
// review pictures (build/review/account/) and goldens under
// tests/data/review/account.
#include <gtest/gtest.h>

#include <cstdio>

#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/module/account/SessionFixture.h"
#include "mobile/module/account/orders/OrderScreens.h"
#include "mobile/module/account/screens/AccountScreensFixture.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "support/PictureDifference.h"
#include "support/ShellCommand.h"

namespace account_screens_test {
namespace {

using mobile::module::account::OrderDetailController;
using mobile::module::account::OrdersController;
using mobile::module::account::OrderViewPhone;
using mobile::module::account::OrderViewTablet;
using platform::Value;

// The backend's order history: each fetch answers the orders it holds.
class OrderHistoryService : public account_test::RecordedAccountService {
public:
    // Runs inside loadOrders, before it returns. It may be empty, and then a fetch is counted but
    // brings no orders.
    std::function<void()> answer;
    int fetches = 0;
    void loadOrders() override {
        ++fetches;
        if (answer) answer();
    }
};

// Builds one order record. The job id is derived from the order id: 5003 gives 50031, which the
// detail test expects as "Job 50031". The total is a Value so that a test can pass a number, a
// text or nothing at all.
Value order(int id, const char* number, const char* date, Value total, const char* status, const char* description) {
    return Value::object({{"order_id", id},
                          {"order_number", number},
                          {"order_date", date},
                          {"order_status", status},
                          {"order_total", std::move(total)},
                          {"description", description},
                          {"job_id", id * 10 + 1},
                          {"last_updated", "2026-12-20 09:30:00"}});
}

// A customer's history as the backend answers it: each order numbered with
// its count of jobs after the "/", dated, priced and described.
Value history() {
    // The three orders differ in form on purpose of coverage: the second has a date without a time
    // and its total as the text "12.5", which the list must still show as 12.50.
    return Value::array({order(5003, "5003/2", "2026-12-18 10:15:00", 24.9, "Dispatched",
                               "12 \u00d7 Print 4x6, 1 \u00d7 Classic photo book"),
                         order(5002, "5002/1", "2026-12-02", Value("12.5"), "Received", "1 \u00d7 Wall calendar"),
                         order(5001, "5001/1", "2026-11-30 16:40:00", 8.4, "Collected", "20 \u00d7 Print 4x6")});
}

class OrderScreens : public AccountScreens {
protected:
    void beforeOpen() override {
        injector->mapValue<mobile::service::remote::AccountService>(service);
        injector->mapSingleton<mobile::model::dataSources::OrdersSource>();
        injector->mapValue(std::make_shared<mobile::util::GeneralSettingResolver>());
        // Reads the orders member when the fetch happens, not when the lambda is made, so a test
        // can replace the history at any time before it opens a screen.
        service->answer = [this] { account->setOrders(orders); };
        logIn(true);
        // As entering My Account does.
        injector->get<mobile::model::dataSources::OrdersSource>()->synchronize();
    }
    // The rows the list shows now, in order.
    template <class Row>
    std::vector<Row*> rows() {
        // The pointers are not owning: the rows belong to the list's view tree, so they are
        // collected again after each opening.
        std::vector<Row*> found;
        auto list = screenAs<OrdersController>()->list();
        for (unsigned i = 0; list && i < list->numChildren(); ++i)
            collect(list->getViewAt(i), found);
        return found;
    }
    // Walks the view tree depth first and keeps the order of the children. It stops at a match, so
    // nothing inside a found row is searched, and a view that is neither a row nor a container
    // ends its branch.
    template <class Row>
    static void collect(const ::ui::view::ViewPtr& view, std::vector<Row*>& found) {
        if (auto* row = dynamic_cast<Row*>(view.get())) {
            found.push_back(row);
            return;
        }
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) collect(container->getViewAt(i), found);
    }

    static void expectGolden(const platform::BitmapData& taken, const std::string& name) {
        const auto golden = std::filesystem::path(BRISOLA_TEST_DATA) / "review" / "account" / (name + ".png");
        auto expected = platform::ImageCodec::decodeFile(golden.string());
        // Ends only this helper when the picture cannot be decoded; the test that called it
        // carries on, with the failure recorded.
        ASSERT_TRUE(expected.bitmap) << golden << ": " << expected.error;
        // Small differences in drawing are allowed as long as the differing share stays below
        // 0.01.
        EXPECT_LT(test_support::differingShare(taken, *expected.bitmap), 0.01) << "compare " << golden;
    }

    std::shared_ptr<OrderHistoryService> service = std::make_shared<OrderHistoryService>();
    // Starts as the three-order history; a test that needs another one assigns it before open.
    Value orders = history();
};

TEST_F(OrderScreens, EachOrderIsARowWithItsNumberDateStatusAndPrice) {
    open(TABLET, "OrdersController");
    // One opening causes exactly one fetch, the one started by synchronize in beforeOpen; the
    // screen itself must not add another.
    EXPECT_EQ(service->fetches, 1);
    auto tabletRows = rows<OrderViewTablet>();
    ASSERT_EQ(tabletRows.size(), 3u);
    EXPECT_EQ(tabletRows[0]->orderNumberView->text(), "Order 5003/2");
    EXPECT_EQ(tabletRows[0]->orderStatusView->text(), "Status: Dispatched");
    EXPECT_FALSE(tabletRows[0]->orderPriceView->text().empty());
    // Searches for the digits alone, so the check does not depend on what the price format puts
    // around them.
    EXPECT_NE(tabletRows[1]->orderPriceView->text().find("12.50"), std::string::npos)
        << tabletRows[1]->orderPriceView->text();
    for (auto* row : tabletRows) EXPECT_FALSE(row->orderDateView->text().empty() || row->orderPriceView->text().empty());
    review("orders", TABLET);
    // The tablet row is opened by its info button, the phone row below by a tap on its title. The
    // second row must hand order 5002, which ties each row to its own record.
    tap(tabletRows[1]->infoButton);
    ASSERT_EQ(flow()->handed.size(), 1u);
    EXPECT_EQ(flow()->handed[0].value()["order_id"], Value(5002));

    open(PHONE, "OrdersController");
    auto phoneRows = rows<OrderViewPhone>();
    ASSERT_EQ(phoneRows.size(), 3u);
    EXPECT_EQ(phoneRows[0]->titleView->text(), "Order 5003/2");
    for (auto* row : phoneRows) EXPECT_TRUE(row->descriptionView->visible()) << "each order with its date";
    review("orders", PHONE);
    tap(phoneRows[0]->titleView);
    // Again one entry, not two: the list is expected to start empty with the new opening.
    ASSERT_EQ(flow()->handed.size(), 1u);
    EXPECT_EQ(flow()->handed[0].value()["order_id"], Value(5003));
}

TEST_F(OrderScreens, AnOrderWithoutAReadableDateOrTotalLeavesThemOut) {
    // The date has slashes where the other records have dashes, and the total is an empty Value;
    // the number and status remain usable.
    orders = Value::array({order(5001, "A-5001", "2026/11/30", Value(), "Received", "1 \u00d7 Canvas 12x16")});
    open(TABLET, "OrdersController");
    auto tabletRows = rows<OrderViewTablet>();
    ASSERT_EQ(tabletRows.size(), 1u);
    EXPECT_EQ(tabletRows[0]->orderNumberView->text(), "Order A-5001");
    EXPECT_EQ(tabletRows[0]->orderDateView->text(), "") << "a date written with slashes is none";
    EXPECT_EQ(tabletRows[0]->orderPriceView->text(), "") << "no total, no price";
    open(PHONE, "OrdersController");
    auto phoneRows = rows<OrderViewPhone>();
    ASSERT_EQ(phoneRows.size(), 1u);
    // On the phone this line carries the date, so without a readable date it is hidden and not
    // left blank.
    EXPECT_FALSE(phoneRows[0]->descriptionView->visible());
}

TEST_F(OrderScreens, AnEmptyHistoryShowsOneRowThatNothingTaps) {
    orders = Value::array();
    for (const Device& device : {PHONE, TABLET}) {
        open(device, "OrdersController");
        // Neither kind of order row may appear, whatever the device; the placeholder is a class of
        // its own and is collected separately.
        EXPECT_TRUE(rows<OrderViewTablet>().empty() && rows<OrderViewPhone>().empty());
        auto empty = rows<mobile::module::account::EmptyItemView>();
        ASSERT_EQ(empty.size(), 1u) << device.name;
        EXPECT_EQ(empty[0]->titleView->text(), "No orders found");
        EXPECT_EQ(empty[0]->descriptionView->text(), "You have not placed any orders yet.");
        review("orders-empty", device);
        // The placeholder looks like a row but stands for no order, so a tap on it must hand
        // nothing to the flow.
        tap(empty[0]->titleView);
        EXPECT_TRUE(flow()->handed.empty());
    }
}

TEST_F(OrderScreens, TheDetailShowsTheOrderAndItsBarcode) {
    for (const Device& device : {PHONE, TABLET}) {
        OneScreenProcess::onCreated = [](mobile::module::navigation::NavViewController& c) {
            // The record has to reach the controller before its view is checked, so it is passed
            // in by the creation hook. The history is built anew inside the lambda, which
            // therefore captures nothing.
            if (auto* detail = dynamic_cast<OrderDetailController*>(&c)) detail->init(NavData(history().at(0)));
        };
        open(device, "OrderDetailController");
        auto detail = screenAs<OrderDetailController>();
        ASSERT_TRUE(detail && detail->detail());
        EXPECT_EQ(detail->detail()->orderNumberView->text(), "Order 5003/2");
        // Without a list of jobs, the order's own job_id is shown: 5003 * 10 + 1 is 50031.
        EXPECT_EQ(detail->detail()->jobNumberView->text(), "Job 50031");
        EXPECT_EQ(detail->detail()->descriptionView->text(), "12 \u00d7 Print 4x6, 1 \u00d7 Classic photo book") << "what was ordered";
        EXPECT_NE(detail->detail()->priceView->text().find("24.90"), std::string::npos) << "the order's total";
        EXPECT_TRUE(detail->detail()->updateDateView->visible());
        EXPECT_FALSE(detail->detail()->barcode->text().empty());
        auto picture = review("order-detail", device);
        // The picture returned for this device is compared with the golden of the same name, so
        // each device has a golden of its own.
        expectGolden(*picture, "order-detail-" + std::string(device.name));
    }
    // The barcode holds the order number before its "/".
    int status = 0;
    // The shell's "command -v" exits with a non-zero status when the tool is missing. This comes
    // after the loop, so a machine without zbarimg still runs all the checks above before the test
    // is skipped.
    test_support::runCommand("command -v zbarimg >/dev/null 2>&1", &status);
    if (status != 0) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    // The tablet picture written in the loop above, looked up relative to the working directory;
    // the barcode can only be read once that loop has run.
    auto file = std::filesystem::current_path() / "review" / "account" / "order-detail-tablet.png";
    auto read = test_support::runCommand("zbarimg --quiet --raw " + file.string(), &status);
    // With --raw the tool prints just the decoded data and a line end, so "5003/2" must have been
    // cut to "5003".
    EXPECT_EQ(read, "5003\n") << status;
}

// An order's jobs as the backend lists them: each job on a line of its own
// with what it holds and its price as far as it has them (a long line wraps),
// the order's total and date above them.
TEST_F(OrderScreens, TheDetailListsEveryJobWithItsItemsAndPrice) {
    Value jobs = history().at(0);
    // Each entry leaves out or varies something: an id or price given as text, no description, no
    // price, or the id alone. The fourth is not an object and must be passed over, so six entries
    // give five lines.
    jobs.set("jobs", Value::array({Value::object({{"job_id", 50031}, {"description", "12 \u00d7 Print 4x6"},
                                                  {"job_total", 14.9}}),
                                   Value::object({{"job_id", "50032"}, {"description", "1 \u00d7 Classic photo book"},
                                                  {"job_total", Value("10")}}),
                                   Value::object({{"job_id", 50033}, {"job_total", 0.5}}),
                                   Value("not a job"),
                                   Value::object({{"job_id", 50034},
                                                  {"description", "1 \u00d7 Mug, 2 \u00d7 Canvas 12x16, 1 \u00d7 Wall "
                                                                  "calendar, 4 \u00d7 Magnet 2x3"}}),
                                   Value::object({{"job_id", 50035}})}));
    for (const Device& device : {PHONE, TABLET}) {
        // Captures a copy of the record, because the hook is stored statically and runs later,
        // inside open.
        OneScreenProcess::onCreated = [jobs](mobile::module::navigation::NavViewController& c) {
            if (auto* detail = dynamic_cast<OrderDetailController*>(&c)) detail->init(NavData(jobs));
        };
        open(device, "OrderDetailController");
        auto detail = screenAs<OrderDetailController>();
        ASSERT_TRUE(detail && detail->detail());
        const auto& view = *detail->detail();
        EXPECT_TRUE(view.orderDateView->visible());
        // rfind with position 0 can match only at the start, so this tests the prefix and leaves
        // the date format open.
        EXPECT_EQ(view.orderDateView->text().rfind("Placed ", 0), 0u) << view.orderDateView->text();
        EXPECT_TRUE(view.priceView->visible());
        EXPECT_EQ(view.priceView->text().rfind("Total ", 0), 0u) << view.priceView->text();
        EXPECT_NE(view.priceView->text().find("24.90"), std::string::npos) << view.priceView->text();
        // Uses the program's own price formatting for the expected text, so this comparison covers
        // how the lines are put together and not the currency format.
        const auto price = [](double total) { return mobile::util::GeneralSettingResolver().getDisplayPrice(total); };
        // The colon comes only with a description and the dash only with a price: job 50033 has no
        // colon, 50034 no dash, and 50035 neither. Lines are joined by line breaks, with none at
        // the end.
        const std::string expected = "Job 50031: 12 \u00d7 Print 4x6 \u2013 " + price(14.9) +
                                     "\nJob 50032: 1 \u00d7 Classic photo book \u2013 " + price(10) +
                                     "\nJob 50033 \u2013 " + price(0.5) +
                                     "\nJob 50034: 1 \u00d7 Mug, 2 \u00d7 Canvas 12x16, 1 \u00d7 Wall calendar, "
                                     "4 \u00d7 Magnet 2x3"
                                     "\nJob 50035";
        EXPECT_EQ(view.jobNumberView->text(), expected);
        // The order's own description is still in the record, but it is hidden once jobs are
        // listed, so the items do not appear twice.
        EXPECT_FALSE(view.descriptionView->visible()) << "the jobs say what was ordered";
        review("order-detail-jobs", device);
    }
}

// Without a total the detail shows no price line.
TEST_F(OrderScreens, TheDetailWithoutATotalShowsNoPrice) {
    OneScreenProcess::onCreated = [](mobile::module::navigation::NavViewController& c) {
        if (auto* detail = dynamic_cast<OrderDetailController*>(&c))
            detail->init(NavData(order(5001, "A-5001", "2026-11-30", Value(), "Received", "1 \u00d7 Canvas 12x16")));
    };
    open(PHONE, "OrderDetailController");
    auto detail = screenAs<OrderDetailController>();
    ASSERT_TRUE(detail && detail->detail());
    // The empty total must hide the whole line, so that no bare "Total" label or zero price is
    // left.
    EXPECT_FALSE(detail->detail()->priceView->visible());
    // This record has no jobs list either, so the number comes from job_id: 5001 * 10 + 1 is
    // 50011.
    EXPECT_EQ(detail->detail()->jobNumberView->text(), "Job 50011");
    EXPECT_EQ(detail->detail()->descriptionView->text(), "1 \u00d7 Canvas 12x16");
}

}  // namespace
}  // namespace account_screens_test
