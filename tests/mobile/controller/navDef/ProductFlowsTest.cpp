// Product creation and editing over the running composition, walked by the
// stand-in screens' buttons: the steps per product family, design
// templates and the category stack, paper and quantity, the terms of the
// in-store mode, a product found by search, the discard questions and the
// save.
#include <gtest/gtest.h>

#include <map>

#include "mobile/controller/navDef/EditProductProcess.h"
#include "support/mobile/standins/designers/DesignerStandIns.h"
#include "mobile/controller/navDef/FlowFixture.h"
#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/controller/navDef/ProductProcesses.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/domain/Book.h"
#include "mobile/model/domain/Cover.h"
#include "mobile/model/events/ShoppingCartEvent.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/service/local/AppSettings.h"
#include "mobile/util/FileCacheUtil.h"

namespace mobile::controller::navDef::test {
namespace {

using model::events::CartRequestEvent;
using model::transient::DesignTemplateCategory;
using model::transient::ProductPriceBreaksLksPtr;

// A step of a walk: the screen expected on top, and the button pressed there.
struct Step {
    const char* screen;
    const char* press;
};

// The design templates the test offers, answered within load.
class ScriptedDesigns : public DesignTemplateList {
public:
    // The key shown in the wait panel while a list is pending; the late-list test expects it as
    // "wait loadingProductDesigns".
    std::optional<std::string> loadingLocale() const override { return "loadingProductDesigns"; }
    // Returns whether the answer is still to come: false means the callback has already run inside
    // this call, true that it is parked in pending until answer().
    bool load(const mobile::ui::LoadCallback& onComplete) override {
        ++loads;
        if (later) {
            pending = onComplete;
            return true;
        }
        (*onComplete)(mobile::ui::DataList::of<DesignTemplateCategory::Child>(designs), std::nullopt);
        return false;
    }
    // Cancelling leaves pending in place, so answer() can still deliver after a cancel.
    void cancel(const mobile::ui::LoadCallback&) override {}
    void synchronize() override { ++synchronised; }
    void setPrintArea(std::optional<PrintArea> area) override { printArea = area; }
    void answer() {
        // pending is cleared before the callback runs, so a callback that loads again can park a
        // new one without losing it. With nothing pending, answer() does nothing.
        auto callback = std::exchange(pending, nullptr);
        if (callback) (*callback)(mobile::ui::DataList::of<DesignTemplateCategory::Child>(designs), std::nullopt);
    }

