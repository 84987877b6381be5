/*
 * Builds the order summary screens, from inflated content to filled rows. createContentView()
 * inflates the content, keeps it hidden, gives the list adapters their row classes and calls
 * setupCustomContent() last; displayOrder() then fills those adapters from an order and makes the
 * content visible. The row views turn one adapter item each into texts, prices and pictures, and
 * their buttons carry the item that a click handler reads back. Handlers live in connections_
 * until onDispose(). An editable summary also runs a form that canNavigateForward() checks. The
 * row and content classes must be in the shared ClassRegistry before a summary is built;
 * defineSummaryViews() puts them into the registry it is given.
 */
#include "mobile/module/payment/summary/SummaryController.h"

#include <filesystem>

#include "mobile/controller/navDef/OrderingServices.h"
#include "mobile/model/ShoppingCart.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/GeneralSettings.h"
#include "mobile/model/domain/Store.h"
#include "mobile/model/transient/Address.h"
#include "mobile/module/navigation/NavManager.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/payment/PaymentMethod.h"
#include "mobile/module/promotion/PromotionsEditorController.h"
#include "mobile/service/events/PromotionEvent.h"
#include "mobile/service/local/ApplicationProperties.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/assets/AssetLibrary.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/input/Validator.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ListAdapter.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"
#include "ui/display/CachedImage.h"
#include "ui/view/TextView.h"

namespace mobile::module::payment {

using mobile::ui::view::ClassRegistry;
using mobile::ui::view::ListConfig;
using model::transient::JobDetail;
using model::transient::JobDetailPtr;
using model::transient::Order;

namespace {

// Past any content: the scroll stops at the end.
constexpr int END_OF_CONTENT = 1 << 24;

// An amount that is not set is NaN, and one NaN would turn a whole sum into NaN, so it counts as 0
// in the sums here.
double known(double value) { return std::isnan(value) ? 0.0 : value; }

// Works without a resolver too: a default-built one, created at the first call and then shared,
// formats the price instead.
std::string displayPrice(const util::GeneralSettingResolver* resolver, double price) {
    static const util::GeneralSettingResolver fallback;
    return (resolver ? *resolver : fallback).getDisplayPrice(price);
}

// Accepts a null view, so callers need not test for children that a layout leaves out.
void showIf(const ::ui::view::ViewPtr& view, bool shown) {
    if (view) view->setVisible(shown);
}

}  // namespace

// --- rows ------------------------------------------------------------------------------

void JobDetailView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
    // An item that is not a JobDetail leaves `line` null and the texts as they were.
    line = item.as<JobDetail>();
    if (!line) return;
    const auto* prices = generalSettingResolver.get();
    if (productNameView) productNameView->setLocale(line->descriptionOneBrisolaId(), {}, line->descriptionOne());
    if (quantityView) quantityView->setLocale("quantityDisplay", {line->getQuantity()});
    // Example: a total of 20 with a discount of 5 and add-ons at 4, or 3 after their promotions,
    // shows 20 - 5 + 3 = 18 as the price and 20 + 4 = 24 as the full price. Both include the
    // add-ons, so the two figures compare like with like.
    const double total = known(line->getIntTotalPrice());
    const double discount = known(line->getPromoDiscount());
    if (priceView) priceView->setText(displayPrice(prices, total - discount + line->totalAddOnsPriceAfterPromo()));
    const bool promoted = discount > 0;
    // Set both ways at each update, so a row that showed a promoted line before does not keep the
    // panel for one without a discount. A discount that is NaN counts as none.
    showIf(promoPanel, promoted);
    if (promoted) {
        // A discount may come without a promotion object; the description is then emptied rather
        // than left from the item before.
        auto promotion = line->getPromotion();
        if (promoDescriptionView) promoDescriptionView->setText(promotion ? promotion->getPromoDescription() : "");
        if (fullPriceView) fullPriceView->setText(displayPrice(prices, total + line->totalAddOnsPrice()));
    }
    // The click handler connected in createContentView() reads the line from the button's data, so
    // the data has to follow each update of the row.
    if (addOnsButton) {
        addOnsButton->setVisible(!line->addOnsJobDetail.empty());
        addOnsButton->data = line;
    }
    // Everything below concerns the picture only, so a row without an image view is finished here.
    if (!imageView) return;
    // A picture handed back from the cache is used as it is and no load is started.
    if (auto cached = std::dynamic_pointer_cast<::ui::display::CachedImage>(cachedContent)) {
        imageView->setImage(cached);
        return;
    }
    // Without a loading picture or an image master there is no source, and the image is cleared so
    // that the row does not show another product's picture.
    const auto* picture = line->productLksContent().getContentLoading();
    auto source = master && picture ? master->getSource(*picture) : nullptr;
    if (source) imageView->loadSource(source, true);
    else imageView->setImage(nullptr);
}

