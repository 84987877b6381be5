// The settings' sections as the settings flow shows them (phone screens,
// tablet dialogue), in the composition on the virtual clock: data updates
// with their one check, the upload switches saved on leaving, the tablet's
// clear-cache and reset sections, the terms and the privacy policy with its
// reply forms and analytics switch; the review pictures of each.
#include <gtest/gtest.h>

#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/settings/SettingsController.h"
#include "mobile/module/settings/view/LegalScreens.h"
#include "mobile/module/settings/view/SettingSwitchView.h"
#include "mobile/module/settings/view/SettingsSections.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/events/ServiceResponseEvent.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/service/remote/ContentService.h"
#include "mobile/service/remote/ResponseFault.h"
#include "mobile/service/stock/sync/StockSynchroniser.h"
#include "mobile/service/stock/sync/SynchronisationEvent.h"
#include "mobile/service/stock/sync/UpdatesMonitor.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "mobile/ui/view/ListRows.h"
#include "mobile/util/FileCacheUtil.h"
#include "platform/web/FakeWebView.h"

namespace mobile::module::settings::test {
namespace {

using service::stock::sync::SynchronisationEvent;
using ui::test::PHONE;
using ui::test::TABLET;
using Lines = std::vector<std::string>;

// Stands in for the stock synchroniser with one answer that the test sets. The update calls do
// nothing, so what the update button asks for is observed through the event on the bus.
class Synchroniser : public service::stock::sync::StockSynchroniser {
public:
    // The data test opens the section with false and sets this to true just before the
    // check-complete event. The button can then appear only if the section asks again when the
    // event arrives.
    bool outOfDate = false;
    bool hasEntitiesToUpdate() const override { return outOfDate; }
    bool isModeSettingsUpdateRequired() const override { return false; }
    void initialise() override {}
    void updateEntities() override {}
    void updateModeSettings() override {}
    void clear() override {}
};

// Counts the checks asked for and runs none. The outcome of a check is played by the test, which
// dispatches the complete or failed event itself.
class SettingsMonitor : public ui::test::IdleUpdatesMonitor {
public:
    int checks = 0;
    void check() override { ++checks; }
};

// The user's settings in memory, with every save written down.
class RecordedSettings : public service::local::AppSettings {
public:
    // Each object gets a memory store of its own, so a new RecordedSettings begins with nothing
    // stored and a read falls back on the key's default.
    RecordedSettings() : AppSettings(std::make_shared<ui::test::MemoryPropertyStore>()) {}
    Lines saved;
    // Writes the save down as "name=value" and then passes it on, so later reads see the new value
    // too. A call qualified as AppSettings::save goes past this override and leaves no entry in
    // saved.
    void save(const std::string& name, const std::string& value) override {
        saved.push_back(name + "=" + value);
        AppSettings::save(name, value);
    }
};

// The privacy policy's requests; the test answers them.
class Contents : public service::remote::ContentService {
public:
    // Only remembers that it was cancelled, which is how the privacy test sees that leaving the
    // section gave up its request.
    struct Token : service::remote::RequestToken {
        bool cancelled = false;
        void cancel() override { cancelled = true; }
    };
    // In the order of asking: the size is the number of requests made through this object, and the
    // last element is the one that answer() replies to.
    std::vector<std::shared_ptr<Token>> requests;
    service::remote::RequestTokenPtr requestPrivacyPolicy() override {
        // Each call makes a new token, so a retry can be told from the request before it and a
        // response can carry the token of its own request.
        requests.push_back(std::make_shared<Token>());
        return requests.back();
    }
};

// The collaborators are members that exist before open(), which maps them into the composition. A
// test therefore prepares or replaces them first and opens afterwards; replacing one later would
// leave the composition with the former object.
class SettingsSections : public shell_test::ShellScreens {
protected:
    // The settings over the home, as the side menu presents them.
    void open(const ui::test::Device& device) {
        // Has to come first, because the mappings and the stock below belong to this composition.
        // Opening again composes anew, so everything is mapped once more and event subscriptions
        // must be renewed.
        compose(device);
        injector->mapSingleton<util::FileCacheUtil>();
        injector->mapValue<service::stock::sync::StockSynchroniser>(synchroniser);
        injector->mapValue<service::stock::sync::UpdatesMonitor>(monitor);
        injector->mapValue<service::local::AppSettings>(settings);
        injector->mapValue<service::remote::ContentService>(contents);
        stockWith({{{"C", "prints_desc", "Prints"}}}, 0);
        stock->setGeneralSettings(generalSettings);
        // The home is made current and settled before the settings are presented, so that they lie
        // over a screen they can return to when the back key closes them.
        manager->setCurrentProcess("HomeProcess", false, true);
        settle();
        manager->presentProcess("SettingProcess");
        settle();
    }
    // The section of `key`, tapped in the settings menu.
    void section(const std::string& key) {
        // The fatal assertions in this helper end the helper only, not the test that called it.
        // The tests therefore go on to assert that shown() found the section they expect.
        auto screen = settingsScreen();
        ASSERT_TRUE(screen) << "the settings menu is not on top";
        auto& menu = screen->content()->sectionsMenu;
        // Entries are found by the key in their data, not by position, so the menu's order may
        // change freely. Children that are not option views are passed over by the cast.
        for (unsigned i = 0; i < menu->numChildren(); ++i)
            if (auto entry = std::dynamic_pointer_cast<ui::OptionView>(menu->getViewAt(static_cast<int>(i))))
                if (entry->data.toString() == key) {
                    tap(entry);
                    settle();
                    return;
                }
        FAIL() << "no menu entry " << key;
    }
    std::shared_ptr<SettingsController> settingsScreen() {
        // Without an active flow the null pointer runs through the cast, so the caller gets null
        // instead of a failure here.
        auto flow = manager->activeProcess();
        return std::dynamic_pointer_cast<SettingsController>(flow ? flow->topController() : nullptr);
    }
    // The section shown: a screen of its own (phone) or inside the dialogue (tablet).
    template <class C>
    std::shared_ptr<C> shown() {
        // On a phone the section is the manager's top controller and the first cast finds it. On a
        // tablet that cast gives null, and the search goes on to the top controller inside the
        // settings screen. Null at the end means that no section of type C is showing.
        if (auto own = std::dynamic_pointer_cast<C>(manager->topController())) return own;
        auto screen = settingsScreen();
        return screen ? std::dynamic_pointer_cast<C>(screen->topController()) : nullptr;
    }
    // A missing view counts as not visible. An expectation of false therefore holds for a hidden
    // view and for one that the layout lacks, while an expectation of true demands both that it
    // exists and that it shows.
    static bool visible(const std::shared_ptr<::ui::view::View>& view) { return view && view->visible(); }
    // Counts the events of `type` on the composition's bus (again after each open).
    void hear(const char* type) {
        // The type is copied into the handler, so the count does not depend on the caller's
        // pointer. Counts are not reset by another open(): an event heard once before and once
        // after it gives 2.
        subscriptions.push_back(bus->subscribe(type, [this, t = std::string(type)](platform::Event&) { ++heardCount[t]; }));
    }
    // The map creates a zero for a type not heard so far, so an expected 0 has meaning only after
    // hear() was called for that type on the present bus.
    int count(const char* type) { return heardCount[type]; }
    void dispatch(const char* type) {
        // The event carries nothing but its type; the frame run afterwards gives the views time to
        // follow.
        bus->dispatchEvent(std::make_shared<SynchronisationEvent>(type));
        frames(1);
    }

