// The in-store mode's store change against the real demo backend: a cart of
// prints made from the retailer's own catalogue is moved from the Sydney
// store to the pop-up kiosk, which sells no print 103 and print 102 on the
// first paper type only. The check loads the kiosk's catalogue over the
// real connection, lists what the kiosk cannot make, and the answers either
// give those items up and record the kiosk, or leave everything as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "demo/BackendProcess.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/model/dataSources/BYODStoreStockSource.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/CartItemDigitalPrint.h"
#include "mobile/module/kiosk/ScriptedConflicts.h"
#include "mobile/module/kiosk/controller/DoKioskMappingCommand.h"
#include "mobile/module/kiosk/controller/byod/CheckStoreChangeCommand.h"
#include "mobile/module/selectAppMode/ModeFixture.h"
#include "mobile/service/remote/BackendTestFixture.h"
#include "mobile/service/remote/DemoConnectionFixture.h"
#include "mobile/service/remote/ServicePropertiesFixture.h"
#include "mobile/service/remote/UpdateServiceImpl.h"
#include "mobile/service/stock/translator/ObjectTranslatorImpl.h"
#include "platform/net/HttpClient.h"
#include "support/TurnUntil.h"
#include "util/concurrency/AsyncTaskExecutor.h"

namespace {

using mobile::controller::navDef::events::BYODDataEvent;
using mobile::model::dataSources::BYODStoreStockSource;
using mobile::model::domain::Store;
using mobile::model::transient::CartItemPtr;
using mobile::ui::dialogues::PromptOption;
using Lines = std::vector<std::string>;

constexpr const char* KIOSK = "Brisola Demo Photo Pop-up Kiosk";

class StoreChangeDemo : public mode_test::ModeFixture {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }

    void SetUp() override {
        ModeFixture::SetUp();
        configure(BOUND, "app_mode=mode_byod_kiosk\n", true, true, false);
        withDatabase();
        props.group = "4711";
        props.headOffice = 4711;
        props.language = 1;
        http.setCaFile(backend_->authorityFile());
        mobile::service::remote::vo::registerRemoteVOAliases(aliases);
        addresses.base = backend_->url("/quenlowPHP/latest");
        connection = std::make_unique<mobile::service::remote::ConnectionImpl>(
            mobile::service::remote::ConnectionImpl::Dependencies{
                *bus, http, aliases, addresses, resolver, monitor,
                mobile::service::remote::RestCredential{"mobile_app", "R5342@mojv8Q"}, [] { return false; }});
        injector.mapValue<mobile::service::remote::UpdateService>(
            std::make_shared<mobile::service::remote::UpdateServiceImpl>(*bus, *connection, props));
        injector.mapValue<mobile::service::stock::translator::ObjectTranslator>(
            std::make_shared<mobile::service::stock::translator::ObjectTranslatorImpl>());
        source = std::make_shared<BYODStoreStockSource>(injector);
        injector.mapValue(source);
        injector.mapValue<mobile::controller::navDef::ItemConflictController>(conflicts);
        commands.execute<mobile::module::kiosk::DoKioskMappingCommand>();
        for (const char* type : {BYODDataEvent::STORE_CHANGE_CHECK_COMPLETE, BYODDataEvent::STORE_CHANGE_CANCELLED})
            subscriptions.push_back(bus->subscribe(type, [this](platform::Event& e) { heard.push_back(e.type()); }, 1));

        sydney = storeOf(4712, "Brisola Demo Photo Sydney");
        properties->assignExtendedProperties(sydney);
        store->createRecord(sydney);
        settle();
        retailerPrints();
    }
    void TearDown() override {
        util::concurrency::AsyncTaskExecutor::cancelAll();
        connection.reset();
        ModeFixture::TearDown();
    }

    static std::shared_ptr<Store> storeOf(int32_t group, const std::string& business) {
        auto s = std::make_shared<Store>("", business, "Australia", "AU");
        s->userGroupRemoteId = group;
        return s;
    }
    // Turns loop, frames and the connection until `done`; the bound only
    // turns a hang into a failure.
    bool turnUntil(const std::function<bool()>& done) {
        return test_support::stepUntil(done, [this] {
            http.waitAndPoll(2);
            platform::FrameLoop::main().runFrame();
        });
    }
    // The retailer's own priced prints (user group 4711): the entries the
    // cart's items were made from, with the paper types offered for each.
    void retailerPrints() {
        BYODStoreStockSource own(injector);
        own.assignStore(storeOf(4711, "Brisola Demo Photo"), {"D"});
        bool done = false;
        own.load(mobile::ui::makeLoadCallback([&done](const mobile::ui::DataList&, const mobile::ui::ErrorLocale&) { done = true; }));
        ASSERT_TRUE(turnUntil([&done] { return done; }));
        for (int id : {101, 102, 103}) {
            auto entry = own.getProductsPriceBreaksLksById(id, "D");
            ASSERT_NE(entry, nullptr) << id;
            ASSERT_TRUE(entry->paperType && entry->paperType->size() == 2u) << id << ": Gloss and Lustre";
            prints[id] = entry;
        }
    }
    // A completed print of `product` on its paper type `paperTypeId`, saved under `id`.
    CartItemPtr printOf(const std::string& id, int product, int paperTypeId) {
        const auto& entry = prints.at(product);
        auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemDigitalPrint>(cart->addCartItem(entry));
        EXPECT_NE(item, nullptr) << "a print item";
        if (!item) return nullptr;
        item->projectImages.add(cart_test::photo(++photos));
        item->populate({entry}, entry);
        for (const auto& paper : *entry->paperType)
            if (paper->getRemoteId() == paperTypeId) item->addPaperType(paper, *entry);
        item->savedCartItem = std::make_shared<mobile::model::domain::SavedCartItem>(0, 1, id);
        item->setQuantity(1);
        store->createRecord(std::make_shared<mobile::model::domain::SavedCartItem>(0, 1, id));
        return item;
    }
    // Asks for the change to the pop-up kiosk and waits for the dialogue or the outcome.
    void changeToKiosk() {
        kiosk = storeOf(4715, KIOSK);
        settle();
        bus->dispatchEvent(std::make_shared<BYODDataEvent>(BYODDataEvent::STORE_CHANGE_REQUESTED, kiosk));
        ASSERT_TRUE(turnUntil([this] { return !heard.empty() || conflicts->lines.size() >= 2; }));
    }
    Lines cartIds() {
        Lines ids;
        for (const auto& item : cart->loadedCartItems()) ids.push_back(item->savedCartItem->projectId);
        return ids;
    }