::util::memory::ICacheEntryPtr JobDetailView::getContentForCaching() {
    // The counterpart of the cachedContent parameter of update(): what is returned here is the
    // kind of entry that update() looks for before it loads a picture.
    return imageView ? imageView->getCachedImage() : nullptr;
}

// The amounts arrive ready from costsOf(); this row only formats them. It ignores cached content,
// as it has no picture.
void SummaryCostView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    auto cost = item.as<SummaryCost>();
    if (!cost) return;
    if (descriptionView) descriptionView->setLocale(cost->descriptionLocale);
    if (priceView) priceView->setText(displayPrice(generalSettingResolver.get(), cost->price));
    if (fullPriceView) {
        // NaN means that there is no earlier amount. The view is switched both ways, so a row used
        // again for another cost does not keep an old struck-through price.
        fullPriceView->setVisible(!std::isnan(cost->fullPrice));
        if (!std::isnan(cost->fullPrice)) fullPriceView->setText(displayPrice(generalSettingResolver.get(), cost->fullPrice));
    }
}

// Shows the amount of this one line, without its add-ons, because showItemDetails() gives each
// add-on a row of its own. A total of 20 with a discount of 5 reads 15 here even when the line has
// add-ons.
void SummaryItemDetailView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    auto detail = item.as<JobDetail>();
    if (!detail) return;
    if (descriptionView) descriptionView->setLocale(detail->descriptionOneBrisolaId(), {}, detail->descriptionOne());
    if (quantityView) quantityView->setLocale("quantityDisplay", {detail->getQuantity()});
    if (priceView)
        priceView->setText(displayPrice(generalSettingResolver.get(),
                                        known(detail->getIntTotalPrice()) - known(detail->getPromoDiscount())));
}

// The items are plain strings from getDisplayLines(); an item that holds no value empties the
// label.
void SummaryLabel::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    if (labelView) labelView->setText(item.isValue() ? item.value().toString() : std::string());
}

// --- the summary ------------------------------------------------------------------------

AbstractSummaryController::AbstractSummaryController(platform::Injector& injector, bool allowEditing,
                                                     std::string submitLocale)
    : NavScreenController(injector),
      jobsAdapter(injector.get<mobile::ui::view::ListAdapter>()),
      promotionsAdapter(injector.get<mobile::ui::view::ListAdapter>()),
      locationAdapter(injector.get<mobile::ui::view::ListAdapter>()),
      deliveryFromAdapter(injector.get<mobile::ui::view::ListAdapter>()),
      costsAdapter(injector.get<mobile::ui::view::ListAdapter>()),
      itemDetailsAdapter(injector.get<mobile::ui::view::ListAdapter>()),
      logisticChoices(injector.tryGet<controller::navDef::LogisticChoices>()),
      generalSettingResolver(injector.tryGet<util::GeneralSettingResolver>()),
      allowEditing_(allowEditing),
      submitLocale_(std::move(submitLocale)) {}

// A summary may be destroyed with a scroll still pending; after onDispose() the id is 0 and
// nothing is left to clear.
AbstractSummaryController::~AbstractSummaryController() {
    if (scroll_) platform::FrameLoop::main().clearTimer(scroll_);
}

