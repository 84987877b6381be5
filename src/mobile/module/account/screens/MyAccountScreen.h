#pragma once

#include <memory>

#include "mobile/module/ui/MultiSectionController.h"
#include "mobile/module/ui/ScreenContentViews.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::account {

// My Account's content (layout "AccountContent"): the menu of the five
// sections ("accountDetails", "accountPasswordReset", "accountAddressBook",
// "accountOrders", "accountLogout"), each a tab with its label and icon; on
// tablets a vertical tab bar beside the section container, on phones a
// column of rows.
class AccountContent : public ui::MultiSectionContent {
public:
    using MultiSectionContent::MultiSectionContent;
};

// My Account ("myAccount"): a chosen section goes to the account flow,
// which shows it (tablets: in the section container, the details first;
// phones: pushed) and marks the orders and addresses for fetching again.
class AccountController : public ui::MultiSectionController {
public:
    BRISOLA_NAV_CLASS(AccountController, MultiSectionController)
    using MultiSectionController::MultiSectionController;

protected:
    std::optional<std::string> titleLocale() const override { return std::string("myAccount"); }
    std::shared_ptr<ui::MultiSectionContent> createMultiSectionContent() override;
};

void defineMyAccountViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::account
