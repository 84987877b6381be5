/*
 * Shows the customer's past orders as a list and a single order in detail. Each row keeps the
 * order it was last bound to; a tap of the info button on a tablet, or of the row itself on a
 * phone, hands that order to the navigation process. An empty history replaces the list's adapter
 * with one that holds a single explaining row. The detail screen takes its order in init, which
 * has to run before createContentView, and both screens read the order's fields through
 * OrderFacts.
 */
#include "mobile/module/account/orders/OrderScreens.h"

#include "common/util/logging/Log.h"
#include "common/util/text/Barcode128.h"
#include "mobile/model/dataSources/AccountSources.h"
#include "mobile/model/dataSources/DataSourceWrapper.h"
#include "mobile/module/account/orders/OrderFacts.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ListConfig.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"
#include "ui/view/TextView.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::account {

using mobile::ui::view::childProperty;
using mobile::ui::view::ClassRegistry;
using mobile::ui::view::LayoutKind;
using platform::Value;

namespace {

// An item that carries no value becomes an empty Value, which the tap handlers reject with their
// isNullish tests.
Value orderOf(const ::ui::view::AdapterItem& item) { return item.isValue() ? item.value() : Value(); }

void show(const std::shared_ptr<::ui::view::TextView>& view, const char* key, const std::string& text) {
    // Views may be null, so a layout is free to leave one out.
    if (view) view->setLocale(key, {text});
}

// Shows the key with the date, or hides the view (clearing it) without one.
void showDate(const std::shared_ptr<::ui::view::TextView>& view, const char* key, const Value& order,
              const char* field, bool hideWithout) {
    if (!view) return;
    auto date = OrderFacts::date(order, field);
    // The text is cleared because a row can be bound again; otherwise the former order's date
    // would stay on it.
    if (date) view->setLocale(key, {*date});
    else view->setText("");
    // Set in both directions, so a view hidden for one order comes back for the next one that has
    // a date.
    if (hideWithout) view->setVisible(date.has_value());
}

}  // namespace

void OrderViewTablet::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    // Kept in the row because the info button's handler is connected only once and reads the order
    // at the time of the tap. Binding the row again thus changes what the button hands on.
    order = orderOf(item);
    show(orderNumberView, "orderNumber", OrderFacts::text(order, "order_number"));
    showDate(orderDateView, "orderDate", order, "order_date", false);
    show(orderStatusView, "orderStatus", OrderFacts::text(order, "order_status"));
    if (orderPriceView) {
        auto total = OrderFacts::total(order);
        // A price needs both a readable total and the resolver that formats it; if either is
        // absent the text is cleared, so no earlier price remains.
        if (total && generalSettingResolver)
            orderPriceView->setLocale("orderPrice", {generalSettingResolver->getDisplayPrice(*total)});
        else
            orderPriceView->setText("");
    }
}

void OrderViewPhone::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    order = orderOf(item);
    show(titleView, "orderNumber", OrderFacts::text(order, "order_number"));
    showDate(descriptionView, "orderDate", order, "order_date", true);
}

void EmptyItemView::update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr&) {
    auto empty = item.as<EmptyItem>();
    // An item of another type leaves the texts as they are.
    if (!empty) return;
    if (titleView) titleView->setLocale(empty->titleLocale);
    if (descriptionView) descriptionView->setLocale(empty->descriptionLocale);
}

// --- the order history --------------------------------------------------------

OrdersController::OrdersController(platform::Injector& injector)
    : NavScreenController(injector),
      tablet_(!::util::system::DeviceScreen::isPhoneSize()),
      adapter_(injector.get<mobile::ui::view::ListAdapter>()) {}

::ui::view::ViewPtr OrdersController::createContentView() {
    list_ = std::dynamic_pointer_cast<::ui::view::ListView>(inflater->inflateResource("OrdersList"));
    // Thrown here because the list is used without a test further down.
    if (!list_) throw std::logic_error("The order list OrdersList cannot be inflated");
    // The row class, the title and the way taps are handled all depend on tablet_, which is set
    // once in the constructor, so they cannot disagree.
    const auto& rowClass =
        tablet_ ? ClassRegistry::shared().of<OrderViewTablet>() : ClassRegistry::shared().of<OrderViewPhone>();
    // A row's info button is connected once, when the row is first bound
    // (its button takes taps only from then on); it hands the row's order.
    mobile::ui::view::ListConfig config(rowClass, {}, [this](mobile::ui::view::ItemView& row) {
        // rowTaps_ is keyed by the row, and finding the row there is what prevents a second
        // connection, with which one tap would continue the process twice. Phone rows fail the
        // cast; their taps arrive through itemClicked in enableController.
        auto* tabletRow = dynamic_cast<OrderViewTablet*>(&row);
        if (!tabletRow || rowTaps_.count(tabletRow) || !tabletRow->infoButton || !tabletRow->infoButton->clicked()) return;
        rowTaps_.emplace(tabletRow, tabletRow->infoButton->clicked()->connect([this, tabletRow](::ui::controls::BaseControl*) {
            // The enabled test is needed because these connections stay when the controller is
            // disabled: disableController clears taps_ but not rowTaps_.
            if (!isEnabled() || tabletRow->order.isNullish()) return;
            if (auto process = navProcess()) process->continueWithData(tabletRow->order);
        }));
    });
    if (tablet_) {
        config.titleLocale = "myOrders";
        config.hasPadding = true;
    }
    adapter_->setConfig(config);
    // Attached first: the history may arrive at once, and an empty one
    // swaps in the adapter of its one row.
    list_->setAdapter(adapter_);
    // The wrapper passes arriving lists through ordersArrived. When no source is registered the
    // adapter gets none, and the row for an empty history does not appear either.
    if (auto source = injector().tryGet<model::dataSources::OrdersSource>())
        adapter_->setSource(std::make_shared<model::dataSources::DataSourceWrapper>(
            source, [this](const mobile::ui::DataList& orders) { return ordersArrived(orders); }));
    return list_;
}

