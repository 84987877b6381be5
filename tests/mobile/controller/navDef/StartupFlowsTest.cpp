// The start-up and mode flows over the running composition (stand-in
// screens answering as their screens will): the routing of InitialProcess,
// and what each flow does with its screens' answers.
#include <gtest/gtest.h>

#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/SourceManagerStub.h"
#include "mobile/controller/navDef/Flows.h"
#include "mobile/controller/navDef/events/NavEvents.h"
#include "mobile/service/stock/sync/AppModeEvent.h"
#include "mobile/model/dataSources/IStockSourceServices.h"
#include "mobile/model/dataSources/StockLoadQueue.h"
#include "mobile/model/dataSources/StockSources.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/events/RetailerSelectEvent.h"
#include "mobile/module/kiosk/controller/byod/CheckStoreChangeCommand.h"
#include "mobile/service/local/transfer/DeviceImageTransferService.h"
#include "mobile/module/analytics/RecordedMixpanel.h"
#include "mobile/module/selectAppMode/ModeChangeCommands.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/native/ScriptedNativeRuntime.h"

namespace mobile::controller::navDef::test {
namespace {

using Lines = std::vector<std::string>;
using module::navigation::NavData;
using module::ui::test::PHONE;

// What the flows' services were asked, in order.
struct Calls {
    // One log is shared by all the recorders, so the calls of different services stand in the
    // order they happened and a test can compare the whole sequence at once.
    Lines lines;
};

// Writes down which process was active when the deep links were started. That makes the order
// visible: started too early, the line would name another flow or "none".
class RecordingLinks : public DeepLinkService {
public:
    RecordingLinks(std::shared_ptr<Calls> calls, std::shared_ptr<module::navigation::NavManager> manager)
        : calls_(std::move(calls)), manager_(std::move(manager)) {}
    void initialise() override {
        auto active = manager_->activeProcess();
        calls_->lines.push_back("deep links with " + (active ? active->className() : std::string("none")) + " active");
    }

private:
    std::shared_ptr<Calls> calls_;
    std::shared_ptr<module::navigation::NavManager> manager_;
};

// The screen views as they reach the Mixpanel facade's native side, with
// the user's consent: "SCREEN_VIEWED <screen name>".
class RecordedScreenViews : public analytics_test::RecordedMixpanel {
public:
    explicit RecordedScreenViews(std::shared_ptr<Calls> calls)
        : RecordedMixpanel([calls](const std::string& event, const platform::Value& properties) {
              // An event without a screenName property is logged with the text of an undefined
              // value, which is why the transfer test expects "IMAGE_SELECTION_COMPLETE
              // undefined".
              calls->lines.push_back(event + " " + properties.get("screenName").toString());
          }) {}
};

// Logs pausing and resuming alone; the other calls leave no line, so they cannot disturb an
// expected sequence.
class RecordingMonitor : public service::stock::sync::UpdatesMonitor {
public:
    explicit RecordingMonitor(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void start() override {}
    void stop() override {}
    void check() override {}
    void pause() override { calls_->lines.push_back("monitor paused"); }
    void resume() override { calls_->lines.push_back("monitor resumed"); }
    void setNotificationsState(bool) override {}
    bool notificationsState() const override { return false; }

private:
    std::shared_ptr<Calls> calls_;
};

// Implements the flows' own transfer interface, not the one of the same name in
// service::local::transfer that QueuedPhotos implements. A test with photos in the queue has to
// set up both so that they agree.
class RecordingTransfers : public DeviceImageTransferService {
public:
    explicit RecordingTransfers(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    std::size_t queueSize() const override { return queued; }
    int transfersCount() const override { return transferred; }
    void closeSession(bool done) override { calls_->lines.push_back(std::string("session closed") + (done ? " with marker" : "")); }
    // Public, so that a test sets the counts before it presents the transfer flow. Both stay as
    // set when run() is called again, because the fixture keeps one instance.
    std::size_t queued = 0;
    int transferred = 0;

private:
    std::shared_ptr<Calls> calls_;
};

// The wireless transfer as its progress screen reads it: photos still queued, no pass running.
class QueuedPhotos : public service::local::transfer::DeviceImageTransferService {
public:
    // The entries all point to one and the same image, as just their number matters here. A count
    // of 0 gives a queue that is present but empty, not an absent one.
    explicit QueuedPhotos(std::size_t count) : queue_(Photos(count, std::make_shared<model::domain::AlbumImage>())) {}
    model::transient::ImageUploadPtr currentTransfer() const override { return nullptr; }
    const std::optional<Photos>& queue() const override { return queue_; }
    int queueIndex() const override { return -1; }
    int queueCompleteCount() const override { return 0; }
    int transfersCount() const override { return 0; }
    void setDelegate(service::local::transfer::DeviceTransferDelegate*) override {}
    void createSession(const std::string&) override {}
    void retryConnection() override {}
    void startProcessingQueue() override {}
    void cancelQueueProcessing() override {}
    void closeSession(bool) override {}

private:
    std::optional<Photos> queue_;
};

// Plays a source manager whose one source is the device's, and logs the moment the flow has turned
// to it with no album chosen.
class RecordingSources : public navdef_test::SourceManagerStub {
public:
    explicit RecordingSources(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void setSelectedAlbum(model::domain::AlbumPtr album) override {
        // The line appears only if the device source is already selected when the album is
        // cleared, so it proves both calls and their order. Clearing the album first, or passing a
        // real album, logs nothing.
        if (!album && selectedSource() == device_) calls_->lines.push_back("device source, no album");
    }
    AlbumSourcePtr deviceAlbumType() const override { return device_; }

private:
    class Device : public model::transient::AlbumSource {
        std::string id() const override { return "device"; }
        model::domain::AlbumImagePtr findImageByExternalId(std::string_view) const override { return nullptr; }
        void refreshRequested() override {}
    };
    std::shared_ptr<Calls> calls_;
    AlbumSourcePtr device_ = std::make_shared<Device>();
};

// Takes the place of the adapter the photo choice delivers to, and logs how the choice began and
// whether it ended in a commit or was dropped. It keeps no images, so its selected list is null.
class RecordingDestination : public ISelectMediaDestination {
public:
    explicit RecordingDestination(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    ImageListPtr getSelectedList() const override { return nullptr; }
    void startAddingImages(int mode) override { calls_->lines.push_back("adding images, mode " + std::to_string(mode)); }
    void finishAddingImages(bool commit) override { calls_->lines.push_back(commit ? "images committed" : "images dropped"); }

private:
    std::shared_ptr<Calls> calls_;
};

// Has the stores source been asked to synchronise since its last delivery?
struct WatchedStores : model::dataSources::BYODStoresSource {
    using BYODStoresSource::BYODStoresSource;
    bool askedToSynchronise() const { return isSyncRequired(); }
};

// The stock sources' requests go nowhere: the flows only ask them to synchronise.
struct NoStockRequests : model::dataSources::IStockSourceServices {
    void requestFromBackend(const std::string&, const Value&) override {}
    void requestFromDatabase(const std::string&, const Value&) override {}
    bool hasLocalVersion(const std::string&, const Value&) const override { return false; }
    bool isEntityUpToDate(const std::string&, const Value&) const override { return false; }
};

// A test calls run() for a composition, opens a flow with current(), then plays the user with
// answer() and back(). It checks the result in three places: the chain of processes and the top
// screen, the events in dispatched, and the service calls in calls.
class StartupFlows : public module::ui::test::AppScreens {
protected:
    // The composition in `mode`, the flows' services recorded.
    void run(const std::string& mode = "mode_standard", bool bothModes = false) {
        extensions.mixpanelSupported = true;
        start(PHONE, mode, bothModes);
        properties->setAnalyticsEnabled(true);  // read when the tracking authorisation answers
        RecordedScreenViews::consent();
        stockWith({{{"C", "prints_desc", "Prints"}}}, 1);
        // The recorders are mapped before a test opens its first flow, so that a flow looking up
        // its services finds them.
        auto& in = *injector;
        in.mapValue<DeepLinkService>(std::make_shared<RecordingLinks>(calls, manager));
        in.mapValue<service::stock::sync::UpdatesMonitor>(std::make_shared<RecordingMonitor>(calls));
        in.mapValue<DeviceImageTransferService>(transfers);
        in.mapValue<SourceManager>(std::make_shared<RecordingSources>(calls));
        in.mapValue<ISelectMediaDestination>(std::make_shared<RecordingDestination>(calls), "TransferSelectMediaAdapter");
        in.mapSingletonOf<model::dataSources::IStockSourceServices, NoStockRequests>();
        in.mapSingleton<model::dataSources::StockLoadQueue>();
        in.mapSingleton<model::dataSources::CountriesSource>();
        // Built here and not by the injector, so the fixture holds the very instance the flows
        // receive and can ask it about synchronising. Each run() replaces it, so no request from
        // an earlier table row carries over.
        stores = std::make_shared<WatchedStores>(in);
        in.mapValue<model::dataSources::BYODStoresSource>(stores);
        // The retailer list's source, still loading: nothing here answers it.
        in.mapSingleton<model::dataSources::RetailersSource>();
        // The flows are watched, not the mode change they ask for, which
        // would write the database these tests have not.
        commands->unmapEvent<mobile::module::selectAppMode::ChangeAppModeCommand, mobile::service::stock::sync::AppModeEvent>(
            mobile::service::stock::sync::AppModeEvent::APP_MODE_CHANGE_REQUESTED);
        // Ahead of the commands the stand-ins map on them.
        for (const char* type : {"setSelctedRetailer", "appModeChangeRequested", "storeChangeRequested"})
            watches.push_back(bus->subscribe(type, [this](platform::Event& e) { dispatched.push_back(describe(e)); }, 1));
    }
    // Turns an event into one comparable line: its type, then the detail that matters. A retailer
    // event with one retailer gives "setSelctedRetailer Harbour Photo"; with no list, or with none
    // or several in it, the detail is "?".
    static std::string describe(platform::Event& e) {
        if (auto* retailer = dynamic_cast<model::events::RetailerSelectEvent*>(&e))
            return e.type() + " " + (retailer->retailers && retailer->retailers->size() == 1
                                         ? retailer->retailers->front()->business
                                         : std::string("?"));
        if (auto* mode = dynamic_cast<mobile::service::stock::sync::AppModeEvent*>(&e))
            return e.type() + " " + mode->mode + (mode->isUserInitiated ? " by the user" : "");
        // The event's store is cast to the domain type before its name is read; a null store or
        // one of another type is written as "none".
        if (auto* store = dynamic_cast<events::BYODDataEvent*>(&e)) {
            auto s = std::dynamic_pointer_cast<model::domain::Store>(store->store);
            return e.type() + " " + (s ? s->business : std::string("none"));
        }
        return e.type();
    }
    // Opens the flow and lets it come to rest, so the caller can check screens at once. The splash
    // test calls the manager itself because it must look before things settle.
    void current(const char* flow) {
        manager->setCurrentProcess(flow, false, true);
        settle();
    }
    // Answers for whichever screen is active at the time of the call, so successive calls walk
    // through a flow. Without an argument the screen continues with no data, as a plain button
    // would.
    void answer(const NavData& data = {}) {
        active()->continueWithData(data);
        settle();
    }
    void back() {
        active()->navigateBack();
        settle();
    }
    // The group is what tells stores apart in these tests; the name is there to be recognised in
    // the dispatched lines.
    static std::shared_ptr<model::domain::Store> store(const char* name, int32_t group) {
        auto s = std::make_shared<model::domain::Store>();
        s->business = name;
        s->userGroupRemoteId = group;
        return s;
    }
    // The alert showing now: its title and message as shown.
    std::string alertTexts() {
        // Gives "none" when no alert is up or its content is not an AlertContent. An alert without
        // a title gives a text that begins with the bar, such as "|Continue with Harbour Photo?".
        auto alert = overlay->currentAlert();
        auto content = alert ? std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(alert->content()) : nullptr;
        if (!content) return "none";
        return content->titleView->text() + "|" + content->messageView->text();
    }

