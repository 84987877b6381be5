#pragma once

#include <memory>
#include <optional>

#include "mobile/module/payment/PaymentMethod.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/view/ListAdapter.h"
#include "platform/core/Signal.h"
#include "ui/view/AdapterView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::payment {

// One offered method (layout "PaymentMethodView"): its logo (the retailer's
// own picture where its build has one, else the built-in one) with the
// title hidden, or, without a logo, the method's code as the title's key;
// the info line when the method has one.
class PaymentMethodView : public ui::UIItemView {
public:
    using UIItemView::UIItemView;
    std::shared_ptr<::ui::view::ImageView> logoView;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> infoView;
    std::optional<PaymentMethod> method;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;
};

// The selection's content (layout "PaymentSelection"): a list of rows on
// phones, a grid of four columns on tablets.
class PaymentSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::AdapterView> paymentMethodsList;
};

// "paymentSelectionScreen": the methods offered for the order, read once
// when the content is built; a tapped one goes to the payment flow. The
// navigation bar is hidden in the in-store mode.
class PaymentSelectionController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(PaymentSelectionController, NavScreenController)
    explicit PaymentSelectionController(platform::Injector& injector);

    const std::shared_ptr<PaymentSelection>& content() const { return content_; }

protected:
    std::optional<std::string> titleLocale() const override { return std::string("paymentSelectionScreen"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::shared_ptr<PaymentSelection> content_;
    platform::ScopedConnection clicks_;
};

void defineSelectionViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::payment
