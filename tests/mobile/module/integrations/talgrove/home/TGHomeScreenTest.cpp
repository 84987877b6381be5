// The edition's home over a catalogue of the test's own: the standard home
// flow asked for gives the edition's, whose screen never shows a slideshow
// whatever slides the retailer has, keeps the standard home's mode panel,
// transfer button, search and categories, and hands a choice on to product
// creation as the standard home does.
#include <gtest/gtest.h>

#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/module/home/HomeFixture.h"
#include "mobile/module/integrations/talgrove/DoTalgroveMappingCommand.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGHomeProcess.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGNavProcessMapperImpl.h"
#include "mobile/module/integrations/talgrove/home/TGHomeScreenController.h"
#include "mobile/module/navigation/NavProcessMapper.h"
#include "mobile/module/ui/SlideShowView.h"

namespace mobile::module::home::test {
namespace {

namespace tg = integrations::talgrove;
using ui::test::Device;
using ui::test::PHONE;
using ui::test::TABLET;

// Runs the standard home fixture with the edition's flow mapper and screens put in place of the
// standard ones. A test calls composeEditionHome() first, adds slides if it needs them, then opens
// the home and serves the catalogue before it looks at tiles or search results.
class TGHomeScreen : public HomeFixture {
protected:
    void composeEditionHome(const Device& device, bool bothModes = false) {
        composeHome(device, "mode_standard", bothModes);
        // The standard mapper has to give up its key before the edition's singleton takes it, and
        // both must be done before openHome(), which asks for the home flow.
        injector->unmap<navigation::NavProcessMapper>();
        injector->mapSingletonOf<navigation::NavProcessMapper, tg::TGNavProcessMapperImpl>();
        tg::mapTGTrimmedScreens(*injector);
        texts->texts["printAnywhere"] = "Print anywhere";
        texts->texts["maincatPrints"] = "Photo prints";
    }
    // Null when the screen on top is of another type, as after a tapped tile has led to
    // ProductSelectionController, so use it only while the home is on top.
    std::shared_ptr<tg::TGHomeScreenController> editionHome() {
        return std::dynamic_pointer_cast<tg::TGHomeScreenController>(manager->topController());
    }
    // The retailer's slides for every language, and its header logo.
    void retailerHasSlides() {
        auto asset = [](const char* name) {
            auto a = std::make_shared<model::domain::RetailerAsset>();
            a->name = name;
            a->languageId = 0;
            return a;
        };
        // Two slides and one asset that is no slide, set as a whole new list.
        stock->setAssets(std::make_shared<const std::vector<std::shared_ptr<model::domain::RetailerAsset>>>(
            std::vector{asset("HOME_SLIDESHOW_1"), asset("HOME_SLIDESHOW_2"), asset("LOGO_HEADER")}));
    }
    // Checks the view itself, then its children depth first, and stops at the first match. A null
    // view or a childless one gives false. Visibility isn't asked, so a hidden slideshow counts
    // too.
    static bool holdsSlideShow(const ::ui::view::ViewPtr& view) {
        if (std::dynamic_pointer_cast<ui::SlideShowView>(view)) return true;
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i)
                if (holdsSlideShow(container->getViewAt(i))) return true;
        return false;
    }
};

TEST_F(TGHomeScreen, TheHomeFlowIsTheEditionsAndNeverShowsASlideshowWhateverSlidesTheRetailerHas) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        composeEditionHome(device);
        // The slides are in stock before the home opens, so the screen is built with them at hand;
        // set later, they would not test that.
        retailerHasSlides();
        openHome();
        serve();
        loadPictures();
        ASSERT_TRUE(editionHome()) << topName();
        EXPECT_TRUE(std::dynamic_pointer_cast<tg::TGHomeProcess>(manager->currentProcess()));
        // A reference into the controller, good only while the manager keeps that controller
        // alive.
        auto& content = editionHome()->homeContent;
        ASSERT_TRUE(std::dynamic_pointer_cast<tg::TGHomeContent>(content));
        EXPECT_FALSE(content->slideShow);
        // The field checked above could be empty while a slideshow sits elsewhere in the tree, so
        // the whole screen is walked as well.
        EXPECT_FALSE(holdsSlideShow(editionHome()->homeScreen)) << "no slideshow anywhere on the screen";
        EXPECT_FALSE(content->maincatsList->headerView()) << "no best sellers and no slideshow: no header";
        EXPECT_EQ(tileNames(), (std::vector<std::string>{"Photo prints", "Photo books", "Calendars", "Cards"}));
        texts->languageChanged().emit();
        // Gives the screen two frames to act on the new language before the tree is walked again.
        frames(2);
        EXPECT_FALSE(holdsSlideShow(editionHome()->homeScreen)) << "nor after a language change";
    }
}

TEST_F(TGHomeScreen, TheModePanelShowsOnlyWhereBothModesAreAllowed) {
    for (bool both : {false, true}) {
        SCOPED_TRACE(both ? "both modes" : "one mode");
        composeEditionHome(PHONE, both);
        openHome();
        ASSERT_TRUE(editionHome());
        auto& content = editionHome()->homeContent;
        EXPECT_EQ(content->appModePanel->visible(), both);
        if (both) {
            EXPECT_EQ(content->appModeTitle->text(), "Print anywhere");
        }
        EXPECT_FALSE(content->transferButton->visible()) << "no device transfers allowed";
    }
}

TEST_F(TGHomeScreen, ATappedTileGoesToProductCreationWithItsCategoryAndNoProduct) {
    composeEditionHome(PHONE);
    openHome();
    serve();
    // Index 1 is the second tile, "Photo books" in the order the first test expects; its category
    // has the code "F" checked below.
    tap(editionHome()->homeContent->maincatsList->getViewAt(1));
    settle();
    EXPECT_EQ(chain(), (std::vector<std::string>{"TGHomeProcess", "CreateProductProcess"}));
    EXPECT_EQ(topName(), "ProductSelectionController");
    ASSERT_TRUE(cart->selectedMaincat);
    EXPECT_EQ(cart->selectedMaincat->code, "F");
    // The variant's empty alternative: only a category was chosen, so the product choice is still
    // to come.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(cart->selectedProduct));
}

TEST_F(TGHomeScreen, AProductFoundBySearchGoesToProductCreation) {
    composeEditionHome(PHONE);
    openHome();
    serve();
    type("calendar");
    // Time moves on between typing and serving, so that a search held back while the customer
    // types has gone out before answers are served.
    advance(1000);
    serve();
    ASSERT_EQ(results().size(), 1u);
    EXPECT_TRUE(showsResults());
    tap(editionHome()->homeContent->productsList->getViewAt(0));
    settle();
    // Creation takes the chosen product past the product choice, to the photos.
    auto flows = chain();
    // Only the first two flows are compared: a chain of four is cut to two, while a chain of one
    // stays as it is, because a plain resize to 2 would pad it with an empty name.
    flows.resize(std::min<std::size_t>(flows.size(), 2));
    EXPECT_EQ(flows, (std::vector<std::string>{"TGHomeProcess", "CreateProductProcess"}));
    auto item = cart->currentCartItem();
    // Unlike a tapped tile, which leaves a category in the cart, the found product is already in
    // the cart's current item.
    ASSERT_TRUE(item && item->getFirstProduct());
    EXPECT_EQ(item->getFirstProduct()->getTitle(), "Wall calendar A3");
}

}  // namespace
}  // namespace mobile::module::home::test
