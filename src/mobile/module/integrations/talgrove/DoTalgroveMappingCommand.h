#pragma once

#include <optional>
#include <string>

#include "platform/framework/Command.h"

namespace platform {
class Injector;
}

namespace mobile::module::integrations::talgrove {

// The edition switch, last of the sub-modules: only when the bound
// retailer's name is exactly "talgrove" (no case or blank difference) it
// replaces, by remapping their keys, the flow mapper, the login, reminder
// and registration screens, the account and order services, the order
// creator, the cart screen, the side menu, the uploads menu and the prints
// editor by the edition's (and adds its home, cart and checkout flows),
// drops the payment module's answer to a sent order ("setOrderResponse"),
// maps the guest reset after the web-shop checkout ("tgResetUser",
// "tgEmptyGuestCustomerCreationRequired") and brands the status bar
// (0x005BAB, style 3, and a band of that colour behind the stage as high
// as the engine's top padding, drawn once). For any other retailer it
// maps nothing and draws nothing.
class DoTalgroveMappingCommand : public platform::Command {
public:
    static constexpr unsigned STATUS_BAR_COLOUR = 0x005BAB;
    static constexpr int STATUS_BAR_STYLE = 3;

    void execute() override;
    // The retailer name switches the edition on.
    static bool isEdition(const std::optional<std::string>& retailerName);

private:
    void brandStatusBar();
};

// The edition's flows and screens under the names the flows ask for.
void mapTGScreens(platform::Injector& injector);

// The edition's trimmed screens: the side menu (one for the context), the
// uploads menu and the prints editor under their keys, and the home flow
// with its screen, which the edition's flow mapper gives for the standard
// home flow.
void mapTGTrimmedScreens(platform::Injector& injector);

// The edition's account service under AccountService (and under its own
// class, for those that refresh tokens), one for the context.
void mapTGAccountService(platform::Injector& injector);

// The edition's order service under OrderService (and under its own class),
// one for the context; it renews tokens through the AccountService bound
// when it is first made.
void mapTGOrderService(platform::Injector& injector);

// The edition's order creator under OrderCreator, one for the context.
void mapTGOrderCreator(platform::Injector& injector);

}  // namespace mobile::module::integrations::talgrove
