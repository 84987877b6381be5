// The application against the demo backend, end to end: a first start shows
// the splash while the stock downloads and reaches the home screen with the
// demo retailer's main categories and their pictures; a later start shows
// the cached logo at once. The review pictures of the home are made here,
// from the demo's own data, texts and pictures (those of the splash, whose
// moments pass too fast here, in SplashReviewTest).
#include "mobile/module/home/DemoApplication.h"

#include "mobile/model/Stock.h"
#include "mobile/module/home/HomeScreenController.h"
#include "mobile/model/dataSources/CatalogueSources.h"
#include "mobile/module/product/view/ProductView.h"
#include "mobile/module/splash/SplashScreen.h"
#include "mobile/module/ui/SlideShowView.h"
#include "mobile/module/splash/SplashScreenController.h"
#include "mobile/ui/ReviewPictures.h"
#include "ui/display/TextDisplay.h"

namespace mobile::module::home::test {
namespace {

using common::util::logging::Log;
using splash::SplashScreenController;
using ui::test::PHONE;
using ui::test::TABLET;

class DemoHome : public DemoApplication {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }
};

TEST_F(DemoHome, AFirstStartShowsTheSplashDuringTheDownloadAndReachesTheHomeWithItsCategoriesAndPictures) {
    start(PHONE);
    ASSERT_TRUE(runUntil([&] { return enabledScreen() == "SplashScreenController"; }));
    auto splash = top<SplashScreenController>();
    EXPECT_FALSE(splash->isLogoFromCache());
    EXPECT_EQ(splash->screen()->splashLogo->localUrl(), "") << "no logo before the retailer's assets are known";
    bool downloading = false;
    bool kindArrived = false;
    std::vector<platform::Subscription> heard;
    heard.push_back(app->context()->eventDispatcher().subscribe("allStockDataLoading", [&](platform::Event&) { downloading = true; }));
    heard.push_back(app->context()->eventDispatcher().subscribe("stockGeneralSettingsUpdated",
                                                                [&](platform::Event&) { kindArrived = true; }));
    ASSERT_TRUE(runUntil([&] { return downloading; }));
    ASSERT_TRUE(runUntil([&] { return kindArrived; }));
    EXPECT_TRUE(splash->screen()->progressBar->visible());
    EXPECT_GT(splash->screen()->progressBar->progress(), 0.7);
    EXPECT_EQ(splash->screen()->statusView->text(), "Loading stock data");
    splash.reset();

    // The line is looked for on every frame: the best-seller strip's loading
    // logs enough to push it out of the history later.
    bool shown = false;
    auto shownLine = [&] {
        auto maincats = app->context()->injector().get<model::Stock>()->maincats();
        return maincats && sawLine("[corvane:HomeScreenController INFO] main categories shown: " + std::to_string(maincats->size()));
    };
    ASSERT_TRUE(runUntil([&] {
        shown = shown || shownLine();
        return atHome() && shown;
    })) << enabledScreen();
    auto home = top<HomeScreenController>();
    auto maincats = app->context()->injector().get<model::Stock>()->maincats();
    ASSERT_TRUE(maincats);
    EXPECT_TRUE(shown);
    auto& grid = home->homeContent->maincatsList;
    for (unsigned i = 0; i < grid->numChildren(); ++i) {
        auto tile = std::dynamic_pointer_cast<MaincatView>(grid->getViewAt(i));
        EXPECT_FALSE(tile->imageView->hasErrorContent()) << tile->maincat->code;
        EXPECT_TRUE(fs::is_regular_file(tile->imageView->localUrl())) << tile->maincat->code;
    }
    EXPECT_TRUE(home->homeScreen->headerLogo->image()) << "the retailer's header logo";
    writeReview("home-demo");
}

TEST_F(DemoHome, ALaterStartShowsTheCachedLogoAtOnce) {
    start(PHONE);
    ASSERT_TRUE(runUntil([&] { return atHome(); })) << enabledScreen();
    start(PHONE);
    ASSERT_TRUE(runUntil([&] { return enabledScreen() == "SplashScreenController"; }));
    auto splash = top<SplashScreenController>();
    EXPECT_TRUE(splash->isLogoFromCache());
    EXPECT_FALSE(splash->screen()->splashLogo->localUrl().empty());
    splash.reset();
    ASSERT_TRUE(runUntil([&] { return atHome(); })) << enabledScreen();
}

// The home made again, as the cart's "Continue Shopping" makes it (the home
// flow current again without a transition): the best sellers' strip heads
// the categories at the height it had at first, so every tile comes back
// where it was, however often the customer comes back.
class DemoHomeAgain : public DemoHome, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    // At the home with the best sellers' strip heading the categories.
    void waitForTheStrip() {
        ASSERT_TRUE(runUntil([&] {
            if (!atHome()) return false;
            auto home = top<HomeScreenController>();
            auto header = home->homeContent->maincatsList->headerView();
            return header && header != home->homeContent->slideShow;
        })) << enabledScreen();
        settleFor(10);
    }
    // The header's height and the tiles' places on the stage.
    std::vector<std::pair<double, double>> layout() {
        auto& grid = top<HomeScreenController>()->homeContent->maincatsList;
        std::vector<std::pair<double, double>> places{{grid->headerView()->frame().height(), 0}};
        for (unsigned i = 0; i < grid->numChildren(); ++i) {
            auto tile = grid->getViewAt(static_cast<int>(i));
            if (!std::dynamic_pointer_cast<MaincatView>(tile) || !tile->renderedView()) continue;
            const auto at = tile->renderedView()->getBounds(stage.get());
            places.emplace_back(at.x, at.y);
        }
        return places;
    }
};

