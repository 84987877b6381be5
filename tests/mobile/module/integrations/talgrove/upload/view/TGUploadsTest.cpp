// The edition's uploads menu over the composition of a Talgrove build: its
// two entries (no order uploads) on both devices with their review
// pictures, and where each leads with and without a customer logged in.
#include <gtest/gtest.h>

#include "mobile/module/integrations/talgrove/TrimmedScreens.h"
#include "mobile/module/integrations/talgrove/upload/view/TGUploadsControllerImpl.h"
#include "mobile/module/ui/OptionViews.h"
#include "mobile/ui/view/NavigableScreen.h"

namespace {

using namespace talgrove_test;
namespace tg = mobile::module::integrations::talgrove;
using Lines = std::vector<std::string>;

class TGUploads : public TrimmedScreens {
protected:
    // The result is null when the top screen is not the edition's uploads menu, so callers assert
    // it before use.
    std::shared_ptr<tg::TGUploadsControllerImpl> openMenu(const Device& device, bool loggedIn) {
        startIn(device);
        stockWith({{{"C", "prints_desc", "Prints"}}}, 1);
        logIn(loggedIn);
        manager->setCurrentProcess("UploadsProcess", false, true);
        settle();
        // Alerts raised while the menu opens are dropped, so a test sees just those its own press
        // brings up.
        alerts->said.clear();
        return topAs<tg::TGUploadsControllerImpl>();
    }
    // Every control under the view, as its data ("" for none).
    static void controlsUnder(const ::ui::view::ViewPtr& view, Lines& found) {
        // The walk stops at a control, so whatever is nested in a button does not count as a
        // further entry. Other containers are searched in child order, which gives the list its
        // order.
        if (auto control = std::dynamic_pointer_cast<::ui::controls::BaseControl>(view)) {
            // A control without data still adds an empty string, so a stray button makes the exact
            // comparison fail instead of passing unnoticed.
            found.push_back(control->data.isValue() ? control->data.toString() : std::string());
            return;
        }
        if (auto container = std::dynamic_pointer_cast<::ui::view::ViewContainer>(view))
            for (unsigned i = 0; i < container->numChildren(); ++i) controlsUnder(container->getViewAt(i), found);
    }
};

TEST_F(TGUploads, TheMenuHasExactlyItsTwoEntriesOnBothDevices) {
    for (const Device& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        auto menu = openMenu(device, false);
        ASSERT_TRUE(menu) << "the uploads menu is the edition's";
        auto content = menu->content();
        ASSERT_TRUE(content && content->uploadButton && content->onlineUploadsButton);
        Lines controls;
        controlsUnder(content, controls);
        // Comparing the whole list checks number and order together: a third control or swapped
        // buttons would fail.
        EXPECT_EQ(controls, (Lines{"uploadToAccount", "onlineUploads"}));
        EXPECT_TRUE(textReading(content, "Upload photos to my account"));
        EXPECT_TRUE(textReading(content, "Uploads to my account"));
        ASSERT_TRUE(frame() && frame()->navBar);
        EXPECT_TRUE(textReading(frame(), "Uploads")) << "titled uploadScreen";
        review("uploads", device);
    }
}

TEST_F(TGUploads, EachEntryAsksACustomerWhoIsNotLoggedInToLogInFirst) {
    for (const char* entry : {"Uploads to my account", "Upload photos to my account"}) {
        SCOPED_TRACE(entry);
        // The menu is opened anew for each entry, so the login flow of the first press cannot
        // satisfy the check for the second.
        auto menu = openMenu(PHONE, false);
        ASSERT_TRUE(menu);
        pressOnScreen(entry);
        EXPECT_TRUE(loginFlow()) << "the edition's login flow opens over the menu";
        // Counting this one alert leaves room for others that the login flow may raise.
        EXPECT_EQ(std::count(alerts->said.begin(), alerts->said.end(), "wait loadingAlbums"), 0)
            << "no albums are loaded before the login";
    }
}

TEST_F(TGUploads, ALoggedInCustomerGetsTheAlbumsLoadedThenTheStatusOrTheAlbumChoice) {
    const struct {
        const char* entry;
        const char* screen;
    } table[] = {{"Uploads to my account", "OnlineUploadsController"},
                 {"Upload photos to my account", "UploadDestinationController"}};
    for (const auto& r : table) {
        SCOPED_TRACE(r.entry);
        ASSERT_TRUE(openMenu(PHONE, true));
        pressOnScreen(r.entry);
        EXPECT_FALSE(loginFlow());
        // The full list is compared, so the wait must come first, must be cleared, and no error
        // alert may follow.
        EXPECT_EQ(alerts->said, (Lines{"wait loadingAlbums", "clearWait"}));
        // The status entry and the upload entry share the loading and differ in the screen they
        // end on.
        EXPECT_EQ(flowTopName(), r.screen);
    }
}

}  // namespace