// Without a stock or its settings, prices count as tax-inclusive: costsOf() then adds no tax line
// and totalOf() adds no tax.
bool AbstractSummaryController::taxInclusive() const {
    auto settings = stock ? stock->generalSettings() : nullptr;
    return !settings || settings->taxInclusive;
}

::ui::view::ViewPtr AbstractSummaryController::createContentView() {
    // Everything after this dereferences the content, so a failed inflation ends here with an
    // exception instead of a null access later.
    summaryContent_ = inflater->inflate<SummaryContent>();
    if (!summaryContent_) throw std::logic_error("The summary's content SummaryContent cannot be inflated");
    auto& c = *summaryContent_;
    // Stays hidden until displayOrder() has an order to show, so the empty layout is not seen.
    c.setVisible(false);
    // A read-only summary skips setupTerms() as well, which leaves its form without the terms and
    // privacy fields; canNavigateForward() does not consult the form in that case.
    if (!allowEditing_) {
        for (const ::ui::view::ViewPtr& view :
             {::ui::view::ViewPtr(c.changeShippingButton), ::ui::view::ViewPtr(c.changeLocationButton),
              ::ui::view::ViewPtr(c.changeDeliveryFromButton), ::ui::view::ViewPtr(c.addPromotionsButton), c.addPromoPanel,
              ::ui::view::ViewPtr(c.payPalButton), c.termsPanel, c.privacyPanel})
            showIf(view, false);
    } else {
        if (c.payPalImage) {
            // The retailer's own button image wins when its file exists. The error_code overload
            // of exists() returns false on a file system error instead of throwing, so such an
            // error falls back to the bundled logo.
            const auto own = mobile::ui::assets::AssetLibrary::getRetailerChromeAsset(
                mobile::ui::assets::AssetLibrary::PAYPAL_CHECKOUT_BUTTON);
            std::error_code missing;
            if (own && std::filesystem::exists(*own, missing)) c.payPalImage->load(own->string());
            else c.payPalImage->setImage(mobile::ui::assets::AssetLibrary::paymentLogo(
                mobile::ui::assets::AssetLibrary::PAYPAL_CHECKOUT_BUTTON));
        }
        // A payment method without an info text has an empty locale key; the description is then
        // hidden rather than given an empty key.
        if (c.payPalDescription) {
            const auto& info = facts(PaymentMethod::PAYPAL).infoLocale;
            if (info.empty()) c.payPalDescription->setVisible(false);
            else c.payPalDescription->setLocale(info);
        }
        setupTerms();
    }
    if (c.submitButton) c.submitButton->setLabel(submitLocale_);
    auto& registry = ClassRegistry::shared();
    // The handler takes the line from the button when it is clicked instead of capturing one,
    // because the same row can be updated with another line after the connection is made.
    jobsAdapter->setConfig(ListConfig(registry.of<JobDetailView>(), [this](mobile::ui::view::ItemView& row) {
        auto* job = dynamic_cast<JobDetailView*>(&row);
        if (!job || !job->addOnsButton || !job->addOnsButton->clicked()) return;
        connections_.emplace_back(job->addOnsButton->clicked()->connect([this](::ui::controls::BaseControl* button) {
            if (auto line = button ? button->data.as<JobDetail>() : nullptr) showItemDetails(line);
        }));
    }));
    promotionsAdapter->setConfig(
        ListConfig(registry.of<promotion::PromotionView>(), [this](mobile::ui::view::ItemView& row) {
            // The row gets the price resolver before the read-only check, since a read-only
            // summary shows promotions too, just without their removal.
            auto* shown = dynamic_cast<promotion::PromotionView*>(&row);
            if (!shown) return;
            shown->prices = generalSettingResolver;
            if (!allowEditing_) return shown->disableRemoval();
            if (!shown->removeButton || !shown->removeButton->clicked()) return;
            // The click only dispatches an event that names the one promotion; it does not touch
            // the order or the list. The rows change when displayOrder() is called with the
            // resulting order.
            connections_.emplace_back(shown->removeButton->clicked()->connect([this](::ui::controls::BaseControl* button) {
                auto promotion = button ? button->data.as<::model::IPromotion>() : nullptr;
                if (!promotion) return;
                bus_->dispatchEvent(std::make_shared<service::events::PromotionEvent>(
                    service::events::PromotionEvent::REMOVE_MANUAL_PROMOTION, std::nullopt,
                    service::events::PromotionList{promotion}));
            }));
        }));
    // An order's lines fill the list in the frame the order is made.
    jobsAdapter->prepareRowFonts();
    locationAdapter->setConfig(ListConfig(registry.of<SummaryLabel>()));
    deliveryFromAdapter->setConfig(ListConfig(registry.of<SummaryLabel>()));
    costsAdapter->setConfig(ListConfig(registry.of<SummaryCostView>()));
    itemDetailsAdapter->setConfig(ListConfig(registry.of<SummaryItemDetailView>()));
    if (c.orderItemsList) c.orderItemsList->setAdapter(jobsAdapter);
    if (c.promotionsList) c.promotionsList->setAdapter(promotionsAdapter);
    if (c.locationLabels) c.locationLabels->setAdapter(locationAdapter);
    // The delivery-from list gets its adapter only when the settings offer that choice.
    // showLocation() tests the same setting, so the two conditions have to stay in step.
    const auto settings = stock ? stock->generalSettings() : nullptr;
    if (settings && settings->selectDeliveryFrom) {
        if (c.deliveryFromLabels) c.deliveryFromLabels->setAdapter(deliveryFromAdapter);
    } else {
        showIf(c.deliveryFromHeader, false);
        showIf(c.deliveryFromLabels, false);
    }
    if (c.costPanel) c.costPanel->setAdapter(costsAdapter);
    // Runs after the adapters are configured and summaryContent_ is set, so an override may call
    // displayOrder() right away, as OrderSummaryController does.
    setupCustomContent();
    return summaryContent_;
}

