// The home screen: its main categories, the keyword search over every
// product, its saved state, the ordering-mode panel, the transfer button,
// the tablet's slideshow and what it tells the rest of the application.
#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/controller/notifications/AutomaticNotificationEvent.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/module/home/HomeFixture.h"
#include "mobile/model/dataSources/BestSellersSource.h"
#include "mobile/module/product/bestsellers/BestSellersController.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/service/events/StockServiceEvent.h"
#include "mobile/service/remote/Response.h"
#include "mobile/service/remote/StockService.h"
#include "ui/interaction/SwipeManager.h"
#include "mobile/module/ui/SlideShowView.h"
#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/ane/CorvaneExtension.h"
#include "mobile/ane/ExtensionConfig.h"
#include "mobile/ane/analytics/FacebookSDK.h"
#include "mobile/ane/analytics/Mixpanel.h"
#include "platform/native/ScriptedNativeRuntime.h"

namespace mobile::module::home::test {
namespace {

using common::util::logging::Log;
using controller::notifications::AutomaticNotificationEvent;
using ui::test::PHONE;
using ui::test::TABLET;

// Drives a composed home screen with taps, typing and simulated time, then checks what it shows,
// where it leads and which events and native calls it causes. The set-up composes a phone layout
// but opens nothing, so a test can still change the catalogue, layout or mode and compose again
// before openHome. Answers to the catalogue reads wait until serve hands them over, which lets a
// test look at the screen before and after its data. Later fixtures build on this one: one runs
// the panel's cases, the other adds a best sellers' strip and moves a finger over it.
class HomeScreenTest : public HomeFixture {
protected:
    // The texts are filled in after composeHome; a test that composes again and needs the mode
    // titles sets them again. The "maincatPrints" text is where the first tile's expected name,
    // "Photo prints", comes from.
    void SetUp() override {
        HomeFixture::SetUp();
        composeHome(PHONE);
        texts->texts["printAnywhere"] = "Print anywhere";
        texts->texts["printStore"] = "Print in store";
        texts->texts["maincatPrints"] = "Photo prints";
    }
    // The automatic-prompt switches dispatched, in order.
    void recordPrompts() {
        // Call this before openHome, because the first switch is dispatched while the home opens.
        // Both types share one list, so the order between them can be checked, not just how often
        // each came.
        for (const char* t : {AutomaticNotificationEvent::ENABLE, AutomaticNotificationEvent::DISABLE})
            recorders.push_back(bus->subscribe(t, [this](platform::Event& e) { prompts.push_back(e.type()); }));
    }
    // The subscriptions stay with the fixture, since the handlers need to go on listening after
    // recordPrompts has returned.
    std::vector<platform::Subscription> recorders;
    std::vector<std::string> prompts;
};

TEST_F(HomeScreenTest, TheMainCategoriesShowAsTilesWithTheirNamesAndPictures) {
    openHome();
    EXPECT_TRUE(tileNames().empty()) << "nothing before the main categories arrive";
    // Emptying the log here limits the count below to lines written once the categories are
    // served.
    Log::clearHistory();
    serve();
    loadPictures();
    EXPECT_EQ(tileNames(), (std::vector<std::string>{"Photo prints", "Photo books", "Calendars", "Cards"}));
    EXPECT_TRUE(home()->hasMaincats);
    auto first = std::dynamic_pointer_cast<MaincatView>(home()->homeContent->maincatsList->getViewAt(0));
    // "D" is the code of the prints category, so its picture belongs on the first tile.
    EXPECT_EQ(first->imageView->localUrl(), pictures->maincats["D"].string());
    int shown = 0;
    // Comparing find with 0 accepts a line only when it starts with this text, and each such line
    // adds 1. A total of 1 shows that the four tiles were announced together and not once per tile
    // or per redraw.
    for (const auto& line : Log::lines())
        shown += line.message.find("[corvane:HomeScreenController INFO] main categories shown: 4") == 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(HomeScreenTest, ATappedTileGoesToProductCreationWithItsCategory) {
    openHome();
    serve();
    // Index 1 is the second tile, "Photo books", whose category code is "F".
    tap(home()->homeContent->maincatsList->getViewAt(1));
    settle();
    EXPECT_EQ(topName(), "ProductSelectionController");
    ASSERT_TRUE(cart->selectedMaincat);
    EXPECT_EQ(cart->selectedMaincat->code, "F");
}

// The delay of the field passes while no category is known, so the search has its keywords but
// nothing to search. It has to be kept and carried out by itself when the data arrives: the test
// does not type again after serve.
TEST_F(HomeScreenTest, ASearchBeforeTheMainCategoriesShowsNothingUntilTheyArrive) {
    openHome();
    type("photo book");
    advance(1000);
    // The typed text is split at the space, so "photo book" becomes two keywords that are matched
    // separately.
    EXPECT_EQ(home()->keywords, (std::vector<std::string>{"photo", "book"}));
    EXPECT_FALSE(showsResults());
    EXPECT_TRUE(results().empty());
    serve();
    EXPECT_TRUE(showsResults());
    EXPECT_FALSE(showsCategories());
    EXPECT_EQ(results(), (std::vector<std::string>{"Photo book A4", "Photo book square"}));
    EXPECT_TRUE(home()->hasProducts);
}

// The two advances add up to 1100 ms: at 900 the categories must still stand, and at 1100 the
// search has started. The serve after that answers the product reads which the results need.
// Clearing the field is checked with no advance at all, so it must not go through the same delay.
TEST_F(HomeScreenTest, ResultsFollowTheFieldOneSecondAfterTypingStopsAndClearingShowsTheCategoriesAtOnce) {
    openHome();
    serve();
    type("PRINT");
    advance(900);
    EXPECT_TRUE(showsCategories()) << "the field waits a second";
    advance(200);
    serve();
    EXPECT_EQ(results(), (std::vector<std::string>{"Print 4x6", "Print 5x7", "Poster print A3"}));
    // Two spaces stand between the words, and they must not add hits of their own. "print" hits
    // the three titles found above and "a3" also hits "Wall calendar A3", which makes four.
    // "Poster print A3" is hit by both words but is listed once.
    type("print  a3");
    advance(1000);
    // Any keyword hits; the results stand in ascending score, so the one
    // product holding both words comes last.
    auto hits = results();
    // The size is asserted first because back() on an empty vector is undefined.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits.back(), "Poster print A3");
    tap(home()->homeContent->searchInput->clearButton);
    EXPECT_TRUE(showsCategories());
    EXPECT_FALSE(showsResults());
    EXPECT_TRUE(home()->keywords.empty());
}

// An accented letter takes two bytes in UTF-8, so lowering ASCII letters alone would leave "ÉTÉ"
// different from "été". The title is added before composing again, as the set-up has already
// composed with the shorter catalogue.
TEST_F(HomeScreenTest, KeywordsMatchTitlesWhateverTheirCaseAccentedLettersToo) {
    catalogue[1].products.push_back("Livre ÉTÉ");
    composeHome(PHONE);
    openHome();
    serve();
    type("été");
    advance(1000);
    serve();
    EXPECT_EQ(results(), (std::vector<std::string>{"Livre ÉTÉ"}));
}

// The search leads to a product without any tile being tapped. The category must therefore come
// from the product itself: "Wall calendar A3" brings "S" with it.
TEST_F(HomeScreenTest, AProductChosenInTheResultsGoesToProductCreation) {
    openHome();
    serve();
    type("calendar");
    advance(1000);
    serve();
    // Exactly one result makes it certain which product index 0 is in the tap below.
    ASSERT_EQ(results().size(), 1u);
    tap(home()->homeContent->productsList->getViewAt(0));
    settle();
    // Creation takes the chosen product past the product choice, in its own category.
    EXPECT_EQ(topName(), "ImageSelectionScreenController");
    auto item = cart->currentCartItem();
    ASSERT_TRUE(item && item->getFirstProduct());
    EXPECT_EQ(item->getFirstProduct()->getTitle(), "Wall calendar A3");
    ASSERT_TRUE(cart->selectedMaincat);
    EXPECT_EQ(cart->selectedMaincat->code, "S");
}

// Thirty extra prints make the result list long enough to stand at 120. Tapping a result leaves
// the home, and going back builds a new screen, so the query and the position have to travel
// through the saved view state.
TEST_F(HomeScreenTest, ComingBackRestoresTheSearchAtOnceWithItsScrollPosition) {
    for (int i = 0; i < 30; ++i) catalogue[0].products.push_back("Print size " + std::to_string(i));
    composeHome(PHONE);
    openHome();
    serve();
    type("print");
    advance(1000);
    serve();
    ASSERT_GT(results().size(), 20u);
    home()->homeContent->productsList->scrollTo(120);
    frames(2);
    // The state is read directly before leaving, which separates a fault in saving from a fault in
    // restoring. The best sellers' position is -1 here, where the phone's list has no header to
    // scroll.
    auto state = home()->encodeViewState();
    EXPECT_EQ(state.get("searchQuery"), platform::Value("print"));
    EXPECT_EQ(state.get("scrollBestSellers"), platform::Value(-1));
    tap(home()->homeContent->productsList->getViewAt(1));
    settle();
    ASSERT_EQ(topName(), "ImageSelectionScreenController");
    active()->navigateBack();
    // The rebuilt screen shows the results before the field's delay could pass.
    frames(1);
    ASSERT_EQ(topName(), "HomeScreenController");
    // One frame is far less than the field's second, so the text can only have come from the saved
    // state. home() is asked again because the earlier screen is gone.
    EXPECT_EQ(home()->homeContent->searchInput->textInput->text(), "print");
    settle();
    serve();
    EXPECT_TRUE(showsResults());
    // The position is checked after serve, once the results are listed again and there is
    // something to scroll.
    EXPECT_EQ(home()->homeContent->productsList->scrollPosition(), 120);
}

// Two ways of leaving are compared. A presented flow lies over the home, which stays enabled, so
// the count remains 1 after coming back. A tapped tile moves on to another process, so the return
// enables a home anew and the count becomes 2. The double counts each request it gets.
TEST_F(HomeScreenTest, EachEnablingAsksForThePushRegistrationOnce) {
    openHome();
    serve();
    EXPECT_EQ(push->registrations, 1);
    manager->presentProcess("AppModeSelectionProcess");
    settle();
    active()->navigateBack();
    settle();
    EXPECT_EQ(push->registrations, 1) << "a presented flow leaves the home enabled";
    tap(home()->homeContent->maincatsList->getViewAt(0));
    settle();
    active()->navigateBack();
    settle();
    EXPECT_EQ(push->registrations, 2) << "the service itself registers at most once per run";
}

// Being enabled and being active are different states. Under a presented flow the home stays
// enabled but is no longer active, so typing is blocked and prompts are held back until the flow
// closes.
TEST_F(HomeScreenTest, BecomingActiveAllowsPromptsAndTypingAndAPresentedFlowHoldsThemBack) {
    recordPrompts();
    openHome();
    EXPECT_EQ(prompts, (std::vector<std::string>{"automaticNotificationEnable"}));
    EXPECT_TRUE(home()->homeContent->searchInput->interactionEnabled());
    // The screen is held here because the presented flow takes its place on top. The same pointer
    // later proves that the home was kept and not built again.
    auto screen = home();
    manager->presentProcess("AppModeSelectionProcess");
    settle();
    EXPECT_EQ(prompts.back(), "automaticNotificationDisnable");
    EXPECT_FALSE(screen->homeContent->searchInput->interactionEnabled());
    EXPECT_TRUE(screen->isEnabled());
    active()->navigateBack();
    settle();
    EXPECT_EQ(prompts, (std::vector<std::string>{"automaticNotificationEnable", "automaticNotificationDisnable",
                                                 "automaticNotificationEnable"}));
    EXPECT_EQ(home(), screen) << "the same screen, with its lists";
}

// The native side is scripted, so calls can be counted without a device. The extension keeps its
// state across tests, hence the reset before init and again at the end. Opening the home makes one
// report, and closing a presented flow makes the second, although no new screen is built.
TEST_F(HomeScreenTest, BecomingActiveLogsTheHomesItemViewAtFacebook) {
    auto runtime = std::make_shared<platform::ScriptedNativeRuntime>();
    platform::ScopedNativeRuntime scope(runtime);
    ane::CorvaneExtension::resetForTesting();
    ane::ExtensionConfig config;
    config.facebookSupported = true;
    ane::CorvaneExtension::init(config);
    ane::FacebookSDK::instance()->init(false, true);  // consent given: reports leave at once
    properties->setAnalyticsEnabled(true);  // and kept when the tracking authorisation answers
    openHome();
    auto facebook = runtime->context(ane::FacebookSDK::CONTEXT_TYPE);
    ASSERT_TRUE(facebook);
    // Asserted and not just expected, because lastArgs below needs a call to read from.
    ASSERT_EQ(facebook->count("logItemView"), 1u);
    EXPECT_EQ(platform::Value(facebook->lastArgs("logItemView")), platform::Value(platform::Value::Array{"", "home_view"}));
    manager->presentProcess("AppModeSelectionProcess");
    settle();
    active()->navigateBack();
    settle();
    EXPECT_EQ(facebook->count("logItemView"), 2u) << "each time the home becomes active";
    ane::CorvaneExtension::resetForTesting();
}

// One row of the panel's table: mode and bothModes go into composeHome, title is the expected
// text, and name becomes the end of the test's name.
struct ModeCase {
    const char* name;
    const char* mode;
    bool bothModes;
    const char* title;  // none: no panel
};

class ModePanel : public HomeScreenTest, public ::testing::WithParamInterface<ModeCase> {};

// The set-up has composed with the default mode, so each case composes again with its own before
// opening the home and sets the two titles once more.
TEST_P(ModePanel, ShowsOnlyWhereBothModesAreAllowedAndNamesTheCurrentOne) {
    composeHome(PHONE, GetParam().mode, GetParam().bothModes);
    texts->texts["printAnywhere"] = "Print anywhere";
    texts->texts["printStore"] = "Print in store";
    openHome();
    auto& panel = home()->homeContent->appModePanel;
    // This return also keeps a null title away from the text comparison below, where a string must
    // not be compared with a null pointer.
    if (!GetParam().title) {
        EXPECT_FALSE(panel->visible());
        return;
    }
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(home()->homeContent->appModeTitle->text(), GetParam().title);
}

// The current mode alone never shows the panel: "mode_byod_kiosk" without both modes hides it, and
// with both it reads "Print in store". The last argument names the cases; GoogleTest accepts
// letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, ModePanel,
                         ::testing::Values(ModeCase{"StandardOnly", "mode_standard", false, nullptr},
                                           ModeCase{"StoreOnly", "mode_byod_kiosk", false, nullptr},
                                           ModeCase{"StandardOfBoth", "mode_standard", true, "Print anywhere"},
                                           ModeCase{"StoreOfBoth", "mode_byod_kiosk", true, "Print in store"}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// The link has two effects, a report and a presented screen, and both are checked after one tap.
// The scripted runtime is in place before the extension is set up, so the report ends there.
TEST_F(HomeScreenTest, TheChangeLinkReportsTheScreenAndPresentsModeSelection) {
    auto runtime = std::make_shared<platform::ScriptedNativeRuntime>();
    platform::ScopedNativeRuntime scope(runtime);
    composeHome(PHONE, "mode_standard", true);
    ane::CorvaneExtension::resetForTesting();
    ane::ExtensionConfig config;
    config.mixpanelSupported = true;
    ane::CorvaneExtension::init(config);
    ane::Mixpanel::API()->init(false);  // consent given: reports leave at once
    properties->setAnalyticsEnabled(true);  // and kept when the tracking authorisation answers
    openHome();
    tap(home()->homeContent->changeModeButton);
    settle();
    std::vector<std::string> tracked;
    // Each call becomes one string, the event's name, a space and its properties as JSON.
    // Comparing the whole list also shows that opening the home tracked nothing.
    for (const auto& call : runtime->context(ane::Mixpanel::CONTEXT_TYPE)->callsOf("track"))
        tracked.push_back(call.args.at(0).asText() + " " + call.args.at(1).asText());
    EXPECT_EQ(tracked, (std::vector<std::string>{R"(SCREEN_VIEWED {"screenName":"change printing mode"})"}));
    EXPECT_EQ(topName(), "AppModeSelectionController");
    ane::CorvaneExtension::resetForTesting();
}

// The button is first checked as hidden under the default settings. Then the icon and the settings
// are changed and the home process is made current again, so that the home is set up under the new
// settings. The button is looked up again after that and not kept from before.
TEST_F(HomeScreenTest, TheTransferButtonShowsWhereTransfersAreAllowedAndStartsTheTransfer) {
    openHome();
    EXPECT_FALSE(home()->homeContent->transferButton->visible());
    pictures->assets["BRISOLAAIR_TRANSFER_ICON"] = picture("transfer-icon", 0xFF333333, 48, 48);
    build->updateModeSettings(true, false, true);
    manager->setCurrentProcess("HomeProcess", false, true);
    settle();
    auto& button = home()->homeContent->transferButton;
    ASSERT_TRUE(button->visible());
    EXPECT_EQ(button->imageView->localUrl(), pictures->assets["BRISOLAAIR_TRANSFER_ICON"].string());
    tap(button);
    settle();
    EXPECT_EQ(topName(), "TransferCodeController");
}

// The asset is exchanged under the same key, so only the language signal tells the header to read
// it again. The checks follow emit directly, with no frames between, so the header must update
// within the signal. The third round covers a language that has no logo: the old one must not
// remain.
TEST_F(HomeScreenTest, TheHeaderLogoFollowsTheLanguage) {
    pictures->assets["LOGO_HEADER"] = picture("logo-en", 0xFF10986A, 200, 60);
    openHome();
    loadPictures();
    EXPECT_EQ(home()->homeScreen->headerLogo->localUrl(), pictures->assets["LOGO_HEADER"].string());
    pictures->assets["LOGO_HEADER"] = picture("logo-fr", 0xFF1060A0, 200, 60);
    texts->languageChanged().emit();
    EXPECT_EQ(home()->homeScreen->headerLogo->localUrl(), pictures->assets["LOGO_HEADER"].string());
    pictures->assets.erase("LOGO_HEADER");
    texts->languageChanged().emit();
    EXPECT_FALSE(home()->homeScreen->headerLogo->image()) << "a missing logo leaves the header empty";
}

// The assets are set before the home opens, so the slideshow finds them when it is built.
// "LOGO_HEADER" is in the list to show that assets which are not slides are left out: three go in
// and two come out.
TEST_F(HomeScreenTest, TheTabletsSlideshowIsTheHeaderPlaysWhileActiveAndShowsTheLanguagesSlides) {
    composeHome(TABLET);
    auto slide = [](const char* name, int language) {
        auto a = std::make_shared<model::domain::RetailerAsset>();
        a->name = name;
        a->languageId = language;
        return a;
    };
    stock->setAssets(std::make_shared<const std::vector<std::shared_ptr<model::domain::RetailerAsset>>>(
        std::vector{slide("HOME_SLIDESHOW_1", 0), slide("HOME_SLIDESHOW_2", 0), slide("LOGO_HEADER", 0)}));
    openHome();
    auto show = home()->homeContent->slideShow;
    ASSERT_TRUE(show) << "the tablet layout holds the slideshow";
    // Reads the slideshow's assets at each call, so the same helper serves before and after the
    // language change.
    auto names = [&] {
        std::vector<std::string> n;
        for (const auto& a : show->assets()) n.push_back(a->name);
        return n;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"HOME_SLIDESHOW_1", "HOME_SLIDESHOW_2"}));
    EXPECT_TRUE(show->isPlaying());
    serve();
    EXPECT_EQ(home()->homeContent->maincatsList->headerView(), show) << "no best sellers: the slideshow is the header";
    manager->presentProcess("AppModeSelectionProcess");
    settle();
    EXPECT_FALSE(show->isPlaying()) << "paused under the mode choice";

    // The new slides arrive while the slideshow is paused under the mode choice, so the language
    // change has to reach a home that is not active.
    stock->setAssets(std::make_shared<const std::vector<std::shared_ptr<model::domain::RetailerAsset>>>(
        std::vector{slide("HOME_SLIDESHOW_9", 0)}));
    texts->languageChanged().emit();
    EXPECT_EQ(names(), (std::vector<std::string>{"HOME_SLIDESHOW_9"})) << "a language change gives its slides";
}

// Both pointers are null on the phone, so code that uses the slideshow must check for it first.
// The four tiles do not depend on a header.
TEST_F(HomeScreenTest, ALayoutWithoutSlideshowHasNoHeader) {
    openHome();
    serve();
    EXPECT_FALSE(home()->homeContent->slideShow);
    EXPECT_FALSE(home()->homeContent->maincatsList->headerView());
    EXPECT_EQ(tileNames().size(), 4u);
}

// The best sellers' strip heading the grid: while one of them moves the other
// stands, and the grid scrolls again once the strip has stopped, also when
// the best sellers' final list arrives during the strip's motion.
struct QuietStockService : service::remote::StockService {
    // Starts no request and returns no token, so the best sellers arrive only when a test calls
    // respond.
    service::remote::RequestTokenPtr loadBestSellingProducts() override { return nullptr; }
};

class HomeBestSellersTest : public HomeScreenTest {
protected:
    // Twelve more categories join the four, giving the grid sixteen tiles to scroll, and twelve
    // more prints lengthen the strip. The added codes skip "D", "F" and "S", which the catalogue
    // already uses. The service and the source are mapped before openHome, so the home finds them
    // when it is built.
    void SetUp() override {
        HomeScreenTest::SetUp();
        for (int k = 0; k < 12; ++k) catalogue[0].products.push_back("Print size " + std::to_string(k));
        for (const char* code : {"A", "B", "C", "E", "G", "H", "I", "J", "K", "L", "M", "N"})
            catalogue.push_back({code, std::string("maincat") + code, std::string("Category ") + code, {std::string("Item ") + code}});
        composeHome(PHONE);
        auto settings = std::make_shared<d::GeneralSettings>();
        settings->updateCheckInterval = 60000;
        stock->setGeneralSettings(settings);
        injector->mapValue<service::remote::StockService>(std::make_shared<QuietStockService>());
        injector->mapSingleton<model::dataSources::BestSellersSource>();
    }
    // The backend's best sellers: every print, then the first photo book.
    void respond() {
        // A product's id is its category letter's character code times 100 plus its index: "D" is
        // 68, so the prints are 6800, 6801 and so on, and the first photo book is 7000. Ids stay
        // distinct while a category has at most 100 products.
        auto rows = platform::Value::array();
        auto row = [&](const std::string& code, int k) {
            rows.asArray().push_back(platform::Value::object({{"maincatCode", code}, {"productId", code[0] * 100 + k}}));
        };
        for (int k = 0; k < static_cast<int>(catalogue[0].products.size()); ++k) row("D", k);
        row("F", 0);
        bus->dispatchEvent(std::make_shared<service::events::StockServiceEvent>(
            service::events::StockServiceEvent::BEST_SELLERS_RESPONSE,
            std::make_shared<service::remote::Response>("popular", nullptr, platform::Value(), rows, nullptr)));
    }
    // Answers the reads one at a time until the strip heads the grid.
    void serveUntilTheStrip() {
        // At most one read is answered per frame, and the loop ends as soon as the strip exists,
        // which leaves the later reads pending for the test. The limit of 2000 turns a strip that
        // never comes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 2000 && !strip(); ++i) {
            if (!reads->pending.empty()) {
                // The pair is copied out before pop_front destroys the entry.
                auto [type, code] = reads->pending.front();
                reads->pending.pop_front();
                answer(type, code.value_or(""));
            }
            frames(1);
        }
        frames(3);
    }
    // Null when the grid has no header or a header of another kind, so this also tells whether the
    // strip is there yet.
    std::shared_ptr<::ui::view::AdapterView> strip() {
        auto header = std::dynamic_pointer_cast<product::BestSellersContent>(grid()->headerView());
        return header ? header->productsList : nullptr;
    }
    std::shared_ptr<::ui::view::AdapterView> grid() { return home()->homeContent->maincatsList; }
    // Bounds are taken relative to the stage, the coordinates in which the tests place the
    // pointer.
    platform::Rectangle boundsOf(const ::ui::view::ViewPtr& view) { return view->renderedView()->getBounds(stage.get()); }
    // Moves a finger held down by (dx, dy) per frame for `n` frames from (x, y).
    void drag(double x, double y, double dx, double dy, int n) {
        // x and y are copies, so the caller has to work out where the finger ends: 8 frames of -12
        // end at x - 96.
        for (int i = 0; i < n; ++i) {
            x += dx;
            y += dy;
            stage->pointerMove(x, y);
            frames(1);
        }
    }
};

// The order matters: categories first, then the best sellers' answer, then reads one by one until
// the strip stands, with the rest held back so that the final list can arrive in mid-drag. If the
// update lost the news that the strip had stopped, the grid would stay disabled for good.
TEST_F(HomeBestSellersTest, TheGridScrollsAgainAfterTheStripMovedWhileItsFinalListArrived) {
    openHome();
    serve();
    respond();
    serveUntilTheStrip();
    ASSERT_TRUE(strip()) << "the first priced category builds the strip";
    // Either a pending read or a running task is enough to show that the list is not final yet.
    ASSERT_FALSE(reads->pending.empty() && ::util::concurrency::AsyncTaskExecutor::isIdle())
        << "the photo books are still to come";
    ASSERT_TRUE(strip()->swipeManager() && grid()->swipeManager());

    // A sideways drag on the strip: the grid stands while the strip moves.
    const auto at = boundsOf(strip());
    // Starting at four fifths of the width leaves room for the drag to the left.
    const double x = at.x + at.width * 0.8, y = at.y + at.height / 2;
    stage->pointerDown(x, y);
    drag(x, y, -12, 0, 8);
    ASSERT_TRUE(strip()->swipeManager()->isScrolling());
    EXPECT_TRUE(grid()->swipeManager()->disabled());

    // The final list arrives (the strip's products updated) under the finger.
    serve();
    stage->pointerUp(x - 96, y);
    // The strip may glide on after the finger is lifted, so up to 600 frames pass before it must
    // have stopped.
    for (int i = 0; i < 600 && strip()->swipeManager()->isScrolling(); ++i) frames(1);
    ASSERT_FALSE(strip()->swipeManager()->isScrolling());
    EXPECT_FALSE(grid()->swipeManager()->disabled()) << "the strip has stopped";

    // Drags up over the tiles scroll the grid.
    const auto tiles = boundsOf(grid());
    const double gx = tiles.x + tiles.width / 2, gy = tiles.y + tiles.height * 0.8;
    const int before = grid()->scrollPosition();
    stage->pointerDown(gx, gy);
    // Ten frames of -15 move the finger up by 150, which is where it is lifted. The enabled flag
    // alone would not prove that a drag reaches the grid, so the position is compared too.
    drag(gx, gy, 0, -15, 10);
    stage->pointerUp(gx, gy - 150);
    frames(60);
    EXPECT_GT(grid()->scrollPosition(), before);
}

}  // namespace
}  // namespace mobile::module::home::test
