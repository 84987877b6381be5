// My Account: its five sections, in order, each with its label and icon,
// hand their keys to the flow; on tablets the details show beside the menu.
// Review pictures under build/review/account/.
#include <gtest/gtest.h>

#include "mobile/module/account/screens/AccountScreensFixture.h"
#include "mobile/module/account/screens/MyAccountScreen.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/controls/Button.h"

namespace account_screens_test {
namespace {

using mobile::module::account::AccountController;

// Opens the account screen on each device and compares its menu, entry by entry, with one ordered
// table of keys and labels. The same table supplies the expected results when the entries are
// tapped, so its order has to follow the order of the menu. The controller gets its starting
// section from a creation hook set before the opening, and the tapped keys are collected from the
// flow's handed list.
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
        // Only the tablet is expected to support a section beside the menu.
        EXPECT_EQ(screen->hasSectionSupport(), device.name == TABLET.name);
        auto& menu = *screen->content()->sectionsMenu;
        ASSERT_EQ(menu.numChildren(), sections.size());
        // A menu of option rows on the phone, a tab bar on the tablet; each entry with its icon.
        for (unsigned i = 0; i < sections.size(); ++i) {
            std::shared_ptr<::ui::view::TextView> label;
            std::shared_ptr<::ui::view::ImageView> icon;
            // The entry's class differs by device, so each is tried in turn. An entry of neither
            // class leaves both pointers null, and the ASSERT below stops the test before they are
            // used.
            if (auto row = std::dynamic_pointer_cast<mobile::module::ui::OptionView>(menu.getViewAt(i))) {
                label = row->titleView;
                icon = row->iconView;
            } else if (auto tab = std::dynamic_pointer_cast<mobile::ui::controls::Button>(menu.getViewAt(i))) {
                label = tab->labelView;
                icon = tab->imageView;
            }
            EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<mobile::module::ui::OptionView>(menu.getViewAt(i))),
                      device.name == PHONE.name)
                << sections[i].first << ": option rows on the phone";
            ASSERT_TRUE(label && icon) << sections[i].first;
            EXPECT_EQ(label->text(), sections[i].second);
            EXPECT_TRUE(icon->visible() && icon->image()) << sections[i].first << " has no icon";
        }
        review("my-account", device);
        std::vector<std::string> handed;
        // Starts at 1 because entry 0, the details, is the section the screen was opened with.
        for (unsigned i = 1; i < sections.size(); ++i) {
            tap(menu.getViewAt(i));
            // Withdraws the choice after each tap, so the next entry is tapped with no selection
            // pending.
            screen->cancelSectionSelection();
        }
        for (const auto& data : flow()->handed) handed.push_back(data.value().toString());
        // Four keys in menu order: one for each tap and none for the opening section.
        EXPECT_EQ(handed, (std::vector<std::string>{"accountPasswordReset", "accountAddressBook", "accountOrders",
                                                    "accountLogout"}));
    }
}

}  // namespace
}  // namespace account_screens_test
