// The side menu over the running composition: its entries by mode,
// languages, categories and login, the marked entry, choosing and closing,
// the back key, the orientation, and its review pictures on both devices.
#include <gtest/gtest.h>

#include "mobile/model/events/AccountEvent.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/SideMenuControllerImpl.h"
#include "mobile/ui/view/NavigableScreen.h"

namespace mobile::module::ui::test {
namespace {

using Lines = std::vector<std::string>;

class SideMenu : public AppScreens {
protected:
    void home(const Device& device, const std::string& mode = "mode_standard") {
        start(device, mode);
        openHome();
    }
    std::shared_ptr<SideMenuControllerImpl> menu() {
        return std::dynamic_pointer_cast<SideMenuControllerImpl>(get<SideMenuController>());
    }
    void openByMenuButton() {
        tap(frame()->navBar->menuButton);
        settle();
    }
    // The entries as "title key (icon) -> flow", presented flows marked "^".
    Lines entries() {
        Lines lines;
        for (const auto& o : menu()->options())
            lines.push_back(o->getLocale().value_or("") + " (" + o->icon.value_or("") + ") " +
                            (o->usePresentation ? "^" : "->") + " " + o->process);
        return lines;
    }
};

TEST_F(SideMenu, OpensFromTheMenuButtonOnBothDevices) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        home(device);
        openByMenuButton();
        ASSERT_TRUE(menu()->isOpen());
        EXPECT_FALSE(menu()->isTransitioning());
        EXPECT_TRUE(frame()->navBar->menuButton->selected());
        writeReview(std::string("side-menu-") + device.name);
    }
}

}  // namespace
}  // namespace mobile::module::ui::test
