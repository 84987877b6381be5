// The whole program of a Talgrove build against the demo backend, as its
// customers see it: start-up reaches the edition's home (no slideshow, the
// demo's categories and best sellers, the mode panel and the transfer
// button the demo retailer allows), the side menu opens with the edition's
// entries, and the edition's rows are what the context hands out. Review
// pictures under build/review/talgrove/; the phone's home and the tablet's
// side menu against their golden pictures.
#include <fstream>

#include "support/ReviewPicture.h"
#include "mobile/module/home/DemoApplication.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGHomeProcess.h"
#include "mobile/module/integrations/talgrove/home/TGHomeScreenController.h"
#include "mobile/module/integrations/talgrove/product/prints/TGPrintsSelectionController.h"
#include "mobile/module/integrations/talgrove/ui/TGSideMenuControllerImpl.h"
#include "mobile/module/integrations/talgrove/upload/view/TGUploadsControllerImpl.h"
#include "mobile/module/ui/SideMenuController.h"
#include "mobile/ui/ReviewPictures.h"
#include "mobile/ui/view/NavigableScreen.h"

namespace mobile::module::home::test {
namespace {

namespace tg = integrations::talgrove;
using ui::test::PHONE;
using ui::test::TABLET;

class DemoEditionHome : public DemoApplication {
protected:
    static void SetUpTestSuite() {
        backend_ = std::make_unique<demo_tests::BackendProcess>(
            std::vector<std::string>{"--app-modes", "mobile,in-store,transfers"});
    }
    static void TearDownTestSuite() { backend_.reset(); }

    // The demo's application folder bound to the Talgrove retailer, its
    // customer API and web shop on the demo backend (as `scripts/run
    // --talgrove` binds it).
    void SetUp() override {
        DemoApplication::SetUp();
        const auto config = platform::Folders::application() / "config" / "brisola_mobile.properties";
        std::ifstream in(config);
        std::string text, line;
        while (std::getline(in, line))
            if (line.rfind("retailer_name=", 0) != 0) text += line + "\n";
        in.close();
        const std::string host = "127.0.0.1:" + std::to_string(backend_->port());
        std::ofstream(config) << text << "retailer_name=talgrove\nretailer_api_domain=" << host
                              << "\nretailer_web_domain=" << host << "\n";
    }

    std::shared_ptr<tg::TGHomeScreenController> editionHome() { return top<tg::TGHomeScreenController>(); }
    // The edition's home is the enabled screen with every tile's picture shown.
    bool atEditionHome() {
        auto home = editionHome();
        if (!home || !home->isEnabled() || navigation()->isTransitioning() ||
            ::ui::UIEngine::sharedEngine().isRunningTransitions())
            return false;
        auto& grid = home->homeContent->maincatsList;
        if (!grid || grid->numChildren() == 0) return false;
        for (unsigned i = 0; i < grid->numChildren(); ++i) {
            auto tile = std::dynamic_pointer_cast<MaincatView>(grid->getViewAt(i));
            if (!tile || !tile->imageView->image() || tile->imageView->isFadingIn() || tile->imageView->isWaitingForRaster())
                return false;
        }
        return home->homeScreen->headerLogo->image() && ::ui::view::ImageLoader::queueLength() == 0 &&
               !::ui::view::ImageLoader::isWorking();
    }
    // Start-up, then the home the customer picks after the mode choice.
    void openHome(const ui::test::Device& device) {
        start(device);
        ASSERT_TRUE(runUntil([&] { return enabledScreen() == "AppModeSelectionController"; })) << enabledScreen();
        navigation()->setCurrentProcess("HomeProcess", false, true);
        ASSERT_TRUE(runUntil([&] { return atEditionHome(); })) << enabledScreen();
        settleFor(10);
    }
    fs::path editionReview(const std::string& name) const {
        return fs::current_path() / "review" / "talgrove" / (name + "-" + deviceName + ".png");
    }
    platform::BitmapDataPtr writeEditionReview(const std::string& name) {
        frames(2);
        auto picture = stage->snapshot();
        fs::create_directories(editionReview(name).parent_path());
        test_support::writeReviewPicture(*picture, editionReview(name));
        return picture;
    }
    // The best sellers' strip heads the categories from one side of the
    // screen to the other, as on the standard home: what does not fit is
    // scrolled to, not cut off inside the screen.
    void expectStripToTheScreensEdges(tg::TGHomeScreenController& home) {
        auto strip = home.homeContent->maincatsList->headerView();
        ASSERT_TRUE(strip && strip->renderedView()) << "the best sellers head the categories";
        const auto left = strip->renderedView()->localToGlobal(platform::Point(0, 0)).x;
        EXPECT_LE(left, 1);
        EXPECT_GE(left + strip->frame().width(), stage->stageWidth() - 1) << "the strip ends inside the screen";
    }
    void homeOn(const ui::test::Device& device) {
        openHome(device);
        auto home = editionHome();
        ASSERT_TRUE(home);
        EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGHomeProcess>(navigation()->currentProcess()));
        EXPECT_FALSE(home->homeContent->slideShow) << "the edition's home has no slideshow";
        EXPECT_TRUE(home->homeContent->appModePanel->visible());
        EXPECT_TRUE(home->homeContent->transferButton->visible());
        auto& injector = app->context()->injector();
        auto menu = injector.get<ui::SideMenuController>();
        EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGSideMenuControllerImpl>(menu));
        EXPECT_EQ(menu, injector.get<ui::SideMenuController>()) << "one side menu";
        EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGUploadsControllerImpl>(
            injector.get<navigation::NavViewController>("UploadsController")));
        EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGPrintsSelectionController>(
            injector.get<navigation::NavViewController>("PrintsSelectionController")));
        auto picture = writeEditionReview("home");
        expectStripToTheScreensEdges(*home);
        if (device.phone)
            mobile::ui::test::expectLikeGolden(*picture, mobile::ui::test::goldenPicture("talgrove/home-phone.png"),
                                               editionReview("home"));
        // The side menu over the home, as the menu button opens it.
        auto frame = std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(home->view());
        ASSERT_TRUE(frame && frame->navBar && frame->navBar->menuButton);
        auto shown = frame->navBar->menuButton->renderedView();
        ASSERT_TRUE(shown);
        auto box = shown->getBounds(stage.get());
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
        auto edition = std::dynamic_pointer_cast<tg::TGSideMenuControllerImpl>(menu);
        ASSERT_TRUE(runUntil([&] { return edition->isOpen() && !edition->isTransitioning(); }));
        settleFor(10);
        EXPECT_EQ(edition->options().back()->getLocale(), "menuLogIn");
        auto menuPicture = writeEditionReview("side-menu");
        if (!device.phone)
            mobile::ui::test::expectLikeGolden(*menuPicture, mobile::ui::test::goldenPicture("talgrove/side-menu-tablet.png"),
                                               editionReview("side-menu"));
    }
};

TEST_F(DemoEditionHome, PhoneHomeWithoutSlideshowAndItsSideMenu) { homeOn(PHONE); }
TEST_F(DemoEditionHome, TabletHomeWithoutSlideshowAndItsSideMenu) { homeOn(TABLET); }

}  // namespace
}  // namespace mobile::module::home::test
