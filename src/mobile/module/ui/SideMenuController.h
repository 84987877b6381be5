#pragma once

#include "mobile/ui/controls/Button.h"

namespace mobile::module::ui {

// The application-wide side menu opened by a full screen's menu button,
// which stays selected while the menu is open. Mapped as a singleton;
// an edition maps its own subclass of SideMenuControllerImpl instead.
class SideMenuController {
public:
    virtual ~SideMenuController() = default;
    virtual void show(const mobile::ui::controls::ButtonPtr& button) = 0;
};

}  // namespace mobile::module::ui