    // Must stay above screenViews and transfers: members are initialised in the order they are
    // declared, and both take this pointer in their initialisers.
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    RecordedScreenViews screenViews{calls};
    std::shared_ptr<RecordingTransfers> transfers = std::make_shared<RecordingTransfers>(calls);
    std::shared_ptr<WatchedStores> stores;
    // Not emptied by run(), and neither is the call log, so a table test that compares them clears
    // them for each row.
    Lines dispatched;
    std::vector<platform::Subscription> watches;
};

// An in-store mode just changed goes home only with its store: a start after
// the change was cut short (the store and its stock erased as incomplete)
// asks for the store again, whose stock then completes the change.
TEST_F(StartupFlows, TheInitialFlowOpensTheFirstFlowOfTheModeThenStartsDeepLinks) {
    // With both modes on, the change flags decide. Unset, the user is asked for the mode; set,
    // that question is skipped. Standard mode then goes straight home, while in-store mode goes
    // home with a store and to the store selection without one.
    const struct {
        const char* name;
        const char* mode;
        // In order: standard ordering, in-store ordering, transfers, as the row names show.
        ModeSettings settings;
        bool changedByUser;
        bool withStore;
        const char* flow;
        const char* screen;
    } table[] = {
        {"transfers only", "mode_standard", {false, false, true}, false, false, "BrisolaAirProcess",
         "BrisolaAirHomeController"},
        {"both modes", "mode_standard", {true, true, false}, false, false, "AppModeSelectionProcess",
         "AppModeSelectionController"},
        {"both modes, just changed by the user", "mode_byod_kiosk", {true, true, false}, true, true, "HomeProcess",
         "HomeScreenController"},
        {"both modes, changed by the user, the store lost", "mode_byod_kiosk", {true, true, false}, true, false,
         "BYODStoreSelectionProcess", "BYODStoreSummaryController"},
        {"in-store only", "mode_byod_kiosk", {false, true, false}, false, false, "BYODStoreSelectionProcess",
         "BYODStoreSummaryController"},
        {"in-store, just changed by the user", "mode_byod_kiosk", {false, true, false}, true, true, "HomeProcess",
         "HomeScreenController"},
        {"in-store, changed by the user, the store lost", "mode_byod_kiosk", {false, true, false}, true, false,
         "BYODStoreSelectionProcess", "BYODStoreSummaryController"},
        {"standard only", "mode_standard", {true, false, false}, false, false, "HomeProcess", "HomeScreenController"},
        {"standard, just changed by the user", "mode_standard", {true, true, false}, true, false, "HomeProcess",
         "HomeScreenController"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // The settings and the stored flags are put in place before run(), because the composition
        // is started on them.
        modeSettings = row.settings;
        storedProperties = {row.changedByUser ? "app_mode_change_flags=3" : "app_mode_change_flags=0"};
        calls->lines.clear();
        run(row.mode);
        // The store goes in after run(), which starts the composition afresh, and before
        // InitialProcess, which picks its route by it.
        if (row.withStore) properties->assignExtendedProperties(store("Harbour", 40));
        current("InitialProcess");
        EXPECT_EQ(chain(), (Lines{"InitialProcess", row.flow}));
        EXPECT_EQ(topName(), row.screen);
        // Comparing the whole log also shows that the deep links were started once, and only when
        // the chosen flow was already active.
        EXPECT_EQ(calls->lines, Lines{std::string("deep links with ") + row.flow + " active"});
        // The flags count for one start: left set, they would make the next start look like a
        // fresh mode change and skip the mode question again.
        EXPECT_FALSE(properties->wasModeChanged()) << "the flags are cleared";
    }
}

TEST_F(StartupFlows, TheSplashShowsAtOnceAndLeavesTheBackKeyToThePlatform) {
    run();
    manager->setCurrentProcess("SplashProcess", false, true);
    // Checked before settle(), which would let an animated push finish and hide the difference.
    EXPECT_FALSE(manager->isTransitioning()) << "pushed without animation";
    settle();
    EXPECT_EQ(topName(), "SplashScreenController");
    EXPECT_TRUE(backKey());
}

TEST_F(StartupFlows, ARetailerIsConfirmedBeforeItIsSavedAndAFailedSaveAsksForAnother) {
    run();
    current("SelectRetailerProcess");
    EXPECT_EQ(topName(), "RetailerByCodeController");
    answer();  // the list button
    EXPECT_EQ(topName(), "RetailerListController");
    answer();  // no retailer from the list: ignored
    EXPECT_EQ(topName(), "RetailerListController");
    auto retailer = std::make_shared<model::domain::Retailer>();
    retailer->business = "Harbour Photo";
    // Cancel comes first on purpose. The single dispatched line checked after the loop then has to
    // come from Continue, and the second round shows that the list still takes a choice after a
    // cancel.
    for (const char* choice : {"Cancel", "Continue"}) {
        SCOPED_TRACE(choice);
        answer(NavData(retailer));
        EXPECT_EQ(alertTexts(), "|Continue with Harbour Photo?") << "no title";
        press(overlay->currentAlert()->content(), choice);
    }
    EXPECT_EQ(dispatched, Lines{"setSelctedRetailer Harbour Photo"}) << "only Continue saves";
    EXPECT_EQ(topName(), "RetailerListController");
    // Nothing really fails to save here; the test dispatches the error event itself, and the flow
    // answers it with the alert while the list stays on top for another choice.
    bus->dispatchEvent(std::make_shared<model::events::RetailerSelectEvent>(
        model::events::RetailerSelectEvent::SET_SELECTED_RETAILER_ERROR));
    settle();
    EXPECT_EQ(alertTexts(),
              "Data unavailable|This retailer cannot be set up right now. Please select another retailer.");
    EXPECT_EQ(topName(), "RetailerListController");
}

// Choosing the in-store mode leads to the store selection whatever the current mode, without a
// change request at this point. Choosing standard goes home if it is already current, and
// otherwise asks for the change.
TEST_F(StartupFlows, TheModeChoiceGoesHomeToTheStoresOrAsksForTheChange) {
    const struct {
        const char* current;
        const char* chosen;
        Lines chain;
        Lines dispatched;
    } table[] = {
        {"mode_standard", "mode_standard", {"HomeProcess"}, {}},
        {"mode_byod_kiosk", "mode_byod_kiosk", {"InitialProcess", "AppModeSelectionProcess", "BYODStoreSelectionProcess"}, {}},
        {"mode_standard", "mode_byod_kiosk", {"InitialProcess", "AppModeSelectionProcess", "BYODStoreSelectionProcess"}, {}},
        {"mode_byod_kiosk", "mode_standard", {"InitialProcess", "AppModeSelectionProcess"},
         {"appModeChangeRequested mode_standard by the user"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.current) + " -> " + row.chosen);
        // The last row's chain stops at the mode selection because run() unmaps the command that
        // would carry out the change; only the request is seen.
        dispatched.clear();
        run(row.current, true);
        current("InitialProcess");
        // An assertion, not an expectation: the answer below makes sense only on the mode
        // selection screen, so the test stops if another one is showing.
        ASSERT_EQ(topName(), "AppModeSelectionController");
        answer(NavData(std::string(row.chosen)));
        EXPECT_EQ(chain(), row.chain);
        EXPECT_EQ(dispatched, row.dispatched);
    }
}

TEST_F(StartupFlows, HomeHandsTheCartItsChoiceAndStartsProductCreation) {
    // A product found by search (of the stock's category "C"); the creation
    // flow takes it at once, with its category.
    auto product = cart_test::product(76, {{1, 1.0}}, "C");
    // A category row carries no data, since the category exists only once run() has filled the
    // stock; the loop puts it in. The product row passes its product, and the cart's category must
    // then follow from it.
    const struct {
        const char* name;
        NavData data;
        const char* top;
    } table[] = {
        {"a category", NavData(), "ProductSelectionController"},
        {"a product", NavData(product), "HomeScreenController"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        run();
        current("HomeProcess");
        auto category = (*stock->maincats())[0];
        // Cleared so that the check after the answer proves this row's answer set the category.
        cart->selectedMaincat = nullptr;
        answer(row.data.isNone() ? NavData(category) : row.data);
        EXPECT_EQ(chain(), (Lines{"HomeProcess", "CreateProductProcess"}));
        EXPECT_EQ(cart->selectedMaincat, category);
        // The creation flow empties the cart's product once it has taken it over, so a value left
        // here would mean the hit was never used. In the category row no product is chosen at all.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(cart->selectedProduct)) << "a search hit is taken";
        EXPECT_EQ(topName(), row.top);
    }
}

TEST_F(StartupFlows, TheStoreChoiceGoesHomeForTheSameStoreAndAsksForAChangeOtherwise) {
    const struct {
        // The current store is "Harbour" of group 40 and the chosen one is called "Chosen". With
        // group 40 it counts as the same store despite the other name, and the flow goes home;
        // with 41 a change is requested.
        int32_t group;
        Lines chain;
        Lines dispatched;
    } table[] = {
        {40, {"HomeProcess"}, {}},
        {41, {"InitialProcess", "BYODStoreSelectionProcess"}, {"storeChangeRequested Chosen"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.group);
        calls->lines.clear();
        dispatched.clear();
        run("mode_byod_kiosk");
        // The store change check is the kiosk module's own test's: only the request counts here.
        commands->unmapEvent<module::kiosk::CheckStoreChangeCommand, controller::navDef::events::BYODDataEvent>(
            controller::navDef::events::BYODDataEvent::STORE_CHANGE_REQUESTED);
        properties->assignExtendedProperties(store("Harbour", 40));
        current("InitialProcess");
        ASSERT_EQ(topName(), "BYODStoreSummaryController");
        // Opening the selection with its summary already asks for fresh stores, before the user
        // wants to change anything.
        EXPECT_TRUE(stores->askedToSynchronise());
        answer();  // change store
        EXPECT_EQ(topName(), "BYODLocationStoreSelectionController");
        EXPECT_EQ(calls->lines,
                  (Lines{"deep links with BYODStoreSelectionProcess active", "SCREEN_VIEWED change BYOD store"}));
        answer();  // all stores
        EXPECT_EQ(topName(), "BYODStoreSelectionController");
        answer(NavData(store("Chosen", row.group)));
        // For group 41 the chain stays in the store selection, because the command that handles
        // the request has been unmapped above.
        EXPECT_EQ(chain(), row.chain);
        EXPECT_EQ(dispatched, row.dispatched);
    }
}

TEST_F(StartupFlows, TheCurrentStoresChangeOpensTheStoreListWithoutTheSummary) {
    run("mode_byod_kiosk");
    current("BYODCurrentStoreProcess");
    EXPECT_EQ(topName(), "BYODCurrentStoreController");
    // Unlike the selection reached from the start, merely looking at the current store asks for
    // nothing; the stores are requested once the user chooses to change.
    EXPECT_FALSE(stores->askedToSynchronise());
    answer();
    EXPECT_TRUE(stores->askedToSynchronise());
    EXPECT_EQ(chain(), (Lines{"BYODCurrentStoreProcess", "BYODStoreSelectionProcess"}));
    EXPECT_EQ(topName(), "BYODLocationStoreSelectionController");
    // One step back leaves the whole selection flow, since it began at the location screen and has
    // no summary beneath it.
    back();
    EXPECT_EQ(topName(), "BYODCurrentStoreController");
}

TEST_F(StartupFlows, AWirelessTransferChoosesPhotosThenShowsItsProgressAndReturnsToTheModesStart) {
    const struct {
        const char* name;
        std::size_t queued;
        int transferred;
        Lines screens;  // after the photos were chosen
    } table[] = {
        {"nothing queued", 0, 0, {"HomeScreenController"}},
        {"photos sent", 2, 2, {"TransferProgressController", "TransferCompleteController", "HomeScreenController"}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        run();
        current("HomeProcess");
        // Cleared once home is open, so the log holds the transfer's calls and nothing from the
        // start.
        calls->lines.clear();
        transfers->queued = row.queued;
        transfers->transferred = row.transferred;
        // The progress screen reads its queue from this second service, while the flow asks the
        // recorded one for its counts; both get the row's number.
        injector->mapValue<service::local::transfer::DeviceImageTransferService>(std::make_shared<QueuedPhotos>(row.queued));
        manager->presentProcess("BrisolaAirTransferProcess");
        settle();
        EXPECT_EQ(topName(), "TransferCodeController");
        answer();  // the session exists
        EXPECT_EQ(topName(), "ImageSelectionScreenController");
        Lines screens;
        answer();  // photos chosen
        screens.push_back(topName());
        // The limit of four screens ends the walk if home is never reached, so the comparison
        // fails instead of the test hanging. With photos sent the walk is progress, complete,
        // home, three entries; with nothing queued home comes first and the loop does not run.
        while (topName() != "HomeScreenController" && screens.size() < 4) {
            answer();
            screens.push_back(topName());
        }
        EXPECT_EQ(screens, row.screens);
        EXPECT_EQ(chain(), Lines{"HomeProcess"});
        // The same sequence holds for both rows: the marker follows from photos having been
        // chosen, even when none were queued. The monitor is paused before the choice begins and
        // resumed last, after the session is closed.
        EXPECT_EQ(calls->lines, (Lines{"SCREEN_VIEWED transfer pictures", "monitor paused", "device source, no album",
                                       "adding images, mode 0", "IMAGE_SELECTION_COMPLETE undefined", "images committed",
                                       "session closed with marker", "monitor resumed"}));
    }
}

TEST_F(StartupFlows, LeavingATransferBeforeChoosingPhotosClosesTheSessionWithoutTheMarker) {
    run();
    current("HomeProcess");
    calls->lines.clear();
    manager->presentProcess("BrisolaAirTransferProcess");
    settle();
    back();
    EXPECT_EQ(topName(), "HomeScreenController");
    // Leaving early skips the source, the image choice and the marker, yet the session is still
    // closed and the monitor still resumed, so the pause does not outlast the transfer.
    EXPECT_EQ(calls->lines,
              (Lines{"SCREEN_VIEWED transfer pictures", "monitor paused", "session closed", "monitor resumed"}));
}

TEST_F(StartupFlows, AfterATransferTheModesStartFlowIsMadeCurrent) {
    const struct {
        const char* name;
        ModeSettings settings;
        const char* flow;
    } table[] = {
        {"ordering", {true, false, false}, "HomeProcess"},
        {"transfers only", {false, false, true}, "BrisolaAirProcess"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        modeSettings = row.settings;
        run();
        // The fixture's transfer count is still its initial 0, so the progress flow has nothing to
        // show.
        current("BrisolaAirTransferProgressProcess");  // an empty queue: straight on
        // A single entry means the start flow took the place of the progress flow and was not
        // stacked on it. Which one follows from the settings: home where ordering is on, the
        // transfer home where only transfers are.
        EXPECT_EQ(chain(), Lines{row.flow});
    }
}

}  // namespace
}  // namespace mobile::controller::navDef::test