    platform::HttpClient http{platform::FrameLoop::main()};
    platform::ClassAliasRegistry aliases;
    mobile::service::remote::test::DemoServer addresses;
    mobile::service::remote::test::FakeResolver resolver;
    mobile::service::remote::test::FakeMonitor monitor;
    mobile::service::remote::test::TestServiceProperties props;
    std::unique_ptr<mobile::service::remote::ConnectionImpl> connection;
    std::shared_ptr<BYODStoreStockSource> source;
    std::shared_ptr<kiosk_test::ScriptedConflicts> conflicts = std::make_shared<kiosk_test::ScriptedConflicts>();
    std::map<int, mobile::model::transient::ProductPriceBreaksLksPtr> prints;
    std::shared_ptr<Store> sydney, kiosk;
    int photos = 0;

private:
    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

// Print 101 on either paper and print 102 on Gloss are made at the kiosk too:
// the change goes through without a question, and the kiosk is recorded.
TEST_F(StoreChangeDemo, PrintsTheKioskSellsOnTheirPaperPassWithoutAQuestion) {
    printOf("gloss-101", 101, 1);
    printOf("lustre-101", 101, 2);
    printOf("gloss-102", 102, 1);
    changeToKiosk();
    EXPECT_TRUE(conflicts->lines.empty());
    ASSERT_TRUE(turnUntil([this] { return properties->store() == kiosk; }));
    settle();
    EXPECT_EQ(alerts->shown.front(), "wait storeChangeLoadingProducts");
    EXPECT_EQ(heard.front(), "storeChangeCheckComplete");
    EXPECT_EQ(cartIds(), (Lines{"gloss-101", "lustre-101", "gloss-102"}));
    EXPECT_EQ(rows("SavedCartItem"), 3u);
    EXPECT_EQ(properties->userGroupId(), 4715);
}

// Print 103 (not sold there) and print 102 on Lustre (not offered for it
// there) are listed; Continue gives them up, from the cart and the
// database, and records the kiosk; choosing another store or dismissing
// the dialogue leaves the cart, the current store and the database alone.
TEST_F(StoreChangeDemo, TheItemsTheKioskCannotMakeAreListedAndTheAnswerDecides) {
    struct Case {
        const char* answer;  // "Continue", "another store" or "dismissed"
        Lines cart;
        std::size_t savedRows;
        bool kioskRecorded;
        Lines heard;
    };
    const Case cases[] = {
        {"Continue", {"gloss-102"}, 1, true, {"storeChangeCheckComplete", "updateAllStockRequested"}},
        {"another store", {"gloss-102", "print-103", "lustre-102"}, 3, false, {"storeChangeCancelled"}},
        {"dismissed", {"gloss-102", "print-103", "lustre-102"}, 3, false, {"storeChangeCancelled"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        for (const auto& item : std::vector<CartItemPtr>(cart->loadedCartItems())) cart->removeCartItem(item);
        store->exterminate(mobile::model::domain::SavedCartItem::table());
        properties->assignExtendedProperties(sydney);
        heard.clear();
        conflicts->lines.clear();
        printOf("gloss-102", 102, 1);
        printOf("print-103", 103, 1);
        printOf("lustre-102", 102, 2);
        changeToKiosk();
        ASSERT_EQ(conflicts->lines,
                  (Lines{"storeChangeTitle|storeChangeProductsUnavailable",
                         std::string("show print-103 lustre-102 [") + KIOSK + "] [" + KIOSK + "]"}));
        ASSERT_EQ(conflicts->offered.size(), 2u);
        EXPECT_EQ(conflicts->offered[0], PromptOption::CONTINUE);
        EXPECT_EQ(conflicts->offered[1], mobile::module::kiosk::CheckStoreChangeCommand::CHOOSE_DIFFERENT_STORE());
        EXPECT_TRUE(heard.empty()) << "the check waits for the answer";

        const std::string answer = c.answer;
        conflicts->choose(answer == "Continue" ? conflicts->offered[0]
                          : answer == "another store" ? conflicts->offered[1]
                                                      : nullptr);
        ASSERT_TRUE(turnUntil([this, &c] { return heard.size() >= c.heard.size(); }));
        settle();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(conflicts->lines.back(), "dispose");
        EXPECT_EQ(cartIds(), c.cart);
        EXPECT_EQ(rows("SavedCartItem"), c.savedRows);
        EXPECT_EQ(properties->store(), c.kioskRecorded ? kiosk : sydney);
        EXPECT_EQ(source->store(), c.kioskRecorded ? kiosk : nullptr) << "a cancellation empties the kiosk's catalogue";
        ASSERT_EQ(rows("Store"), 1u);
    }
}

}  // namespace
