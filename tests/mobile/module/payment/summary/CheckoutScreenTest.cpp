// The checkout as the customer sees it: the worked example's cost lines and
// promoted row, tax-inclusive prices, the terms warning, continuing with
// uploads pending or to the full order, PayPal alone, the limited
// promotions' check after 299 and 301 s away, a promo code that is beaten
// or applies to nothing, a failed order, the store-only change and the
// tablet window's panels scrolled to the tick boxes;
// pictures under build/review/payment.
#include "mobile/module/payment/PaymentFixture.h"
#include "mobile/module/payment/summary/SummaryRowPictures.h"

#include <cmath>
#include <functional>

#include "common/util/logging/Log.h"
#include "mobile/controller/navDef/CartProcesses.h"
#include "mobile/controller/navDef/SourceManagerStub.h"
#include "mobile/model/domain/Product.h"
#include "mobile/model/domain/ProductPriceBreak.h"
#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/domain/Customer.h"
#include "mobile/model/domain/FairyStyle.h"
#include "mobile/model/domain/Promotion.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/events/CheckImagesEvent.h"
#include "mobile/model/transient/CartItemFairy.h"
#include "mobile/model/transient/OrderCreator.h"
#include "mobile/model/transient/ProductPriceBreaksLks.h"
#include "mobile/module/payment/LogisticDoubles.h"
#include "mobile/module/payment/summary/CheckoutControllerImpl.h"
#include "mobile/module/payment/summary/SummaryController.h"
#include "mobile/module/promotion/PromotionsEditorController.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/media/NoUploads.h"
#include "mobile/service/media/album/IAsyncAlbumImageSource.h"
#include "mobile/service/stock/translator/OrderValidationError.h"
#include "mobile/ui/controls/ToggleButton.h"
#include "platform/text/FormatsNoted.h"
#include "platform/text/TextField.h"
#include "ui/display/TextDisplay.h"
#include "ui/view/TextView.h"

namespace payment_test {
namespace {

using mobile::model::domain::Promotion;
using mobile::model::transient::Job;
using mobile::model::transient::JobDetail;
using mobile::model::transient::Order;
using mobile::model::transient::OrderPtr;
using mobile::module::payment::AbstractSummaryController;
using mobile::module::payment::CheckoutControllerImpl;
using mobile::module::payment::SummaryContent;
using mobile::service::events::PromotionEvent;
using PromotionList = std::vector<::model::IPromotionPtr>;

// Builds an order line with a single price break, starting at quantity 1, and no discount. The
// total is price times quantity, so 20 prints at 0.50 give 10.00. Nothing recalculates it later,
// so a discount has to be set separately by the caller.
std::shared_ptr<JobDetail> line(const std::string& title, int32_t productId, int32_t quantity, double price,
                                const char* type = JobDetail::MASTER_PRODUCT_TYPE) {
    auto product = std::make_shared<mobile::model::domain::Product>(productId);
    product->title = title;
    product->maincatCode = "C";
    product->setPrimaryKey(productId);
    auto lks = std::make_shared<mobile::model::transient::ProductPriceBreaksLks>(
        product, std::vector<mobile::model::domain::ProductPriceBreakPtr>{
                     std::make_shared<mobile::model::domain::ProductPriceBreak>(price, 1, productId)});
    auto detail = std::make_shared<JobDetail>(lks);
    detail->type = type;
    detail->setQuantity(quantity);
    detail->setIntPricePerItem(price);
    detail->setIntTotalPrice(price * quantity);
    detail->setSalePrice(price);
    detail->setPromoDiscount(0);
    return detail;
}

// Makes a manual, removable promotion with its saving already filled in. The tests' creator does
// no pricing of its own, so the amount shown is the one given here.
std::shared_ptr<Promotion> promoCode(int32_t id, const std::string& description, const std::string& code, double savings) {
    auto promotion = std::make_shared<Promotion>(id, description, code, false);
    promotion->setSavings(savings);
    promotion->setIsRemovable(true);
    return promotion;
}

// The worked example: 20 prints at 0.50 with 20 sheets of paper at 0.05,
// one dollar off by a promo code, 4.00 shipping, 1.00 surcharge and 1.50
// tax (prices exclude it).
OrderPtr workedOrder(const ::model::IPromotionPtr& promotion) {
    // How the figures fit together: prints 10.00 and paper 1.00 make 11.00, with shipping 4.00 and
    // surcharge 1.00 that is 16.00 before the promotion, and 15.00 after the dollar off. The tax
    // of 1.50 is not in orderTotal, so the checkout shows 16.50 when prices exclude tax.
    auto order = std::make_shared<Order>();
    auto job = std::make_shared<Job>();
    auto prints = line("Photo prints 6x4", 1, 20, 0.5);
    prints->addOnsJobDetail.push_back(line("Lustre paper", 900, 20, 0.05, JobDetail::PAPER_TYPE_TYPE));
    prints->setPromotion(promotion);
    prints->setPromoDiscount(1.0);
    // The paper stands in the job's list as well as among the add-ons of the prints. The checkout
    // still shows one row for both, which the worked example's test checks.
    job->jobDetails = {prints, prints->addOnsJobDetail.front()};
    order->jobs().push_back(job);
    order->orderTotalBeforePromo = 16;
    order->shippingFee = 4;
    order->orderSurcharge = 1;
    order->orderTaxTotal = 1.5;
    order->promoDiscountTotal = 1;
    order->orderTotal = 15;
    return order;
}

// Builds the test's orders and prices them with the test's promotions.
class ScriptedCreator : public mobile::model::transient::OrderCreator {
public:
    // Supplies the order for each call. It has to be set before the checkout opens, because
    // calling an empty std::function throws.
    std::function<OrderPtr()> make;
    // Optional. When set it runs before make and may throw, which is how a test lets the making of
    // an order fail.
    std::function<void()> fail;
    // onOrder is what the pricing puts on the order, and valid is what it reports as applicable. A
    // promotion in valid but not in onOrder is one that applies and was beaten by a better one.
    PromotionList onOrder;
    PromotionList valid;
    std::vector<bool> made;  // whether each order had its project XMLs