mobile::ui::DataList OrdersController::ordersArrived(const mobile::ui::DataList& orders) {
    // A list that is not there is not the same as an empty one: only a list that has arrived with
    // no orders brings up the explaining row. The list itself is returned unchanged.
    if (orders && orders.size() == 0) showEmpty();
    return orders;
}

void OrdersController::showEmpty() {
    // Guards against a second empty arrival, which would otherwise build and attach another
    // adapter.
    if (emptyAdapter_) return;
    // A second adapter is used because a config names one row class, and the history's adapter is
    // set up for order rows. Title and padding repeat those of the history, so the frame looks the
    // same after the swap.
    emptyAdapter_ = injector().get<mobile::ui::view::ListAdapter>();
    mobile::ui::view::ListConfig config(ClassRegistry::shared().of<EmptyItemView>());
    if (tablet_) {
        config.titleLocale = "myOrders";
        config.hasPadding = true;
    }
    emptyAdapter_->setConfig(config);
    auto items = std::make_shared<std::vector<::ui::view::AdapterItem>>();
    items->push_back(std::make_shared<EmptyItem>(EmptyItem{"noOrdersFound", "youHaveNotYetPlacedAnyOrders"}));
    emptyAdapter_->setItems(items);
    if (list_) list_->setAdapter(emptyAdapter_);
}

// Serves phone rows only; on a tablet a tap of the row does nothing, as the info button has that
// role. A row without an order is ignored.
void OrdersController::enableController() {
    taps_.emplace_back(adapter_->itemClicked().connect([this](mobile::ui::view::ItemView* row) {
        if (tablet_) return;
        if (auto* phone = dynamic_cast<OrderViewPhone*>(row); phone && !phone->order.isNullish())
            if (auto process = navProcess()) process->continueWithData(phone->order);
    }));
}

// Must undo enableController, or enabling the screen again would add a second handler and one tap
// would continue the process twice.
void OrdersController::disableController() { taps_.clear(); }

void OrdersController::onDispose() {
    // adapter_ exists from the constructor on, while emptyAdapter_ exists only after an empty
    // history, hence the test.
    adapter_->dispose();
    if (emptyAdapter_) emptyAdapter_->dispose();
    NavScreenController::onDispose();
}

// --- the detail ------------------------------------------------------------------

void OrderDetailController::init(const navigation::NavData& order) {
    // Data of another kind leaves order_ unset, and the detail view is then shown without any
    // order facts.
    if (order.isValue()) order_ = order.value();
}

// Writes the total, the jobs and the description. It uses detail_ without a test, so it may only
// be called once the view has been inflated.
void OrderDetailController::showJobs(const Value& order) {
    auto prices = injector().tryGet<mobile::util::GeneralSettingResolver>();
    const auto& texts = ::ui::view::TextView::localeResolver();
    // The job lines are joined into one text, so each is resolved here instead of through
    // setLocale. A key with no translation, or a missing resolver, shows the key itself.
    const auto resolve = [&](const char* key, const ::ui::localization::LocaleParams& params) {
        return texts ? texts->getLocalizedText(key, params).value_or(key) : std::string(key);
    };
    // None when either the amount or the price resolver is missing, so a caller tests one result
    // for both cases.
    const auto price = [&](std::optional<double> total) {
        return total && prices ? std::optional<std::string>(prices->getDisplayPrice(*total)) : std::nullopt;
    };
    if (detail_->priceView) {
        const auto total = price(OrderFacts::total(order));
        if (total) detail_->priceView->setLocale("orderDetailTotal", {*total});
        else detail_->priceView->setText("");
        detail_->priceView->setVisible(total.has_value());
    }
    bool described = false;
    std::string lines;
    for (const auto& job : OrderFacts::jobs(order)) {
        const auto jobPrice = price(job.total);
        const bool hasItems = !job.description.empty();
        std::string line;
        // The key is chosen by what the job has: job "7" with "Cards" and a price uses
        // "orderJobItemsPrice", without the price "orderJobItems", with the price alone
        // "orderJobPrice", and with neither "jobDescription".
        if (hasItems && jobPrice) line = resolve("orderJobItemsPrice", {job.id, job.description, *jobPrice});
        else if (hasItems) line = resolve("orderJobItems", {job.id, job.description});
        else if (jobPrice) line = resolve("orderJobPrice", {job.id, *jobPrice});
        else line = resolve("jobDescription", {job.id});
        described = described || hasItems;
        // The line break goes in front of a line once there is text before it, so the result
        // neither starts nor ends with an added one.
        lines += (lines.empty() ? "" : "\n") + line;
    }
    if (detail_->jobNumberView) detail_->jobNumberView->setText(lines);
    if (detail_->descriptionView) {
        show(detail_->descriptionView, "orderDescription", OrderFacts::text(order, "description"));
        // The order's own description is shown only when no job has one; a single described job is
        // enough to hide it.
        detail_->descriptionView->setVisible(!described);
    }
}