void AbstractSummaryController::setupTerms() {
    auto& c = *summaryContent_;
    // One row of the table below: the views of a box and the keys it needs, so that terms and
    // privacy go through the same steps.
    struct Tick {
        std::shared_ptr<mobile::ui::input::CheckBoxWithLinkField> field;
        const char* name;
        const char* error;
        const char* link;
        const char* screen;
        ::ui::view::ViewPtr warning;
        std::shared_ptr<::ui::view::TextView> title;
    };
    for (const Tick& tick : {Tick{c.termsField, FIELD_TERMS, "formErrorTermsOfService", "termsOfServiceStar",
                                  "TermsContentController", c.termsWarning, c.termsTitle},
                             Tick{c.privacyField, FIELD_PRIVACY, "formErrorPrivacyPlocy", "privacyPolicy",
                                  "PrivacyContentController", c.privacyWarning, c.privacyTitle}}) {
        // A layout may lack either box; it is then not added to the form and cannot hold back
        // canNavigateForward().
        if (!tick.field) continue;
        tick.field->init(tick.name, std::make_shared<mobile::ui::input::BasicValidator>(tick.error));
        tick.field->initLabel(::ui::view::TextView::localeResolver(), *inflater, "acceptTermsPrivacy", tick.link);
        if (tick.field->linkButton && tick.field->linkButton->clicked()) {
            // The handler outlives this loop and its table, so it captures its own copy of the
            // screen name and not the tick.
            const std::string screen = tick.screen;
            connections_.emplace_back(tick.field->linkButton->clicked()->connect([this, screen](::ui::controls::BaseControl*) {
                if (navManager) navManager->presentController(screen);
            }));
        }
        // From here on the box takes part in form.validate(), which canNavigateForward() relies
        // on.
        form.addField(tick.field);
        followValidity(tick.field, tick.warning, tick.title);
    }
}