    std::vector<DesignTemplateCategory::Child> designs;
    // Set it before the flow starts: load() reads it at the moment the step asks for its list.
    bool later = false;
    mobile::ui::LoadCallback pending;
    int loads = 0;
    int synchronised = 0;
    std::optional<PrintArea> printArea;
};

model::transient::DesignTemplatePtr design(const std::string& name) {
    auto made = std::make_shared<model::transient::DesignTemplate>();
    made->name = name;
    return made;
}

// Children may be templates or further categories, so nested calls build a tree: Seasons holds
// Winter and Spring, and Winter holds Snow.
DesignTemplateCategory::Child category(const std::string& name, std::vector<DesignTemplateCategory::Child> children) {
    auto made = std::make_shared<DesignTemplateCategory>();
    made->name = name;
    made->setChildren(std::move(children));
    return made;
}

// Fixture for the creation flows. open() may be called several times in one test, and each call
// swaps in new designs and settings; nextId runs on, so products keep distinct ids.
class ProductFlows : public FlowFixture {
protected:
    void open(const std::string& mode = "mode_standard") {
        // start() comes first because the mappings below go into the injector, and openHome() last
        // so that the home flow begins with them in place.
        start(PHONE, mode);
        designs = std::make_shared<ScriptedDesigns>();
        injector->mapValue<DesignTemplateList>(designs);
        injector->mapSingleton<util::FileCacheUtil>();
        settings = std::make_shared<MemorySettings>();
        injector->mapValue<service::local::AppSettings>(settings);
        // The flows' steps, not the designers: the book is "designed" by its stand-in.
        standins::designers::mapStandIns(*injector, *commands);
        openHome();
    }
    // A priced product of the family, populated, with paper types and price breaks.
    ProductPriceBreaksLksPtr product(const std::string& code, int paperTypes, int priceBreaks, int covers = 0) {
        std::vector<std::pair<int32_t, double>> breaks;
        // The breaks are (1, 5.0), (11, 4.0), (21, 3.0) and so on. With a single break there is no
        // quantity to choose, and the flows skip that step.
        for (int i = 0; i < priceBreaks; ++i) breaks.push_back({1 + 10 * i, 5.0 - i});
        auto entry = cart_test::product(++nextId, breaks, code);
        entry->getProduct()->flagPopulated();
        entry->getProduct()->title = "Product " + code;
        std::vector<model::transient::PaperTypePriceBreakLksPtr> papers;
        for (int i = 0; i < paperTypes; ++i) {
            auto paper = cart_test::paperType(100 + i, 0.5, "page", 0);
            // The first paper is Gloss with id 100, a later one Matte; the tests press these texts
            // as buttons.
            paper->paperType->description1 = i == 0 ? "Gloss" : "Matte";
            papers.push_back(paper);
        }
        entry->paperType = papers;
        // The book family gets a Book with a minimum of 20 pages attached; the other codes go
        // without such an object.
        if (code == "F") {
            auto book = std::make_shared<model::domain::Book>();
            book->minPages = 20;
            entry->getProduct()->setObj(book);
            entry->getProduct()->minImagesPerPage = 1;
        }
        // With covers at 0 the additional objects are left unset. One cover gives Linen (200), two
        // add Leather (201).
        if (covers > 0) {
            std::vector<model::domain::IAdditionalObjPtr> objs;
            for (int i = 0; i < covers; ++i) {
                auto cover = std::make_shared<model::domain::Cover>(200 + i);
                cover->title = i == 0 ? "Linen" : "Leather";
                objs.push_back(cover);
            }
            entry->getProduct()->setAdditionalObjs(objs);
        }
        return entry;
    }
    // Creation started from home with a product found by search.
    void createFromSearch(const ProductPriceBreaksLksPtr& entry) {
        active()->continueWithData(NavData(entry));
        settle();
    }
    void walk(const std::vector<Step>& steps) {
        for (const auto& step : steps) {
            // A fatal assertion returns from walk() alone, so after a wrong screen the calling
            // test still goes on to its own checks.
            ASSERT_EQ(flowTopName(), step.screen);
            pressOnScreen(step.press);
        }
    }
    // The user's settings, in memory.
    class MemorySettings : public service::local::AppSettings {
    public:
        // The base is given a null store; getSetting and save are overridden to use the map
        // instead.
        MemorySettings() : AppSettings(std::shared_ptr<service::local::MutablePropertyStore>()) {}
        std::optional<std::string> getSetting(const std::string& name) const override {
            // A name that was not saved gives nullopt, which keeps "not set" apart from an empty
            // value.
            auto found = values.find(name);
            return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
        }
        void save(const std::string& name, const std::string& value) override { values[name] = value; }
        std::map<std::string, std::string> values;
    };
    std::shared_ptr<ScriptedDesigns> designs;
    // Declared below MemorySettings because a member declaration needs the type's name first; the
    // body of open() above may use it regardless.
    std::shared_ptr<MemorySettings> settings;
    int nextId = 0;
};

TEST_F(ProductFlows, EachFamilyTakesItsStepsFromTheProductToTheSavedItemInTheCart) {
    // The counts decide the steps. Prints (D) with 2 papers and 2 breaks pass paper, photos and
    // quantity before the editor; with 1 and 1 the paper and quantity steps drop out. Books (F)
    // ask paper and quantity after the designer, and two covers add a cover choice in front.
    const struct {
        const char* code;
        int papers, breaks, covers;
        // With templates, Q gains the design step in front of the photos; without them the list is
        // empty and the step is skipped.
        bool templates;
        std::vector<Step> steps;
    } table[] = {
        {"D", 2, 2, 0, false,
         {{"PaperTypeSelectionController", "Gloss"}, {"ImageSelectionScreenController", "Choose two demo photos"},
          {"PriceBreaksQuantityController", "Continue"}, {"PrintsSelectionController", "Add to cart"}}},
        {"D", 1, 1, 0, false,
         {{"ImageSelectionScreenController", "Choose two demo photos"}, {"PrintsSelectionController", "Add to cart"}}},
        {"F", 2, 2, 2, false,
         {{"AdditionalObjSelectionController", "Leather"}, {"ImageSelectionScreenController", "Choose two demo photos"},
          {"BookDesignController", "Add to cart"}, {"PaperTypeSelectionController", "Matte"},
          {"PriceBreaksQuantityController", "Continue"}}},
        {"F", 1, 1, 1, false,
         {{"ImageSelectionScreenController", "Choose two demo photos"}, {"BookDesignController", "Add to cart"}}},
        {"S", 1, 1, 0, false,
         {{"ImageSelectionScreenController", "Choose two demo photos"}, {"CalendarStartDateController", "Continue"},
          {"CalendarDesignController", "Add to cart"}}},
        {"Q", 1, 1, 0, true,
         {{"DesignSelectionController", "Birthday"}, {"ImageSelectionScreenController", "Choose two demo photos"},
          {"CardDesignController", "Add to cart"}}},
        {"Q", 1, 1, 0, false,
         {{"ImageSelectionScreenController", "Choose two demo photos"}, {"CardDesignController", "Add to cart"}}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(std::string(row.code) + " papers " + std::to_string(row.papers) + " breaks " + std::to_string(row.breaks));
        // The checks below expect exactly one saved item and one heard event, so a row must not
        // inherit the cart or the events of the row before it.
        open();
        // open() has just replaced the list, so the templates go in after it and before the flow
        // asks for them.
        if (row.templates) designs->designs = {design("Birthday"), design("Wedding")};
        hear({CartRequestEvent::CART_ITEM_SAVE_REQUESTED});
        createFromSearch(product(row.code, row.papers, row.breaks, row.covers));
        walk(row.steps);
        EXPECT_EQ(flowTopName(), "CartController");
        EXPECT_EQ(chain(), (Lines{"CartProcess"}));
        EXPECT_EQ(heard, (Lines{CartRequestEvent::CART_ITEM_SAVE_REQUESTED}));
        // Has to be fatal: the next line calls front(), which is undefined on an empty container.
        ASSERT_EQ(cart->completedCartItems().size(), 1u) << "the saved item stays in the cart";
        EXPECT_FALSE(cart->completedCartItems().front()->isNewProject());
        EXPECT_FALSE(get<util::FileCacheUtil>()->isCacheLocked()) << "every flow released its cache lock";
    }
}

// Two papers make the paper choice the first step, so one back leaves the flow instead of popping
// to an earlier step. The item already exists at that point, which is why it has to be dropped.
TEST_F(ProductFlows, BackThroughTheStepsOfASearchHitEndsTheFlowAndDropsItsItem) {
    open();
    createFromSearch(product("D", 2, 1));
    ASSERT_EQ(flowTopName(), "PaperTypeSelectionController");
    EXPECT_EQ(cart->loadedCartItems().size(), 1u);
    pressOnScreen("navigateBack");
    EXPECT_EQ(flowTopName(), "HomeScreenController");
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
    EXPECT_TRUE(cart->loadedCartItems().empty()) << "the created item is gone";
    EXPECT_FALSE(cart->selectedMaincat);
}

// Two covers give a choice and with it the add-on event; a single cover is picked by the flow, so
// the event list ends with the product. The second open() has to start from an empty analytics
// list.
TEST_F(ProductFlows, ASingleCoverIsTakenWithoutAScreenOrAnEventAndAChosenCoverIsReported) {
    open();
    createFromSearch(product("F", 1, 1, 2));
    pressOnScreen("Linen");
    EXPECT_EQ(analytics->events, (Lines{"CATEGORY_SELECTED", "PRODUCT_SELECTED", "ADD_ON_OPTION_SELECTED"}));
    open();
    createFromSearch(product("F", 1, 1, 1));
    EXPECT_EQ(flowTopName(), "ImageSelectionScreenController");
    EXPECT_EQ(analytics->events, (Lines{"CATEGORY_SELECTED", "PRODUCT_SELECTED"}));
}

TEST_F(ProductFlows, ACardDesignWithoutImageHoldersSkipsThePhotos) {
    open();
    designs->designs = {design("Blank")};
    createFromSearch(product("Q", 1, 1));
    // The parser result is handed over directly instead of pressing Blank, which fixes the number
    // of image holders at zero.
    auto none = std::make_shared<model::transient::SVGParserResult>();
    none->numImageHolders = 0;
    ASSERT_EQ(flowTopName(), "DesignSelectionController");
    active()->continueWithData(NavData(none));
    settle();
    EXPECT_EQ(flowTopName(), "CardDesignController");
}

// The levels are the top, Seasons and Winter. Choosing Snow leads on to the photos; three backs
// then show Winter's content, Seasons' content and the top, each recognised by a button it holds.
TEST_F(ProductFlows, BackFromPhotosAfterASubCategoryShowsItAndBackAgainWalksUp) {
    open();
    designs->designs = {category("Seasons", {category("Winter", {design("Snow")}), design("Spring")})};
    createFromSearch(product("Q", 1, 1));
    walk({{"DesignSelectionController", "Seasons"}, {"DesignSelectionController", "Winter"},
          {"DesignSelectionController", "Snow"}});
    ASSERT_EQ(flowTopName(), "ImageSelectionScreenController");
    pressOnScreen("navigateBack");
    ASSERT_EQ(flowTopName(), "DesignSelectionController");
    EXPECT_TRUE(buttonReading(flowTop()->view(), "Snow")) << "the sub-category the template came from";
    pressOnScreen("navigateBack");
    EXPECT_TRUE(buttonReading(flowTop()->view(), "Winter")) << "its parent";
    pressOnScreen("navigateBack");
    EXPECT_TRUE(buttonReading(flowTop()->view(), "Seasons")) << "the top level";
    // Walking back up reports nothing: the last event is still a design selection. The number of
    // events is printed if the check fails.
    EXPECT_EQ(analytics->events.back(), "DESIGN_SELECTED") << analytics->events.size();
}

// loads and synchronised are counted apart: books and calendars refresh the source once without
// asking for the list, and L does neither.
TEST_F(ProductFlows, BooksAndCalendarsSkipTheDesignScreenButStillRefreshTheSourceAndStylesDoNot) {
    for (const char* code : {"F", "S", "L"}) {
        SCOPED_TRACE(code);
        open();
        designs->designs = {design("Birthday")};
        createFromSearch(product(code, 1, 1, 1));
        // The std::string makes this a comparison of text; == on two const char* would compare
        // addresses.
        EXPECT_EQ(flowTopName(), std::string(code) == "L" ? "FairyStyleController" : "ImageSelectionScreenController")
            << "no design screen";
        EXPECT_EQ(designs->loads, 0);
        EXPECT_EQ(designs->synchronised, std::string(code) == "L" ? 0 : 1);
    }
}

// An immediate answer and a late one take different ways through the step: when load() returns
// false the list is already there, while true brings up the wait panel until the callback runs.
TEST_F(ProductFlows, AnEmptyDesignListSkipsTheStepAndALateListClearsItsWaitPanel) {
    open();
    createFromSearch(product("Q", 1, 1));
    EXPECT_EQ(flowTopName(), "ImageSelectionScreenController") << "no templates: no design screen";
    EXPECT_TRUE(alerts->said.empty()) << "a list at hand shows no wait panel";
    open();
    designs->later = true;
    designs->designs = {design("Birthday")};
    createFromSearch(product("Q", 1, 1));
    EXPECT_EQ(alerts->said, (Lines{"wait loadingProductDesigns"}));
    // The flow waits until the parked callback is run here; afterwards the panel is cleared once
    // and the design screen follows.
    designs->answer();
    settle();
    EXPECT_EQ(alerts->said, (Lines{"wait loadingProductDesigns", "clearWait"}));
    EXPECT_EQ(flowTopName(), "DesignSelectionController");
}

// open() is called once, because a second call would bring new, empty settings and lose the
// agreement.
TEST_F(ProductFlows, TheInStoreModeShowsTheTermsUntilAgreedAndDecliningLeavesHome) {
    open("mode_byod_kiosk");
    createFromSearch(product("D", 1, 1));
    ASSERT_EQ(flowTopName(), "TermsController");
    pressOnScreen("Decline");
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
    EXPECT_EQ(flowTopName(), "HomeScreenController");
    // Declining left no agreement behind, so the terms come up again and Accept can be pressed.
    createFromSearch(product("D", 1, 1));
    pressOnScreen("Accept");
    EXPECT_EQ(flowTopName(), "ImageSelectionScreenController");
    EXPECT_EQ(settings->getSetting("termsOfServiceAgreed"), "true");
    // Back leads out of the flow, so that home can take the third product.
    pressOnScreen("navigateBack");
    createFromSearch(product("D", 1, 1));
    EXPECT_EQ(flowTopName(), "ImageSelectionScreenController") << "agreed: no terms";
}

// C is a code the creation flow does not take. The process stays in the chain while the alert is
// open, so the end of the flow hangs on the ok answer.
TEST_F(ProductFlows, AnUnsupportedSearchHitAlertsAndEndsTheFlowWhenTheAlertCloses) {
    open();
    auto entry = product("C", 1, 1);
    createFromSearch(entry);
    EXPECT_EQ(alerts->said, (Lines{"show productNotSupported"}));
    EXPECT_TRUE(cart->loadedCartItems().empty()) << "no cart item is created";
    EXPECT_EQ(chain(), (Lines{"HomeProcess", "CreateProductProcess"}));
    answerAlert("ok");
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
}

// --- editing ---------------------------------------------------------------------

class EditProduct : public ProductFlows {
protected:
    // A saved item of the family opened from the cart.
    void editSaved(const std::string& code, int papers = 1, int breaks = 1) {
        open();
        auto item = cart->addCartItem(product(code, papers, breaks));
        // Ties the item to a saved record by its unique id. It is attached before CartProcess
        // opens the cart, so the item is a saved one from the first showing on.
        item->savedCartItem = std::make_shared<model::domain::SavedCartItem>(0, 1, item->uniqueId());
        manager->setCurrentProcess("CartProcess", false, true);
        settle();
        // product() titled the entry "Product " plus the code, so F is opened by the button "Edit
        // Product F".
        pressOnScreen("Edit Product " + code);
    }
};

// Three backs are compared: an unchanged design leaves silently, a changed one stays after No, and
// a changed one leaves after Yes with its change flag reset.
TEST_F(EditProduct, BackFromADesignerAsksOnlyAfterAChangeAndYesRestoresTheDesign) {
    editSaved("F");
    ASSERT_EQ(flowTopName(), "BookDesignController");
    pressOnScreen("navigateBack");
    EXPECT_TRUE(alerts->said.empty());
    EXPECT_EQ(flowTopName(), "CartController") << "the cart shows again";
    pressOnScreen("Edit Product F");
    cart->currentCartItem()->setChanged(true);
    pressOnScreen("navigateBack");
    EXPECT_EQ(alerts->said, (Lines{"ask discardChangesAndGoBack"}));
    answerAlert("genericNo");
    EXPECT_EQ(flowTopName(), "BookDesignController");
    pressOnScreen("navigateBack");
    answerAlert("genericYes");
    EXPECT_FALSE(cart->currentCartItem()->isChanged()) << "the design went back";
    EXPECT_EQ(flowTopName(), "CartController");
}

// The question is raised by another process taking over, not by the back button, and has its own
// text. After No the designer is still on top, so the second request has to be answered anew.
TEST_F(EditProduct, LeavingAChangedDesignForAnotherFlowAsks) {
    editSaved("Q");
    cart->currentCartItem()->setChanged(true);
    manager->setCurrentProcess("HomeProcess", false);
    settle();
    EXPECT_EQ(alerts->said, (Lines{"ask discardChangesAndLeave"}));
    answerAlert("genericNo");
    EXPECT_EQ(flowTopName(), "CardDesignController");
    manager->setCurrentProcess("HomeProcess", false);
    settle();
    answerAlert("genericYes");
    EXPECT_EQ(chain(), (Lines{"HomeProcess"}));
}

TEST_F(EditProduct, AFailedSaveAlertsAndTheRepeatedSaveFinishesOnceAndAnswersForOtherItemsAreIgnored) {
    editSaved("D");
    hear({"checkPromotion"});
    int requests = 0;
    model::transient::CartItemPtr saving;
    // The handler just counts and keeps the item, so the save stays pending until the test sends
    // an answer. The cast to a reference throws std::bad_cast if the event is of another class.
    intercept(CartRequestEvent::CART_ITEM_SAVE_REQUESTED, [&](platform::Event& e) {
        ++requests;
        saving = dynamic_cast<CartRequestEvent&>(e).cartItem;
    });
    pressOnScreen("Add to cart");
    pressOnScreen("Add to cart");
    EXPECT_EQ(requests, 1) << "a pending save sends nothing more";
    // The same family but a different item: the flow has to match the answer by its item, not by
    // the event type alone.
    send<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVED, cart_test::item(product("D", 1, 1), "other"));
    EXPECT_EQ(flowTopName(), "PrintsSelectionController") << "an answer for another item is not this flow's";
    // The error ends the pending state, so the next press sends request number 2 instead of being
    // swallowed like the second press above.
    send<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVE_ERROR, saving);
    EXPECT_EQ(alerts->said, (Lines{"show errorSavingProject"}));
    answerAlert("ok");
    pressOnScreen("Add to cart");
    EXPECT_EQ(requests, 2);
    send<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVED, saving);
    // The repeated success finds the flow already finished, so ADDED_TO_CART has to stay at 1.
    send<CartRequestEvent>(CartRequestEvent::CART_ITEM_SAVED, saving);
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "ADDED_TO_CART"), 1);
    EXPECT_EQ(flowTopName(), "CartController");
}

