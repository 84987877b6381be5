// The web-shop checkout flow's answers to its screen: the error message and
// the way back to the cart, and the completion of a guest and of a customer.
#include <gtest/gtest.h>

#include "mobile/model/Account.h"
#include "mobile/module/integrations/talgrove/EditionFixture.h"
#include "mobile/module/integrations/talgrove/controller/navDef/TGCheckoutProcess.h"
#include "mobile/module/integrations/talgrove/events/TGPostCheckoutActionEvent.h"
#include "support/mobile/module/ui/StandInScreens.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
using mobile::controller::navDef::test::Lines;

class TGCheckoutFlow : public EditionScreens {
protected:
    std::shared_ptr<tg::TGCheckoutProcess> openCheckout(bool guest) {
        startEdition(PHONE);
        // The flow alone: its screen's own work is the screen's tests'.
        mobile::module::ui::mapStandInScreen(*injector, tg::TGCheckoutProcess::SCREEN, {});
        auto customer = std::make_shared<mobile::model::domain::Customer>();
        customer->isGuest = guest;
        account->setCustomer(customer);
        // The guest reset's own commands are tested on their own; here only
        // the request counts.
        intercept(tg::TGPostCheckoutActionEvent::TG_RESET_USER, [this](platform::Event& e) { heard.push_back(e.type()); });
        manager->setCurrentProcess("TGCheckoutProcess", false, true);
        settle();
        return std::dynamic_pointer_cast<tg::TGCheckoutProcess>(manager->activeProcess());
    }
    // The active flow is (a kind of) that one: the edition's own flows stand in for the standard ones.
    bool activeIs(const char* flow) {
        auto process = manager->activeProcess();
        return process && process->isKindOf(flow);
    }
};

struct Completion {
    bool guest;
    const char* action;  // nullptr: the back button
    const char* flowAfter;
    Lines heardAfter;
};

class TGCheckoutCompletion : public TGCheckoutFlow, public ::testing::WithParamInterface<Completion> {};

TEST_P(TGCheckoutCompletion, ResetsAGuestAndTakesACustomerHome) {
    const auto& c = GetParam();
    auto flow = openCheckout(c.guest);
    ASSERT_TRUE(flow);
    EXPECT_EQ(flowTopName(), tg::TGCheckoutProcess::SCREEN);
    if (c.action)
        flow->continueWithData(platform::Value::object({{"action", c.action}}));
    else
        flow->navigateBack();
    settle();
    EXPECT_TRUE(activeIs(c.flowAfter));
    EXPECT_EQ(heard, c.heardAfter);
    EXPECT_TRUE(alerts->said.empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, TGCheckoutCompletion,
                         ::testing::Values(Completion{true, "complete", "TGCheckoutProcess", {"tgResetUser"}},
                                           Completion{true, "continueShopping", "TGCheckoutProcess", {"tgResetUser"}},
                                           Completion{true, nullptr, "TGCheckoutProcess", {"tgResetUser"}},
                                           Completion{false, "complete", "TGHomeProcess", {}},
                                           Completion{false, "anything", "TGHomeProcess", {}},
                                           Completion{false, nullptr, "TGHomeProcess", {}}));

TEST_F(TGCheckoutFlow, AnErrorSaysUnableToProcessAndReturnsToTheCartWhenClosed) {
    auto flow = openCheckout(false);
    ASSERT_TRUE(flow);
    flow->continueWithData(platform::Value::object({{"action", "error"}, {"error", "E-SECRET-CODE"}}));
    settle();
    EXPECT_EQ(alerts->said, (Lines{"show unableToProcess"}));
    ASSERT_TRUE(alerts->currentAlert());
    EXPECT_FALSE(textReading(alerts->currentAlert()->content(), "E-SECRET-CODE")) << "the code is not shown";
    EXPECT_TRUE(activeIs("TGCheckoutProcess")) << "nothing moves before the message is closed";
    answerAlert("OK");
    settle();
    EXPECT_TRUE(activeIs("TGCartProcess")) << "the edition's cart flow";
    EXPECT_TRUE(heard.empty()) << "no reset after an error";
}

}  // namespace
