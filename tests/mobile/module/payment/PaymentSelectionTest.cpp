// The payment method choice as the customer sees it: the offered methods in
// their order, logos in place of titles, the pay-at-store title, PayPal's
// info line, and the tapped method handed to the flow; no entry for an
// empty offer.
#include "mobile/module/payment/PaymentFixture.h"

#include "mobile/module/payment/LogisticDoubles.h"
#include "mobile/module/payment/view/PaymentSelectionController.h"

namespace payment_test {
namespace {

using mobile::module::payment::PaymentMethodView;
using mobile::module::payment::PaymentSelectionController;

// Runs the choice on a phone and a tablet and reads the entries from the view tree, so it checks
// what is shown and not what was configured.
class PaymentSelectionOn : public PaymentFixture, public ::testing::WithParamInterface<Device> {
protected:
    // Collects the entries in the order in which they stand in the tree. Hidden rows and rows
    // without a method are left out, and without a screen or content the list is empty.
    std::vector<std::shared_ptr<PaymentMethodView>> rows() {
        std::vector<std::shared_ptr<PaymentMethodView>> found;
        // A std::function, because the lambda calls itself for each container. It stops at a row
        // and does not look for further rows inside it.
        std::function<void(const ::ui::view::ViewPtr&)> walk = [&](const ::ui::view::ViewPtr& view) {
            if (auto row = std::dynamic_pointer_cast<PaymentMethodView>(view)) {
                if (row->visible() && row->method) found.push_back(row);
                return;
            }
            if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
                for (unsigned i = 0; i < container->numChildren(); ++i) walk(container->getViewAt(i));
        };
        auto screen = screenAs<PaymentSelectionController>();
        if (screen && screen->content()) walk(screen->content());
        return found;
    }
};

TEST_P(PaymentSelectionOn, ShowsTheOfferedMethodsWithTheirLogosAndThePayAtStoreTitle) {
    const Device& device = GetParam();
    compose(device);
    settings->payAtStoreEnabled = true;
    auto logistics = std::make_shared<ChosenLogistics>();
    logistics->method = logisticMethod("P");
    injector->mapValue<mobile::controller::navDef::LogisticChoices>(logistics);
    // The methods are configured in the order Windcave, PayPal, PayU and are expected as PayPal,
    // PayU, Windcave with the store last, so the order shown does not come from the order of
    // configuration.
    for (PaymentMethod m : {PaymentMethod::WINDCAVE, PaymentMethod::PAYPAL, PaymentMethod::PAYU})
        configure(m, "https://127.0.0.1:9/pay");
    order();
    open("PaymentSelectionController");
    auto shown = rows();
    ASSERT_EQ(shown.size(), 4u);
    std::vector<PaymentMethod> order;
    for (const auto& row : shown) order.push_back(*row->method);
    EXPECT_EQ(order, (std::vector<PaymentMethod>{PaymentMethod::PAYPAL, PaymentMethod::PAYU, PaymentMethod::WINDCAVE,
                                                 PaymentMethod::PAY_AT_STORE}));
    EXPECT_TRUE(shown[0]->logoView->visible());
    EXPECT_FALSE(shown[0]->titleView->visible()) << "a logo replaces the title";
    EXPECT_TRUE(shown[0]->infoView->visible());
    EXPECT_EQ(shown[0]->infoView->text(), texts->texts["payPalInfo"]);
    // The store entry is the opposite of the PayPal one: no logo, so its title has to show, and no
    // info line.
    EXPECT_FALSE(shown[3]->logoView->visible());
    EXPECT_EQ(shown[3]->titleView->text(), "Pay at the store");
    EXPECT_FALSE(shown[3]->infoView->visible());
    reviewLikeGolden("payment-selection", device);
    // The third entry is Windcave. The flow receives the method itself as its data, once, and not
    // the row's position.
    tap(shown[2]);
    settle();
    ASSERT_EQ(flow()->handed.size(), 1u);
    auto handed = flow()->handed.front().as<PaymentMethod>();
    ASSERT_TRUE(handed);
    EXPECT_EQ(*handed, PaymentMethod::WINDCAVE);
}

TEST_P(PaymentSelectionOn, AnEmptyOfferShowsNoEntry) {
    compose(GetParam());
    // Nothing is configured and paying at the store is not switched on in this test, so there is
    // nothing to offer. The screen stays open with no entries and does not go back by itself.
    order();
    open("PaymentSelectionController");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(topName(), "PaymentSelectionController");
}

INSTANTIATE_TEST_SUITE_P(Devices, PaymentSelectionOn, ::testing::Values(PHONE, TABLET),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace payment_test
