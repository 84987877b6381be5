// The store network check before an in-store checkout, in the composition on
// the virtual clock with the real alert service: its questions and their
// options, the kiosk connection scripted (the desktop's always connects),
// the store list loaded when another store's kiosk answers, and the order
// of the answer and the store change; review pictures of the questions; the
// questions in the demo's second language.
#include <gtest/gtest.h>

#include <deque>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/controller/navDef/events/OrderingFlowEvents.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/events/StockEvent.h"
#include "mobile/module/SecondLanguageTexts.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/connection/CheckStoreConnectionCommand.h"
#include "mobile/module/kiosk/controller/byod/CheckStoreChangeCommand.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/events/UpdateServiceEvents.h"
#include "mobile/service/remote/ResponseError.h"
#include "mobile/service/remote/ResponseFault.h"
#include "mobile/service/stock/UpdateServiceRequestEvent.h"

namespace mobile::module::connection::test {
namespace {

namespace d = model::domain;
using controller::navDef::LocalizedError;
using controller::navDef::events::BYODDataEvent;
using controller::navDef::events::LocalConnectionEvent;
using ui::test::PHONE;
using ui::test::TABLET;

// A kiosk connection whose answers the test scripts, one per attempt.
class ScriptedKiosk : public controller::navDef::OrderTransferService {
public:
    // answeringGroup becomes what userGroupId() reports even when the attempt fails. So {false,
    // 42} is a failed connection in which group 42 answered, which the check takes for another
    // store's kiosk, while {false} leaves group 0 and is a kiosk that cannot be reached.
    struct Attempt {
        bool connects;
        int32_t answeringGroup = 0;
    };
    // Each connect() takes one entry from the front. Once the queue is empty, every further
    // attempt connects with group 0, so a test that scripts nothing gets a kiosk that is reached.
    std::deque<Attempt> attempts;
    int tries = 0;
    int resets = 0;
    // Holds the answer of the latest attempt alone; an attempt without a group sets it back to 0.
    int32_t group = 0;