// Three breaks put the quantity step after the photos. The item is marked changed, yet back asks
// nothing, since no designer has been opened at this point.
TEST_F(EditProduct, ANewPrintWithSeveralBreaksAsksTheQuantityFirstAndBackFromItPopsWithoutAQuestion) {
    open();
    hear({"checkPromotion"});
    createFromSearch(product("D", 1, 3));
    pressOnScreen("Choose two demo photos");
    ASSERT_EQ(flowTopName(), "PriceBreaksQuantityController");
    cart->currentCartItem()->setChanged(true);
    pressOnScreen("navigateBack");
    EXPECT_TRUE(alerts->said.empty());
    EXPECT_EQ(flowTopName(), "ImageSelectionScreenController");
    EXPECT_TRUE(heard.empty()) << "no prints editor yet, so no promotion check";
}

TEST_F(EditProduct, EditingAnExistingPrintChecksThePromotionsAgain) {
    start(PHONE);
    hear({"checkPromotion"});
    auto item = cart->addCartItem(cart_test::product(5, {{1, 2.0}}, "D"));
    item->savedCartItem = std::make_shared<model::domain::SavedCartItem>(0, 1, item->uniqueId());
    manager->setCurrentProcess("CartProcess", false, true);
    settle();
    // The title is read from the item because this product does not come from product(), which
    // sets its own. The macro ends the test here if the press fails fatally, before the checks
    // below.
    ASSERT_NO_FATAL_FAILURE(pressOnScreen("Edit " + item->getFirstProduct()->getTitle()));
    EXPECT_EQ(flowTopName(), "PrintsSelectionController");
    // Exactly one check is expected for opening the editor; a second one would lengthen the list
    // and fail the test.
    EXPECT_EQ(heard, (Lines{"checkPromotion"}));
}

}  // namespace
}  // namespace mobile::controller::navDef::test