// The warning icon shows and the title turns "invalid" while the box's error shows.
void AbstractSummaryController::followValidity(const std::shared_ptr<mobile::ui::input::CheckBoxWithLinkField>& field,
                                               const ::ui::view::ViewPtr& warning,
                                               const std::shared_ptr<::ui::view::TextView>& title) {
    // The icon starts hidden, as the box has not been validated yet; after that it follows the
    // field's state. Both views are optional.
    showIf(warning, false);
    if (warning) field->addStateDependant(warning);
    if (title) field->addStateDependant(title);
}

// Hands the adapter a whole new list instead of editing the one it holds, so nothing from an
// earlier order remains.
void AbstractSummaryController::setItems(mobile::ui::view::ListAdapter& adapter,
                                         const std::vector<::ui::view::AdapterItem>& items) {
    adapter.setItems(std::make_shared<mobile::ui::view::ItemList>(items));
}

// The order of the pushes is the order of the rows. Subtotal and shipping are there for any order,
// even at 0; the other lines depend on the order and on the tax mode.
std::vector<SummaryCost> AbstractSummaryController::costsOf(const Order& order, bool taxInclusive) {
    std::vector<SummaryCost> costs;
    const double shipping = known(order.shippingFee);
    const double surcharge = known(order.orderSurcharge);
    // The total before promotions includes shipping and surcharge, which have lines of their own,
    // so they are taken out here. Example: 50 with shipping 5 and surcharge 2 gives a subtotal of
    // 43.
    costs.push_back({"subtotal", known(order.orderTotalBeforePromo) - shipping - surcharge});
    // The NaN test is needed because NaN compares unequal to everything and would pass as a
    // discount. Example: a fee of 5 that was 8 gives price 5 and full price 8; a fee of 5 that was
    // 5 gives no full price.
    const bool discounted = !std::isnan(order.shippingBeforeDiscount) && order.shippingBeforeDiscount != shipping;
    costs.push_back({"shipping", shipping, discounted ? order.shippingBeforeDiscount : NAN});
    if (surcharge > 0) costs.push_back({"orderSurcharge", surcharge});
    // Tax gets a line only where prices exclude it, the same case in which totalOf() adds it.
    if (!taxInclusive) costs.push_back({"taxTotal", known(order.orderTaxTotal)});
    // Depends on the order having promotions, not on the amount. The discount is stored as a
    // positive figure and negated for display: 6 becomes -6.
    if (!order.getPromotions().empty()) costs.push_back({"promotions", -known(order.promoDiscountTotal)});
    return costs;
}

// Example: an order total of 44 with a tax of 3.5 gives 44 where prices include tax and 47.5 where
// they do not.
double AbstractSummaryController::totalOf(const Order& order, bool taxInclusive) {
    return known(order.orderTotal) + (taxInclusive ? 0.0 : known(order.orderTaxTotal));
}

// May be called again for each changed order. Without an order, or before the view is built,
// nothing changes: content that is still hidden stays hidden, and an order already shown stays in
// place.
void AbstractSummaryController::displayOrder(const model::transient::OrderPtr& order) {
    if (!summaryContent_ || !order) return;
    auto& c = *summaryContent_;
    c.setVisible(true);
    std::vector<::ui::view::AdapterItem> jobs;
    // Lines of all jobs go into one flat list, in job order. Only master products get a row;
    // add-ons count in their master's price and are listed by showItemDetails().
    for (const auto& job : order->jobs())
        for (const auto& line : job->jobDetails)
            if (line && line->isMasterProduct()) jobs.emplace_back(line);
    setItems(*jobsAdapter, jobs);
    // The chosen method comes from the logistic choices, not from the order; with none chosen the
    // description is cleared.
    auto method = logisticChoices ? logisticChoices->selected() : nullptr;
    if (c.shippingDescriptionView) {
        if (method) c.shippingDescriptionView->setLocalizable(method);
        else c.shippingDescriptionView->setText("");
    }
    showLocation(*order);
    const auto& promotions = order->getPromotions();
    // An editable summary keeps the panel even without promotions, as that is where one can be
    // added.
    showIf(c.promotionsPanel, allowEditing_ || !promotions.empty());
    std::vector<::ui::view::AdapterItem> shownPromotions(promotions.begin(), promotions.end());
    setItems(*promotionsAdapter, shownPromotions);
    // Read once and used for both the cost lines and the total, so that the tax is either shown
    // and added or neither.
    const bool inclusive = taxInclusive();
    std::vector<::ui::view::AdapterItem> costs;
    // SummaryCostView looks for a SummaryCost object in its item, so each cost is copied into a
    // shared object that lives on with the list.
    for (auto& cost : costsOf(*order, inclusive)) costs.emplace_back(std::make_shared<SummaryCost>(cost));
    setItems(*costsAdapter, costs);
    if (c.totalView) c.totalView->setText(displayPrice(generalSettingResolver.get(), totalOf(*order, inclusive)));
    // The new rows and panels can change the height of the content, so the layout is redone after
    // all of them are set.
    c.invalidateLayout();
}