    // Answers inside the call, so the outcome is known before connect() returns. The group must be
    // set before onComplete runs, because the callback may ask userGroupId() at once. A failure
    // carries the text key and the two parameters for {0} and {1} of the text that open()
    // registers.
    void connect(Completion onComplete) override {
        ++tries;
        // Copied out before pop_front(), since a reference to the front entry would dangle after
        // it.
        Attempt next = attempts.empty() ? Attempt{true} : attempts.front();
        if (!attempts.empty()) attempts.pop_front();
        group = next.answeringGroup;
        if (next.connects) onComplete(true, std::nullopt);
        else onComplete(false, LocalizedError{"problemConnectingBYOD", {"Brisola Central", "BrisolaStore"}});
    }
    int32_t userGroupId() const override { return group; }
    bool isOrderTransferred() const override { return false; }
    void transferOrder(Completion onComplete) override { onComplete(true, std::nullopt); }
    std::optional<LocalizedError> invalidateOrderTransfer() override { return std::nullopt; }
    void resetConnection() override { ++resets; }
    void disconnect() override {}
};

class StoreConnectionCheck : public shell_test::ShellScreens {
protected:
    // Composes first, because the steps below work on the composition's commands, injector, texts,
    // stock and bus. A test may call it more than once: the kiosk, its counters and said are the
    // fixture's own and carry over, so such a test has to clear or script them again itself.
    void open(const ui::test::Device& device, const std::string& mode = "mode_byod_kiosk") {
        compose(device, mode);
        // What the store change then does is the kiosk module's (tested there): here only the request counts.
        commands->unmapEvent<kiosk::CheckStoreChangeCommand, BYODDataEvent>(BYODDataEvent::STORE_CHANGE_REQUESTED);
        injector->mapValue<controller::navDef::OrderTransferService>(kiosk);
        texts->texts["cartScreen"] = "Shopping cart";
        texts->texts["networkValidationMessage"] = "Join the store's Wi-Fi network {0}, then continue.";
        texts->texts["verifyingStoreNetwork"] = "Looking for the store's kiosk";
        texts->texts["problemConnectingBYOD"] = "The kiosk of {0} cannot be reached. Are you on the network {1}?";
        texts->texts["networkValidationMissmatch"] = "This is another store's kiosk. Change to that store?";
        texts->texts["genericRetry"] = "Retry";
        texts->texts["genericYes"] = "Yes";
        texts->texts["genericNo"] = "No";
        auto settings = std::make_shared<d::GeneralSettings>();
        settings->localNetowrk = "BrisolaStore";
        stock->setGeneralSettings(settings);
        // The store change check after it is the kiosk module's own test's: only the request counts here.
        commands->unmapEvent<kiosk::CheckStoreChangeCommand, BYODDataEvent>(BYODDataEvent::STORE_CHANGE_REQUESTED);
        // The outcomes and requests go into one list in the order they are dispatched, which lets
        // a test compare their sequence. A store change also names its store, as in
        // "storeChangeRequested Brisola Harbour"; without a Store in the event only the type is
        // written.
        for (const char* type : {LocalConnectionEvent::CONNECTION_CHECK_COMPLETE, LocalConnectionEvent::CONNECTION_CHECK_FAILED,
                                 BYODDataEvent::STORE_CHANGE_REQUESTED,
                                 service::stock::UpdateServiceRequestEvent::GET_BYOD_STORES_REQUESTED})
            heard.push_back(bus->subscribe(type, [this](platform::Event& e) {
                std::string line = e.type();
                if (auto* change = dynamic_cast<BYODDataEvent*>(&e))
                    if (auto s = std::dynamic_pointer_cast<d::Store>(change->store)) line += " " + s->business;
                said.push_back(line);
            }));
        stockWith({{{"C", "prints_desc", "Prints"}}}, 1);
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
    }
    // Settles before returning, so the question, or the outcome where none is asked, can be
    // examined right after the call.
    void check() {
        bus->dispatchEvent(std::make_shared<LocalConnectionEvent>(LocalConnectionEvent::CHECK_STORE_CONNECTION));
        settle();
    }
    ::ui::view::ViewPtr question() {
        // A current alert counts only while it is showing; otherwise the result is null, which the
        // tests read as no question.
        auto alert = overlay->currentAlert();
        return alert && alert->isShowing() ? std::static_pointer_cast<::ui::view::View>(alert) : nullptr;
    }
    // The assertion keeps press() from getting a null view. It leaves only this helper, so the
    // calling test records the failure and runs on.
    void answer(const std::string& caption) {
        ASSERT_TRUE(question()) << "no question shows";
        press(question(), caption);
    }
    // The group is what ties a store to a kiosk's answer: a store made with 42 is the one found
    // when the scripted kiosk answers with group 42. The name comes back as the store's business
    // in said.
    static std::shared_ptr<d::Store> store(const char* name, int32_t group) {
        auto s = std::make_shared<d::Store>("1 Main St", name);
        s->userGroupRemoteId = group;
        return s;
    }