    std::shared_ptr<Synchroniser> synchroniser = std::make_shared<Synchroniser>();
    std::shared_ptr<SettingsMonitor> monitor = std::make_shared<SettingsMonitor>();
    std::shared_ptr<RecordedSettings> settings = std::make_shared<RecordedSettings>();
    std::shared_ptr<Contents> contents = std::make_shared<Contents>();
    std::shared_ptr<model::domain::GeneralSettings> generalSettings = std::make_shared<model::domain::GeneralSettings>();
    std::vector<platform::Subscription> subscriptions;
    std::map<std::string, int> heardCount;
};

class SectionsOnEachDevice : public SettingsSections, public ::testing::WithParamInterface<ui::test::Device> {};

TEST_P(SectionsOnEachDevice, TheDataSectionChecksOnceWhileNothingIsOutOfDateAndOffersTheUpdatesTheCheckFinds) {
    const auto& device = GetParam();
    open(device);
    section("dataUpdates");
    auto data = shown<DataUpdateController>();
    ASSERT_TRUE(data && data->updateContent());
    auto content = data->updateContent();
    EXPECT_TRUE(visible(content->noUpdatesPanel));
    EXPECT_FALSE(visible(content->allUpdatesButton));
    EXPECT_EQ(monitor->checks, 1) << "nothing known to be out of date: a check";
    writeShellReview("settings-data-up-to-date", device);

    // A failed check must not end the listening either: the complete event sent next is still
    // expected to change the section.
    dispatch(SynchronisationEvent::UPDATES_CHECK_FAILED);
    EXPECT_TRUE(visible(content->noUpdatesPanel)) << "a failed check changes nothing";
    synchroniser->outOfDate = true;
    dispatch(SynchronisationEvent::UPDATES_CHECK_COMPLETE);
    frames(2);
    EXPECT_FALSE(visible(content->noUpdatesPanel));
    EXPECT_TRUE(visible(content->allUpdatesButton)) << "the check's findings show without leaving";
    // The title is not required of every layout, so its visibility is checked only where the
    // content has one.
    if (content->updateTitleView) {
        EXPECT_TRUE(visible(content->updateTitleView));
    }
    writeShellReview("settings-data-updates", device);

    // Subscribed after open(), because the bus belongs to the composition made there.
    hear(SynchronisationEvent::UPDATE_ALL_REQUESTED);
    tap(content->allUpdatesButton);
    EXPECT_EQ(count(SynchronisationEvent::UPDATE_ALL_REQUESTED), 1);
    // A second completion after the first was taken up must not set off another check, so the
    // count stays at the 1 from opening.
    dispatch(SynchronisationEvent::UPDATES_CHECK_COMPLETE);
    EXPECT_EQ(monitor->checks, 1) << "the section stopped listening after its check";
}

TEST_P(SectionsOnEachDevice, TheUploadSwitchesReadTheStoredTextsLenientlyAndSaveOnlyWhatChangedOnLeaving) {
    const auto& device = GetParam();
    // Only "true", "TRUE" and "1" switch the setting on. The comparison is not free of case:
    // "True" reads as off, as does "yes". A key that was never stored is not the same as false,
    // since its default turns the switch on.
    const struct {
        std::optional<std::string> stored;
        bool on;
    } readings[] = {{"true", true}, {"TRUE", true}, {"1", true}, {"false", false}, {"yes", false}, {"True", false},
                    {std::nullopt, true}};  // none stored: the key's default, "true"
    for (const auto& r : readings) {
        SCOPED_TRACE(r.stored.value_or("(none)"));
        // New settings for each reading, or the last case would still find the "True" stored by
        // the case before it, read off and miss the default it is there to test.
        settings = std::make_shared<RecordedSettings>();
        // The qualified call goes past the recording override, so preparing the store does not
        // count as a save.
        if (r.stored) settings->AppSettings::save(service::local::AppSettings::UPLOAD_USE_MOBILE_DATA, *r.stored);
        open(device);
        section("uploads");
        auto uploads = shown<UploadsSettingsController>();
        ASSERT_TRUE(uploads && uploads->uploadsContent());
        ASSERT_TRUE(uploads->uploadsContent()->useMobileDataSettingView);
        EXPECT_EQ(uploads->uploadsContent()->useMobileDataSettingView->isOn(), r.on);
    }

    settings = std::make_shared<RecordedSettings>();
    // Stored as "true" so that a single tap makes a real change, to "false".
    settings->AppSettings::save(service::local::AppSettings::UPLOAD_USE_MOBILE_DATA, "true");
    open(device);
    section("uploads");
    auto content = shown<UploadsSettingsController>()->uploadsContent();
    EXPECT_FALSE(visible(content->useMobileDataSettingView->imageView)) << "the rows show no image";
    writeShellReview("settings-uploads", device);
    // One tap changes the mobile-data switch from on to off. The pause switch gets two taps and
    // ends where it began, so a section that compares with the stored value on leaving has one
    // change to save, not two.
    tap(content->useMobileDataSettingView->switchButton);
    tap(content->uploadAllowPauseSettingView->switchButton);
    tap(content->uploadAllowPauseSettingView->switchButton);
    EXPECT_TRUE(settings->saved.empty()) << "nothing is saved while the section shows";
    // The two ways of leaving differ: on a phone the back key closes the section's own screen, on
    // a tablet another section takes its place in the dialogue. Both have to lead to the save.
    if (device.phone) backKey();
    else section("termsConditions");
    settle();
    // Comparing the whole list also rules out a repeated save of the same value.
    EXPECT_EQ(settings->saved, (Lines{"uploadUseMobileData=false"})) << "the pause switch went back: not saved";
}

// The device's name becomes the suffix of the test's name. Googletest wants these suffixes unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Devices, SectionsOnEachDevice, ::testing::Values(PHONE, TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsSections, OnATabletTheClearCacheSectionNamesTheSizeAndOffersNothingWhileAProductHoldsTheCache) {
    open(TABLET);
    // The composition maps the cache as a singleton, so this is the very object whose lock the
    // section and the flow read.
    auto cache = get<util::FileCacheUtil>();
    // Locked before the section is opened, because the section settles what it offers when it is
    // made.
    cache->lockCache();
    section("clearCache");
    auto locked = shown<ClearCacheController>();
    ASSERT_TRUE(locked && locked->clearContent());
    // The expected size is asked of the same cache, so the expectation does not fix how a size is
    // written.
    EXPECT_EQ(locked->clearContent()->clearTitleView->text(), "Clear cache " + cache->formattedSize()) << "an empty cache";
    EXPECT_EQ(locked->clearContent()->clearMessageView->text(),
              "The cache cannot be cleared while a product is being made or edited.");
    EXPECT_FALSE(visible(locked->clearContent()->clearButton));
    writeShellReview("settings-clear-cache-locked", TABLET);