// Three cases: a delivery shows the address and perhaps the store it comes from; a pickup in a
// BYOD app shows no location; any other pickup shows the store. Each case sets the visibility
// itself, because an earlier call may have left another one.
void AbstractSummaryController::showLocation(const Order& order) {
    auto& c = *summaryContent_;
    auto method = logisticChoices ? logisticChoices->selected() : nullptr;
    const auto settings = stock ? stock->generalSettings() : nullptr;
    const bool deliveryFrom = settings && settings->selectDeliveryFrom;
    auto store = logisticChoices ? logisticChoices->selectedStore() : nullptr;
    auto lines = [](const std::vector<std::string>& texts) {
        return std::vector<::ui::view::AdapterItem>(texts.begin(), texts.end());
    };
    // The chosen method decides; the order's own flag counts only while no method is chosen.
    const bool delivery = method ? method->isDelivery() : order.isDelivery;
    bool deliveryFromShown = false;
    if (delivery) {
        showIf(c.locationHeader, true);
        showIf(c.locationLabels, true);
        if (c.locationLabelView) c.locationLabelView->setLocale("shippingAddress");
        auto address = logisticChoices ? logisticChoices->deliveryAddress() : nullptr;
        // A delivery without an address keeps its heading but gets an empty list, so that no
        // earlier address or store stays under it.
        setItems(*locationAdapter, address ? lines(address->getDisplayLines()) : std::vector<::ui::view::AdapterItem>{});
        // Needs both the setting and a selected store. In a delivery that store is the origin,
        // while in the pickup case below the same store is the destination.
        if (deliveryFrom && store) {
            deliveryFromShown = true;
            setItems(*deliveryFromAdapter, lines(store->getDisplayLines()));
        }
    } else if (appProperties && appProperties->isBYOD()) {
        showIf(c.locationHeader, false);
        showIf(c.locationLabels, false);
    } else {
        showIf(c.locationHeader, true);
        showIf(c.locationLabels, true);
        if (c.locationLabelView) c.locationLabelView->setLocale("pickupLocation");
        setItems(*locationAdapter, store ? lines(store->getDisplayLines()) : std::vector<::ui::view::AdapterItem>{});
    }
    // Runs for every case, so switching from delivery to pickup also hides the delivery-from part.
    showIf(c.deliveryFromHeader, deliveryFromShown);
    showIf(c.deliveryFromLabels, deliveryFromShown);
}

// The line itself comes first, followed by its add-ons. One adapter serves all lines, and each
// call replaces its rows. Without a communication proxy nothing is shown.
void AbstractSummaryController::showItemDetails(const JobDetailPtr& line) {
    if (!commProxy) return;
    std::vector<::ui::view::AdapterItem> lines{line};
    for (const auto& addOn : line->addOnsJobDetail) lines.emplace_back(addOn);
    setItems(*itemDetailsAdapter, lines);
    commProxy->showList("itemDetailsScreen", itemDetailsAdapter, nullptr);
}

