/*
 * Drives the promotion module's commands over an event bus and checks what they change, ask for
 * and announce. For the fixture's tests, fakes for the stock, account, order creator and service
 * are mapped into a fresh injector, then the mapping command runs and the test dispatches
 * promotion events. Results are read from the dispatched event, from the calls the fakes recorded
 * and from the answers heard on the bus. The fake service never replies, so a test plays the
 * backend by dispatching the validation outcome itself. The closing test uses the application's
 * own stock and account instead of the fakes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/model/Account.h"
#include "mobile/model/LoggedWarnings.h"
#include "mobile/model/Stock.h"
#include "mobile/model/UploadSettings.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/promotion/PromotionCommands.h"
#include "mobile/module/promotion/PromotionsEditorController.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace {

using namespace mobile::module::promotion;
using mobile::model::domain::Customer;
using mobile::model::domain::Promotion;
using mobile::model::domain::PromotionPtr;
using mobile::model::transient::Order;

// The two flags pick the kind the module sees: promo(1, true, true) is automatic and unlimited,
// promo(1, true, false) is automatic and limited, promo(3, false, true) is a promo code. Two calls
// with the same id give equal-looking but distinct objects, which the tests use to tell matching
// by content from matching by identity.
PromotionPtr promo(int32_t id, bool autoPromo, bool multipleUse, double value = 10) {
    auto p = std::make_shared<Promotion>(id, "promotion " + std::to_string(id), "CODE" + std::to_string(id),
                                         autoPromo, "PERCENT", value, "ALL", "", multipleUse, 0.0, 1e15,
                                         multipleUse ? 0 : 5);
    // Set explicitly, so a test that finds a promotion inactive knows that either the test itself
    // or a command switched it off.
    p->setActive(true);
    return p;
}

struct FakeStock : Stock {
    // No value stands for a stock that has not loaded its promotions yet, which is a different
    // state from a loaded but empty list.
    std::optional<std::vector<PromotionPtr>> list;
    std::optional<std::vector<PromotionPtr>> promotions() const override { return list; }
};
struct FakeAccount : Account {
    // A customer exists even while loggedIn is false, so promo codes and exclusions have somewhere
    // to be kept without a session.
    std::shared_ptr<Customer> current = std::make_shared<Customer>();
    bool loggedIn = false;
    std::shared_ptr<Customer> customer() const override { return current; }
    bool isLoggedIn() const override { return loggedIn; }
};
// The cart gets an injector and a dispatcher of its own, so events sent through them do not reach
// the fixture's bus and cannot turn up in its answers.
std::shared_ptr<ShoppingCart> makeCart() {
    platform::Injector in;
    in.mapValue(std::make_shared<platform::EventDispatcher>());
    in.mapValue(std::make_shared<mobile::model::Stock>());
    cart_test::mapCartServices(in);
    return std::make_shared<ShoppingCart>(in);
}
struct FakeOrderCreator : OrderCreator {
    std::shared_ptr<Order> createOrder(bool) override { return std::make_shared<Order>(); }
    PromotionList given;
    // Records all that was offered but applies just the first, so a test can tell the two lists
    // apart: offered 2 and 3, the answer holds 2 alone.
    PromotionList applyPromotion(Order&, const PromotionList& promotions) override {
        given = promotions;
        // The min keeps the end iterator valid for an empty list, where begin() + 0 gives an empty
        // result.
        return PromotionList(promotions.begin(), promotions.begin() + std::min<std::size_t>(1, promotions.size()));
    }
};
// Writes each request down as one line of text, such as "manual 3 4" or "code SUMMER", in the
// order of the calls. It dispatches nothing, so a command that waits for an outcome keeps waiting
// until the test sends one.
struct FakePromotionService : PromotionService {
    std::vector<std::string> calls;
    void validatePromoCode(const std::string& code) override { calls.push_back("code " + code); }
    void validateManualPromotions(const PromotionList& p) override { calls.push_back(describe("manual", p)); }
    void validateAutomaticPromotion(const PromotionList& p) override { calls.push_back(describe("automatic", p)); }
    static std::string describe(const std::string& what, const PromotionList& p) {
        std::string text = what;
        for (const auto& each : p) text += " " + std::to_string(each->getRemoteId());
        return text;
    }
};

std::vector<int32_t> ids(const PromotionList& list) {
    std::vector<int32_t> out;
    for (const auto& p : list) out.push_back(p->getRemoteId());
    return out;
}
// Takes vectors of concrete promotion pointers by converting them to a PromotionList first. The
// inner call does not recurse, because for an exact PromotionList argument the compiler prefers
// the plain overload to the template.
template <class P>
std::vector<int32_t> ids(const std::vector<P>& list) {
    return ids(PromotionList(list.begin(), list.end()));
}

class PromotionModule : public ::testing::Test {
protected:
    void SetUp() override {
        // Each fake is mapped under its interface type and before the mapping command runs, so the
        // commands are handed the fakes when they ask for a collaborator.
        injector.mapValue<Stock>(stock);
        injector.mapValue<Account>(account);
        injector.mapValue<ShoppingCart>(cart);
        injector.mapValue<OrderCreator>(creator);
        injector.mapValue<PromotionService>(service);
        map.execute<DoPromotionMappingCommand>();
        // The four outcomes become lines of text. A list adds its ids, as in
        // "orderPromotionUpdated 3 4"; an absent list adds "none"; an empty list adds nothing, so
        // the bare event type means a list was there but held no promotion.
        for (const char* type : {PromotionEvent::ORDER_PROMOTIONS_UPDATED,
                                 PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_SUCCESS,
                                 PromotionEvent::VALIDATE_PROMOTION_TO_SERVER_FAIL,
                                 PromotionEvent::LIMITED_AUTOMATIC_PROMOTION_VALIDATED})
            bus.addEventListener(type, [this](platform::Event& e) {
                // The unchecked cast relies on these four types being dispatched only as
                // PromotionEvent objects.
                auto& event = static_cast<PromotionEvent&>(e);
                std::string line = e.type();
                if (event.promotions)
                    for (auto id : ids(*event.promotions)) line += " " + std::to_string(id);
                else
                    line += " none";
                answers.push_back(line);
            });
    }

    // Leaving out the promotions sends an event without a list, which is not the same as sending
    // an empty one; the promo-code test covers both.
    std::shared_ptr<PromotionEvent> send(const char* type, std::optional<PromotionList> promotions = std::nullopt) {
        auto event = std::make_shared<PromotionEvent>(type, std::nullopt, std::move(promotions));
        bus.dispatchEvent(event);
        return event;
    }
    // Plays the service's reply to a request the fake has only recorded.
    void answer(const char* type, PromotionList promotions) {
        bus.dispatchEvent(std::make_shared<PromotionEvent>(type, std::nullopt, std::move(promotions)));
    }

    // The command map is built from the bus and the injector, so both must be declared before it;
    // members are destroyed in reverse order, so the map also goes first.
    platform::EventDispatcher bus;
    platform::Injector injector;
    platform::CommandMap map{bus, injector};
    std::shared_ptr<FakeStock> stock = std::make_shared<FakeStock>();
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
    std::shared_ptr<ShoppingCart> cart = makeCart();
    std::shared_ptr<FakeOrderCreator> creator = std::make_shared<FakeOrderCreator>();
    std::shared_ptr<FakePromotionService> service = std::make_shared<FakePromotionService>();
    std::vector<std::string> answers;
};

// Of the automatic promotions 20 percent beats 10. The 50 percent one would be better still but is
// a promo code, so it is passed over. The price break of 10.00 then gives 10.00 - 2.00 = 8.00.
TEST_F(PromotionModule, CheckPromotionGivesEntriesTheirBestAutomaticStockPromotion) {
    auto product = std::make_shared<mobile::model::domain::Product>(7);
    auto entry = std::make_shared<mobile::model::transient::ProductPriceBreaksLks>(
        product, std::vector<mobile::model::domain::ProductPriceBreakPtr>{
                     std::make_shared<mobile::model::domain::ProductPriceBreak>(10.0, 1, 7)});
    auto better = promo(2, true, true, 20);
    stock->list = std::vector<PromotionPtr>{promo(1, true, true, 10), better, promo(3, false, true, 50)};
    bus.dispatchEvent(std::make_shared<PromotionEvent>(PromotionEvent::APPLY_PROMOTION,
                                                       PromotionEvent::Products{entry}));
    EXPECT_EQ(entry->getPromotion(), better);
    EXPECT_DOUBLE_EQ(entry->getSalePricePerItem(1), 8.00);
}

// The exclusion is another object with id 1, so it must match by content rather than by pointer.
// Promotion 1 drops out, and the order creator is offered the stock's 2 followed by the customer's
// code 3.
TEST_F(PromotionModule, ApplyToOrderAddsPromoCodesDropsExclusionsAndAnswersInPlace) {
    auto excludedAuto = promo(1, true, false);
    auto kept = promo(2, true, true);
    auto code = promo(3, false, true);
    stock->list = std::vector<PromotionPtr>{excludedAuto, kept};
    account->current->addManualPromotion(code);
    account->current->setExcludePromotion({promo(1, true, false)});
    auto event = std::make_shared<PromotionEvent>(PromotionEvent::APPLY_PROMOTION_TO_ORDER);
    event->order = std::make_shared<Order>();
    bus.dispatchEvent(event);
    EXPECT_EQ(ids(creator->given), (std::vector<int32_t>{2, 3}));
    ASSERT_TRUE(event->promotions);
    EXPECT_EQ(ids(*event->promotions), std::vector<int32_t>{2}) << "read back right after the dispatch";
}

// The fake stock holds no value here, so the command has to cope with a missing list and still
// offer the customer's own codes.
TEST_F(PromotionModule, ApplyToOrderBeforeTheStockIsLoadedUsesOnlyPromoCodes) {
    account->current->addManualPromotion(promo(3, false, true));
    auto event = std::make_shared<PromotionEvent>(PromotionEvent::APPLY_PROMOTION_TO_ORDER);
    event->order = std::make_shared<Order>();
    bus.dispatchEvent(event);
    EXPECT_EQ(ids(creator->given), std::vector<int32_t>{3});
}

// Neither an empty nor an absent list is announced. With two codes in the event the customer keeps
// just the first, 3, while the announcement passes on the whole list, 3 and 4.
TEST_F(PromotionModule, AddingAPromoCodeAnnouncesTheListAndAnEmptyListDoesNothing) {
    send(PromotionEvent::ADD_MANUAL_PROMOTION, PromotionList{});
    send(PromotionEvent::ADD_MANUAL_PROMOTION);
    EXPECT_TRUE(answers.empty());
    send(PromotionEvent::ADD_MANUAL_PROMOTION, PromotionList{promo(3, false, true), promo(4, false, true)});
    EXPECT_EQ(ids(account->current->getManualPromotion()), std::vector<int32_t>{3});
    EXPECT_EQ(answers, std::vector<std::string>{"orderPromotionUpdated 3 4"});
}

// Three attempts in turn: without an order nothing happens; with an order, a copy with the same id
// and code is ignored and the customer keeps the code; only the pointer held by the order is
// removed. The announcement then carries no list.
TEST_F(PromotionModule, RemovingNeedsTheVeryPromotionOfTheOrder) {
    auto code = promo(3, false, true);
    account->current->addManualPromotion(code);
    send(PromotionEvent::REMOVE_MANUAL_PROMOTION, PromotionList{code});
    EXPECT_TRUE(answers.empty()) << "no order";
    cart->setOrder(std::make_shared<Order>());
    cart->order()->setPromotions({code});
    send(PromotionEvent::REMOVE_MANUAL_PROMOTION, PromotionList{promo(3, false, true)});
    EXPECT_TRUE(answers.empty()) << "a look-alike";
    EXPECT_EQ(account->current->getManualPromotion().size(), 1u);
    send(PromotionEvent::REMOVE_MANUAL_PROMOTION, PromotionList{code});
    EXPECT_TRUE(account->current->getManualPromotion().empty());
    EXPECT_EQ(answers, std::vector<std::string>{"orderPromotionUpdated none"});
}

TEST_F(PromotionModule, APromoCodeIsCheckedByTheService) {
    auto event = std::make_shared<PromotionEvent>(PromotionEvent::VALIDATE_PROMOTION_CODE);
    event->code = "SUMMER";
    bus.dispatchEvent(event);
    EXPECT_EQ(service->calls, std::vector<std::string>{"code SUMMER"});
}

// Unlimited automatic promotions need no confirmation, so success comes at once. The line has no
// "none", which shows that the answer carries an empty list of refused promotions.
TEST_F(PromotionModule, OrderCheckWithOnlyUnlimitedAutomaticPromotionsAsksNobody) {
    send(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER, PromotionList{promo(1, true, true)});
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(answers, std::vector<std::string>{"validatePromotionToServerSuccess"});
}

// The check runs in two steps, codes first and limited automatic promotions after the codes are
// answered; the unlimited promotion 2 is sent to neither. The service confirms 4 through a new
// object, so 3 is refused and leaves the customer; it then confirms no limited one, so 1 is
// excluded. Success lists the refused ones in that order, 3 then 1.
TEST_F(PromotionModule, OrderCheckReportsUnconfirmedCodesFirstAndExcludesUnconfirmedLimitedOnes) {
    auto code = promo(3, false, true);
    auto kept = promo(4, false, true);
    auto limited = promo(1, true, false);
    account->current->addManualPromotion(code);
    account->current->addManualPromotion(kept);
    send(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER, PromotionList{limited, code, kept, promo(2, true, true)});
    EXPECT_EQ(service->calls, std::vector<std::string>{"manual 3 4"});
    answer(PromotionEvent::VALIDATE_MANUAL_PROMOTIONS_SUCCESS, {promo(4, false, true)});
    EXPECT_EQ(service->calls, (std::vector<std::string>{"manual 3 4", "automatic 1"}));
    answer(PromotionEvent::VALIDATE_AUTOMATIC_PROMOTION_SUCCESS, {});
    EXPECT_EQ(answers, std::vector<std::string>{"validatePromotionToServerSuccess 3 1"});
    EXPECT_EQ(ids(account->current->getManualPromotion()), std::vector<int32_t>{4});
    EXPECT_EQ(ids(account->current->getExcludePromotion()), std::vector<int32_t>{1});
    // The same outcome sent again must not produce a second answer, which it would if the finished
    // check were still subscribed.
    answer(PromotionEvent::VALIDATE_AUTOMATIC_PROMOTION_SUCCESS, {});
    EXPECT_EQ(answers.size(), 1u) << "no longer listening";
}

// A failure is not a refusal: the code stays with the customer, nothing is excluded, and the
// second step for limited promotion 1 is never started.
TEST_F(PromotionModule, AFailedCodeCheckFailsTheOrderCheckAndChangesNothing) {
    auto code = promo(3, false, true);
    account->current->addManualPromotion(code);
    send(PromotionEvent::VALIDATE_PROMOTION_TO_SERVER, PromotionList{code, promo(1, true, false)});
    bus.dispatchEvent(std::make_shared<PromotionFailureEvent>(
        PromotionFailureEvent::VALIDATE_MANUAL_PROMOTIONS_FAILURE, nullptr));
    EXPECT_EQ(answers, std::vector<std::string>{"validatePromotionToServerFail none"});
    EXPECT_EQ(service->calls, std::vector<std::string>{"manual 3"}) << "automatic ones not checked";
    EXPECT_EQ(account->current->getManualPromotion().size(), 1u);
    EXPECT_TRUE(account->current->getExcludePromotion().empty());
}

// Both limited promotions start inactive, so finding them active proves the command switched them
// on, without a request to the service.
TEST_F(PromotionModule, LimitedPromotionsAreAllActiveWithoutALoggedInCustomer) {
    auto a = promo(1, true, false), b = promo(2, true, false);
    a->setActive(false);
    b->setActive(false);
    stock->list = std::vector<PromotionPtr>{a, promo(5, true, true), b};
    send(PromotionEvent::VALIDATE_LIMITED_AUTOMATIC_PROMOTION);
    EXPECT_TRUE(a->getActive());
    EXPECT_TRUE(b->getActive());
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(answers, std::vector<std::string>{"limitedAutomaticPromoValidated none"});
}

// Both start active and are switched off as soon as the check begins, so they stay unusable while
// the answer is outstanding. The answer names 2 through a new object; the stock's own 2 is
// switched on again and 1 stays off.
TEST_F(PromotionModule, ALoggedInCustomerGetsOnlyTheConfirmedLimitedPromotions) {
    mobile_model_test::LoggedWarnings log;
    auto a = promo(1, true, false), b = promo(2, true, false);
    stock->list = std::vector<PromotionPtr>{a, b};
    account->loggedIn = true;
    send(PromotionEvent::VALIDATE_LIMITED_AUTOMATIC_PROMOTION);
    EXPECT_FALSE(a->getActive());
    EXPECT_FALSE(b->getActive());
    EXPECT_EQ(service->calls, std::vector<std::string>{"automatic 1 2"});
    EXPECT_TRUE(answers.empty());
    answer(PromotionEvent::VALIDATE_AUTOMATIC_PROMOTION_SUCCESS, {promo(2, true, false)});
    EXPECT_FALSE(a->getActive());
    EXPECT_TRUE(b->getActive());
    EXPECT_TRUE(log.anyContains("This promotion is active promotion 2"));
    EXPECT_FALSE(log.anyContains("This promotion is active promotion 1"));
    EXPECT_EQ(answers, std::vector<std::string>{"limitedAutomaticPromoValidated none"});
}

// The stock has no list at all here. Even with a logged-in customer the service is not asked about
// nothing, and the answer still comes so that a waiting listener can go on.
TEST_F(PromotionModule, NoLimitedPromotionsAnswerAtOnce) {
    account->loggedIn = true;
    send(PromotionEvent::VALIDATE_LIMITED_AUTOMATIC_PROMOTION);
    EXPECT_TRUE(service->calls.empty());
    EXPECT_EQ(answers, std::vector<std::string>{"limitedAutomaticPromoValidated none"});
}

TEST_F(PromotionModule, TheDialogueControllerIsMadeAnewForEachInjection) {
    EXPECT_NE(injector.get<PromotionsEditorController>(), injector.get<PromotionsEditorController>());
}

// Bound by nothing else, the stock's and the session's collaborators are the
// application's own stock and account.
TEST(PromotionModuleBindings, WithoutCollaboratorsOfItsOwnTheModuleReadsTheApplicationsStockAndAccount) {
    auto bus = std::make_shared<platform::EventDispatcher>();
    platform::Injector injector;
    injector.mapValue(bus);
    auto stock = std::make_shared<mobile::model::Stock>(injector);
    injector.mapValue(stock);
    auto account = std::make_shared<mobile::model::Account>(injector);
    injector.mapValue(account);
    platform::CommandMap map{*bus, injector};
    // Runs after the application's stock and account are mapped, and with no module-level Stock or
    // Account bound, so the module has to supply those two itself.
    map.execute<DoPromotionMappingCommand>();

    EXPECT_FALSE(injector.get<Stock>()->promotions()) << "no promotions before the stock has them";
    // The promotions arrive after the module's stock was first read as empty, so the next read
    // must look at the application's stock again. Of the two, just promotion 2 is limited.
    stock->setPromotions(std::make_shared<const std::vector<PromotionPtr>>(
        std::vector<PromotionPtr>{promo(1, true, true), promo(2, true, false)}));
    EXPECT_EQ(ids(injector.get<Stock>()->limitedPromotions()), (std::vector<int32_t>{2}));
    EXPECT_FALSE(injector.get<Account>()->isLoggedIn());
    account->setSessionId("session");
    EXPECT_TRUE(injector.get<Account>()->isLoggedIn());
    EXPECT_EQ(injector.get<Account>()->customer(), account->customer());
}

}  // namespace
