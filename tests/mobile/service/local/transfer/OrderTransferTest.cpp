/*
 * Drives OrderTransferServiceImpl from connect through createSession and transferOrder to
 * finaliseTransfer, once over the real link on a simulated desktop and otherwise over a link
 * answered by hand. The service reaches the cart, payment and storage through collaborators that
 * point back into the fixture, so a change made between two steps takes effect at the next call.
 * Callbacks end up as lines in outcomes; what went to the kiosk is read from the fake link's log
 * and texts, or from a file in the temporary folder. Order matters: a session before connect
 * throws, and so does closing on a service that has transferred nothing.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "KioskFixture.h"
#include "mobile/model/transient/Order.h"
#include "mobile/service/local/transfer/LocalNetworkConnectionImpl.h"
#include "mobile/service/local/transfer/OrderTransferServiceImpl.h"
#include "mobile/service/media/MediaFixture.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/stock/translator/OrderValidationError.h"

namespace kiosk_test {
namespace {

using namespace mobile::service::local::transfer;
using mobile::model::transient::Job;
using mobile::model::transient::Order;

// A kiosk link the test answers by hand.
struct FakeLink : LocalNetworkConnection {
    // Calls in order of arrival. Texts are kept apart in texts, and transferFile leaves no trace.
    std::vector<std::string> log;
    std::vector<std::pair<std::string, std::string>> texts;
    // The delegate of the latest transferText, not owned. A test ends the upload by calling
    // transferComplete on it, so a transferText must have come first.
    LocalTransferDelegate* waiting = nullptr;
    // A new sendRequest replaces both callbacks, so just the latest request can be answered.
    std::function<void(XmlDocumentPtr)> onReply;
    std::function<void(const std::string&)> onFailure;
    void connect(LocalNetworkClientPtr) override { log.push_back("connect"); }
    void resetConnection() override { log.push_back("reset"); }
    void sendRequest(const std::string& method, const std::vector<platform::Value>& args,
                     std::function<void(XmlDocumentPtr)> ok, std::function<void(const std::string&)> fail,
                     int wait) override {
        // Logs the first argument alone; at(0) throws if a request has none. One job count of 2
        // and a wait of 5000 read as getJobNumbers(2) 5000.
        log.push_back(method + "(" + args.at(0).toString() + ") " + std::to_string(wait));
        onReply = std::move(ok);
        onFailure = std::move(fail);
    }
    // A cleared key is logged as "key -", which keeps it distinct from a call that was not made.
    void setEncryptionKey(const std::optional<std::string>& key) override { log.push_back("key " + key.value_or("-")); }
    void transferText(const std::string& path, const std::string& content, LocalTransferDelegate* d) override {
        texts.emplace_back(path, content);
        waiting = d;
    }
    void transferFile(const std::string&, const std::string&, LocalTransferDelegate*) override {}
    void disconnect() override { log.push_back("disconnect"); }
    // The kiosk's reply with these items (and functionName).
    void reply(std::vector<std::string> items, const std::string& function = "getJobNumbers") {
        // Builds a result element with functionName and one item per string under arguments. The
        // callback runs before reply returns, so the outcome can be checked on the next line; a
        // sendRequest must have stored it first.
        auto doc = std::make_shared<pugi::xml_document>();
        auto root = doc->append_child("result");
        root.append_child("functionName").text() = function.c_str();
        auto args = root.append_child("arguments");
        for (const auto& item : items) args.append_child("item").text() = item.c_str();
        onReply(doc);
    }
};

// Makes a new order at each call, so a rebuilt order differs from a kept one by its pointer.
struct TransferCreator : OrderCreator {
    std::vector<::model::IPromotionPtr> applyPromotion(Order&, const std::vector<::model::IPromotionPtr>&) override {
        return {};
    }
    int jobs = 2;
    // When set, createOrder throws with this code instead of returning an order.
    std::optional<int32_t> refuse;
    std::shared_ptr<Order> createOrder(bool) override {
        if (refuse) throw mobile::service::stock::translator::OrderValidationError(*refuse);
        auto order = std::make_shared<Order>();
        for (int i = 0; i < jobs; ++i) order->jobs().push_back(std::make_shared<Job>());
        // This object is also the first entry of the transferred file, whose opening text the
        // desktop test compares exactly.
        order->customer = platform::Value::object({{"object_name", "customer"}, {"online_customer_id", 0}});
        return order;
    }
};

struct Payment : PaymentChoices {
    std::optional<PaymentMethod> method;
    std::optional<PaymentMethod> selected() const override { return method; }
};

// The debugger flag can be turned on after connect, because the service asks for it no earlier
// than when a session is made.
struct TransferProps : media_test::Storage {
    bool debugger = false;
    bool isDebugger() const override { return debugger; }
    int32_t userGroupId() const override { return kUserGroup; }
};

class OrderTransferTest : public KioskTest {
protected:
    // The lambdas capture this, so a service must not outlive the fixture.
    OrderTransferServiceImpl::Collaborators collaborators(std::shared_ptr<LocalNetworkConnection> link) {
        OrderTransferServiceImpl::Collaborators c;
        // The imitated kiosk writes below this folder, which is where the desktop test looks for
        // the order file.
        storage->folder = tmp.path();
        c.appProperties = storage;
        c.link = std::move(link);
        c.resolver = std::make_shared<mobile::util::AssetResolver>(storage);
        c.orderCreator = creator;
        c.paymentChoices = payment;
        c.monitor = std::make_shared<mobile::service::remote::test::FakeMonitor>();
        // Reads the member at each call, so a test that assigns another cartOrder needs no further
        // notice to the service.
        c.cartOrder = [this] { return cartOrder; };
        c.setCartOrder = [this](std::shared_ptr<Order> o) { cartOrder = std::move(o); };
        c.toOrderVO = [](const Order& order) {
            // orderTotal stays unset on orders built here and so serves as the sample for a number
            // written as null.
            return platform::Value::object(
                {{"kioskOrderId", order.kioskOrderId}, {"orderTotal", order.orderTotal}, {"customer", order.customer}});
        };
        c.storeBusiness = [] { return std::string("Demo Photo Store"); };
        c.storeNetwork = [] { return std::string("StoreWiFi"); };
        return c;
    }
    // The outcomes of the service's callbacks, as "ok" or the locale key with its parameters.
    TransferCallback record() {
        // On failure an error must be given, since its locale is read without a check. A key with
        // the parameter 2003 becomes "problemCreatingOrderTryLater 2003".
        return [this](bool success, TransferError error) {
            std::string line = success ? "ok" : error->getLocale().value_or("?");
            if (error)
                for (const auto& p : error->getLocaleParams()) line += " " + p.value().toString();
            outcomes.push_back(line);
        };
    }

    test_support::ScopedTempFolder tmp{"order-transfer"};
    std::shared_ptr<TransferProps> storage = std::make_shared<TransferProps>();
    std::shared_ptr<TransferCreator> creator = std::make_shared<TransferCreator>();
    std::shared_ptr<Payment> payment = std::make_shared<Payment>();
    // Its initialiser calls creator, which therefore has to be declared above it.
    std::shared_ptr<Order> cartOrder = creator->createOrder(false);
    std::vector<std::string> outcomes;
};

TEST_F(OrderTransferTest, OnTheDesktopTheImitatedKioskTakesTheWholeOrder) {
    ::util::system::Platform::simulatePlatform(::util::system::Platform::LINUX);
    auto link = std::make_shared<LocalNetworkConnectionImpl>(std::make_shared<mobile::service::remote::test::FakeMonitor>(),
                                                             storage);
    OrderTransferServiceImpl service(collaborators(link));
    // The call throws instead of using the callback, so outcomes still holds one line after
    // connect.
    EXPECT_THROW(service.createSession(record()), std::logic_error);
    service.connect(record());
    EXPECT_EQ(outcomes, std::vector<std::string>{"ok"}) << "before connect returns";
    EXPECT_EQ(service.userGroupId(), kUserGroup);
    service.createSession(record());
    // The answer comes with simulated time, not within the call; 700 ms on the main loop are
    // enough.
    platform::FrameLoop::main().advance(700);
    ASSERT_EQ(outcomes.back(), "ok");
    EXPECT_EQ(cartOrder->kioskOrderId, 1);
    EXPECT_EQ(cartOrder->jobs()[1]->jobRemoteId, 2);
    EXPECT_EQ(cartOrder->kioskOrderNo.size(), 36u);
    service.transferOrder(record());
    // Folder and file are both named after kioskOrderId, here 1.
    const auto file = tmp.path() / "transfers/1/1.json";
    ASSERT_TRUE(runUntilFile(file));
    // One more turn lets a completion that follows the writing of the file reach the callback.
    platform::FrameLoop::main().turn(false);
    EXPECT_EQ(outcomes.back(), "ok");
    EXPECT_TRUE(service.isOrderTransferred());
    const auto text = media_test::readFile(file);
    // The file is a JSON array with the customer first. The 55 characters cover that entry and the
    // first two letters of the next object's key.
    EXPECT_EQ(text.substr(0, 55), R"([{"object_name":"customer","online_customer_id":0},{"ki)");
    EXPECT_NE(text.find(R"("orderTotal":null)"), std::string::npos) << "an unset number is written as null";
    EXPECT_NE(text.find(R"(,"MobileAndroid",")"), std::string::npos);
    // This second service shares link and cart with the first, so the throw rests on state that
    // each service keeps for itself.
    EXPECT_THROW(OrderTransferServiceImpl(collaborators(link)).finaliseTransfer(record()), std::logic_error);
    ::util::system::Platform::simulatePlatform(::util::system::Platform::fromVersion(::util::system::Platform::runtimeVersion()));
}

// Hands each test a service already connected to a FakeLink, so the tests start at createSession.
class FakeLinkOrderTest : public OrderTransferTest {
protected:
    void SetUp() override {
        OrderTransferTest::SetUp();
        ::util::system::Platform::simulatePlatform(::util::system::Platform::LINUX);
        service = std::make_unique<OrderTransferServiceImpl>(collaborators(link));
        service->connect(record());
        // Drops what connect reported, leaving the outcomes of the test's own calls.
        outcomes.clear();
    }
    // The simulated platform is static state; unless it is set back, later tests would run as
    // Linux.
    void TearDown() override {
        ::util::system::Platform::simulatePlatform(::util::system::Platform::fromVersion(::util::system::Platform::runtimeVersion()));
        OrderTransferTest::TearDown();
    }
    std::shared_ptr<FakeLink> link = std::make_shared<FakeLink>();
    // Destroyed before the base fixture's members, which its collaborators still point to.
    std::unique_ptr<OrderTransferServiceImpl> service;
};

TEST_F(FakeLinkOrderTest, JobNumbersNeedTwoItemsPerJobAndOneMoreAndWholeIdsAboveZero) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        const char* function;
        const char* outcome;
    };
    // The items are the order's id and number, then an id and a number for each job: 2 + 2 * 2 = 6
    // for two jobs. Five are refused, and a seventh is ignored.
    const Case cases[] = {
        {"5 items for 2 jobs", {"812", "K812", "901", "J1", "902"}, "getJobNumbers", "problemSetOrder"},
        {"7 items", {"812", "K812", "901", "J1", "902", "J2", "extra"}, "getJobNumbers", "ok"},
        {"an error", {"812", "K812", "901", "J1", "902", "J2"}, "error", "problemSetOrder"},
        {"order id 0", {"0", "K0", "901", "J1", "902", "J2"}, "getJobNumbers", "problemSetOrder"},
        {"a job id that is no number", {"812", "K812", "abc", "J1", "902", "J2"}, "getJobNumbers", "problemSetOrder"},
        {"an order id with a path", {"../7", "K7", "901", "J1", "902", "J2"}, "getJobNumbers", "problemSetOrder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted reply writes its ids into the cart's order, so each case needs a fresh one
        // that starts at 0.
        cartOrder = creator->createOrder(false);
        service->createSession(record());
        EXPECT_EQ(link->log.back(), "getJobNumbers(2) 5000");
        link->reply(c.items, c.function);
        EXPECT_EQ(outcomes.back(), c.outcome);
        const bool ok = std::string(c.outcome) == "ok";
        // The id stays 0 even where the order's own 812 is valid and a later job id is not, so a
        // refused reply leaves no half-filled order.
        EXPECT_EQ(cartOrder->kioskOrderId, ok ? 812 : 0);
        if (!ok) continue;
        EXPECT_EQ(cartOrder->jobs()[1]->kioskJobNo, "J2");
        // Number and id both come from the reply, so the key can be set only once the reply is
        // accepted.
        EXPECT_EQ(link->log.back(), "key " + mobile::util::PasswordUtil::aesKeyFromPassword("K812", "812"))
            << "the key from the kiosk's numbers";
    }
    service->createSession(record());
    // A failed request gives the same outcome as a refused reply; the link's own message is not
    // passed on.
    link->onFailure("Error: Failed to transfer data from FTP");
    EXPECT_EQ(outcomes.back(), "problemSetOrder");
}

TEST_F(FakeLinkOrderTest, AnOrderThatCannotBeBuiltIsNotSentAndTheCartsOrderStays) {
    service->createSession(record());
    link->reply({"812", "K812", "901", "J1", "902", "J2"});
    // Identity is what counts here: a refused build must not replace the cart's order.
    const auto before = cartOrder;
    creator->refuse = 2003;
    service->transferOrder(record());
    EXPECT_EQ(outcomes.back(), "problemCreatingOrderTryLater 2003");
    EXPECT_EQ(cartOrder, before);
    EXPECT_TRUE(link->texts.empty());
}

TEST_F(FakeLinkOrderTest, AFailedOrderFileIsWrittenAgainAsItWasAndASuccessIsNotRepeated) {
    service->createSession(record());
    link->reply({"812", "K812", "901", "J1", "902", "J2"});
    service->transferOrder(record());
    ASSERT_EQ(link->texts.size(), 1u);
    EXPECT_EQ(link->texts[0].first, "812/812.json");
    link->waiting->transferComplete(false, std::string("Failed to transfer data to FTP"));
    EXPECT_EQ(outcomes.back(), "problemTransferOrderData");
    creator->jobs = 3;  // a retry does not build the order anew
    service->transferOrder(record());
    ASSERT_EQ(link->texts.size(), 2u);
    // The text of the failed attempt is sent again byte for byte, although the creator would now
    // build a different order.
    EXPECT_EQ(link->texts[1].second, link->texts[0].second);
    link->waiting->transferComplete(true);
    // Once transferred, a further call answers ok without using the link, so texts stays at 2.
    service->transferOrder(record());
    EXPECT_EQ(outcomes.back(), "ok");
    EXPECT_EQ(link->texts.size(), 2u);
    // Returns nullptr for no error and clears the transferred state. The next transferOrder then
    // sends again within the same session.
    EXPECT_EQ(service->invalidateOrderTransfer(), nullptr);
    EXPECT_FALSE(service->isOrderTransferred());
    service->transferOrder(record());
    EXPECT_EQ(link->texts.back().first, "812/812.json") << "the changed order into the same folder";
}

TEST_F(FakeLinkOrderTest, TheClosingFileSaysDoneForPayAtStoreAndNamesAnOnlinePayment) {
    service->createSession(record());
    link->reply({"812", "K812", "901", "J1", "902", "J2"});
    service->transferOrder(record());
    link->waiting->transferComplete(true);
    // The payment is read when finaliseTransfer is called, so one session can show both ways of
    // closing.
    payment->method = PaymentMethod{PaymentMethod::Kind::PAY_AT_STORE, 3};
    service->finaliseTransfer(record());
    EXPECT_EQ(link->texts.back(), (std::pair<std::string, std::string>{"812/done.txt", "done"}));
    // A failed closing can be repeated without transferring the order again.
    link->waiting->transferComplete(false);
    EXPECT_EQ(outcomes.back(), "problemFinalisingOrder");
    // An online closing names the order by this id, so it has to be on the cart's order before the
    // call.
    cartOrder->orderRemoteId = 5550;
    payment->method = PaymentMethod{PaymentMethod::Kind::ONLINE, 7};
    service->finaliseTransfer(record());
    EXPECT_EQ(link->texts.back().second, R"({"online_order_id":5550,"payment_method_id":7})");
}

TEST_F(FakeLinkOrderTest, InADebuggerBuildNoKeyIsSet) {
    storage->debugger = true;
    service->createSession(record());
    link->reply({"812", "K812", "901", "J1", "902", "J2"});
    // An accepted reply would otherwise have logged a key line. Shorter lines do no harm, as
    // substr cuts at the end of the string.
    for (const auto& line : link->log) EXPECT_NE(line.substr(0, 4), "key ");
}

}  // namespace
}  // namespace kiosk_test