    cache->unlockCache();
    // Going to another section and back makes the clear-cache section anew, so that it reads the
    // lock again and offers its button.
    section("reset");
    section("clearCache");
    auto free = shown<ClearCacheController>();
    ASSERT_TRUE(free && free->clearContent());
    EXPECT_TRUE(visible(free->clearContent()->clearButton));
    EXPECT_EQ(free->clearContent()->clearMessageView->text(),
              "Do you want to delete the pictures and files kept on this device? They are downloaded again when "
              "needed.");
    writeShellReview("settings-clear-cache", TABLET);
    // Locked after the section was made: the button still shows, the flow refuses.
    cache->lockCache();
    tap(free->clearContent()->clearButton);
    settle();
    // The section itself still offers the button, so an alert here shows that the tap was passed
    // on and answered outside the section.
    auto alert = get<ui::OverlayMaster>()->currentAlert();
    ASSERT_TRUE(alert && alert->isShowing()) << "the button handed doClearCache to the flow";
}

TEST_F(SettingsSections, OnATabletTheResetSectionIsTheQuestionAndItsButtonResetsAtOnce) {
    open(TABLET);
    section("reset");
    auto reset = shown<ResetController>();
    ASSERT_TRUE(reset && reset->resetContent());
    writeShellReview("settings-reset", TABLET);
    // Heard from before the tap, so the single event counted below is the one that the tap caused,
    // with no further question to confirm in between.
    hear("resetSoftwareDataRequested");
    tap(reset->resetContent()->resetButton);
    settle();
    EXPECT_EQ(count("resetSoftwareDataRequested"), 1);
}

TEST_F(SettingsSections, TheTermsShowTheRetailersKeyElseTheSettingsTextElseNothing) {
    // The order of choice is the text of the retailer's key, then the settings' own text. With
    // "reset" the key has a text and "Reset" wins over the settings' terms; with "noSuchTermsKey"
    // the lookup finds none, and the settings' terms appear instead of the bare key.
    const struct {
        const char* what;
        const char* key;
        const char* text;
        const char* shown;
    } cases[] = {{"a key with a text", "reset", "The settings' own terms", "Reset"},
                 {"a key without text", "noSuchTermsKey", "The settings' own terms", "The settings' own terms"},
                 {"no key", "", "The settings' own terms", "The settings' own terms"},
                 {"neither", "", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The stock is given this same shared object in open(), so both fields are filled in
        // before the section reads them.
        generalSettings->termsConditionsLocale = c.key;
        generalSettings->termsConditions = c.text;
        open(PHONE);
        section("termsConditions");
        auto terms = shown<TermsContentController>();
        ASSERT_TRUE(terms && terms->termsContent());
        EXPECT_EQ(terms->termsContent()->text(), c.shown);
    }
    generalSettings->termsConditionsLocale = "";
    generalSettings->termsConditions =
        "<b>Terms of sale</b><br/>Orders are printed within two working days and sent by post. Prints that arrive "
        "damaged are reprinted free of charge.";
    // This last pass makes the pictures for both devices; the choice of text was already checked
    // above on the phone.
    for (const auto& device : {PHONE, TABLET}) {
        open(device);
        section("termsConditions");
        writeShellReview("settings-terms", device);
    }
}

class Privacy : public SettingsSections {
protected:
    // Answers the newest policy request.
    void answer(platform::Value result, bool error = false) {
        // The newest token is taken below, and back() on an empty vector is undefined, so a
        // section that asked for nothing must stop here.
        ASSERT_FALSE(contents->requests.empty());
        service::remote::ResponseFaultPtr fault;
        // An error answer carries a fault and a null result whatever result was passed in. The "an
        // error" case hands over a good TEXT reply, and the section never gets to see it.
        if (error)
            fault = std::make_shared<service::remote::ResponseFault>(
                std::make_shared<service::remote::ResponseError>("UNAVAILABLE", "serverErrorUnknownError"));
        // The response carries the token of the newest request, the same object that the section
        // got when it asked, so the answer belongs to that request.
        auto response = std::make_shared<service::remote::Response>(
            "privacy", contents->requests.back(), nullptr, error ? platform::Value(nullptr) : std::move(result), fault);
        bus->dispatchEvent(std::make_shared<service::events::ServiceResponseEvent>(
            service::remote::ContentService::PRIVACY_POLICY_RESPONSE, response));
        frames(2);
    }
    // All three fields are present in each reply, so the cases differ in values and never in a
    // missing field.
    static platform::Value reply(const char* preference, const char* html, const char* url) {
        return platform::Value::object(
            {{"privacyPolicyPreference", preference}, {"privacyPolicyHtml", html}, {"privacyPolicyUrl", url}});
    }
    std::shared_ptr<PrivacyContentController> privacy() { return shown<PrivacyContentController>(); }
    template <class V>
    std::shared_ptr<V> over() {
        // The overlay holds one view at a time: the loading view, the text or the error view. A
        // null result means either no overlay or one of another type, which makes this a check of
        // the present state as well as a way to the view.
        auto p = privacy();
        return p ? std::dynamic_pointer_cast<V>(p->overlayView()) : nullptr;
    }
    void openPrivacy(const ui::test::Device& device) {
        open(device);
        // Placed after open(), which makes the bus, and before the section is entered, so that no
        // event of the section is missed.
        hear("toggleAnalyticsSharingRequested");
        section("privacyPolicy");
    }
    void tapSwitch() { tap(privacy()->footer()->analyticsToggle); }

    // Web views made while the fixture lives are fakes that record their loads. The handler refers
    // to pages, which is declared after it; this works because no view is made until a test opens
    // a section, when all members exist.
    platform::ScopedWebViewFactory factory{[this](const platform::WebViewOptions& options) {
        auto view = std::make_shared<platform::FakeWebView>(options);
        pages.push_back(view);
        return view;
    }};
    std::vector<std::shared_ptr<platform::FakeWebView>> pages;
};

TEST_F(Privacy, EachReplyFormShowsItsTextItsPageOrTheErrorView) {
    // The preference decides which field counts, and the other one does not step in. URL with an
    // https address loads the page, while the file, javascript and brisola addresses end at the
    // error view with nothing loaded. The PDF preference ends there too, although both its text
    // and its address are filled in.
    const struct {
        const char* what;
        platform::Value result;
        bool error;
        const char* shows;  // "text", "page" or "error"
    } cases[] = {
        {"text", reply("TEXT", "<b>Your photos</b> are used only to print your orders.", ""), false, "text"},
        {"text without html", reply("TEXT", "", "https://127.0.0.1/privacy.html"), false, "error"},
        {"page", reply("URL", "", "https://127.0.0.1/privacy.html"), false, "page"},
        {"page without address", reply("URL", "<b>x</b>", ""), false, "error"},
        {"a file address", reply("URL", "", "file:///etc/passwd"), false, "error"},
        {"a script address", reply("URL", "", "javascript:alert(1)"), false, "error"},
        {"a custom scheme", reply("URL", "", "brisola://privacy"), false, "error"},
        {"another preference", reply("PDF", "<b>x</b>", "https://127.0.0.1/p"), false, "error"},
        {"an error", reply("TEXT", "<b>x</b>", ""), true, "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the web view of the "page" case would stay at the end of the list, and its
        // one load could be blamed on a later case that must load nothing.
        pages.clear();
        // A new object for each case, so that the count of 1 below covers this opening alone.
        contents = std::make_shared<Contents>();
        openPrivacy(PHONE);
        ASSERT_TRUE(privacy());
        EXPECT_EQ(contents->requests.size(), 1u);
        EXPECT_TRUE(over<mobile::ui::view::ListLoadingView>()) << "loading until the answer";
        answer(c.result, c.error);
        // Made a string so that the comparisons below look at the characters and not at the
        // address of the literal.
        const std::string shows = c.shows;
        if (shows == "text") {
            auto text = over<TermsContent>();
            ASSERT_TRUE(text);
            EXPECT_EQ(text->text(), "<b>Your photos</b> are used only to print your orders.");
        }
        if (shows == "error") {
            auto error = over<mobile::ui::view::ListErrorView>();
            ASSERT_TRUE(error && error->messageView);
            EXPECT_EQ(error->messageView->text(), "The privacy policy could not be loaded.");
        }
        if (shows == "page") {
            // For a page the overlay has to be gone altogether, since it would cover the web view.
            EXPECT_FALSE(privacy()->overlayView());
            ASSERT_FALSE(pages.empty());
            ASSERT_EQ(pages.back()->loads.size(), 1u);
            EXPECT_EQ(pages.back()->loads[0].url, "https://127.0.0.1/privacy.html");
            EXPECT_FALSE(get<ui::OverlayMaster>()->waitPanel()) << "no wait panel over the page";
            EXPECT_TRUE(privacy()->webView()->interactionEnabled()) << "the page takes touches";
        } else {
            // Both are accepted: no web view was made at all, or one was made and never told to
            // load.
            EXPECT_TRUE(pages.empty() || pages.back()->loads.empty()) << "nothing loaded";
        }
    }
}

TEST_F(Privacy, RetryAsksAgainOncePerErrorView) {
    openPrivacy(TABLET);
    answer(nullptr, true);
    auto error = over<mobile::ui::view::ListErrorView>();
    ASSERT_TRUE(error && error->retryButton);
    writeShellReview("settings-privacy-error", TABLET);
    // Two taps before the screen moves on: one request.
    auto box = error->retryButton->renderedView()->getBounds(stage.get());
    for (int i = 0; i < 2; ++i) {
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    }
    frames(2);
    // One request from opening the section and one from the two taps together.
    EXPECT_EQ(contents->requests.size(), 2u);
    EXPECT_TRUE(over<mobile::ui::view::ListLoadingView>());
    answer(nullptr, true);
    // The error view is looked up again, because the second failure put up a new one; the view
    // held in error has already used up its tap.
    tap(over<mobile::ui::view::ListErrorView>()->retryButton);
    EXPECT_EQ(contents->requests.size(), 3u) << "a new error view answers its own first tap";
    answer(reply("TEXT", "<p>We keep your photos for 30 days after your order.</p>", ""));
    writeShellReview("settings-privacy-text", TABLET);
}

TEST_F(Privacy, TheSwitchFlipsTheConsentFiveSecondsAfterTheLastChangeAndALeavingAppliesItAtOnce) {
    openPrivacy(PHONE);
    answer(reply("TEXT", "<p>Your photos are used only to print your orders.</p>", ""));
    ASSERT_TRUE(privacy()->footer() && privacy()->footer()->analyticsToggle);
    // Read from the build instead of assumed, so the steps below work whichever way the consent
    // starts.
    const bool consent = build->analyticsEnabled();
    EXPECT_EQ(privacy()->footer()->analyticsToggle->selected(), consent);
    writeShellReview("settings-privacy-footer", PHONE);
    tapSwitch();
    EXPECT_NE(privacy()->footer()->analyticsToggle->selected(), consent);
    // The first change is four seconds old when the second takes it back. Six more seconds pass
    // the five-second wait of either, and still no event is due, since the switch stands where the
    // consent does.
    advance(4000);
    tapSwitch();
    EXPECT_EQ(privacy()->footer()->analyticsToggle->selected(), consent);
    advance(6000);
    EXPECT_EQ(count("toggleAnalyticsSharingRequested"), 0) << "taken back in time";
    // Starts a new wait: at 4.5 seconds nothing has been sent, and at 4.5 + 0.6 = 5.1 seconds the
    // one event has.
    tapSwitch();
    advance(4500);  // the clock moves by whole frames
    EXPECT_EQ(count("toggleAnalyticsSharingRequested"), 0);
    advance(600);
    EXPECT_EQ(count("toggleAnalyticsSharingRequested"), 1);
    advance(10000);
    EXPECT_EQ(count("toggleAnalyticsSharingRequested"), 1) << "once";

    // A new composition with its policy request left unanswered, while the count goes on from 1.
    // The switch works during the loading, as it does not depend on the reply.
    openPrivacy(PHONE);
    tapSwitch();
    // Kept by the test, so that the token can still be asked about once the section is gone.
    const auto request = contents->requests.back();
    backKey();
    settle();
    EXPECT_EQ(count("toggleAnalyticsSharingRequested"), 2) << "applied on leaving";
    EXPECT_TRUE(request->cancelled) << "the pending request is dropped";
    // Well past the five seconds, to show that the wait begun by the tap does not send the event a
    // second time after leaving has applied it.
    advance(10000);
    EXPECT_EQ(count("toggleAnalyticsSharingRequested"), 2);
}

}  // namespace
}  // namespace mobile::module::settings::test
