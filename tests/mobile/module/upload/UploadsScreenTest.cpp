// The uploads menu: its three rows on each device, each handing the uploads
// flow its action; review pictures under build/review/cart/.
#include <gtest/gtest.h>

#include "mobile/module/cart/CartScreenFixture.h"
#include "mobile/module/upload/view/UploadsScreen.h"
#include "mobile/ui/UIAssetsLibrary.h"

namespace cart_screen_test {
namespace {

using mobile::module::upload::UploadsControllerImpl;

// Pushes the uploads menu and keeps what it hands on.
class UploadsMenuProcess : public mobile::module::navigation::NavProcess {
public:
    BRISOLA_NAV_CLASS(UploadsMenuProcess, NavProcess)
    using NavProcess::NavProcess;
    std::vector<NavData> handed;
    void start() override { push("UploadsController", false); }
    void continueWithData(const NavData& data) override { handed.push_back(data); }
};

class UploadsMenu : public CartScreens {};

TEST_F(UploadsMenu, EachRowHandsTheFlowItsAction) {
    for (const Device& device : {PHONE, TABLET}) {
        open(device);
        mobile::module::navigation::mapProcess<UploadsMenuProcess>(*injector);
        manager->setCurrentProcess("UploadsMenuProcess", false, true);
        settle();
        auto menu = std::dynamic_pointer_cast<UploadsControllerImpl>(manager->topController());
        ASSERT_TRUE(menu && menu->content()) << device.name;
        EXPECT_EQ(menu->content()->uploadButton->titleView->text(), "Upload photos to my account");
        review("uploads-menu", device);
        for (const auto& row : {menu->content()->uploadButton, menu->content()->onlineUploadsButton,
                                menu->content()->orderUploadsButton})
            tap(row);
        auto flow = active<UploadsMenuProcess>();
        ASSERT_EQ(flow->handed.size(), 3u);
        EXPECT_EQ(flow->handed[0].toString(), "uploadToAccount");
        EXPECT_EQ(flow->handed[1].toString(), "onlineUploads");
        EXPECT_EQ(flow->handed[2].toString(), "orderUploads");
    }
}

// Each row shows the icon of its action: uploading into the account, the
// account's uploads and the order's uploads, never the cart's or the
// settings' icons.
TEST_F(UploadsMenu, EachRowShowsTheIconOfItsAction) {
    const auto graphic = [](const char* asset) { return *mobile::ui::UIAssetsLibrary::graphicName(asset); };
    for (const Device& device : {PHONE, TABLET}) {
        open(device);
        mobile::module::navigation::mapProcess<UploadsMenuProcess>(*injector);
        manager->setCurrentProcess("UploadsMenuProcess", false, true);
        settle();
        auto menu = std::dynamic_pointer_cast<UploadsControllerImpl>(manager->topController());
        ASSERT_TRUE(menu && menu->content()) << device.name;
        const struct {
            std::shared_ptr<mobile::module::ui::OptionView> row;
            const char* asset;
        } rows[] = {{menu->content()->uploadButton, "ICON_UPLOAD_ACCOUNT"},
                    {menu->content()->onlineUploadsButton, "ICON_UPLOAD_ACCOUNT_STATUS"},
                    {menu->content()->orderUploadsButton, "ICON_UPLOAD_ORDER_STATUS"}};
        for (const auto& r : rows) {
            ASSERT_TRUE(r.row->icon()) << device.name << " " << r.asset;
            EXPECT_EQ(r.row->icon()->name(), graphic(r.asset)) << device.name;
        }
    }
}

}  // namespace
}  // namespace cart_screen_test
