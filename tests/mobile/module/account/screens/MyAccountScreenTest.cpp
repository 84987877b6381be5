// My Account: its five sections, in order, each with its label and icon,
// hand their keys to the flow; on tablets the details show beside the menu.
// Review pictures under build/review/account/.
#include <gtest/gtest.h>

#include "mobile/module/account/screens/AccountScreensFixture.h"
#include "mobile/module/account/screens/MyAccountScreen.h"
#include "mobile/ui/controls/Button.h"

namespace account_screens_test {
namespace {

using mobile::module::account::AccountController;

TEST_F(AccountScreens, MyAccountOffersItsFiveSectionsAndHandsTheChosenOneToTheFlow) {
    const std::vector<std::pair<std::string, std::string>> sections = {{"accountDetails", "My details"},
                                                                       {"accountPasswordReset", "Change password"},
                                                                       {"accountAddressBook", "My address book"},
                                                                       {"accountOrders", "My orders"},
                                                                       {"accountLogout", "Log out"}};
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        OneScreenProcess::onCreated = [](mobile::module::navigation::NavViewController& c) {
            if (auto* account = dynamic_cast<AccountController*>(&c)) account->init("accountDetails", "CustomerDetailsController");
        };
        open(device, "AccountController");
        auto screen = screenAs<AccountController>();
        ASSERT_TRUE(screen && screen->content() && screen->content()->sectionsMenu);
        EXPECT_EQ(screen->hasSectionSupport(), device.name == TABLET.name);
        auto& menu = *screen->content()->sectionsMenu;
        ASSERT_EQ(menu.numChildren(), sections.size());
        for (unsigned i = 0; i < sections.size(); ++i) {
            auto tab = std::dynamic_pointer_cast<mobile::ui::controls::Button>(menu.getViewAt(i));
            ASSERT_TRUE(tab && tab->labelView && tab->imageView);
            EXPECT_EQ(tab->labelView->text(), sections[i].second);
            EXPECT_TRUE(tab->imageView->image()) << sections[i].first << " has no icon";
        }
        review("my-account", device);
        std::vector<std::string> handed;
        for (unsigned i = 1; i < sections.size(); ++i) {
            tap(menu.getViewAt(i));
            screen->cancelSectionSelection();
        }
        for (const auto& data : flow()->handed) handed.push_back(data.value().toString());
        EXPECT_EQ(handed, (std::vector<std::string>{"accountPasswordReset", "accountAddressBook", "accountOrders",
                                                    "accountLogout"}));
    }
}

}  // namespace
}  // namespace account_screens_test
