#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/transient/Order.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/input/CheckBoxWithLinkField.h"
#include "mobile/ui/input/Form.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Signal.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"

namespace mobile::controller::navDef {
class LogisticChoices;
}
namespace mobile::ui::view {
class ClassRegistry;
class ListAdapter;
}  // namespace mobile::ui::view
namespace mobile::util {
class GeneralSettingResolver;
}

namespace mobile::module::payment {

// One cost line of a summary: its locale key, its amount and, when there is
// one (a number), the amount before a discount, shown struck through.
struct SummaryCost {
    std::string descriptionLocale;
    double price = 0;
    double fullPrice = NAN;
};

// A summary's content (layout "SummaryContent", phone and tablet).
class SummaryContent : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::LinearContainer> contentContainer;
    std::shared_ptr<::ui::view::ListView> orderItemsList;
    mobile::ui::controls::ButtonPtr changeShippingButton;
    ::ui::view::ViewPtr locationHeader;
    std::shared_ptr<::ui::view::TextView> shippingDescriptionView;
    std::shared_ptr<::ui::view::TextView> locationLabelView;
    mobile::ui::controls::ButtonPtr changeLocationButton;
    std::shared_ptr<::ui::view::ListView> locationLabels;
    ::ui::view::ViewPtr deliveryFromHeader;
    mobile::ui::controls::ButtonPtr changeDeliveryFromButton;
    std::shared_ptr<::ui::view::ListView> deliveryFromLabels;
    ::ui::view::ViewPtr promotionsPanel;
    ::ui::view::ViewPtr addPromoPanel;
    mobile::ui::controls::ButtonPtr addPromotionsExtraButton;
    mobile::ui::controls::ButtonPtr addPromotionsButton;
    std::shared_ptr<::ui::view::ListView> promotionsList;
    std::shared_ptr<::ui::view::ListView> costPanel;
    std::shared_ptr<::ui::view::TextView> totalView;
    mobile::ui::controls::ButtonPtr submitButton;
    mobile::ui::controls::ButtonPtr payPalButton;
    std::shared_ptr<::ui::view::ImageView> payPalImage;
    std::shared_ptr<::ui::view::TextView> payPalDescription;
    ::ui::view::ViewPtr termsPanel;
    std::shared_ptr<mobile::ui::input::CheckBoxWithLinkField> termsField;
    ::ui::view::ViewPtr termsWarning;
    std::shared_ptr<::ui::view::TextView> termsTitle;
    ::ui::view::ViewPtr privacyPanel;
    std::shared_ptr<mobile::ui::input::CheckBoxWithLinkField> privacyField;
    ::ui::view::ViewPtr privacyWarning;
    std::shared_ptr<::ui::view::TextView> privacyTitle;
};

// A job's row: the master line's product, quantity and price after its
// promotion with its add-ons; while a promotion applies, its description
// and the price before it struck through; the add-ons button (for a line
// with add-on lines) carries the line; the tablet row also shows the
// product's picture.
class JobDetailView : public ui::UIItemView {
public:
    JobDetailView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}
    std::shared_ptr<::ui::view::TextView> productNameView;
    std::shared_ptr<::ui::view::TextView> quantityView;
    std::shared_ptr<::ui::view::TextView> priceView;
    ::ui::view::ViewPtr promoPanel;
    std::shared_ptr<::ui::view::TextView> promoDescriptionView;
    std::shared_ptr<::ui::view::TextView> fullPriceView;
    mobile::ui::controls::ButtonPtr addOnsButton;
    std::shared_ptr<::ui::view::ImageView> imageView;
    model::transient::JobDetailPtr line;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;
};