    // Shared with the injector, so a test can script attempts and read the counters of the very
    // object the check uses.
    std::shared_ptr<ScriptedKiosk> kiosk = std::make_shared<ScriptedKiosk>();
    std::vector<platform::Subscription> heard;
    // Mostly compared as a whole, so an extra, missing or misplaced event fails a test just as a
    // wrong one does.
    std::vector<std::string> said;
};

TEST_F(StoreConnectionCheck, TheStandardModeNeedsNoKioskAndAnswersAtOnce) {
    open(PHONE, "mode_standard");
    check();
    EXPECT_EQ(said, std::vector<std::string>{"connectionCheckComplete"});
    EXPECT_FALSE(question());
    // The unscripted kiosk would have connected and led to the same outcome, so only the count
    // shows that it was not asked.
    EXPECT_EQ(kiosk->tries, 0);
}

TEST_F(StoreConnectionCheck, CancelOnTheFirstQuestionFailsWithoutAnyAttempt) {
    open(PHONE);
    check();
    ASSERT_TRUE(question());
    writeShellReview("network-question", PHONE);
    // The back key must neither close the question nor count as an answer: said stays empty until
    // Cancel is pressed, and only then is the failure announced.
    backKey();
    settle();
    EXPECT_TRUE(question()) << "no dismissal but its options ends the question";
    EXPECT_TRUE(said.empty());
    answer("Cancel");
    EXPECT_EQ(said, std::vector<std::string>{"connectionCheckFailed"});
    EXPECT_EQ(kiosk->tries, 0);
}

TEST_F(StoreConnectionCheck, AReachedKioskClosesItsLinkAndCompletes) {
    open(TABLET);
    check();
    // No attempt is scripted, so the kiosk connects at once with group 0 and no second question
    // follows.
    answer("Continue");
    EXPECT_EQ(said, std::vector<std::string>{"connectionCheckComplete"});
    EXPECT_EQ(kiosk->resets, 1) << "the live link is closed; the transfer connects again";
    EXPECT_FALSE(question());
}

TEST_F(StoreConnectionCheck, AnUnreachableKioskAsksToRetryAsOftenAsTheUserWants) {
    open(PHONE);
    // Continue uses up the first entry and the two Retry presses the second and third, which makes
    // three tries. The group stays 0 throughout, so each failure leads to the retry question and
    // not to a store change. The failed tries announce nothing; said holds the final completion
    // alone.
    kiosk->attempts = {{false}, {false}, {true}};
    check();
    answer("Continue");
    ASSERT_TRUE(question());
    writeShellReview("network-retry-question", PHONE);
    answer("Retry");
    answer("Retry");
    EXPECT_EQ(kiosk->tries, 3);
    EXPECT_EQ(said, std::vector<std::string>{"connectionCheckComplete"});
}

// The check's context goes while its question shows: the question stays, but
// answering it afterwards reaches no command (the one let go was freed on the
// loop's next turn), neither to try the kiosk nor to announce an outcome.
TEST_F(StoreConnectionCheck, AnAnswerAfterTheChecksContextWentReachesNoCommand) {
    open(PHONE);
    // The composition's own mapping has to go first. It would otherwise answer the same event with
    // a command that does not depend on the context below.
    commands->unmapEvent<CheckStoreConnectionCommand, LocalConnectionEvent>(LocalConnectionEvent::CHECK_STORE_CONNECTION);
    // Works on the same bus and injector, so the check runs as usual, but its mapping lasts only
    // as long as this map.
    auto context = std::make_unique<platform::CommandMap>(*bus, *injector);
    context->mapEvent<CheckStoreConnectionCommand, LocalConnectionEvent>(LocalConnectionEvent::CHECK_STORE_CONNECTION);
    check();
    ASSERT_TRUE(question());
    context.reset();
    // Gives the loop the turn in which the command is freed. Without it the answer could still
    // find the command alive.
    settle();
    answer("Continue");
    settle();
    // A command that was still there would have reached the unscripted kiosk, leaving one try and
    // a completion in said.
    EXPECT_EQ(kiosk->tries, 0);
    EXPECT_TRUE(said.empty());
}

TEST_F(StoreConnectionCheck, AnotherStoresKioskLoadsTheStoreListFirstAndYesFailsBeforeTheStoreChange) {
    open(TABLET);
    // The attempt fails although group 42 answered. The stock has no store list yet, so the check
    // must ask for one before it can name the store.
    kiosk->attempts = {{false, 42}};
    check();
    answer("Continue");
    EXPECT_EQ(said, std::vector<std::string>{"getBYODStoresRequested"});
    EXPECT_FALSE(question()) << "the wait panel stays while the list loads";
    // The list goes into the stock before the event, which carries no stores itself. Group 42 then
    // picks Brisola Harbour, not Brisola Central with group 7.
    stock->setStores(std::make_shared<const std::vector<std::shared_ptr<d::Store>>>(
        std::vector{store("Brisola Central", 7), store("Brisola Harbour", 42)}));
    bus->dispatchEvent(std::make_shared<model::events::StockEvent>(model::events::StockEvent::STOCK_STORES_UPDATED));
    settle();
    ASSERT_TRUE(question());
    writeShellReview("network-store-change-question", TABLET);
    answer("Yes");
    // The order is the point here: the check ends with its failure before the store change is
    // requested, so whoever waits for the check has its outcome first.
    EXPECT_EQ(said, (std::vector<std::string>{"getBYODStoresRequested", "connectionCheckFailed",
                                              "storeChangeRequested Brisola Harbour"}));
}

TEST_F(StoreConnectionCheck, WithoutAStoreOfThatGroupOrWithoutTheListItAsksToRetry) {
    struct Case {
        const char* name;
        bool listLoaded, listFails;
    } cases[] = {{"no store of the group", true, false}, {"the list fails", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second round would otherwise start with the events of the first, since said outlives
        // open().
        said.clear();
        open(PHONE);
        if (c.listLoaded)
            stock->setStores(std::make_shared<const std::vector<std::shared_ptr<d::Store>>>(std::vector{store("Brisola Central", 7)}));
        // Group 42 answers first, but the loaded list knows only group 7 and the other case gets
        // no list at all. Both must end in the retry question, and Retry then takes the second
        // entry, which connects.
        kiosk->attempts = {{false, 42}, {true}};
        check();
        answer("Continue");
        if (c.listFails) {
            // Ends the wait for the list. Until the request has an outcome no question shows, and
            // the Retry below would have nothing to press.
            bus->dispatchEvent(std::make_shared<service::events::UpdateServiceFailureEvent>(
                service::events::UpdateServiceFailureEvent::GET_STORES_FAILURE,
                std::make_shared<service::remote::ResponseFault>(service::remote::ResponseError::UNKNOWN_ERROR(), "offline")));
            settle();
        }
        answer("Retry");
        // Only the last event is compared, because the case without a list also records its
        // request for the stores before it.
        EXPECT_EQ(said.back(), "connectionCheckComplete");
    }
}

TEST_F(StoreConnectionCheck, NoOnTheStoreChangeFailsWithoutAChange) {
    open(PHONE);
    // With the list already in the stock no request for it is made, so the failure is the only
    // event expected below.
    stock->setStores(std::make_shared<const std::vector<std::shared_ptr<d::Store>>>(std::vector{store("Brisola Harbour", 42)}));
    kiosk->attempts = {{false, 42}};
    check();
    answer("Continue");
    answer("No");
    EXPECT_EQ(said, std::vector<std::string>{"connectionCheckFailed"});
}

// Every question, its title and its options read in the demo's French, and
// no key shows as it stands.
TEST_F(StoreConnectionCheck, EveryQuestionReadsInTheDemosSecondLanguage) {
    open(PHONE);
    // Runs after open(), whose English texts it overwrites. The numbers are lowered in ascending
    // order so that no placeholder is lowered twice: {1} becomes {0}, then {2} becomes {1}.
    // Counting down would turn {2} into {1} and later into {0}. The copy by value lets the text be
    // edited, and the length 3 fits since n has one digit.
    for (auto [key, text] : language_test::demoFrench()) {
        // This resolver numbers the parameters from 0, the dictionaries from 1.
        for (int n = 1; n <= 9; ++n)
            for (auto at = text.find("{" + std::to_string(n) + "}"); at != std::string::npos;
                 at = text.find("{" + std::to_string(n) + "}"))
                text.replace(at, 3, "{" + std::to_string(n - 1) + "}");
        texts->texts[key] = text;
    }
    stock->setStores(std::make_shared<const std::vector<std::shared_ptr<d::Store>>>(std::vector{store("Brisola Harbour", 42)}));
    // The first attempt leads to the retry question. The second, answered by group 42 with its
    // store already listed, leads to the store change question, so one run passes through all
    // three.
    kiosk->attempts = {{false}, {false, 42}};
    // Gives an empty list when no question shows, which would pass as fully translated. That is
    // why each use is preceded by an assertion that a question is there.
    auto shownInQuestion = [&] {
        std::vector<std::string> shown;
        if (auto q = question()) language_test::textsUnder(*q->renderedView(), shown);
        return shown;
    };
    check();
    ASSERT_TRUE(question());
    EXPECT_EQ(language_test::untranslated(shownInQuestion()), std::vector<std::string>{}) << "the network question";
    // Options are pressed by the caption shown, so from here on the French ones are needed.
    answer("Continuer");
    ASSERT_TRUE(question());
    EXPECT_EQ(language_test::untranslated(shownInQuestion()), std::vector<std::string>{}) << "the retry question";
    writeShellReview("network-retry-question-second-language", PHONE);
    answer("Réessayer");
    ASSERT_TRUE(question());
    EXPECT_EQ(language_test::untranslated(shownInQuestion()), std::vector<std::string>{}) << "the store change";
    writeShellReview("network-store-change-question-second-language", PHONE);
    answer("Non");
    EXPECT_EQ(said, std::vector<std::string>{"connectionCheckFailed"});
}

}  // namespace
}  // namespace mobile::module::connection::test