TEST_P(DemoHomeAgain, TheTilesComeBackWhereTheyWereEachTimeTheHomeIsMadeAgain) {
    start(GetParam());
    ASSERT_NO_FATAL_FAILURE(waitForTheStrip());
    const auto first = layout();
    ASSERT_GT(first.size(), 1u) << "no tile shows";
    for (int again = 1; again <= 2; ++again) {
        navigation()->setCurrentProcess("CartProcess", false);
        ASSERT_TRUE(runUntil([&] { return enabledScreen() == "CartController"; })) << enabledScreen();
        navigation()->setCurrentProcess("HomeProcess", false);
        ASSERT_NO_FATAL_FAILURE(waitForTheStrip());
        EXPECT_EQ(layout(), first) << "the home made again " << again << " time(s): the header's height, then the tiles' places";
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DemoHomeAgain, ::testing::Values(PHONE, TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

// The desktop window of the tablet layout (--size 960x540 --screen-dpi 100).
constexpr ui::test::Device WINDOW{"window", 11, false, 100, 540, 960};

// The best sellers' strip heading the categories, with the demo's promoted
// print among its products: every price shows whole, the promoted one's
// struck-through price and its sale price both, on the phone, the tablet and
// the desktop window, whose tiles are narrowest.
class DemoHomeBestSellers : public DemoHome, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    using Tiles = std::vector<std::shared_ptr<product::BaseProductView>>;
    // The strip's tiles on display.
    Tiles tiles() {
        Tiles shown;
        auto home = top<HomeScreenController>();
        auto strip = std::dynamic_pointer_cast<::ui::view::ViewContainer>(home->homeContent->maincatsList->headerView());
        std::function<void(::ui::view::View&)> walk = [&](::ui::view::View& view) {
            if (auto tile = std::dynamic_pointer_cast<product::BaseProductView>(view.shared_from_this())) {
                if (tile->renderedView()) shown.push_back(tile);
                return;
            }
            if (auto* container = dynamic_cast<::ui::view::ViewContainer*>(&view))
                for (unsigned i = 0; i < container->numChildren(); ++i) walk(*container->getViewAt(static_cast<int>(i)));
        };
        if (strip && strip != home->homeContent->slideShow) walk(*strip);
        return shown;
    }
    static bool promoted(const product::BaseProductView& tile) {
        return tile.salePriceView && tile.salePriceView->visible() && !tile.salePriceView->text().empty();
    }
    // What the text's field shows: the text itself, or what is left of it before "...".
    static std::string shown(const ::ui::view::TextView& text) {
        auto* display = dynamic_cast<::ui::display::TextDisplay*>(text.display().get());
        return display && display->textField() ? display->textField()->text() : std::string();
    }
};

TEST_P(DemoHomeBestSellers, EveryPriceOfTheStripShowsWhole) {
    start(GetParam());
    ASSERT_TRUE(runUntil([&] {
        if (!atHome()) return false;
        const auto shown = tiles();
        return std::any_of(shown.begin(), shown.end(), [](const auto& tile) { return promoted(*tile); });
    })) << "no promoted best seller shows";
    settleFor(10);
    for (const auto& tile : tiles()) {
        for (const auto& price : {tile->priceView, tile->salePriceView}) {
            if (!price || !price->visible()) continue;
            EXPECT_EQ(shown(*price), price->text()) << "a best seller's price is cut";
        }
    }
    writeReview("home-best-sellers");
}

INSTANTIATE_TEST_SUITE_P(PhoneTabletAndWindow, DemoHomeBestSellers, ::testing::Values(PHONE, TABLET, WINDOW),
                         [](const auto& info) { return std::string(info.param.name); });

// The retailer allows both ordering modes and device transfers.
class DemoHomeEverythingAllowed : public DemoHome {
protected:
    static void SetUpTestSuite() {
        backend_ = std::make_unique<demo_tests::BackendProcess>(
            std::vector<std::string>{"--app-modes", "mobile,in-store,transfers"});
    }

    // The mode choice comes first with both modes allowed; the home is the customer's next stop.
    void openHome(const ui::test::Device& device) {
        start(device);
        ASSERT_TRUE(runUntil([&] { return enabledScreen() == "AppModeSelectionController"; })) << enabledScreen();
        navigation()->setCurrentProcess("HomeProcess", false, true);
        ASSERT_TRUE(runUntil([&] {
            auto home = top<HomeScreenController>();
            return atHome() && home->homeScreen->headerLogo->image() && home->homeContent->transferButton->imageView->image();
        })) << enabledScreen();
        settleFor(10);
    }
    // Types into the search field and waits until every product is gathered and the results show.
    void searchFor(const std::string& text) {
        auto& field = top<HomeScreenController>()->homeContent->searchInput;
        field->textInput->setText(text);
        field->textInput->inputChanged().emit(field->textInput.get());
        auto products = app->context()->injector().get<model::dataSources::AllProductPricesLksSource>();
        ASSERT_TRUE(runUntil([&] {
            auto home = top<HomeScreenController>();
            return home->hasProducts && !products->isLoading() && home->homeContent->productsList->visible() &&
                   home->homeContent->productsList->numChildren() > 0;
        }));
        settleFor(10);
    }
    // Every part of the categories' header lies inside it, so that no category
    // covers one: the best sellers' strip is as tall as the slideshow it
    // holds and its own rows together.
    static void expectWholeInside(const ::ui::view::View& header) {
        const auto* strip = dynamic_cast<const ::ui::view::ViewContainer*>(&header);
        if (!strip || !header.renderedView()) return;
        auto* const stage = header.renderedView()->stage();
        ASSERT_TRUE(stage);
        // The header's own height is its layout's; its display's bounds take
        // in whatever overflows.
        const double bottom = header.renderedView()->getBounds(stage).y + header.frame().height();
        for (unsigned i = 0; i < strip->numChildren(); ++i) {
            auto part = strip->getViewAt(static_cast<int>(i));
            if (!part->renderedView()) continue;
            const auto inner = part->renderedView()->getBounds(stage);
            EXPECT_LE(inner.y + inner.height, bottom + 1) << "part " << i << " of the header overflows it";
        }
    }
    // Every picture under the view is drawn and faded in, none the error graphic.
    static bool everyPictureShown(::ui::view::View* view) {
        if (!view) return true;
        if (auto* image = dynamic_cast<::ui::view::ImageView*>(view))
            if (!image->image() || image->hasErrorContent() || image->isFadingIn() || image->isWaitingForRaster())
                return false;
        if (auto* container = dynamic_cast<::ui::view::ViewContainer*>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (container->getViewAt(i)->visible() && !everyPictureShown(container->getViewAt(i).get())) return false;
        return true;
    }
    void homeOn(const ui::test::Device& device) {
        openHome(device);
        auto home = top<HomeScreenController>();
        EXPECT_TRUE(home->homeContent->appModePanel->visible());
        EXPECT_TRUE(home->homeContent->transferButton->visible());
        if (auto show = home->homeContent->slideShow) {
            // The tablet's slideshow heads the categories with the demo's first
            // banner: on its own, or inside the best sellers' strip once the
            // demo's best sellers arrive.
            auto header = home->homeContent->maincatsList->headerView();
            bool heads = header == show;
            for (auto* up = show->parent(); up && !heads; up = up->parent()) heads = up == header.get();
            EXPECT_TRUE(heads) << "the slideshow is not in the categories' header";
            ASSERT_TRUE(runUntil([&] { return show->isPictureShown(); }));
            settleFor(10);
            expectWholeInside(*home->homeContent->maincatsList->headerView());
        } else {
            EXPECT_TRUE(device.phone) << "the tablet layout holds the slideshow";
        }
        writeReview("home-slideshow-header");
        auto picture = writeReview("home");
        mobile::ui::test::expectLikeGolden(*picture, mobile::ui::test::goldenPicture("shell/home-" + deviceName + ".png"),
                                       reviewFile("home"));
        searchFor("photo");
        // Every result shows its product's picture.
        auto& results = top<HomeScreenController>()->homeContent->productsList;
        EXPECT_TRUE(runUntil([&] { return everyPictureShown(results.get()); }, 20000))
            << "a search result's picture is missing";
        // A picture that has just arrived fades in from its next render on.
        settleFor(20);
        EXPECT_TRUE(runUntil([&] { return everyPictureShown(results.get()); }, 20000));
        writeReview("home-search");
    }
};

TEST_F(DemoHomeEverythingAllowed, PhoneHomeWithModePanelAndTransferButtonThenSearchResults) { homeOn(PHONE); }
TEST_F(DemoHomeEverythingAllowed, TabletHomeWithModePanelAndTransferButtonThenSearchResults) { homeOn(TABLET); }

}  // namespace
}  // namespace mobile::module::home::test
