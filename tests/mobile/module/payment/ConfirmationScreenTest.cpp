// The confirmation as the customer sees it: the backend's order number
// online (here paid at the store), the kiosk order number twice in the
// in-store mode (its barcode read back with zbarimg), and the saved picture
// of the screen, which shows neither of its buttons.
#include "mobile/module/payment/PaymentFixture.h"

#include <cstdio>

#include "common/util/text/Barcode128.h"
#include "mobile/module/payment/view/ConfirmationScreenController.h"
#include "mobile/service/cameraRoll/CameraRollService.h"
#include "mobile/ui/view/NavigableScreen.h"
#include "support/ScopedTempFolder.h"
#include "support/TurnUntil.h"

namespace payment_test {
namespace {

using mobile::module::payment::ConfirmationScreenController;
using mobile::service::cameraRoll::CameraRollService;

class Confirmation : public PaymentFixture {
protected:
    // Both numbers are set on every order, so the label itself shows which one the mode picked:
    // 4321 or K1001.
    void show(const Device& device, const std::string& mode, PaymentMethod method) {
        compose(device, mode);
        // Saved pictures go to the test's own folder.
        injector->mapValue(std::make_shared<CameraRollService>(false, pictures.path()));
        auto o = order();
        o->orderRemoteId = 4321;
        o->kioskOrderNo = "K1001";
        choices()->setSelected(method);
        // The screen's name is static, so it has to be set before the flow starts.
        OneScreenFlow::screen = "ConfirmationScreenController";
        manager->setCurrentProcess("OneScreenFlow", false, true);
        settle();
    }
    std::shared_ptr<ConfirmationScreenController> screen() { return screenAs<ConfirmationScreenController>(); }
    // What zbarimg reads in the picture ("" when it reads nothing).
    static std::string barcodeIn(const std::filesystem::path& png) {
        // The single quotes keep a path with spaces as one argument to the shell.
        std::string command = "zbarimg --quiet --raw '" + png.string() + "' 2>/dev/null";
        // The pointer closes the pipe on every way out, and pclose is not called when popen gave
        // null.
        std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
        std::string text;
        // A line longer than the buffer arrives in pieces and is joined in `text`.
        char buffer[256];
        while (out && fgets(buffer, sizeof buffer, out.get())) text += buffer;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // The line ends are gone by now, so the result can be compared with "K1001" directly. An
        // absent zbarimg gives "", which fails that comparison.
        return text;
    }
    test_support::ScopedTempFolder pictures{"brisola-confirmation"};
};

// The parameter sits in a class of its own so that the plain fixture stays usable with TEST_F.
class ConfirmationOn : public Confirmation, public ::testing::WithParamInterface<Device> {};

TEST_P(ConfirmationOn, AnOnlineOrderPaidAtTheStoreShowsTheBackendsNumberAndNoBarcode) {
    const Device& device = GetParam();
    {
        show(device, "mode_standard", PaymentMethod::PAY_AT_STORE);
        // The check for null turns a missing screen into a failed assertion instead of a crash.
        auto content = screen() ? screen()->content() : nullptr;
        ASSERT_TRUE(content);
        EXPECT_EQ(content->orderLabel->text(), "Your order number is 4321");
        auto frame = std::dynamic_pointer_cast<mobile::ui::view::NavigableScreen>(screen()->view());
        ASSERT_TRUE(frame && frame->titleLabel);
        EXPECT_EQ(frame->titleLabel->text(), "Order complete") << "the header has its title";
        EXPECT_FALSE(content->barcode->visible());
        EXPECT_EQ(content->infoView->text(), texts->texts["confirmationPayAtStore"]);
        review("confirmation-pay-at-store", device);
    }
}

TEST_P(ConfirmationOn, AnInStoreOrderShowsTheKioskNumberInTheLabelAndAsABarcode) {
    const Device& device = GetParam();
    {
        show(device, "mode_byod_kiosk", PaymentMethod::WINDCAVE);
        auto content = screen()->content();
        EXPECT_EQ(content->orderLabel->text(), "Your order number is K1001");
        // The view holds the Code 128 encoding and not the number itself. This line compares it
        // with the same encoder, while zbarimg below reads the drawn bars independently of it.
        EXPECT_EQ(content->barcode->text(), common::util::text::Barcode128::encode("K1001"));
        EXPECT_EQ(content->infoView->text(), texts->texts["confirmationInformation"]);
        reviewLikeGolden("confirmation-in-store", device);
        // This has to follow the review call, since it reads the picture from the review folder
        // under the working directory. The name ends in the device's name, so each device reads
        // its own.
        EXPECT_EQ(barcodeIn(std::filesystem::current_path() / "review" / "payment" /
                            ("confirmation-in-store-" + std::string(device.name) + ".png")),
                  "K1001");
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ConfirmationOn, ::testing::Values(PHONE, TABLET),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

TEST_F(Confirmation, TheSavedPictureShowsNeitherButtonAndContinueGoesOn) {
    show(PHONE, "mode_standard", PaymentMethod::WINDCAVE);
    auto content = screen()->content();
    ASSERT_TRUE(content->captureButton->visible()) << "a desktop saves pictures";
    // The picture is taken before the stage's snapshot, so the snapshot also proves that the
    // buttons came back after the capture.
    auto shot = screen()->capture();
    ASSERT_TRUE(shot);
    auto onStage = stage->snapshot();
    for (const auto& button : {content->continueShoppingButton, content->captureButton}) {
        // The bounds are taken in the stage's coordinates, which serve for both pictures. The
        // centre is sampled: a box at x 20 with width 100 gives x 70.
        auto box = button->renderedView()->getBounds(button->renderedView()->stage());
        const int x = static_cast<int>(box.x + box.width / 2), y = static_cast<int>(box.y + box.height / 2);
        EXPECT_NE(shot->getPixel32(x, y), onStage->getPixel32(x, y)) << "the button shows on the stage, not in the picture";
    }
    EXPECT_TRUE(content->continueShoppingButton->renderedView()->visible()) << "shown again after the drawing";
    press(content, "Save this screen");
    auto saver = injector->get<CameraRollService>();
    // Saving goes on after the press, so frames are turned one at a time until the service is no
    // longer busy.
    ASSERT_TRUE(test_support::stepUntil([&] { return !saver->isSaving(); }, [&] { frames(1); })) << "the picture was not saved";
    EXPECT_TRUE(std::filesystem::exists(pictures.path() / "picture_1.jpg"));
    press(content, "Continue Shopping");
    // One press counts as exactly one continuation.
    EXPECT_EQ(flow()->continued, 1);
}

}  // namespace
}  // namespace payment_test
