// The events that follow a product into the cart and the order through
// checkout and payment, each compared as JSON (sorted keys, number kinds
// kept) with what reaches the Mixpanel facade.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/Cover.h"
#include "mobile/model/domain/GroupLevel.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/PaperType.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/transient/CartItem.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/model/transient/GroupLevelNode.h"
#include "mobile/model/transient/JobDetail.h"
#include "mobile/model/transient/Order.h"
#include "mobile/model/transient/PaperTypeEntries.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/analytics/AnalyticsFacades.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/module/analytics/events/MPCartEvents.h"
#include "mobile/module/analytics/events/MPCheckoutEvents.h"
#include "mobile/module/analytics/events/CheckoutValues.h"
#include "project_designer/views/containers/TemplateVO.h"

using namespace mobile::module::analytics::events;
namespace d = mobile::model::domain;
namespace t = mobile::model::transient;
using mobile::module::analytics::events::LogisticChoices;
using mobile::module::analytics::events::PaymentMethod;

namespace {

// A priced entry of one product: its title, description and price for one
// item (its sale price below that when on promotion).
t::ProductPriceBreaksLksPtr entry(int id, const std::string& title, const std::string& description, double price,
                                  double sale = -1, const std::string& maincat = "F") {
    // The id serves both the product and its price break. A product has exactly one break here, so
    // its price does not depend on the quantity.
    auto product = std::make_shared<d::Product>(id);
    product->title = title;
    product->description = description;
    product->maincatCode = maincat;
    auto priceBreak = std::make_shared<d::ProductPriceBreak>(price, 1, id);
    auto made = std::make_shared<t::ProductPriceBreaksLks>(product, std::vector<d::ProductPriceBreakPtr>{priceBreak});
    // A negative sale means no promotion, so 0 remains usable as a sale price. Setting it after
    // the entry is built still works, because the entry was given a pointer to this same price
    // break.
    if (sale >= 0) priceBreak->setSalePrice(sale);  // as a promotion gives it
    return made;
}

// An order line of a total price and a promotion discount.
t::JobDetailPtr line(const t::ProductPriceBreaksLksPtr& product, int quantity, double total, double discount = 0,
                     const char* type = t::JobDetail::MASTER_PRODUCT_TYPE) {
    // The total is for the whole line, not for one item: the ten extra pages in book() cost 5.004
    // together. The type separates master products from extras, which matters when an order's
    // items are counted.
    auto l = std::make_shared<t::JobDetail>(product);
    l->type = type;
    l->setQuantity(quantity);
    l->setIntTotalPrice(total);
    l->setPromoDiscount(discount);
    return l;
}

// A cart item whose order lines and total quantity the test gives.
class Item : public t::CartItem {
public:
    // Gives every item the category, product and quantity that the shared BOOK text describes, so
    // a test sets only what it wants to differ.
    Item() : CartItem(std::make_shared<cart_test::FakeTranslator>(), "item", "5.7.0", 0.0) {
        auto maincat = std::make_shared<d::Maincat>();
        maincat->code = "F";
        maincat->description = "Photo books";
        setMaincat(maincat);
        // BOOK repeats this id, title and description; a change here has to be made there too.
        addProduct(entry(301, "Photo book A4", "Hard cover", 24.95));
        setQuantity(1);
    }
    std::vector<t::JobDetailPtr> lines;
    // Any value from 0 up replaces the total quantity; -1 falls back to the item's own quantity.
    int total = -1;
    // Returns the test's lines in place of computed ones, so the prices and discounts in the
    // reports follow directly from the numbers given in a case.
    std::vector<t::JobDetailPtr> getJobDetails() const override { return lines; }
    int32_t totalQuantity() const override { return total >= 0 ? total : getQuantity(); }
};

// The amounts are picked to need rounding: 24.95 less a discount of 5 is 19.95, and the extra
// pages bring it to 24.954, which is reported as 24.95 with a promoDiscount of 5.
std::shared_ptr<Item> book() {
    auto item = std::make_shared<Item>();
    item->lines = {line(item->getFirstProduct(), 1, 24.95, 5.0), line(entry(900, "Extra pages", "", 0.5), 10, 5.004)};
    return item;
}

// The properties that product events share, written without braces so that props() can add others.
// Title and description are joined by " - ".
const char* BOOK = R"("maincat":"F","maincatName":"Photo books","productDescription":"Photo book A4 - Hard cover","productId":301)";

// Puts the braces around the shared properties and adds the event's own after a comma; with none
// to add, no comma is left behind. The order of keys does not matter, as sortedReport() sorts them
// later.
std::string props(const std::string& own, const std::string& more = "") {
    std::string text = "{" + own;
    if (!more.empty()) text += "," + more;
    return text + "}";
}

// These fields reach the reports as designName, designId and designSupplier. The variable's
// trailing underscore is needed because template is a keyword.
std::shared_ptr<t::DesignTemplate> design() {
    auto template_ = std::make_shared<t::DesignTemplate>();
    template_->name = "Birthday";
    template_->templateId = "T-17";
    template_->supplierId = "acme";
    return template_;
}

// The outermost category comes first, and the reports keep that order in two parallel lists: the
// names Occasions and Birthdays, and the ids 4 and 12.
DesignCategoryPath categories() {
    auto top = std::make_shared<t::DesignTemplateCategory>();
    top->categoryId = 4;
    top->name = "Occasions";
    auto inner = std::make_shared<t::DesignTemplateCategory>();
    inner->categoryId = 12;
    inner->name = "Birthdays";
    return {top, inner};
}

// Holds the function that tracks the events and the reports expected from it. The expected JSON
// may list its keys in any order, but the reports themselves must be in the order of tracking.
struct OrderEventCase {
    const char* name;
    std::function<void()> report;
    std::vector<std::string> sent;
};

// Each case starts with an initialised Mixpanel facade and leaves the shared price rounding as it
// found it.
class OrderEvents : public analytics_test::AnalyticsFacades, public ::testing::WithParamInterface<OrderEventCase> {
protected:
    void SetUp() override {
        AnalyticsFacades::SetUp();
        mixpanel().init(false);
    }
    void TearDown() override {
        // The number of decimals is shared by the whole process and one case sets it to 0. Putting
        // it back here, and not in that case, also covers a case that fails; otherwise later cases
        // would round to whole amounts.
        t::PriceRounding::currencyDecimals = 2;
        AnalyticsFacades::TearDown();
    }
};

// "NAME {json}" with the JSON's keys sorted, as the reports are compared.
std::string sortedReport(const std::string& sent) {
    // Splits at the first space only, since event names have none but the JSON may. The default
    // nlohmann object keeps its keys sorted, so parsing and dumping turns {"b":1,"a":2} into
    // {"a":2,"b":1}. Malformed JSON in a case makes parse throw.
    const auto space = sent.find(' ');
    return sent.substr(0, space) + " " + nlohmann::json::parse(sent.substr(space + 1)).dump();
}

TEST_P(OrderEvents, EachEventSendsItsNameAndExactlyItsProperties) {
    GetParam().report();
    std::vector<std::string> expected;
    // Only the expected side is sorted; the recorded reports are compared as they are and so must
    // already have sorted keys.
    for (const auto& s : GetParam().sent) expected.push_back("track " + sortedReport(s));
    EXPECT_EQ(mixpanelReports(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    CartItem, OrderEvents,
    ::testing::Values(
        OrderEventCase{"CartEventsSumTheLinesLessTheirDiscountsRounded",
                  [] {
                      // The two flags choose only the workflowMode: false and true give "product
                      // selection", false and false "from cart", true and false "from saved for
                      // later". Price, discount and quantity stay the same in all of them.
                      auto item = book();
                      MPAddedToCart(*item, false, true).track();
                      MPAddedToCart(*item, false, false).track();
                      MPAddedToCart(*item, true, false).track();
                      MPSavedForLater(*item).track();
                  },
                  {"ADDED_TO_CART " + props(BOOK, R"("price":24.95,"promoDiscount":5,"quantity":1,"workflowMode":"product selection")"),
                   "ADDED_TO_CART " + props(BOOK, R"("price":24.95,"promoDiscount":5,"quantity":1,"workflowMode":"from cart")"),
                   "ADDED_TO_CART " + props(BOOK, R"("price":24.95,"promoDiscount":5,"quantity":1,"workflowMode":"from saved for later")"),
                   "SAVED_FOR_LATER " + props(BOOK, R"("price":24.95,"promoDiscount":5,"quantity":1)")}},
        OrderEventCase{"RemovedFromSavedForLaterCarriesNothing",
                  [] {
                      // The item keeps its priced lines from book() throughout, so the zeros in
                      // both reports come from the state of the item and not from missing lines.
                      auto item = book();
                      // A quantity of 0 marks the item as saved for later: workflowMode says so,
                      // and price, discount and quantity are all 0.
                      item->setQuantity(0);
                      MPRemovedFromCart(*item).track();
                      item->setQuantity(2);
                      // A disabled item also reports zeros, even for the quantity, although 2 was
                      // just set. Its workflowMode is "from cart", because that follows the
                      // quantity and not the disabled flag.
                      item->disabled = true;
                      MPRemovedFromCart(*item).track();
                  },
                  {"REMOVED_FROM_CART " + props(BOOK, R"("price":0,"promoDiscount":0,"quantity":0,"workflowMode":"from saved for later")"),
                   "REMOVED_FROM_CART " + props(BOOK, R"("price":0,"promoDiscount":0,"quantity":0,"workflowMode":"from cart")")}},
        OrderEventCase{"PrintsCountEveryPrintAndATinyDiscountIsNone",
                  [] {
                      auto prints = std::make_shared<Item>();
                      prints->total = 5;  // prints of 3 and 2
                      // The lines add up to 0.9 + 0.6 = 1.5. The discount of 0.00005 disappears in
                      // the report, which shows 0. The quantity of 5 comes from totalQuantity(),
                      // as the item's own quantity is still 1.
                      prints->lines = {line(prints->getFirstProduct(), 3, 0.9, 0.00005), line(prints->getFirstProduct(), 2, 0.6)};
                      MPSavedForLater(*prints).track();
                  },
                  {"SAVED_FOR_LATER " + props(BOOK, R"("price":1.5,"promoDiscount":0,"quantity":5)")}},
        OrderEventCase{"ProductDescriptionLeavesOutAnEmptyPart",
                  [] {
                      auto item = std::make_shared<Item>();
                      // Replaces the product that the constructor added, so 302 becomes the first
                      // product. With an empty description the report says "Poster", without a
                      // trailing " - ".
                      item->getProductsLks() = {entry(302, "Poster", "", 9.0)};
                      MPDesignSelectionStarted(*item, false).track();
                  },
                  {R"(DESIGN_SELECTION_STARTED {"maincat":"F","maincatName":"Photo books","productDescription":"Poster","productId":302,"workflowMode":"product selection"})"}},
        OrderEventCase{"ProductSelectedWithItsPromotionAndGroupLevels",
                  [] {
                      auto item = std::make_shared<Item>();
                      // The sale price of 19.956 is reported as 19.96 and the promotion as 24.95 -
                      // 19.956 = 4.994, which rounds to 4.99.
                      item->getProductsLks() = {entry(301, "Photo book A4", "Hard cover", 24.95, 19.956)};
                      auto level = [](int id, const char* name) {
                          auto l = std::make_shared<d::GroupLevel>(id);
                          l->description = name;
                          return l;
                      };
                      auto root = std::make_shared<t::GroupLevelNode>();  // the main category's, without a level
                      auto books = std::make_shared<t::GroupLevelNode>(7);
                      books->setGroupLevel(level(7, "Books"));
                      auto hard = std::make_shared<t::GroupLevelNode>(9);
                      hard->setGroupLevel(level(9, "Hard covers"));
                      root->children() = std::vector<t::GroupLevelNodePtr>{};
                      root->addChild(books);
                      books->children() = std::vector<t::GroupLevelNodePtr>{};
                      books->addChild(hard);
                      // Only the deepest node is passed, so the path is found by going up through
                      // its parents and is then given from the top down: ids 7 and 9. The root has
                      // no level and adds nothing to it.
                      MPProductSelected(*item, hard.get()).track();
                      // Without a node both group level keys are left out, not sent as empty
                      // lists.
                      MPProductSelected(*item, nullptr).track();
                  },
                  {"PRODUCT_SELECTED " + props(BOOK, R"("groupLevelIds":[7,9],"groupLevelPath":["Books","Hard covers"],"price":19.96,"promoDiscount":4.99)"),
                   "PRODUCT_SELECTED " + props(BOOK, R"("price":19.96,"promoDiscount":4.99)")}},
        OrderEventCase{"AddOnsByTheirKind",
                  [] {
                      auto item = book();
                      // The price is that of all pages at the sale price: 4 x 0.45 = 1.8, and not
                      // 4 x 0.5 = 2 from the entry. The id and the description come from the
                      // product.
                      auto pages = std::make_shared<t::JobDetailExtraPage>(entry(900, "Extra pages", "Matt", 0.5));
                      pages->numOfPages = 4;
                      pages->salePricePerPage = 0.45;
                      MPAddOnOptionSelected(*item, *pages).track();
                      // The reported id is the remote product id 56, not the paper type's own 55.
                      // The price 1.254 rounds to 1.25, and the empty second description leaves
                      // just "Lustre".
                      auto paper = std::make_shared<d::PaperType>(55);
                      paper->paperTypeProductRemoteId = 56;
                      paper->description1 = "Lustre";
                      paper->description2 = "";
                      paper->price = 1.254;
                      MPAddOnOptionSelected(*item, t::PaperTypePriceBreakLks(paper)).track();
                      // A cover has its title as the description and a quantity of 1, but no
                      // price, so addOnOptionPrice is absent from its report.
                      d::Cover cover(88);
                      cover.title = "Linen";
                      MPAddOnOptionSelected(*item, &cover).track();
                      // The cast gives the null argument the type of the pointer overload. With no
                      // add-on, only the properties of the product are sent.
                      MPAddOnOptionSelected(*item, static_cast<const d::IAdditionalObj*>(nullptr)).track();
                  },
                  {"ADD_ON_OPTION_SELECTED " + props(BOOK, R"("addOnDescription":"Extra pages - Matt","addOnOption":"extra pages","addOnOptionId":900,"addOnOptionPrice":1.8,"addOnOptionQty":4)"),
                   "ADD_ON_OPTION_SELECTED " + props(BOOK, R"("addOnDescription":"Lustre","addOnOption":"paper type","addOnOptionId":56,"addOnOptionPrice":1.25,"addOnOptionQty":1)"),
                   "ADD_ON_OPTION_SELECTED " + props(BOOK, R"("addOnDescription":"Linen","addOnOption":"cover","addOnOptionId":88,"addOnOptionQty":1)"),
                   "ADD_ON_OPTION_SELECTED " + props(BOOK)}},
        OrderEventCase{"BackgroundAndPhotoLayout",
                  [] {
                      auto item = book();
                      // The top byte of the colour is dropped and the rest is written as six
                      // lower-case hex digits. The leading zero is kept, so 0xFF0A0BCC becomes
                      // "0x0a0bcc".
                      MPBackgroundSelected(*item, 0xFF0A0BCCu).track();
                      d::PageLayout layout(31);
                      // The holderCount in the report comes from this number; no holders have to
                      // be added to the layout.
                      layout.setNumHolders(3);
                      MPPhotoLayoutSelected(*item, layout).track();
                  },
                  {"BACKGROUND_SELECTED " + props(BOOK, R"("background":"0x0a0bcc")"),
                   "PHOTO_LAYOUT_SELECTED " + props(BOOK, R"("holderCount":3,"photoLayoutId":31)")}},
        OrderEventCase{"PersonalisationFromSelectionOrCartWithItsDesign",
                  [] {
                      auto item = book();
                      project_designer::views::containers::TemplateVO vo("T-3", "Classic", "acme");
                      // With no saved cart item behind it, the editing counts as started from the
                      // product selection, and the template supplies the three design properties.
                      MPProductEditingStarted(*item, &vo).track();
                      // A saved cart item alone changes the workflowMode to "from cart". The null
                      // template in the next call only removes the design properties.
                      item->savedCartItem = std::make_shared<d::SavedCartItem>();
                      MPProductEditingStarted(*item, nullptr).track();
                  },
                  {"PRODUCT_PERSONALISATION_STARTED " + props(BOOK, R"("designId":"T-3","designName":"Classic","designSupplier":"acme","workflowMode":"product selection")"),
                   "PRODUCT_PERSONALISATION_STARTED " + props(BOOK, R"("workflowMode":"from cart")")}},
        OrderEventCase{"DesignEventsWithTheirCategoryPath",
                  [] {
                      auto item = book();
                      // The last flag chooses the mode: false is sent as "product selection" and
                      // true as "product design".
                      MPDesignSelected(*item, *design(), categories(), false).track();
                      MPDesignSelectionSkpped(*item, categories(), true).track();
                      // An empty category path leaves out both categoryPath and categoryPathIds.
                      // The reason NO_HOLDERS is sent as the error text "No holders".
                      MPDesignFailedToLoad(*item, *design(), {}, true, MPDesignFailedToLoad::NO_HOLDERS).track();
                      MPDesignSelectionStarted(*item, true).track();
                  },
                  {"DESIGN_SELECTED " + props(BOOK, R"("categoryPath":["Occasions","Birthdays"],"categoryPathIds":[4,12],"designId":"T-17","designName":"Birthday","designSupplier":"acme","workflowMode":"product selection")"),
                   "DESIGN_SELECTION_SKIPPED " + props(BOOK, R"("categoryPath":["Occasions","Birthdays"],"categoryPathIds":[4,12],"workflowMode":"product design")"),
                   "DESIGN_FAILED_TO_LOAD " + props(BOOK, R"("designId":"T-17","designName":"Birthday","designSupplier":"acme","error":"No holders","workflowMode":"product design")"),
                   "DESIGN_SELECTION_STARTED " + props(BOOK, R"("workflowMode":"product design")")}},
        OrderEventCase{"ACurrencyWithoutDecimalsRoundsToWholeAmounts",
                  [] {
                      // Has to be set before the event is tracked. With no decimals 12.6 is sent
                      // as 13; TearDown() restores the usual two.
                      t::PriceRounding::currencyDecimals = 0;
                      auto item = std::make_shared<Item>();
                      item->lines = {line(item->getFirstProduct(), 1, 12.6)};
                      MPSavedForLater(*item).track();
                  },
                  {"SAVED_FOR_LATER " + props(BOOK, R"("price":13,"promoDiscount":0,"quantity":1)")}}),
    [](const auto& info) { return std::string(info.param.name); });

// An order of three jobs whose master lines are in "D", "L" and "D".
std::shared_ptr<t::Order> order(bool delivery, bool taxInclusive = true) {
    // The totals are set directly and are not the sum of the jobs below, which serve only for the
    // maincats and the number of items.
    auto o = std::make_shared<t::Order>();
    o->isDelivery = delivery;
    o->taxInclusive = taxInclusive;
    // With tax included the logisticPrice is 7.5 as it stands; with tax excluded the fee's tax is
    // added, giving 8.25.
    o->shippingFee = 7.5;
    o->shippingFeeTax = 0.75;
    // The order total follows the same rule: 60.124 is reported as 60.12 with tax included, and as
    // 60.124 + 6 = 66.124, so 66.12, with tax excluded.
    o->orderTotal = 60.124;
    o->orderTaxTotal = 6.0;
    o->imagesSelectedTotal = 30;
    o->imagesUsedTotal = 24;
    // Reported only when the order has promotions; most cases set none and therefore expect a
    // promoDiscount of 0.
    o->promoDiscountTotal = 4.0;
    // "D" comes twice to show that maincats names each code once, in the order of first
    // appearance: D, L.
    for (const char* code : {"D", "L", "D"}) {
        auto job = std::make_shared<t::Job>();
        job->maincat = code;
        // Only master lines count as items: three jobs of 2 make numItems 6. Counting the extra
        // page lines of 9 as well would give 33.
        job->jobDetails = {line(entry(1, "x", "", 1, -1, code), 2, 2),
                           line(entry(2, "y", "", 1, -1, code), 9, 9, 0, t::JobDetail::EXTRA_PAGE_TYPE)};
        o->jobs().push_back(job);
    }
    return o;
}

// Without a store the choices stay empty, and the report leaves out the store and every property
// of its place.
LogisticChoices pickUp(bool withStore) {
    LogisticChoices choices;
    if (withStore) {
        // The report takes the store's name and the country code "AU"; neither the street nor the
        // country's full name appears in it.
        auto store = std::make_shared<d::Store>("1 Main St", "Brisola Central", "Australia", "AU");
        store->postCode = "2000";
        store->state = "NSW";
        store->suburb = "Sydney";
        choices.selectedStore = store;
    }
    return choices;
}

// The address is filled in completely, with street, e-mail and names, so that the cases can show
// that only country code, postcode, state and suburb are sent. The restored flag affects nothing
// but the workflowMode of the logistics event.
LogisticChoices delivery(bool restored = false) {
    LogisticChoices choices;
    choices.deliveryAddress = std::make_shared<t::Address>(5, "9 Side Rd", "", "New Zealand", "NZ", "", "a@b.c", "Ann",
                                                           "Lee", "6011", "Wellington", "Te Aro");
    choices.isRestoredFromPreferences = restored;
    return choices;
}

INSTANTIATE_TEST_SUITE_P(
    Order, OrderEvents,
    ::testing::Values(
        OrderEventCase{"PickUpAtAStoreNamesTheStoreAndItsPlace",
                  [] { MPCheckoutStarted(*order(false), pickUp(true)).track(); },
                  {std::string("CHECKOUT_STARTED ") +
                   R"({"country":"AU","imagesSelected":30,"imagesUsed":24,"logisticPrice":7.5,"logisticType":"pickup","maincats":["D","L"],"numItems":6,"orderTotal":60.12,"postcode":"2000","promoDiscount":0,"state":"NSW","store":"Brisola Central","suburb":"Sydney"})"}},
        OrderEventCase{"PickUpWithoutAStoreHasNoPlace",
                  [] { MPCheckoutComplete(*order(false), pickUp(false)).track(); },
                  {R"(CHECKOUT_COMPLETE {"imagesSelected":30,"imagesUsed":24,"logisticPrice":7.5,"logisticType":"pickup","maincats":["D","L"],"numItems":6,"orderTotal":60.12,"promoDiscount":0})"}},
        OrderEventCase{"DeliveryWithTaxExcludedAddsTheTaxesAndNoStreet",
                  [] {
                      auto o = order(true, false);
                      // One entry, even a null one, is enough for the order to count as having a
                      // promotion, so the promoDiscount becomes 4 instead of 0.
                      o->setPromotions({nullptr});
                      MPCheckoutAbandoned(*o, delivery()).track();
                  },
                  {std::string("CHECKOUT_ABANDONED ") +
                   R"({"country":"NZ","imagesSelected":30,"imagesUsed":24,"logisticPrice":8.25,"logisticType":"delivery","maincats":["D","L"],"numItems":6,"orderTotal":66.12,"postcode":"6011","promoDiscount":4,"state":"Wellington","suburb":"Te Aro"})"}},
        OrderEventCase{"LogisticsSelectedCarriesLogisticsOnlyAndHowTheyCame",
                  [] {
                      // The three calls differ only in workflowMode. Choices made afresh give
                      // "first time selection" and restored ones "pre-populated", but a last
                      // argument of true outranks both with "updated from checkout". Each
                      // temporary order lives until its statement ends, after track() has run.
                      MPLogisticsSelected(*order(true), delivery(), false).track();
                      MPLogisticsSelected(*order(true), delivery(true), false).track();
                      MPLogisticsSelected(*order(true), delivery(true), true).track();
                  },
                  {R"(LOGISTICS_SELECTED {"country":"NZ","logisticPrice":7.5,"logisticType":"delivery","postcode":"6011","state":"Wellington","suburb":"Te Aro","workflowMode":"first time selection"})",
                   R"(LOGISTICS_SELECTED {"country":"NZ","logisticPrice":7.5,"logisticType":"delivery","postcode":"6011","state":"Wellington","suburb":"Te Aro","workflowMode":"pre-populated"})",
                   R"(LOGISTICS_SELECTED {"country":"NZ","logisticPrice":7.5,"logisticType":"delivery","postcode":"6011","state":"Wellington","suburb":"Te Aro","workflowMode":"updated from checkout"})"}},
        OrderEventCase{"PaymentMethodsByTheirNames",
                  [] {
                      auto o = order(false);
                      MPPaymentSelected(*o, PaymentMethod::PAY_AT_STORE).track();
                      MPPaymentSelected(*o, PaymentMethod::ZERO_PAYMENT).track();
                      // This order excludes tax, so its total is 66.12, while the two payments
                      // before it report 60.12.
                      MPPaymentSelected(*order(false, false), PaymentMethod::QUICKPAY_V10).track();
                      // The parts of the error are joined by " - ". In the call after this one the
                      // second part is empty, and the first is then sent alone, without a
                      // separator.
                      MPPaymentError(PaymentMethod::PAYPAL,
                                     MPPaymentError::joined(MPPaymentError::SET_ORDER_ERROR, MPPaymentError::DELETED_IMAGES))
                          .track();
                      MPPaymentError(PaymentMethod::ADYEN, MPPaymentError::joined(MPPaymentError::SET_PAYMENT_ERROR, "")).track();
                  },
                  {R"(PAYMENT_SELECTED {"orderTotal":60.12,"paymentMethod":"pay at store"})",
                   R"(PAYMENT_SELECTED {"orderTotal":60.12,"paymentMethod":"zero payment"})",
                   R"(PAYMENT_SELECTED {"orderTotal":66.12,"paymentMethod":"QuickpayV10"})",
                   R"(PAYMENT_ERROR {"error":"Set order error - Deleted images","paymentMethod":"PayPal"})",
                   R"(PAYMENT_ERROR {"error":"Set payment error","paymentMethod":"Adyen"})"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