    std::shared_ptr<Order> createOrder(bool includeProjectXmls) override {
        // Noted before fail can throw, so an order that could not be made is in the list too.
        made.push_back(includeProjectXmls);
        if (fail) fail();
        return make();
    }
    // The promotions handed in are ignored and the two scripted lists are used. The order is
    // changed in place, and the result tells the caller which promotions applied.
    PromotionList applyPromotion(Order& order, const PromotionList&) override {
        order.setPromotions(onOrder);
        return valid;
    }
};

// The order queue, holding what the test puts in it.
class HeldUploads : public media_test::NoUploads {
public:
    // The tests put a null entry in here. One entry is enough to make the order wait, whatever it
    // holds.
    std::vector<ImageUploadPtr> order;
    bool isBackgroundUploadSupported() const override { return true; }
    // Just the queue named "order" exists. For another name the result is empty, which says that
    // there is no such queue and is different from a queue with nothing in it.
    std::optional<std::vector<ImageUploadPtr>> getUploadQueue(const std::string& name) const override {
        if (name == "order") return order;
        return std::nullopt;
    }
};

// The checkout in a flow of its own that can leave it forwards and come back.
class CheckoutFlow : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(CheckoutFlow, NavProcess)
    using NavProcess::NavProcess;
    // Static, because the process is made by the navigation and the test may want to read the list
    // without holding the instance. It outlives a test, so Checkout::compose() clears it.
    static inline std::vector<std::string> handed;
    void start() override { push("CheckoutController", false); }
    // Notes the data and goes nowhere. The checkout stays on the screen after continuing, and a
    // test can go on looking at it.
    void continueWithData(const NavData& data) override { handed.push_back(data.toString()); }
    void navigateBack() override { handed.push_back("back"); }
    void leave() { push("LaterScreen", false); }
    void comeBack() { pop(false); }
};

class Checkout : public PaymentFixture {
protected:
    // The base composes first, because the injector filled below comes from it. The mappings have
    // to be in place before openCheckout(), when the screen is made with them. A test that calls
    // this again gets a new app but keeps creator, uploads and logistics.
    void compose(const Device& device = PHONE, const std::string& mode = "mode_standard") {
        PaymentFixture::compose(device, mode);
        injector->mapValue<mobile::model::transient::OrderCreator>(creator);
        // A customer who is already there is kept, so composing a second time does not replace
        // him.
        if (!account->customer())
            account->setCustomer(std::make_shared<mobile::model::domain::Customer>(42, "ada@example.com", "Ada", "Lovelace"));
        injector->mapValue<mobile::service::media::ImageUploadService>(uploads);
        logistics->method = logisticMethod("P");
        logistics->store = std::make_shared<mobile::model::domain::Store>("12 George Street", "George Street store");
        injector->mapValue<nav::LogisticChoices>(logistics);
        configure(PaymentMethod::WINDCAVE, "https://127.0.0.1:9/windcave");
        mobile::module::navigation::mapProcess<CheckoutFlow>(*injector);
        mobile::module::ui::mapStandInScreen(*injector, "LaterScreen", {{mobile::module::ui::StandInAnswer::goBack()}});
        CheckoutFlow::handed.clear();
        code = promoCode(31, "One dollar off prints", "PRINTS1", 1);
        // The lambda reads code when the order is made, so a test may assign another promotion
        // after compose(). onOrder and valid below hold the pointer of this moment and have to be
        // set again along with it.
        creator->make = [this] { return workedOrder(code); };
        creator->onOrder = {code};
        creator->valid = {code};
        hear({PromotionEvent::VALIDATE_LIMITED_AUTOMATIC_PROMOTION, PromotionEvent::APPLY_PROMOTION_TO_ORDER});
        // The server check answers when the test says.
        intercept(mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_EXIST,
                  [this](platform::Event& e) { heard.push_back(e.type()); });
    }
    // Starts the flow, and with it the first order and its pricing. Settings, promotions and
    // upload queues have to be prepared before this call to show in the first picture.
    void openCheckout() {
        manager->setCurrentProcess("CheckoutFlow", false, true);
        settle();
    }
    std::shared_ptr<CheckoutControllerImpl> checkout() { return screenAs<CheckoutControllerImpl>(); }
    // Dereferences the screen without a check, so it may be used only while the checkout is on
    // top. The tests ASSERT checkout() first where that is in doubt.
    SummaryContent& content() { return *checkout()->summaryContent(); }
    // The texts of a list's rows, in order.
    static Lines rowTexts(const std::shared_ptr<ui::view::ListView>& list) {
        // A missing list gives no rows, and rows without visible text are passed over. The
        // position in the result can therefore differ from the position in the list.
        Lines texts;
        for (unsigned i = 0; list && i < list->numChildren(); ++i)
            if (auto text = allText(list->getViewAt(i)); !text.empty()) texts.push_back(text);
        return texts;
    }
    // Joins the visible texts below a view from first to last with " | ", as in "Subtotal |
    // $11.00". A hidden view gives nothing, and neither do its children, so a hidden label cannot
    // satisfy a check.
    static std::string allText(const ui::view::ViewPtr& view) {
        if (!view || !view->visible()) return "";
        if (auto text = std::dynamic_pointer_cast<ui::view::TextView>(view)) return text->text();
        std::string joined;
        if (auto container = std::dynamic_pointer_cast<ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) {
                auto part = allText(container->getViewAt(i));
                if (!part.empty()) joined += (joined.empty() ? "" : " | ") + part;
            }
        return joined;
    }
    void tick(const std::shared_ptr<mobile::ui::input::CheckBoxWithLinkField>& field) {
        field->checkToggle->setSelected(true);
        settle();
    }
    void accept() {
        tick(content().termsField);
        tick(content().privacyField);
    }
    void submit() {
        // The click is emitted on the button directly, without a pointer on the stage. It
        // therefore says nothing about whether the button can be reached by a finger, which is
        // what the tests with bounds are for.
        content().submitButton->clicked()->emit(content().submitButton.get());
        settle();
    }
    // Counts over the whole life of the test, since compose() does not empty the list. A test that
    // composes more than once has to clear it or compare with an earlier count.
    int count(const std::string& type) const { return static_cast<int>(std::count(heard.begin(), heard.end(), type)); }
    bool said(const std::string& line) const {
        return std::find(alerts->said.begin(), alerts->said.end(), line) != alerts->said.end();
    }