// A summary that is not editable may always go on. An editable one needs a valid form; otherwise
// the answer is false and the view scrolls to its end a little later.
bool AbstractSummaryController::canNavigateForward() {
    if (!allowEditing_) return true;
    if (form.validate()) return true;
    if (summaryContent_) {
        // A failed validation can bring up warnings and error texts, which may need room in the
        // layout.
        summaryContent_->invalidateLayout();
        // A scroll that is still pending is replaced, so repeated attempts end in one scroll,
        // timed from the last of them.
        if (scroll_) platform::FrameLoop::main().clearTimer(scroll_);
        // Held weakly, so that the pending timer does not keep the container alive; if it is gone
        // by then, the scroll is skipped.
        std::weak_ptr<::ui::view::LinearContainer> scroller = summaryContent_->contentContainer;
        scroll_ = platform::FrameLoop::main().setTimeout(400, weak_from_this(), [this, scroller] {
            // The timer has fired, so its id is dropped first; a later clearTimer() then cannot be
            // called with an id that is no longer ours.
            scroll_ = 0;
            if (auto container = scroller.lock()) container->scrollTo(END_OF_CONTENT, true);
        });
    }
    return false;
}

void AbstractSummaryController::onDispose() {
    // The exchange leaves 0 behind, so the destructor does not clear the same timer again.
    if (scroll_) platform::FrameLoop::main().clearTimer(std::exchange(scroll_, 0));
    // Click handlers go before the adapters they use are disposed, and the base class comes last.
    connections_.clear();
    for (const auto& adapter :
         {jobsAdapter, promotionsAdapter, locationAdapter, deliveryFromAdapter, costsAdapter, itemDetailsAdapter})
        adapter->dispose();
    NavScreenController::onDispose();
}

// --- the changed order's summary ------------------------------------------------------

OrderSummaryController::OrderSummaryController(platform::Injector& injector)
    : AbstractSummaryController(injector, false, "continue") {}

// Only the bar is hidden; the frame still comes from the base class and may be null.
std::shared_ptr<mobile::ui::view::NavigableScreen> OrderSummaryController::createNavScreen() {
    auto frame = AbstractSummaryController::createNavScreen();
    if (frame && frame->navBar) frame->navBar->setVisible(false);
    return frame;
}

// Shows the cart's order as it is when the view is built; later changes to the cart do not reach
// the screen from here. Without a cart or an order the content stays hidden.
void OrderSummaryController::setupCustomContent() { displayOrder(cart ? cart->order() : nullptr); }

// Connects the submit button for as long as the controller is enabled. The connections are kept
// apart from those of the base class, which last until onDispose().
void OrderSummaryController::enableController() {
    auto content = summaryContent();
    if (content && content->submitButton && content->submitButton->clicked())
        clicks_.emplace_back(content->submitButton->clicked()->connect([this](::ui::controls::BaseControl*) {
            // Goes on without arguments, and does nothing when the screen runs outside a process.
            if (auto process = navProcess()) process->continueWithData();
        }));
}

// Must mirror enableController(): if the connection were kept, enabling again would add a second
// one and a single click would continue the process twice.
void OrderSummaryController::disableController() { clicks_.clear(); }

// --- registration -------------------------------------------------------------------------

