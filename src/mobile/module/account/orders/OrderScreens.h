#pragma once

#include <map>
#include <memory>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/module/navigation/NavProcess.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/view/ListAdapter.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::account {

// The row shown instead of an empty list: a title and a description key.
struct EmptyItem {
    std::string titleLocale;
    std::string descriptionLocale;
};

// An order of the history on tablets (layout "OrderViewTablet"): number,
// date, status and price in one row, and an info button that carries the
// order.
class OrderViewTablet : public ui::UIItemView {
public:
    // Only its info button takes taps.
    OrderViewTablet(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, false) {}
    std::shared_ptr<::ui::view::TextView> orderNumberView;
    std::shared_ptr<::ui::view::TextView> orderDateView;
    std::shared_ptr<::ui::view::TextView> orderStatusView;
    std::shared_ptr<::ui::view::TextView> orderPriceView;
    mobile::ui::controls::ButtonPtr infoButton;
    platform::Value order;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// An order of the history on phones: an option row with the number as its
// title and the date, when there is one, as its description.
class OrderViewPhone : public ui::OptionView {
public:
    using OptionView::OptionView;
    platform::Value order;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// The row of an empty list (layout "EmptyItemView").
class EmptyItemView : public ui::UIItemView {
public:
    EmptyItemView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, false) {}
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// The order detail's content (layout "OrderDetail").
class OrderDetail : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::TextView> orderNumberView;
    std::shared_ptr<::ui::view::TextView> barcode;
    std::shared_ptr<::ui::view::TextView> orderDateView;
    std::shared_ptr<::ui::view::TextView> statusView;
    std::shared_ptr<::ui::view::TextView> priceView;
    std::shared_ptr<::ui::view::TextView> jobNumberView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::TextView> updateDateView;
};

// The order history ("myOrders"): the account's orders from the orders
// source, one row each (tablets: a title row "myOrders" and a spacer row at
// the end); an empty history shows one "noOrdersFound" row that nothing
// taps. A tapped order (the info button on tablets, the row on phones) goes
// to the flow.
class OrdersController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(OrdersController, NavScreenController)
    explicit OrdersController(platform::Injector& injector);

    const std::shared_ptr<::ui::view::ListView>& list() const { return list_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("myOrders"); }
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    mobile::ui::DataList ordersArrived(const mobile::ui::DataList& orders);
    void showEmpty();

    bool tablet_;
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<mobile::ui::view::ListAdapter> emptyAdapter_;
    std::shared_ptr<::ui::view::ListView> list_;
    std::vector<platform::ScopedConnection> taps_;
    std::map<const OrderViewTablet*, platform::ScopedConnection> rowTaps_;
};

// The detail of one past order ("orderDetailScreen") with its Code 128
// barcode: number, date, status, the order's total ("orderDetailTotal",
// hidden without one) and every job on a line of its own with what it holds
// and its price ("orderJobItemsPrice", "orderJobItems", "orderJobPrice";
// a job with neither is "jobDescription"). The order's description shows only
// when the jobs do not describe themselves.
class OrderDetailController : public ui::NavScreenController, public controller::navDef::IOrderDetailScreen {
public:
    BRISOLA_NAV_CLASS(OrderDetailController, NavScreenController)
    using NavScreenController::NavScreenController;

    // The order to show, handed over before the view is built.
    void init(const navigation::NavData& order) override;
    const std::shared_ptr<OrderDetail>& detail() const { return detail_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("orderDetailScreen"); }
    ::ui::view::ViewPtr createContentView() override;

private:
    void showJobs(const platform::Value& order);

    std::optional<platform::Value> order_;
    std::shared_ptr<OrderDetail> detail_;
};

void defineOrderViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::account
