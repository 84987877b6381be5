#include "mobile/module/integrations/talgrove/ui/TGSideMenuControllerImpl.h"

#include <any>
#include <optional>
#include <string>

#include "mobile/model/Account.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/service/local/ApplicationProperties.h"

namespace mobile::module::integrations::talgrove {

using ui::SideMenuOption;

void TGSideMenuControllerImpl::createOptions() {
    options_.clear();
    auto add = [this](std::string key, std::optional<std::string> icon, const char* process, bool presented = false,
                      std::any data = {}, std::optional<std::string> fallback = std::nullopt) {
        options_.push_back(std::make_shared<SideMenuOption>(std::move(key), std::move(fallback), std::move(icon), process,
                                                            presented, std::move(data)));
    };
    add("menuHome", "icon_home", "HomeProcess");
    if (stock && stock->maincats())
        for (const auto& maincat : *stock->maincats())
            if (maincat) add(maincat->brisolaIdDescription, std::nullopt, "CreateProductProcess", false, maincat, maincat->description);
    add("menuShoppingCart", "icon_cart", "CartProcess");
    if (appProperties && appProperties->isOnline()) add("menuImageUploads", "icon_upload", "UploadsProcess");
    else add("storeSummaryChange", "mapPinIcon", "BYODCurrentStoreProcess");
    add("menuSettings", "icon_settings", "SettingProcess", true);
    add(account && account->isLoggedIn() ? "menuLogOut" : "menuLogIn", "loginIcon", "LoginProcess", true);
    hasOptions_ = true;
    auto items = std::make_shared<mobile::ui::view::ItemList>();
    for (const auto& option : options_) items->emplace_back(option);
    menuAdapter()->setItems(items);
    updateMenuSelection();
}

}  // namespace mobile::module::integrations::talgrove
