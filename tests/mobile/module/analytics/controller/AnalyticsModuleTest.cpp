/*
 * Runs the analytics module from its property files to the calls that reach the native sides of
 * Mixpanel and Facebook. The fixture's start() writes the files, builds a context and executes the
 * mapping command, after which the platform's authorisation is awaited. A test may then change the
 * account or the properties, and gives the answer through AskedAuthorisation; the facades are
 * initialised only at that point. The recorded native calls are what is checked, so consent, held
 * reports, super-properties and identity are judged by what would leave the phone. The folders and
 * the native runtime are process-wide state, replaced in SetUp() and put back in TearDown().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mobile/module/analytics/AnalyticsFacades.h"
#include "common/util/io/FileUtil.h"
#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/Store.h"
#include "mobile/module/analytics/controller/AnalyticsCommands.h"
#include "mobile/module/analytics/events/AnalyticsRequestEvent.h"
#include "mobile/module/analytics/events/MPAppEvents.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "platform/core/EventDispatcher.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"
#include "platform/io/Folders.h"
#include "platform/native/OutsideExtensions.h"
#include "support/ScopedTempFolder.h"

using common::util::io::FileUtil;
using mobile::module::analytics::controller::DoAnalyticsMappingCommand;
using mobile::module::analytics::events::AnalyticsRequestEvent;
using mobile::module::analytics::events::MPAppLaunch;
using mobile::module::analytics::events::MPScreenViewed;

namespace {

// A platform whose tracking-authorisation answer the test gives.
struct AskedAuthorisation : platform::TrackingAuthorisation {
    // Requests not answered yet. Holding them lets a test act between the question and the answer.
    std::vector<Answer> pending;
    void requestAuthorisation(Answer onAnswer) override { pending.push_back(std::move(onAnswer)); }
    void answer(const std::string& status) {
        // The list is moved out and emptied before the callbacks run, so a callback that asks
        // again adds to a fresh list and not to the one being walked. Such a new request waits for
        // the next answer(). With nothing pending the call does nothing.
        auto waiting = std::move(pending);
        pending.clear();
        for (auto& a : waiting) a(status);
    }
};

// The analytics module of one context: its properties files, the account,
// and both facades over recording native contexts.
class AnalyticsModule : public analytics_test::AnalyticsFacades {
protected:
    void SetUp() override {
        AnalyticsFacades::SetUp();
        // Both folders are process-wide, so the old ones are noted before they are pointed into
        // the temporary folder.
        savedApp_ = FileUtil::applicationDirectory();
        savedStorage_ = platform::Folders::storage();
        FileUtil::setApplicationDirectory(tmp / "app");
        platform::Folders::set(platform::Folders::Kind::Storage, tmp / "storage");
        // The module saves the dynamic properties here, also in tests where start() wrote no
        // dynamic file.
        std::filesystem::create_directories(tmp / "storage");
    }
    void TearDown() override {
        // The command map was built over the bus and the injector, so it goes first. Resetting is
        // harmless when a test has already dropped both.
        commands.reset();
        injector.reset();
        // Saving is asynchronous. Pending file operations are run to their end while the temporary
        // folders are still set, and the limit of 200 turns keeps a stuck operation from hanging
        // the run.
        for (int i = 0; i < 200 && FileUtil::pendingOperations() > 0; ++i) platform::FrameLoop::main().turn(false);
        FileUtil::setApplicationDirectory(savedApp_);
        platform::Folders::set(platform::Folders::Kind::Storage, savedStorage_);
        AnalyticsFacades::TearDown();
    }

    // The context over these property files; the module maps itself.
    void start(const std::string& fixed, const std::string& dynamic = "") {
        tmp.write("app/config/brisola_mobile.properties", fixed);
        // An empty `dynamic` writes no file at all, which stands for a user who has made no choice
        // yet.
        if (!dynamic.empty()) tmp.write("storage/brisola_mobile_dynamic.properties", dynamic);
        injector = std::make_unique<platform::Injector>();
        injector->mapValue(bus);
        commands = std::make_unique<platform::CommandMap>(*bus, *injector);
        properties = std::make_shared<mobile::service::local::ApplicationPropertiesImpl>();
        properties->load();
        // Loaded first and mapped under the interface. The member keeps the implementation's type,
        // through which tests change modes and read the consent.
        injector->mapValue<mobile::service::local::ApplicationProperties>(properties);
        injector->mapValue(std::make_shared<mobile::model::Stock>(*injector));
        account = std::make_shared<mobile::model::Account>(*injector);
        injector->mapValue(account);
        // Comes last, because the properties, the stock and the account have to be mapped before
        // the module starts.
        commands->execute<DoAnalyticsMappingCommand>();
    }
    void request(const char* type) { bus->dispatchEvent(std::make_shared<AnalyticsRequestEvent>(type)); }
    // Without a session the id is set to nullopt and the customer stays, which gives a remembered
    // customer who is not logged in.
    void customer(int remoteId, bool guest, bool session) {
        auto c = std::make_shared<mobile::model::domain::Customer>(remoteId, "ada@demo.invalid", "Ada", "Lim");
        c->isGuest = guest;
        account->setCustomer(c);
        account->setSessionId(session ? std::optional<std::string>("s-123") : std::nullopt);
    }
    // The arguments of the facades' first initialisations.
    std::string inits() const {
        auto m = mixpanelSide().callsOf("init");
        auto f = facebookSide().callsOf("init");
        // Zero or several initialisations on either side give a text that matches no expectation.
        // The check also guards the [0] below. The opt-out flag is the second argument for
        // Mixpanel but the first for Facebook, whose second is the authorisation.
        if (m.size() != 1 || f.size() != 1) return "not initialised once";
        return "mixpanel optOut=" + m[0].args[1].toString() + ", facebook optOut=" + f[0].args[0].toString() +
               " authorised=" + f[0].args[1].toString();
    }
    // The dynamic properties file once its writes have ended.
    std::string dynamicFile() const {
        // The save may still be under way, so the main loop is turned until no operation is
        // pending, 200 turns at most, before the file is read.
        for (int i = 0; i < 200 && FileUtil::pendingOperations() > 0; ++i) platform::FrameLoop::main().turn(false);
        return tmp.read("storage/brisola_mobile_dynamic.properties");
    }

    test_support::ScopedTempFolder tmp{"analytics"};
    std::shared_ptr<AskedAuthorisation> tracking = std::make_shared<AskedAuthorisation>();
    // Members are initialised in the order of their declaration, so `tracking` has to stay above
    // this line, which hands its pointer on.
    platform::ScopedOutsideExtensions extensions{{false, nullptr, tracking, nullptr, nullptr}};
    // Made once per test object and shared by each start(), unlike the injector and the command
    // map, which start() builds anew.
    std::shared_ptr<platform::EventDispatcher> bus = std::make_shared<platform::EventDispatcher>();
    std::unique_ptr<platform::Injector> injector;
    // Declared after the injector and therefore destroyed before it, the same order as in
    // TearDown().
    std::unique_ptr<platform::CommandMap> commands;
    std::shared_ptr<mobile::service::local::ApplicationPropertiesImpl> properties;
    std::shared_ptr<mobile::model::Account> account;

private:
    std::filesystem::path savedApp_, savedStorage_;
};

// Ends with a line break so that further properties can be appended directly. The number comes
// back as hoUserGroupId in the super-properties.
const char* kBound = "user_group_id=4711\n";

// `fixed` is appended to kBound and `dynamic` is the content of the saved file, where "" means
// that there is none.
struct ConsentCase {
    const char* name;
    const char* fixed;
    const char* dynamic;
    bool consent;
};

class Consent : public AnalyticsModule, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(Consent, BothFacadesStartWithTheConsentAndOnlyConsentRegistersTheSuperProperties) {
    start(std::string(kBound) + GetParam().fixed, GetParam().dynamic);
    EXPECT_TRUE(mixpanelSide().calls().empty()) << "nothing before the authorisation answers";
    tracking->answer("authorised");
    // The facades take an opt-out flag, the reverse of the consent: the DefaultOn case has consent
    // true and so expects optOut=false and one registerProperties.
    const std::string optOut = GetParam().consent ? "false" : "true";
    EXPECT_EQ(inits(), "mixpanel optOut=" + optOut + ", facebook optOut=" + optOut + " authorised=true");
    EXPECT_EQ(mixpanelSide().count("registerProperties"), GetParam().consent ? 1u : 0u);
}

// The dynamic key, when present, wins over the default, and only the exact text "true" switches
// consent on. DynamicOtherText shows that "yes" counts as off and does not fall back to a default
// of true.
INSTANTIATE_TEST_SUITE_P(
    Table, Consent,
    ::testing::Values(ConsentCase{"NeitherKey", "", "", false},
                      ConsentCase{"DefaultOn", "analytics_default_enabled=true\n", "", true},
                      ConsentCase{"DefaultNotExactlyTrue", "analytics_default_enabled=TRUE\n", "", false},
                      ConsentCase{"DynamicOffOverDefault", "analytics_default_enabled=true\n", "analytics_enabled=false\n", false},
                      ConsentCase{"DynamicOnWithoutDefault", "", "analytics_enabled=true\n", true},
                      ConsentCase{"DynamicOtherText", "analytics_default_enabled=true\n", "analytics_enabled=yes\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
    const char* name;
    const char* status;
    bool authorised;
};

class Authorisation : public AnalyticsModule, public ::testing::WithParamInterface<AnswerCase> {};

// With consent, events are reported whatever the platform answered; only
// the super-properties and identity wait for the authorisation.
TEST_P(Authorisation, DecidesTheSuperPropertiesButNotTheEvents) {
    start(std::string(kBound) + "analytics_default_enabled=true\n");
    // A registered customer is needed, or identify would be missing in each case and the last
    // check would prove nothing about the authorisation.
    customer(42, false, true);
    tracking->answer(GetParam().status);
    EXPECT_EQ(inits(), std::string("mixpanel optOut=false, facebook optOut=false authorised=") +
                           (GetParam().authorised ? "true" : "false"));
    // Tracked after the answer, so the report goes straight out and does not pass through the held
    // ones.
    MPScreenViewed(MPScreenViewed::APP_SETTINGS).track();
    EXPECT_EQ(mixpanelSide().count("track"), 1u);
    EXPECT_EQ(mixpanelSide().count("registerProperties"), GetParam().authorised ? 1u : 0u);
    EXPECT_EQ(mixpanelSide().count("identify"), GetParam().authorised ? 1u : 0u);
}

// Only the exact lower-case "authorised" counts. "Authorised", the empty text and the undecided
// states all have the effect of a refusal.
INSTANTIATE_TEST_SUITE_P(Answers, Authorisation,
                         ::testing::Values(AnswerCase{"Authorised", "authorised", true},
                                           AnswerCase{"Denied", "denied", false},
                                           AnswerCase{"Restricted", "restricted", false},
                                           AnswerCase{"NotDetermined", "notDetermined", false},
                                           AnswerCase{"OtherCase", "Authorised", false},
                                           AnswerCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsModule, StartUpGoesOnWithoutWaitingAndTheDesktopAnswersOnALaterTurn) {
    // Takes the place of the fixture's scripted authorisation while it is in scope, so nobody has
    // to call tracking->answer() here.
    platform::ScopedOutsideExtensions desktop{{}};
    start(std::string(kBound) + "analytics_default_enabled=true\n");
    // Checked before the loop has turned: the desktop's answer must not arrive inside start()
    // itself.
    EXPECT_TRUE(mixpanelSide().calls().empty());
    for (int i = 0; i < 2; ++i) platform::FrameLoop::main().turn(false);
    EXPECT_EQ(inits(), "mixpanel optOut=false, facebook optOut=false authorised=true");
}

TEST_F(AnalyticsModule, ReportsMadeBeforeTheAnswerWaitInOrderAndLeaveOnlyWithConsent) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent ? "consent" : "no consent");
        // Each pass needs fresh recording contexts, as the call lists are compared whole. The pair
        // balances the framework's own calls: its SetUp() is undone by the first TearDown() here,
        // and its TearDown() closes the last SetUp().
        TearDown();
        SetUp();
        start(std::string(kBound) + "analytics_default_enabled=" + (consent ? "true" : "false") + "\n");
        // Three reports over two facades are made while neither is initialised, so they can only
        // be held. No customer is set, so the identify seen later is this one and not the
        // module's.
        MPAppLaunch(MPAppLaunch::LAUNCH_TYPE_START).track();
        mixpanel().identify("42");
        facebook().logItemView("", "home_view");
        EXPECT_TRUE(mixpanelSide().calls().empty());
        EXPECT_TRUE(facebookSide().calls().empty());
        tracking->answer("authorised");
        std::vector<std::string> mixpanelCalls = {"init"};
        std::vector<std::string> facebookCalls = {"init"};
        if (consent) {
            // The held reports leave right after init, in the order they were made, and the
            // module's own super-properties follow. Without consent the lists stay at "init"
            // alone, so the held reports are dropped.
            mixpanelCalls.insert(mixpanelCalls.end(), {"track", "identify", "unregisterProperty", "registerProperties"});
            facebookCalls.push_back("logItemView");
        }
        EXPECT_EQ(mixpanelSide().callNames(), mixpanelCalls);
        EXPECT_EQ(facebookSide().callNames(), facebookCalls);
        if (consent) {
            EXPECT_EQ(mixpanelSide().callsOf("track")[0].args[0].asText(), "APP_LAUNCH");
        }
    }
}

// A platform may answer after a reset took the context that asked.
TEST_F(AnalyticsModule, AnAnswerAfterTheContextWentStillGivesTheFacadesTheConsent) {
    start(std::string(kBound) + "analytics_default_enabled=true\n");
    commands.reset();
    injector.reset();
    // Lets work already queued by the dropped context run out before the answer comes.
    for (int i = 0; i < 3; ++i) platform::FrameLoop::main().turn(false);
    // The waiting callback now runs without its injector and command map. It can still start the
    // facades, as they do not belong to the context, but there is no module left to register
    // super-properties.
    tracking->answer("authorised");
    EXPECT_EQ(inits(), "mixpanel optOut=false, facebook optOut=false authorised=true");
    EXPECT_EQ(mixpanelSide().count("registerProperties"), 0u) << "nobody is left to ask for them";
}

TEST_F(AnalyticsModule, TheConsentIsReadAgainWhenTheAuthorisationAnswers) {
    start(std::string(kBound) + "analytics_default_enabled=true\n");
    MPAppLaunch(MPAppLaunch::LAUNCH_TYPE_START).track();
    request(AnalyticsRequestEvent::TOGGLE_SHARING_REQUESTED);  // switched off while the platform asks
    EXPECT_TRUE(mixpanelSide().calls().empty()) << "no opt-out news before the initialisation";
    // The default says true, but the toggle has saved false in the meantime. Had the consent been
    // taken when the question was asked, this would give optOut=false and send the held launch.
    tracking->answer("authorised");
    EXPECT_EQ(inits(), "mixpanel optOut=true, facebook optOut=true authorised=true");
    EXPECT_EQ(mixpanelSide().callNames(), std::vector<std::string>{"init"}) << "the held launch is dropped";
}

TEST_F(AnalyticsModule, TogglingFlipsTheSavedConsentAndTheFacadesFlags) {
    // Neither consent key is set, so sharing starts off and the first toggle switches it on.
    start(kBound);
    customer(42, false, true);
    tracking->answer("denied");
    request(AnalyticsRequestEvent::TOGGLE_SHARING_REQUESTED);
    EXPECT_TRUE(properties->analyticsEnabled());
    EXPECT_NE(dynamicFile().find("analytics_enabled=true"), std::string::npos) << "saved at once";
    // The argument is the opt-out flag, so false here means that sharing is on.
    EXPECT_FALSE(mixpanelSide().lastArgs("updateOptOutTracking")[0].asBool());
    EXPECT_FALSE(facebookSide().lastArgs("updateOptOutTracking")[0].asBool());
    // Switched on: registered again although tracking was not authorised.
    EXPECT_EQ(mixpanelSide().count("registerProperties"), 1u);
    // Switching on sends the identity too, as text and not as a number. The denied start had sent
    // none.
    EXPECT_EQ(mixpanelSide().lastArgs("identify")[0].asText(), "42");

    request(AnalyticsRequestEvent::TOGGLE_SHARING_REQUESTED);
    EXPECT_FALSE(properties->analyticsEnabled());
    EXPECT_TRUE(mixpanelSide().lastArgs("updateOptOutTracking")[0].asBool());
    EXPECT_TRUE(facebookSide().lastArgs("updateOptOutTracking")[0].asBool());
    // Drops what was recorded up to the second toggle, so that an empty list proves the launch was
    // held back. Facebook's record is kept, which is why logPurchase is counted by name below.
    mixpanelSide().clearCalls();
    MPAppLaunch(MPAppLaunch::LAUNCH_TYPE_RESUME).track();
    facebook().logPurchase(10, "AUD");
    EXPECT_TRUE(mixpanelSide().calls().empty()) << "nothing is removed, nothing more is sent";
    EXPECT_EQ(facebookSide().count("logPurchase"), 0u);
}

// `reports` lists the calls after init in order, each as the function and the raw text of its
// first argument.
struct SuperCase {
    const char* name;
    const char* fixed;
    const char* dynamic;
    int storeUserGroup;  // 0: no store chosen
    bool transferOnly;
    std::vector<std::string> reports;
};

class SuperProperties : public AnalyticsModule, public ::testing::WithParamInterface<SuperCase> {};

TEST_P(SuperProperties, AreRegisteredInTheirOrderWithTheirTypes) {
    start(std::string("analytics_default_enabled=true\n") + GetParam().fixed, GetParam().dynamic);
    // The mode and the store are changed after start() but before the answer, and still show in
    // the reports: the super-properties are put together when the answer arrives.
    if (GetParam().transferOnly) properties->updateModeSettings(false, false, true);
    if (GetParam().storeUserGroup) {
        auto store = std::make_shared<mobile::model::domain::Store>();
        store->userGroupRemoteId = GetParam().storeUserGroup;
        properties->assignExtendedProperties(store);
    }
    tracking->answer("authorised");
    // The raw text is compared, not mixpanelReports(), whose canonical JSON sorts the keys.
    // Sorting would put appMode before hoUserGroupId and hide a change of order.
    std::vector<std::string> raw;
    for (const auto& call : mixpanelSide().calls())
        if (call.function != "init") raw.push_back(call.function + " " + call.args[0].asText());
    EXPECT_EQ(raw, GetParam().reports);
}

// Outside BYOD storeUserGroupId is unregistered before the others are registered. In BYOD it is
// the store's group, 88, or the retailer's 4711 until a store is chosen. Suppliers are reported
// for the generic type only: "s1, s2" is split at the comma without trimming, giving "s1" and "
// s2", and an empty list leaves the key out. A generic app without a retailer reports 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, SuperProperties,
    ::testing::Values(
        SuperCase{"Mobile", "user_group_id=4711\nsupplier_ids=s1,s2\n", "", 0, false,
                  {"unregisterProperty storeUserGroupId",
                   R"(registerProperties {"hoUserGroupId":4711,"appMode":"Mobile","appType":"custom"})"}},
        SuperCase{"BrisolaAir", "user_group_id=4711\n", "", 0, true,
                  {"unregisterProperty storeUserGroupId",
                   R"(registerProperties {"hoUserGroupId":4711,"appMode":"BrisolaAir","appType":"custom"})"}},
        SuperCase{"ByodBeforeAStore", "user_group_id=4711\n", "app_mode=mode_byod_kiosk\n", 0, false,
                  {R"(registerProperties {"hoUserGroupId":4711,"appMode":"BYOD","storeUserGroupId":4711,"appType":"custom"})"}},
        SuperCase{"ByodAtAStore", "user_group_id=4711\n", "app_mode=mode_byod_kiosk\n", 88, false,
                  {R"(registerProperties {"hoUserGroupId":4711,"appMode":"BYOD","storeUserGroupId":88,"appType":"custom"})"}},
        SuperCase{"GenericWithTwoSuppliers", "retailer_choice_method=code_driven\nsupplier_ids=s1, s2\n",
                  "user_group_id=12\n", 0, false,
                  {"unregisterProperty storeUserGroupId",
                   R"(registerProperties {"hoUserGroupId":12,"appMode":"Mobile","appType":"generic","supplierIds":["s1"," s2"]})"}},
        SuperCase{"GenericWithoutRetailerNorSuppliers", "retailer_choice_method=code_driven\nsupplier_ids=\n", "", 0,
                  false,
                  {"unregisterProperty storeUserGroupId",
                   R"(registerProperties {"hoUserGroupId":0,"appMode":"Mobile","appType":"generic"})"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct IdentityCase {
    const char* name;
    int remoteId;
    bool guest;
    bool session;
    std::vector<std::string> calls;
};

class Identity : public AnalyticsModule, public ::testing::WithParamInterface<IdentityCase> {};

// Each report begins with its function name, so the loop picks the identity calls by prefix and
// leaves the super-properties aside. The email and the names given to the customer must not turn
// up in them.
TEST_P(Identity, OnlyARegisteredCustomerIsIdentifiedAndOnlyByTheBackendId) {
    start(std::string(kBound) + "analytics_default_enabled=true\n");
    if (GetParam().remoteId >= 0) customer(GetParam().remoteId, GetParam().guest, GetParam().session);
    tracking->answer("authorised");
    std::vector<std::string> identity;
    for (const auto& r : mixpanelReports())
        if (r.rfind("identify", 0) == 0 || r.rfind("updateProfile", 0) == 0) identity.push_back(r);
    EXPECT_EQ(identity, GetParam().calls);
}

// A session decides between identify alone and identify with a profile update. The id is text in
// the first call and a number in the second. A guest is not identified even with a session and a
// valid id, and a backend id of 0 counts as no id.
INSTANTIATE_TEST_SUITE_P(
    Customers, Identity,
    ::testing::Values(IdentityCase{"LoggedIn", 42, false, true, {"identify 42", R"(updateProfile {"Brisola User":42})"}},
                      IdentityCase{"RememberedWithoutSession", 42, false, false, {"identify 42"}},
                      IdentityCase{"Guest", 42, true, true, {}}, IdentityCase{"BackendIdZero", 0, false, true, {}},
                      IdentityCase{"NegativeId", -3, false, true, {}}, IdentityCase{"NoCustomer", -1, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsModule, TheRequestsAreMappedForTheLifeOfTheContext) {
    // Without a consent key sharing is off, so the authorised answer registers nothing and the
    // counts below start from zero.
    start(kBound);
    tracking->answer("authorised");
    // Two toggles go from off to on and back to off: two opt-out updates, but one registration,
    // made by the first.
    for (int i = 0; i < 2; ++i) request(AnalyticsRequestEvent::TOGGLE_SHARING_REQUESTED);
    EXPECT_EQ(mixpanelSide().count("updateOptOutTracking"), 2u);
    request(AnalyticsRequestEvent::INIT_SHARING_REQUESTED);
    request(AnalyticsRequestEvent::INIT_SHARING_REQUESTED);
    EXPECT_EQ(mixpanelSide().count("registerProperties"), 1u) << "opted out, the requests send nothing";
    // The third toggle switches sharing on again and brings the second registration. A mapping
    // that ended after one use would have stopped the count at one.
    request(AnalyticsRequestEvent::TOGGLE_SHARING_REQUESTED);
    EXPECT_EQ(mixpanelSide().count("registerProperties"), 2u);
}

}  // namespace