    std::shared_ptr<ScriptedCreator> creator = std::make_shared<ScriptedCreator>();
    std::shared_ptr<HeldUploads> uploads = std::make_shared<HeldUploads>();
    std::shared_ptr<ChosenLogistics> logistics = std::make_shared<ChosenLogistics>();
    std::shared_ptr<Promotion> code;
};

class CheckoutOn : public Checkout, public ::testing::WithParamInterface<Device> {};

TEST_P(CheckoutOn, TheWorkedExampleShowsItsCostLinesTotalAndThePromotedRow) {
    const Device& device = GetParam();
    compose(device);
    openCheckout();
    ASSERT_TRUE(checkout());
    EXPECT_TRUE(content().visible());
    // The subtotal is the goods alone, 10.00 for the prints and 1.00 for the paper. The five lines
    // add up to the total: 11.00 + 4.00 + 1.00 + 1.50 - 1.00 = 16.50.
    EXPECT_EQ(rowTexts(content().costPanel),
              (Lines{"Subtotal | $11.00", "Shipping | $4.00", "Surcharge | $1.00", "Tax | $1.50", "Promotions | -$1.00"}));
    EXPECT_EQ(content().totalView->text(), "$16.50");
    const Lines rows = rowTexts(content().orderItemsList);
    ASSERT_EQ(rows.size(), 1u) << "one master line";
    EXPECT_NE(rows[0].find("Photo prints 6x4"), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find("$10.00"), std::string::npos) << rows[0];
    // Description and amount are searched as one text with the separator between them, so the
    // $11.00 has to stand right after the promotion's words and not elsewhere in the row.
    EXPECT_NE(rows[0].find("One dollar off prints | $11.00"), std::string::npos) << rows[0];
    EXPECT_EQ(rowTexts(content().promotionsList).size(), 1u);
    EXPECT_EQ(content().shippingDescriptionView->text(), "Pick up at the store") << "the method's title";
    EXPECT_NE(allText(content().locationLabels).find("George Street store"), std::string::npos);
    EXPECT_FALSE(waitPanelShows());
    reviewLikeGolden("checkout-promoted", device);
}

TEST_P(CheckoutOn, ContinuingWithoutTheTermsShowsTheirWarningAndGoesNowhere) {
    const Device& device = GetParam();
    compose(device);
    openCheckout();
    EXPECT_FALSE(content().termsWarning->visible());
    // Neither box is ticked, so both warnings have to come up together and not one after the
    // other. The photo check is not even asked for, which the count of 0 below shows.
    submit();
    EXPECT_TRUE(content().termsWarning->visible());
    EXPECT_TRUE(content().privacyWarning->visible());
    EXPECT_TRUE(CheckoutFlow::handed.empty());
    EXPECT_EQ(count("checkImageUploadedExist"), 0);
    frames(40);  // the scroll to the end after 0.4 s
    review("checkout-terms-warning", device);
}

INSTANTIATE_TEST_SUITE_P(Devices, CheckoutOn, ::testing::Values(PHONE, TABLET),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

// Text fields made from here on lay out through the noting engine.
[[maybe_unused]] const auto& formatsNoted = text_test::FormatsNoted::wrappingTheDefault();

// A long order fills its list in the frame it is made; the text engine
// matches a format's font the first time it lays it out, and the frame
// would wait for that: the rows' formats are laid out while the screen
// opens, and the list still shows every line the window reaches.
TEST_F(Checkout, ALongOrdersRowsFindTheirFontsLaidOutAlreadyAndAllShow) {
    auto* noted = &text_test::FormatsNoted::wrappingTheDefault();
    // Forgets what earlier tests in the same program laid out. Otherwise a format known from them
    // would hide that this screen meets it too late.
    noted->restart();
    compose(PHONE);
    creator->onOrder = {};
    creator->valid = {};
    creator->make = [noted] {
        // Marks the moment when the order is made. A format laid out for the first time after this
        // point lands in firstAfter, and each entry there is reported as a failure at the end.
        noted->after = true;
        auto order = std::make_shared<Order>();
        auto job = std::make_shared<Job>();
        // Line i has quantity i at 0.25, so the quantities add up to 820 and the prices to the 205
        // set below.
        for (int i = 1; i <= 40; ++i) job->jobDetails.push_back(line("Photo print " + std::to_string(i), i, i, 0.25));
        order->jobs().push_back(job);
        order->orderTotalBeforePromo = order->orderTotal = 205;
        return order;
    };
    openCheckout();
    ASSERT_TRUE(checkout());
    ASSERT_TRUE(noted->after);
    const Lines rows = rowTexts(content().orderItemsList);
    ASSERT_FALSE(rows.empty());
    // The space after the number keeps "Photo print 1" from being found in "Photo print 10". The
    // rows made may be fewer than 40, so the loop runs over those present, and the adapter is
    // asked for the full count.
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_NE(rows[i].find("Photo print " + std::to_string(i + 1) + " "), std::string::npos) << rows[i];
    EXPECT_EQ(content().orderItemsList->adapter()->getCount(), 40u);
    for (const auto& format : noted->firstAfter) ADD_FAILURE() << "first laid out with the order: " << text_test::FormatsNoted::named(format);
}

// On the desktop the phone's summary scrolls under the mouse wheel: its
// panels move up by a notch and come back with a notch the other way.
TEST_F(Checkout, ThePhoneSummaryScrollsWithTheDesktopWheel) {
    compose(PHONE);
    openCheckout();
    ASSERT_TRUE(checkout());
    const auto& scroller = content().contentContainer;
    ASSERT_TRUE(scroller && scroller->renderedView());
    const auto area = scroller->renderedView()->getBounds(stage.get());
    // A lambda, because the position has to be measured anew after each turn of the wheel. The
    // bounds are taken on the stage, where scrolling shows as a change of y.
    const auto top = [&] { return content().orderItemsList->renderedView()->getBounds(stage.get()).y; };
    const double before = top();
    // The wheel is turned over the middle of the scrolled area, since the position decides which
    // view receives it. -1 turns it down and +1 up again.
    stage->wheel(area.x + area.width / 2, area.y + area.height / 2, -1);
    frames(2);
    EXPECT_LT(top(), before - 1) << "a notch down moves the panels up";
    stage->wheel(area.x + area.width / 2, area.y + area.height / 2, 1);
    frames(2);
    EXPECT_NEAR(top(), before, 1) << "and a notch up brings them back";
}

// The desktop window (960 x 540 at the 100 dpi of its display) makes the
// tablet's texts large for their mm: a promotion whose description takes
// two lines still shows its saving whole below them.
TEST_F(Checkout, InTheDesktopWindowThePromotionRowHoldsItsSaving) {
    // The 11 fits the other figures: 960 by 540 pixels have a diagonal of about 1101, which is 11
    // inches at 100 dpi. A change to the size or the dpi should keep them in step.
    constexpr Device WINDOW{"window", 11, false, 100, 540, 960};
    compose(WINDOW);
    // The new promotion has to be put into code, onOrder and valid. The first is used for the row
    // of the prints and the other two for the promotions panel and the pricing.
    code = promoCode(31, "One dollar off every order of twenty prints or more, this week only", "PRINTS1", 1);
    creator->onOrder = {code};
    creator->valid = {code};
    openCheckout();
    ASSERT_TRUE(checkout());
    const auto& list = content().promotionsList;
    ASSERT_TRUE(list && list->numChildren() > 0);
    auto row = std::dynamic_pointer_cast<mobile::module::promotion::PromotionView>(list->getViewAt(0));
    ASSERT_TRUE(row && row->savingsLabel);
    EXPECT_EQ(row->savingsLabel->text(), "You save $1.00");
    const auto rowBounds = row->renderedView()->getBounds(stage.get());
    const auto saving = row->savingsLabel->renderedView()->getBounds(stage.get());
    EXPECT_LE(saving.y + saving.height, rowBounds.y + rowBounds.height + 0.5) << "the saving's line inside its row";
    const auto description = row->descriptionLabel->renderedView()->getBounds(stage.get());
    // The saving may begin within the last fifth of the description's box and still passes.
    // Starting higher than that would put it over the description's lines.
    EXPECT_GE(saving.y, description.y + description.height * 0.8) << "the saving below the description";
    // The order row keeps its item details link inside the row as well.
    auto job = content().orderItemsList->getViewAt(0);
    ASSERT_TRUE(job);
    const auto jobBounds = job->renderedView()->getBounds(stage.get());
    auto link = std::dynamic_pointer_cast<ui::view::ViewContainer>(job);
    // Searches the row depth first for the text view itself. A container with nothing else in it
    // would have the same joined text, so containers are excluded and the bounds measured are
    // those of the words.
    std::function<ui::view::ViewPtr(const ui::view::ViewPtr&)> linkIn = [&](const ui::view::ViewPtr& v) -> ui::view::ViewPtr {
        if (allText(v) == "Item Details" && !std::dynamic_pointer_cast<ui::view::ViewContainer>(v)) return v;
        if (auto c = std::dynamic_pointer_cast<ui::view::ViewContainer>(v))
            for (unsigned i = 0; i < c->numChildren(); ++i)
                if (auto found = linkIn(c->getViewAt(i))) return found;
        return nullptr;
    };
    auto details = linkIn(job);
    ASSERT_TRUE(details) << allText(job);
    const auto detailsBounds = details->renderedView()->getBounds(stage.get());
    EXPECT_LE(detailsBounds.y + detailsBounds.height, jobBounds.y + jobBounds.height + 0.5) << "Item Details inside its row";
    review("checkout-promoted", WINDOW);
}

// Where a text view's glyphs are drawn on the stage: from its field's
// top-left past the gutter, over its lines' width and down to the last
// line's descent (a single line's leading below it draws nothing).
platform::Rectangle drawnText(const ui::view::TextView& view, const platform::DisplayObject& stage) {
    auto* display = dynamic_cast<ui::display::TextDisplay*>(view.display().get());
    // Without a text field or any line there is nothing drawn, and the result is an empty
    // rectangle. Its position would satisfy some of the comparisons, so the test also asks for a
    // height above 0.
    if (!display || !display->textField() || display->textField()->numLines() < 1) return {};
    const auto& field = *display->textField();
    const auto at = field.getBounds(&stage);
    const auto last = field.getLineMetrics(field.numLines() - 1);
    // The 2 on both axes is the text field's gutter. The width is that of the text and not of the
    // field, and the height ends with the last line, so empty space in a taller field is not
    // counted as drawn.
    return {at.x + 2, at.y + 2, field.textWidth(), last.top + last.height()};
}

// A short promotion on each device and in the desktop window: its
// description and its saving are drawn one below the other, inside the
// row, and the totals panel is drawn whole above the footer.
constexpr Device DESKTOP_WINDOW{"window", 11, false, 100, 540, 960};

class CheckoutEverywhere : public Checkout, public ::testing::WithParamInterface<Device> {};

// Compares the drawn glyphs and not the views' boxes, which may overlap while the words do not.
// Half a pixel is allowed for rounding, except between the total and the footer, where the texts
// have to keep clear exactly.
TEST_P(CheckoutEverywhere, APromotionsDescriptionAndSavingAndTheTotalsShowWhole) {
    const Device& device = GetParam();
    {
        compose(device);
        code = promoCode(32, "10% off all prints", "TENOFF", 0.09);
        creator->onOrder = {code};
        creator->valid = {code};
        openCheckout();
        ASSERT_TRUE(checkout());
        const auto& list = content().promotionsList;
        ASSERT_TRUE(list && list->numChildren() > 0);
        auto row = std::dynamic_pointer_cast<mobile::module::promotion::PromotionView>(list->getViewAt(0));
        ASSERT_TRUE(row && row->savingsLabel && row->descriptionLabel);
        const auto rowBounds = row->renderedView()->getBounds(stage.get());
        const auto description = drawnText(*row->descriptionLabel, *stage);
        const auto saving = drawnText(*row->savingsLabel, *stage);
        EXPECT_GT(description.height, 0);
        EXPECT_LE(description.bottom(), saving.top() + 0.5) << "the description above the saving, not over it";
        EXPECT_LE(saving.bottom(), rowBounds.bottom() + 0.5) << "the saving inside its row";
        EXPECT_GE(description.top(), rowBounds.top() - 0.5) << "the description inside its row";
        // The total and its amount are drawn above the footer.
        const auto total = drawnText(*content().totalView, *stage);
        const auto submit = content().submitButton->renderedView()->getBounds(stage.get());
        EXPECT_GT(total.height, 0);
        EXPECT_LE(total.bottom(), submit.top()) << "the total above the footer";
        // Together with the check before it this keeps the total on the screen: a total pushed out
        // over the top edge would also be "above the footer".
        EXPECT_GE(total.top(), 0);
        review("checkout-short-promotion", device);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, CheckoutEverywhere, ::testing::Values(PHONE, TABLET, DESKTOP_WINDOW),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

// The README's tablet window (1280 x 800 at 200 dpi) is lower than the
// tablet's panels: at first sight the order's total and the promotion's
// saving show, and a drag or the wheel a little below the middle of the
// window, beside the order's lines, brings the terms and the privacy boxes into view, which
// ticked let the order go on.
constexpr Device TABLET_WINDOW{"tablet-window", 7.5, false, 200, 800, 1280};

TEST_F(Checkout, InTheTabletWindowTheTotalAndSavingShowAndTheTermsComeUnderTheWheel) {
    compose(TABLET_WINDOW);
    // Replaced before the checkout opens, so the location panel is laid out with this store's
    // longer name from the start and takes the height it needs.
    logistics->store = std::make_shared<mobile::model::domain::Store>("12 George Street", "Brisola Demo Photo Sydney");
    openCheckout();
    ASSERT_TRUE(checkout());
    const auto& scroller = content().contentContainer;
    ASSERT_TRUE(scroller && scroller->renderedView());
    const auto area = scroller->renderedView()->getBounds(stage.get());
    // Measured once before scrolling, like the scrolled area itself: both are the fixed frame
    // against which the moving panels are compared.
    const auto footer = content().submitButton->renderedView()->getBounds(stage.get());
    const auto bounds = [&](const ui::view::ViewPtr& view) { return view->renderedView()->getBounds(stage.get()); };
    // True when the view has a height and lies between the window's top and bottom with half a
    // pixel to spare. Left and right are not looked at, since the panels move up and down.
    const auto whole = [&](const ui::view::ViewPtr& view, const platform::Rectangle& window) {
        const auto at = bounds(view);
        return at.height > 0 && at.top() >= window.top() - 0.5 && at.bottom() <= window.bottom() + 0.5;
    };
    EXPECT_LE(area.bottom(), footer.top()) << "the panels' window above the footer";
    const platform::Rectangle above{0, 0, static_cast<double>(width), footer.top()};
    EXPECT_TRUE(whole(content().totalView, above)) << "the total above the footer at first sight";
    auto row = std::dynamic_pointer_cast<mobile::module::promotion::PromotionView>(content().promotionsList->getViewAt(0));
    ASSERT_TRUE(row && row->savingsLabel);
    EXPECT_TRUE(whole(row->savingsLabel, area)) << "the promotion's saving in view at first sight";
    // The wheel turned where a person's finger drags: across the panels'
    // half of the window, a little below the middle of its height.
    const double x = width * 0.75, y = height * 0.6;
    for (const ui::view::ViewPtr& panel : {ui::view::ViewPtr(content().termsPanel), ui::view::ViewPtr(content().privacyPanel)}) {
        ASSERT_TRUE(panel && panel->visible() && panel->renderedView());
        // Turns one notch at a time and stops as soon as the panel is whole in view. After 40
        // notches it gives up, so a panel that cannot be reached fails the check below instead of
        // looping for ever. The privacy panel's turn starts where the terms panel's ended.
        for (int notch = 0; notch < 40 && !whole(panel, area); ++notch) {
            stage->wheel(x, y, -1);
            frames(2);
        }
        EXPECT_TRUE(whole(panel, area)) << "a tick box the wheel never brings into view";
    }
    review("checkout-tablet-window-scrolled", TABLET_WINDOW);
    accept();
    submit();
    EXPECT_FALSE(content().termsWarning->visible());
    EXPECT_EQ(count("checkImageUploadedExist"), 1) << "the ticked terms let the order go on";
}

TEST(SummaryCosts, TheCostLinesAndTheTotalFollowTheOrder) {
    struct Case {
        const char* name;
        std::function<void(Order&)> change;
        bool taxInclusive;
        std::vector<std::string> keys;
        double total;
    };
    auto promotion = promoCode(1, "x", "X", 1);
    // Lines vanish with their cause, but the total is read from the order's own figures and is not
    // summed from the lines. Taking away the promotions or the surcharge therefore leaves 16.5 in
    // place, while tax-inclusive prices give orderTotal alone, 15.
    const Case cases[] = {
        {"worked example", [](Order&) {}, false, {"subtotal", "shipping", "orderSurcharge", "taxTotal", "promotions"}, 16.5},
        {"tax-inclusive", [](Order&) {}, true, {"subtotal", "shipping", "orderSurcharge", "promotions"}, 15},
        {"no promotions", [](Order& o) { o.setPromotions({}); }, false, {"subtotal", "shipping", "orderSurcharge", "taxTotal"}, 16.5},
        {"no surcharge", [](Order& o) { o.orderSurcharge = 0; }, false, {"subtotal", "shipping", "taxTotal", "promotions"}, 16.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = workedOrder(promotion);
        // Set before the case's change, because workedOrder() puts the promotion on the line and
        // not on the order. The case without promotions can then empty the list again.
        order->setPromotions({promotion});
        c.change(*order);
        std::vector<std::string> keys;
        for (const auto& cost : AbstractSummaryController::costsOf(*order, c.taxInclusive)) keys.push_back(cost.descriptionLocale);
        EXPECT_EQ(keys, c.keys);
        EXPECT_DOUBLE_EQ(AbstractSummaryController::totalOf(*order, c.taxInclusive), c.total);
    }
    auto order = workedOrder(promotion);
    // The 16.00 before the promotion less 4.00 shipping and 1.00 surcharge leaves 11.00 for the
    // goods.
    EXPECT_DOUBLE_EQ(AbstractSummaryController::costsOf(*order, false)[0].price, 11);
    // NaN stands for "no earlier price to strike through". 0 would not do, as it is a price that
    // could be shown.
    EXPECT_TRUE(std::isnan(AbstractSummaryController::costsOf(*order, false)[1].fullPrice));
    // A logistic promotion: the fee before its discount, struck through.
    order->shippingBeforeDiscount = 6;
    const auto shipping = AbstractSummaryController::costsOf(*order, false)[1];
    EXPECT_EQ(shipping.descriptionLocale, "shipping");
    EXPECT_DOUBLE_EQ(shipping.price, 4);
    EXPECT_DOUBLE_EQ(shipping.fullPrice, 6);
}

TEST_F(Checkout, TaxInclusivePricesShowNoTaxLineAndTheOrdersTotal) {
    compose();
    // Set between compose(), which makes the settings, and openCheckout(), which reads them for
    // the cost lines. The tax is then part of the prices, so its line is gone and the total is
    // orderTotal, 15.00 instead of 16.50.
    settings->taxInclusive = true;
    openCheckout();
    EXPECT_EQ(rowTexts(content().costPanel),
              (Lines{"Subtotal | $11.00", "Shipping | $4.00", "Surcharge | $1.00", "Promotions | -$1.00"}));
    EXPECT_EQ(content().totalView->text(), "$15.00");
}

TEST_F(Checkout, WithTheTermsAcceptedTheServerCheckLeadsToTheFullOrder) {
    compose();
    openCheckout();
    accept();
    submit();
    EXPECT_EQ(count("checkImageUploadedExist"), 1);
    EXPECT_TRUE(CheckoutFlow::handed.empty()) << "the photo check comes first";
    // The listener of compose() holds the check back, and this stands in for its end. The list of
    // photos to upload again is left out, so nothing has to wait and the full order is made.
    send<mobile::model::events::CheckImagesEvent>(mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH,
                                                  std::string("device"));
    // The first order is made for the screen without the project XMLs, and the second with them
    // when the customer continues. The costly part is thus left until the photos are known to be
    // on the server.
    EXPECT_EQ(creator->made, (std::vector<bool>{false, true}));
    EXPECT_EQ(CheckoutFlow::handed, Lines{"orderReady"});
    EXPECT_TRUE(checkout()->imagesValidated());
}

TEST_F(Checkout, PendingOrderUploadsContinueWithUploadsPendingAndNoFullOrder) {
    compose();
    // The queue is filled before the customer continues. That settles it at once: the flow hears
    // "uploadsPending", the server is not asked about the photos, and no full order is made.
    uploads->order.push_back(nullptr);
    openCheckout();
    accept();
    submit();
    EXPECT_EQ(CheckoutFlow::handed, Lines{"uploadsPending"});
    EXPECT_EQ(count("checkImageUploadedExist"), 0);
    EXPECT_EQ(creator->made, std::vector<bool>{false});
}

TEST_F(Checkout, PhotosTheServerCheckQueuedAgainAlsoWaitForTheirUpload) {
    compose();
    openCheckout();
    accept();
    submit();
    // Here the queue fills up while the check is running, as when the server lacks a photo. The
    // queue has to be looked at again after the check, because it was still empty at the time of
    // the click.
    uploads->order.push_back(nullptr);
    send<mobile::model::events::CheckImagesEvent>(mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH,
                                                  std::string("device"), std::vector<int32_t>{7});
    EXPECT_EQ(CheckoutFlow::handed, Lines{"uploadsPending"});
    EXPECT_EQ(creator->made, std::vector<bool>{false});
}

TEST_F(Checkout, InTheInStoreModeContinuingNeedsNoPhotoCheck) {
    compose(PHONE, "mode_byod_kiosk");
    openCheckout();
    accept();
    submit();
    // The flow goes on straight from the click, with neither the photo check nor a second order.
    // The one order made for the screen is the one that is used.
    EXPECT_EQ(CheckoutFlow::handed, Lines{"orderReady"});
    EXPECT_EQ(count("checkImageUploadedExist"), 0);
    EXPECT_EQ(creator->made, std::vector<bool>{false}) << "the kiosk order has no project XMLs";
}

TEST_F(Checkout, WithPayPalTheOnlyPaymentThePayPalButtonTakesTheSubmitButtonsPlace) {
    for (const Device* device : {&PHONE, &TABLET}) {
        SCOPED_TRACE(device->name);
        compose(*device);
        // compose() configures Windcave for each device, so it has to be taken out again before
        // PayPal can be the only method. This happens before the checkout opens and chooses its
        // button.
        choices()->updateConfig("Windcave", nullptr);
        configure(PaymentMethod::PAYPAL, "");
        openCheckout();
        EXPECT_TRUE(content().payPalButton->visible());
        EXPECT_FALSE(content().submitButton->visible());
        // PayPal's info line beside its logo, whole on the screen.
        EXPECT_TRUE(content().payPalDescription->visible());
        EXPECT_EQ(content().payPalDescription->text(), "Pay with your PayPal account or a card");
        auto line = content().payPalDescription->renderedView();
        auto logo = content().payPalImage->renderedView();
        ASSERT_TRUE(line && logo);
        const auto text = line->getBounds(stage.get());
        const auto image = logo->getBounds(stage.get());
        // The height guards against a line squeezed to nothing, which would pass the other three
        // checks. Those keep it above the lower edge, to the right of the logo and inside the
        // right edge.
        EXPECT_GE(text.height, 8) << "a line of text tall";
        EXPECT_LE(text.y + text.height, height);
        EXPECT_GE(text.x, image.x + image.width) << "beside the logo";
        EXPECT_LE(text.x + text.width, width);
        review("checkout-paypal-alone", *device);
        // The list of heard events runs on from the phone to the tablet, so the click is measured
        // against the count just before it and not against 1.
        const int checksBefore = count("checkImageUploadedExist");
        accept();
        content().payPalButton->clicked()->emit(content().payPalButton.get());
        settle();
        EXPECT_EQ(count("checkImageUploadedExist"), checksBefore + 1);
    }
}

TEST_F(Checkout, ComingBackAfterMoreThan300SecondsValidatesTheLimitedPromotionsAgain) {
    // One second on either side of the limit of 300 s, in milliseconds.
    for (double away : {299000.0, 301000.0}) {
        SCOPED_TRACE(away);
        // Emptied because compose() keeps what the round before has heard, and the counts below
        // are for one round.
        heard.clear();
        compose();
        openCheckout();
        EXPECT_EQ(count("validateAutomaticPromotion"), 1);
        active<CheckoutFlow>()->leave();
        settle();
        clock.advance(away);
        active<CheckoutFlow>()->comeBack();
        settle();
        ASSERT_TRUE(checkout());
        // Opening validates once. Coming back after 299 s adds nothing and after 301 s adds one
        // more, while the order itself is made and priced twice in both rounds.
        EXPECT_EQ(count("validateAutomaticPromotion"), away > 300000 ? 2 : 1);
        EXPECT_EQ(count("applyPromotionToOrder"), 2) << "the order is made again either way";
        EXPECT_TRUE(content().visible());
    }
}

TEST_F(Checkout, APromoCodeThatIsBeatenOrAppliesToNothingIsExplainedOnce) {
    struct Case {
        bool applies;
        const char* said;
    };
    for (const auto& c : {Case{true, "show promotionNotBest"}, Case{false, "show promotionInvalid"}}) {
        SCOPED_TRACE(c.said);
        compose();
        openCheckout();
        auto typed = promoCode(77, "Ten percent off", "TEN", 0);
        // The typed code is in neither round's onOrder. With it among the valid ones it applies
        // but lost to the better code, and without it there it applies to nothing, which gives the
        // two different alerts.
        creator->valid = c.applies ? PromotionList{code, typed} : PromotionList{code};
        alerts->said.clear();
        send<PromotionEvent>(PromotionEvent::ORDER_PROMOTIONS_UPDATED, std::nullopt, PromotionList{typed});
        EXPECT_TRUE(said(c.said));
        alerts->said.clear();
        // The same event without a typed code, as after any other new pricing. The code from the
        // event before must not be remembered, or the customer would read the same alert again.
        send<PromotionEvent>(PromotionEvent::ORDER_PROMOTIONS_UPDATED);
        EXPECT_FALSE(said(c.said)) << "the next pricing says nothing more";
    }
}

TEST_F(Checkout, AnOrderThatCannotBeMadeIsExplainedWithoutItsCodeWhichIsLoggedAndLeavesBackwards) {
    compose();
    // The recording is a setting of the whole program, so its state is kept here and put back
    // further down for the tests that follow.
    const bool recording = common::util::logging::Log::isRecordingHistory();
    common::util::logging::Log::setRecordingHistory(true);
    common::util::logging::Log::clearHistory();
    // Thrown while the first order is being made, so there is nothing to show. The alert comes up
    // in place of the checkout's content, and its OK leads backwards.
    creator->fail = [] { throw mobile::service::stock::translator::OrderValidationError(3004); };
    openCheckout();
    ASSERT_TRUE(alerts->currentAlert());
    EXPECT_TRUE(said("show problemCreatingOrderTryLater"));
    const std::string shown = allText(alerts->currentAlert()->content());
    EXPECT_NE(shown.find("There was a problem creating your order. Please try again later."), std::string::npos) << shown;
    // The number must be missing from the alert and present in the log. Checking both keeps the
    // cause findable without showing it to the customer.
    EXPECT_EQ(shown.find("3004"), std::string::npos) << "the code is no text for the customer: " << shown;
    std::string logged;
    for (const auto& line : common::util::logging::Log::lines()) logged += line.message + "\n";
    EXPECT_NE(logged.find("error 3004"), std::string::npos) << logged;
    common::util::logging::Log::setRecordingHistory(recording);
    answerAlert("OK");
    EXPECT_EQ(CheckoutFlow::handed, Lines{"back"});
}

// The album photos: none ever comes back.
class NoAlbumImages : public mobile::service::media::AlbumImageLoader {
public:
    // Answers at once and with no picture. The answer has to be given, because the order waits for
    // it, and the null is what makes the album count as failed.
    void loadAlbumImageAt(const mobile::model::domain::AlbumPtr& album, int32_t index, Callback done) override {
        (*done)(album, index, nullptr);
    }
    void cancelAlbumImageLoad(const mobile::model::domain::AlbumPtr&, int32_t, const Callback&) override {}
    void requestAlbumUpdate(int32_t, int32_t) override {}
    void updateAfterAlbumsRefresh() override {}
};

// A story book's device photo lives in an online album that must load before
// the full order is made: when it cannot, the customer reads the same words
// as for any order that cannot be made, and only the log names the code.
TEST_F(Checkout, PhotoAlbumsThatCannotLoadAreExplainedWithoutTheirCodeWhichIsLogged) {
    compose();
    // No online album source to find the album in.
    injector->mapValue<mobile::controller::navDef::SourceManager>(std::make_shared<navdef_test::SourceManagerStub>());
    injector->mapValue<mobile::service::media::AlbumImageLoader>(std::make_shared<NoAlbumImages>());
    auto book = std::make_shared<mobile::model::domain::Product>(71);
    book->maincatCode = "L";
    book->title = "Story book";
    // The book is entered by hand as a complete product, together with a price break under the
    // same product id 71 and category "L". The cart item restored below is looked up by that pair.
    book->flagPopulated();
    stock->updateProducts(std::make_shared<std::vector<mobile::model::domain::ProductPtr>>(std::vector{book}), "L");
    stock->updatePriceBreaks(std::make_shared<std::vector<mobile::model::domain::ProductPriceBreakPtr>>(
                                 std::vector{std::make_shared<mobile::model::domain::ProductPriceBreak>(24.95, 1, 71)}),
                             "L");
    auto saved = std::make_shared<mobile::model::domain::SavedCartItem>(1, 1, "project-book", "<project/>", "L", "1.0",
                                                                        "1.0", 1796117400000.0, 1796117400000.0);
    // Restoring a saved item is the way in which the cart makes the kind of item that fits the
    // product. The cast fails for a plain item, and the ASSERT then stops the test before it is
    // used.
    auto item = std::dynamic_pointer_cast<mobile::model::transient::CartItemFairy>(
        cart->restoreCartItem(saved, stock->getProductsPriceBreaksLksById(71, "L")));
    ASSERT_TRUE(item) << "a story book is a personalised item";
    item->setQuantity(1);
    // Its one picture field holds the photo.
    auto field = std::make_shared<mobile::model::domain::FairyStyleField>(5);
    field->type = mobile::model::domain::FairyStyleField::TYPE_IMAGE;
    auto style = std::make_shared<mobile::model::domain::FairyStyle>(7);
    style->setFields({field});
    item->additionalObj = style;
    auto photo = std::make_shared<mobile::model::domain::AlbumImage>(901);
    photo->id = 41;
    photo->mediaSource = "device";
    // The photo names an album, 321, that no source here can supply. This is what the making of
    // the full order will stumble over.
    photo->albumRemoteId = 321;
    item->projectImages.setSource(
        std::make_shared<std::vector<mobile::model::domain::AlbumImagePtr>>(std::vector{photo}));
    // The field refers to its photo by the id 41 as text. projectImages above holds the photo
    // itself, and both are needed for it to count as used.
    item->styleValues().setValueForField(*field, std::to_string(photo->id));
    item->commitChanges();
    // Guards the premise. If the book did not use the photo, no album would be needed, the full
    // order could be made, and the checks below would be about something else.
    ASSERT_FALSE(item->getUsedImagesBySource("device").empty()) << "the book uses the photo";

    const bool recording = common::util::logging::Log::isRecordingHistory();
    common::util::logging::Log::setRecordingHistory(true);
    common::util::logging::Log::clearHistory();
    openCheckout();
    accept();
    submit();
    // The photo check passes, so the checkout goes on to the full order and has to load the albums
    // first. They fail there, later than in the test above, where already the first order could
    // not be made.
    send<mobile::model::events::CheckImagesEvent>(mobile::model::events::CheckImagesEvent::CHECK_IMAGE_UPLOADED_FINISH,
                                                  std::string("device"));
    ASSERT_TRUE(alerts->currentAlert());
    EXPECT_TRUE(said("show problemCreatingOrderTryLater"));
    const std::string shown = allText(alerts->currentAlert()->content());
    EXPECT_NE(shown.find("There was a problem creating your order. Please try again later."), std::string::npos) << shown;
    EXPECT_EQ(shown.find("2005"), std::string::npos) << "the code is no text for the customer: " << shown;
    review("checkout-albums-failed", PHONE);
    std::string logged;
    for (const auto& line : common::util::logging::Log::lines()) logged += line.message + "\n";
    EXPECT_NE(logged.find("error 2005"), std::string::npos) << logged;
    common::util::logging::Log::setRecordingHistory(recording);
    // The single false is the order made for the screen. The creator was not called again, so the
    // albums are loaded before the full order is begun.
    EXPECT_EQ(creator->made, std::vector<bool>{false}) << "no full order without the albums";
    EXPECT_TRUE(CheckoutFlow::handed.empty()) << "the checkout stays";
}

TEST_F(Checkout, AChangedStoreMakesTheOrderAgainAndReportsTheLogisticsAsAnUpdate) {
    compose();
    openCheckout();
    auto screen = checkout();
    // The new store is in place before the selection reports its end, as it would be when the
    // customer had chosen it. The checkout reads it from there and is not handed it.
    logistics->store = std::make_shared<mobile::model::domain::Store>("1 Pitt Street", "Pitt Street store");
    // The process is made here and not started. The checkout learns of it through the two calls
    // below, in the order in which the navigation would make them: created first, so that it can
    // listen, and then finished.
    mobile::controller::navDef::LogisticsSelectionProcess selection(*injector);
    screen->processCreated(selection);
    screen->processFinished(selection);
    settle();
    // Once for opening and once for the changed store, so the order was made again and priced with
    // the new place.
    EXPECT_EQ(count("applyPromotionToOrder"), 2);
    EXPECT_NE(allText(content().locationLabels).find("Pitt Street store"), std::string::npos);
    EXPECT_TRUE(logistics->method) << "the method stays";
    ASSERT_FALSE(analytics->events.empty());
    EXPECT_EQ(analytics->events.back(), "LOGISTICS_SELECTED");
    EXPECT_EQ(analytics->last["workflowMode"].toString(), "updated from checkout");
}

}  // namespace
}  // namespace payment_test

namespace payment_test {
namespace {

using mobile::module::payment::OrderSummaryController;

// The worked order picked up at the store: no shipping, so the totals are
// 1.00 lower and the tax (10 % of everything) 0.40 lower.
OrderPtr pickedUpOrder(const std::shared_ptr<Promotion>& promotion) {
    // Takes the 4.00 for shipping out of both totals: 16 becomes 12 and 15 becomes 11. The tax of
    // 1.10 is a tenth of 11, so the total with tax is 12.10.
    auto order = workedOrder(promotion);
    order->shippingFee = 0;
    order->orderTotalBeforePromo = 12;
    order->orderTotal = 11;
    order->orderTaxTotal = 1.1;
    // Put on the order directly, because this order goes into the cart ready made and no creator
    // prices it.
    order->setPromotions({promotion});
    return order;
}

// The amount of a shown price ("$11.00", "-$1.00").
double amountOf(const std::string& shown) {
    // Reads from the first digit on, so the currency sign and the minus before it do not disturb
    // stod. A text without a digit gives NaN, and a sum with NaN in it fails the comparison.
    const auto digits = shown.find_first_of("0123456789");
    if (digits == std::string::npos) return std::nan("");
    const double value = std::stod(shown.substr(digits));
    // In "-$1.00" the minus is at 0 and the first digit at 2, so the amount is negative. Without a
    // minus find() gives npos, which is larger than any position, and the amount stays positive.
    return shown.find('-') < digits ? -value : value;
}

// The changed order's summary: read-only, without the bar; continue goes on with no data.
class OrderSummaryOn : public Checkout, public ::testing::WithParamInterface<Device> {};

TEST_P(OrderSummaryOn, TheChangedOrdersSummaryShowsTheOrderReadOnly) {
    const Device& device = GetParam();
    compose(device, "mode_byod_kiosk");
    auto shown = pickedUpOrder(code);
    pictureMasterLines(*shown, [this](auto& product, const std::string& photo) { pictureProduct(product, photo); });
    // The summary shows the order that lies in the cart and makes none of its own, so it has to be
    // there before the screen opens.
    cart->setOrder(shown);
    // A static that names the screen the flow will push, so it is set before the process starts.
    OneScreenFlow::screen = "OrderSummaryController";
    manager->setCurrentProcess("OneScreenFlow", false, true);
    settle();
    auto summary = screenAs<OrderSummaryController>();
    ASSERT_TRUE(summary && summary->summaryContent());
    auto& c = *summary->summaryContent();
    EXPECT_TRUE(c.visible());
    // What could change the order or ask for consent is hidden, since the summary is for reading.
    // The checkout uses the same content with these parts shown, so each has to be switched off
    // here.
    for (const ui::view::ViewPtr& hidden :
         {ui::view::ViewPtr(c.changeShippingButton), ui::view::ViewPtr(c.changeLocationButton), ui::view::ViewPtr(c.payPalButton),
          c.termsPanel, c.privacyPanel, c.locationHeader})
        EXPECT_FALSE(hidden->visible());
    EXPECT_TRUE(c.promotionsPanel->visible()) << "the order has a promotion";
    EXPECT_EQ(rowTexts(c.promotionsList).size(), 1u);
    const Lines costs = rowTexts(c.costPanel);
    // Shipping keeps its line at $0.00, unlike a surcharge of 0, whose line is left out.
    EXPECT_EQ(costs, (Lines{"Subtotal | $11.00", "Shipping | $0.00", "Surcharge | $1.00", "Tax | $1.10", "Promotions | -$1.00"}));
    // The shown lines add up to the shown total, which is the order's own.
    double sum = 0;
    // The amount is what follows the last blank of a line. The sum is 11.00 + 0.00 + 1.00 + 1.10 -
    // 1.00 = 12.10, compared with a tolerance because binary fractions do not hold these values
    // exactly.
    for (const auto& cost : costs) sum += amountOf(cost.substr(cost.rfind(' ') + 1));
    EXPECT_NEAR(sum, amountOf(c.totalView->text()), 0.001) << c.totalView->text();
    EXPECT_EQ(c.totalView->text(), "$12.10") << "the order's total with its tax";
    loadPictures();
    EXPECT_EQ(expectRowsShowTheirProducts(c.orderItemsList, !device.phone), 1u);
    review("order-summary", device);
    press(c.submitButton, "Continue");
    // The flow is told to go on once. No terms had to be ticked for it, as their panels are hidden
    // here.
    EXPECT_EQ(flow()->continued, 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, OrderSummaryOn, ::testing::Values(PHONE, TABLET),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace payment_test
