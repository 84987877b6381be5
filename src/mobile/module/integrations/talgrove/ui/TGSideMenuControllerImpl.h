#pragma once

#include "mobile/module/ui/SideMenuControllerImpl.h"

namespace mobile::module::integrations::talgrove {

// The edition's side menu: the standard menu with fewer entries, in this
// order (title key, icon, flow; "^" a flow presented over the current one):
//
//   home           "menuHome"           icon_home      HomeProcess
//   each main category of the stock, in its order: its name key with its
//                  description as fallback, no icon, CreateProductProcess
//                  with the category as data
//   cart           "menuShoppingCart"   icon_cart      CartProcess
//   uploads        "menuImageUploads"   icon_upload    UploadsProcess         (online mode)
//   store          "storeSummaryChange" mapPinIcon     BYODCurrentStoreProcess (otherwise)
//   settings       "menuSettings"       icon_settings  ^ SettingProcess
//   log in or out  "menuLogOut" with a customer logged in, else "menuLogIn",
//                                        loginIcon      ^ LoginProcess
//
// No account, language or contact entries. Everything else is the standard
// menu's: rebuilt on category, language and login changes, the flow's
// entry marked, log out dispatching "logoutRequest"; the edition's home,
// cart and login flows come through its flow mapper.
class TGSideMenuControllerImpl : public ui::SideMenuControllerImpl {
public:
    using SideMenuControllerImpl::SideMenuControllerImpl;

protected:
    void createOptions() override;
};

}  // namespace mobile::module::integrations::talgrove