::ui::view::ViewPtr OrderDetailController::createContentView() {
    detail_ = inflater->inflate<OrderDetail>();
    // Returns before the first use of detail_ and order_, both of which are needed below.
    if (!detail_ || !order_) return detail_;
    const Value& order = *order_;
    show(detail_->orderNumberView, "orderNumber", OrderFacts::text(order, "order_number"));
    showDate(detail_->orderDateView, "orderDate", order, "order_date", true);
    show(detail_->statusView, "orderStatus", OrderFacts::text(order, "order_status"));
    showJobs(order);
    showDate(detail_->updateDateView, "orderStatusUpdated", order, "last_updated", true);
    const std::string value = OrderFacts::barcodeValue(order);
    common::util::logging::Log::d("Barcode: " + value, "OrderDetail");
    // The view gets the encoded text, not the value itself; the plain value appears only in the
    // debug log line.
    if (detail_->barcode) detail_->barcode->setText(common::util::text::Barcode128::encode(value));
    return detail_;
}

// --- views -------------------------------------------------------------------------

void defineOrderViews(ClassRegistry& registry) {
    // A registered class gets a name, a parent and a factory, and childProperty ties a named
    // layout child to a member. Members that no child fills stay null, which is why the code above
    // tests the views before using them.
    registry
        .define<OrderViewTablet>("OrderViewTablet", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                                 [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                     return std::make_shared<OrderViewTablet>(l, s);
                                 })
        .property("orderNumberView", childProperty(&OrderViewTablet::orderNumberView))
        .property("orderDateView", childProperty(&OrderViewTablet::orderDateView))
        .property("orderStatusView", childProperty(&OrderViewTablet::orderStatusView))
        .property("orderPriceView", childProperty(&OrderViewTablet::orderPriceView))
        .property("infoButton", childProperty(&OrderViewTablet::infoButton));
    registry.define<OrderViewPhone>("OrderViewPhone", &registry.of<ui::OptionView>(), LayoutKind::Plain,
                                    [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                        return std::make_shared<OrderViewPhone>(l, s);
                                    });
    registry
        .define<EmptyItemView>("EmptyItemView", &registry.of<ui::UIItemView>(), LayoutKind::Plain,
                               [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                   return std::make_shared<EmptyItemView>(l, s);
                               })
        .property("titleView", childProperty(&EmptyItemView::titleView))
        .property("descriptionView", childProperty(&EmptyItemView::descriptionView));
    registry
        .define<OrderDetail>("OrderDetail", &registry.of<::ui::view::LinearContainer>(), LayoutKind::Linear,
                             [](::ui::layout::LayoutPtr l, ::ui::style::StylePtr s) -> ::ui::view::ViewPtr {
                                 auto linear = std::dynamic_pointer_cast<::ui::layout::LinearLayout>(l);
                                 // OrderDetail is built on a linear layout, so a missing layout or
                                 // one of another kind is replaced by a default one.
                                 if (!linear) linear = std::make_shared<::ui::layout::LinearLayout>();
                                 return std::make_shared<OrderDetail>(linear, s);
                             })
        .property("orderNumberView", childProperty(&OrderDetail::orderNumberView))
        .property("barcode", childProperty(&OrderDetail::barcode))
        .property("orderDateView", childProperty(&OrderDetail::orderDateView))
        .property("statusView", childProperty(&OrderDetail::statusView))
        .property("priceView", childProperty(&OrderDetail::priceView))
        .property("jobNumberView", childProperty(&OrderDetail::jobNumberView))
        .property("descriptionView", childProperty(&OrderDetail::descriptionView))
        .property("updateDateView", childProperty(&OrderDetail::updateDateView));
}

}  // namespace mobile::module::account