// A cost line's row.
class SummaryCostView : public ui::UIItemView {
public:
    SummaryCostView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::TextView> fullPriceView;
    std::shared_ptr<::ui::view::TextView> priceView;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// One line of a job's item details: the line's title, quantity and total
// after its discount, laid out as the cart's item details (layout
// "ItemDetailView").
class SummaryItemDetailView : public ui::UIItemView {
public:
    SummaryItemDetailView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::TextView> quantityView;
    std::shared_ptr<::ui::view::TextView> priceView;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// One line of an address or a store.
class SummaryLabel : public ui::UIItemView {
public:
    SummaryLabel(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style)
        : UIItemView(std::move(layout), std::move(style), false) {}
    std::shared_ptr<::ui::view::TextView> labelView;
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
};

// The base of the screens that show an order as a summary: its jobs' master
// lines, the logistic method with the address or store, the promotions, the
// cost lines and the total. An editable summary also offers changing the
// shipping, the location and the promotions, the terms and privacy boxes
// (one form: forward only when both are ticked) and a PayPal button beside
// the submit button; a read-only one hides all of that, and its promotions
// panel too when the order has none. displayOrder() replaces what is shown.
class AbstractSummaryController : public ui::NavScreenController {
public:
    BRISOLA_NAV_CLASS(AbstractSummaryController, NavScreenController)
    static constexpr const char* FIELD_TERMS = "terms";
    static constexpr const char* FIELD_PRIVACY = "privacy";

    AbstractSummaryController(platform::Injector& injector, bool allowEditing, std::string submitLocale);
    ~AbstractSummaryController() override;

    const std::shared_ptr<SummaryContent>& summaryContent() const { return summaryContent_; }
    void displayOrder(const model::transient::OrderPtr& order);
    bool canNavigateForward();
    // The cost lines of an order as displayOrder shows them.
    static std::vector<SummaryCost> costsOf(const model::transient::Order& order, bool taxInclusive);
    // The total shown: with the tax added where prices exclude it.
    static double totalOf(const model::transient::Order& order, bool taxInclusive);

protected:
    ::ui::view::ViewPtr createContentView() override;
    void onDispose() override;
    // Called last when the view is built.
    virtual void setupCustomContent() {}
    bool isEditable() const { return allowEditing_; }
    bool taxInclusive() const;

    std::shared_ptr<mobile::ui::view::ListAdapter> jobsAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> promotionsAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> locationAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> deliveryFromAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> costsAdapter;
    std::shared_ptr<mobile::ui::view::ListAdapter> itemDetailsAdapter;
    std::shared_ptr<controller::navDef::LogisticChoices> logisticChoices;
    std::shared_ptr<util::GeneralSettingResolver> generalSettingResolver;
    mobile::ui::input::Form form;

private:
    void setupTerms();
    void showItemDetails(const model::transient::JobDetailPtr& line);
    void showLocation(const model::transient::Order& order);
    void followValidity(const std::shared_ptr<mobile::ui::input::CheckBoxWithLinkField>& field,
                        const ::ui::view::ViewPtr& warning, const std::shared_ptr<::ui::view::TextView>& title);
    static void setItems(mobile::ui::view::ListAdapter& adapter, const std::vector<::ui::view::AdapterItem>& items);

    bool allowEditing_;
    std::string submitLocale_;
    std::shared_ptr<SummaryContent> summaryContent_;
    std::vector<platform::ScopedConnection> connections_;
    platform::TimerId scroll_ = 0;
};

// The changed order's summary after a BYOD order was transferred again
// ("orderSummary", read-only, "continue" goes on with no data), without the
// navigation bar, showing the cart's order.
class OrderSummaryController : public AbstractSummaryController {
public:
    BRISOLA_NAV_CLASS(OrderSummaryController, AbstractSummaryController)
    explicit OrderSummaryController(platform::Injector& injector);

protected:
    std::optional<std::string> titleLocale() const override { return std::string("orderSummary"); }
    std::shared_ptr<mobile::ui::view::NavigableScreen> createNavScreen() override;
    void setupCustomContent() override;
    void enableController() override;
    void disableController() override;

private:
    std::vector<platform::ScopedConnection> clicks_;
};

void defineSummaryViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::payment