void defineSummaryViews(ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using mobile::ui::view::LayoutKind;
    // createContentView() uses PromotionView as the row class of the promotions list, so the
    // promotion views belong in the same registry as the summary's own.
    promotion::definePromotionViews(registry);
    using C = SummaryContent;
    // Each entry ties a name to a member of SummaryContent, so a child view added to that class
    // needs an entry here too. The methods above test these pointers before use.
    registry.define<C>("SummaryContent", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                       mobile::ui::view::linearViewFactory<C>())
        .property("contentContainer", childProperty(&C::contentContainer))
        .property("orderItemsList", childProperty(&C::orderItemsList))
        .property("changeShippingButton", childProperty(&C::changeShippingButton))
        .property("locationHeader", childProperty(&C::locationHeader))
        .property("shippingDescriptionView", childProperty(&C::shippingDescriptionView))
        .property("locationLabelView", childProperty(&C::locationLabelView))
        .property("changeLocationButton", childProperty(&C::changeLocationButton))
        .property("locationLabels", childProperty(&C::locationLabels))
        .property("deliveryFromHeader", childProperty(&C::deliveryFromHeader))
        .property("changeDeliveryFromButton", childProperty(&C::changeDeliveryFromButton))
        .property("deliveryFromLabels", childProperty(&C::deliveryFromLabels))
        .property("promotionsPanel", childProperty(&C::promotionsPanel))
        .property("addPromoPanel", childProperty(&C::addPromoPanel))
        .property("addPromotionsExtraButton", childProperty(&C::addPromotionsExtraButton))
        .property("addPromotionsButton", childProperty(&C::addPromotionsButton))
        .property("promotionsList", childProperty(&C::promotionsList))
        .property("costPanel", childProperty(&C::costPanel))
        .property("totalView", childProperty(&C::totalView))
        .property("submitButton", childProperty(&C::submitButton))
        .property("payPalButton", childProperty(&C::payPalButton))
        .property("payPalImage", childProperty(&C::payPalImage))
        .property("payPalDescription", childProperty(&C::payPalDescription))
        .property("termsPanel", childProperty(&C::termsPanel))
        .property("termsField", childProperty(&C::termsField))
        .property("termsWarning", childProperty(&C::termsWarning))
        .property("termsTitle", childProperty(&C::termsTitle))
        .property("privacyPanel", childProperty(&C::privacyPanel))
        .property("privacyField", childProperty(&C::privacyField))
        .property("privacyWarning", childProperty(&C::privacyWarning))
        .property("privacyTitle", childProperty(&C::privacyTitle));
    // Makes a factory for a row class. The pointer argument only carries the type, so callers pass
    // a null pointer cast to it, and it is not dereferenced. The class needs a constructor that
    // takes a layout and a style.
    auto row = [](auto* typed) {
        using V = std::remove_pointer_t<decltype(typed)>;
        return [](::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) -> ::ui::view::ViewPtr {
            return std::make_shared<V>(layout, style);
        };
    };
    registry.define<JobDetailView>("JobDetailView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                   row(static_cast<JobDetailView*>(nullptr)))
        .property("productNameView", childProperty(&JobDetailView::productNameView))
        .property("quantityView", childProperty(&JobDetailView::quantityView))
        .property("priceView", childProperty(&JobDetailView::priceView))
        .property("promoPanel", childProperty(&JobDetailView::promoPanel))
        .property("promoDescriptionView", childProperty(&JobDetailView::promoDescriptionView))
        .property("fullPriceView", childProperty(&JobDetailView::fullPriceView))
        .property("addOnsButton", childProperty(&JobDetailView::addOnsButton))
        .property("imageView", childProperty(&JobDetailView::imageView));
    registry.define<SummaryCostView>("SummaryCostView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                     row(static_cast<SummaryCostView*>(nullptr)))
        .property("descriptionView", childProperty(&SummaryCostView::descriptionView))
        .property("fullPriceView", childProperty(&SummaryCostView::fullPriceView))
        .property("priceView", childProperty(&SummaryCostView::priceView));
    // Registered under its own name but laid out as "ItemDetailView", so the property names here
    // have to suit that layout.
    registry.define<SummaryItemDetailView>("SummaryItemDetailView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                           row(static_cast<SummaryItemDetailView*>(nullptr)))
        .takesLayoutOf("ItemDetailView")
        .property("descriptionView", childProperty(&SummaryItemDetailView::descriptionView))
        .property("quantityView", childProperty(&SummaryItemDetailView::quantityView))
        .property("priceView", childProperty(&SummaryItemDetailView::priceView));
    registry.define<SummaryLabel>("SummaryLabel", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                  row(static_cast<SummaryLabel*>(nullptr)))
        .property("labelView", childProperty(&SummaryLabel::labelView));
}

}  // namespace mobile::module::payment
