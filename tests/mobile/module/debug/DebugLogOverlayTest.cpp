// The hidden debug overlay in the composition on the virtual clock: a double
// tap on the invisible square opens it with the application's information
// and the coloured log; its buttons switch the backend's scheme, save the
// log, copy the database and hand the log mail to the platform; closing it
// lets the square take taps again. Review pictures on a phone (compared with
// its golden picture) and a tablet.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "common/util/io/FileUtil.h"
#include "common/util/logging/Log.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/debug/DebugLogButton.h"
#include "mobile/module/debug/DebugLogOverlay.h"
#include "mobile/service/remote/ConnectionMonitor.h"
#include "mobile/service/remote/Server.h"
#include "mobile/ui/ReviewPictures.h"
#include "mobile/util/AssetResolver.h"
#include "platform/io/Folders.h"

namespace mobile::module::debug::test {
namespace {

namespace fs = std::filesystem;
using common::util::logging::Log;
using ui::test::PHONE;
using ui::test::TABLET;

// Starts on HTTPS, so the overlay's first switch goes to HTTP. The switch is written back to the
// public field, where the test reads it.
class SwitchableScheme : public service::remote::ConnectionMonitor {
public:
    bool https = true;
    void checkConnection(std::function<void(bool)> handler) override { handler(true); }
    void resetTimer() override {}
    bool isHttps() const override { return https; }
    void setHttpsStatus(bool isHttps) override { https = isHttps; }
};

// The host and port of these addresses are what the overlay's information must show as its domain.
class DemoServer : public service::remote::Server {
public:
    std::string remotingUrl() const override { return "https://127.0.0.1:8443/quenlowPHP/amfphp/gateway.php"; }
    std::string RESTfulUrl() const override { return "https://127.0.0.1:8443/quenlowPHP/rest"; }
    std::string mediaUploadUrl() const override { return "https://127.0.0.1:8443/quenlowPHP/image_utils/save_image.php"; }
};

class DebugLogOverlayTest : public shell_test::ShellScreens {
protected:
    // Prepares everything up to the double tap without opening the overlay. The documents folder
    // is moved into the test's own storage before anything can be saved, and the monitor, server
    // and mail opener are in place before the controller is made.
    void open(const ui::test::Device& device) {
        compose(device);
        platform::Folders::set(platform::Folders::Kind::Documents, storage.path() / "documents");
        injector->mapValue<service::remote::ConnectionMonitor>(monitor);
        injector->mapValue<service::remote::Server>(std::make_shared<DemoServer>());
        // Collects the address instead of passing it to the platform, and reports success. The
        // hook is static and holds this fixture, so TearDown() has to remove it.
        DebugLogOverlayController::setMailOpener([this](const std::string& address) {
            mailed.push_back(address);
            return true;
        });
        auto alerts = injector->get<mobile::ui::dialogues::CommunicationProxy>();
        // The square is one object shared by all tests, so a disabled state left from before is
        // undone first.
        DebugLogButton::logButton().setDisabled(false);
        DebugLogButton::logButton().init(*stage, &engine(), [this, alerts] {
            controller = alerts->showOverlayViewContoller<DebugLogOverlayController>();
        });
        Log::setRecordingHistory(true);
        // Drops what composing has logged, so the picture begins with the five lines below. They
        // cover one level each, and the first holds markup that must show as text.
        Log::clearHistory();
        Log::e("Could not reach <b>the kiosk</b>", "OrderTransferService");
        Log::w("Slow answer from the backend", "Connection");
        Log::i("main categories shown: 8", "HomeScreenController");
        Log::d("entity up to date", "StockDataVersions");
        Log::v("frame 120", "UIEngine");
        settle();
    }
    // The mail hook and the square outlive the fixture, so both are put back before the
    // composition is taken down.
    void TearDown() override {
        DebugLogOverlayController::setMailOpener(nullptr);
        DebugLogButton::logButton().setDisabled(false);
        ShellScreens::TearDown();
    }
    // Two taps on the square, 300 ms apart, as a tester makes them.
    void doubleTap() {
        auto square = DebugLogButton::logButton().hitArea();
        ASSERT_TRUE(square);
        // Half the side is the square's centre. Only x adds the square's position; y is used as it
        // is, which relies on the square lying at the top edge.
        const double middle = DebugLogButton::logButton().side() / 2;
        for (int i = 0; i < 2; ++i) {
            advance(300);
            // The taps go through the stage rather than straight to the square, so the square must
            // really be the one hit at that point.
            stage->pointerDown(square->x() + middle, middle);
            stage->pointerUp(square->x() + middle, middle);
            frames(1);
        }
        settle();
    }
    // Null until the double tap has run the square's callback, which makes the controller.
    std::shared_ptr<DebugLogOverlay> shown() { return controller ? controller->overlay() : nullptr; }
    static std::vector<fs::path> documents(const std::string& prefix) {
        std::vector<fs::path> files;
        std::error_code ignored;
        // With the error code a folder that does not exist yet yields no entries instead of an
        // exception, so the result is just empty.
        for (const auto& entry : fs::directory_iterator(platform::Folders::documents(), ignored))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
        return files;
    }
    static bool logged(const std::string& part) {
        for (const auto& line : Log::lines())
            if (line.message.find(part) != std::string::npos) return true;
        return false;
    }

    // Set by the square's callback. A test that opens the overlay again clears it first.
    std::shared_ptr<DebugLogOverlayController> controller;
    std::shared_ptr<SwitchableScheme> monitor = std::make_shared<SwitchableScheme>();
    std::vector<std::string> mailed;
};

TEST_F(DebugLogOverlayTest, ADoubleTapOpensTheOverlayWithTheInformationAndTheColouredLog) {
    for (const auto& device : {PHONE, TABLET}) {
        SCOPED_TRACE(device.name);
        open(device);
        doubleTap();
        ASSERT_TRUE(shown()) << "the overlay is open";
        EXPECT_EQ(shown()->versionText->text(), controller->information());
        EXPECT_NE(controller->information().find("\nDomain: 127.0.0.1:8443\nuserGroupId: "), std::string::npos);
        EXPECT_NE(controller->information().find(" Platform:"), std::string::npos);
        // The button names the target, not the present state: while the monitor is on HTTPS it
        // reads HTTP, and after the tap HTTPS.
        EXPECT_EQ(shown()->copyButton->labelView->text(), "HTTP") << "the scheme a tap switches to";
        EXPECT_FALSE(DebugLogButton::logButton().hitArea()->mouseEnabled()) << "it cannot open twice";
        auto picture = writeShellReview("debug-overlay", device);
        if (device.phone)
            mobile::ui::test::expectLikeGolden(*picture, mobile::ui::test::goldenPicture("shell/debug-overlay-phone.png"),
                                               fs::current_path() / "review" / "shell" / "debug-overlay-phone.png");
        controller->dismiss();
        settle();
        EXPECT_TRUE(DebugLogButton::logButton().hitArea()->mouseEnabled()) << "closing lets the square take taps";
        // Without this the next device's check that the overlay is shown could be met by the one
        // just closed.
        controller.reset();
    }
}

TEST_F(DebugLogOverlayTest, TheButtonsSwitchTheSchemeSaveTheLogCopyTheDatabaseAndMailTheLog) {
    open(PHONE);
    doubleTap();
    ASSERT_TRUE(shown());
    press(shown(), "HTTP");
    EXPECT_FALSE(monitor->https);
    EXPECT_EQ(shown()->copyButton->labelView->text(), "HTTPS");

    press(shown(), "Save");
    auto logs = documents("BRLog_");
    ASSERT_EQ(logs.size(), 1u);
    // The time in the name varies, so only its length is compared: 6 characters of prefix, 14
    // digits and 4 of extension make 24.
    EXPECT_EQ(logs.front().filename().string().size(), std::string("BRLog_20261228130501.txt").size());
    const auto text = common::util::io::FileUtil::readUTFBytes(logs.front()).value_or("");
    // The file opens with the same information the overlay shows, then a blank line, then the log.
    EXPECT_EQ(text.rfind(controller->information() + "\n\n", 0), 0u);
    EXPECT_NE(text.find("ERROR] Could not reach <b>the kiosk</b> : "), std::string::npos) << "the plain log, markup as it was";
    EXPECT_TRUE(logged("Log saved, location: " + logs.front().string()));

    {
        // Opening creates the file if it is absent, and the table gives the copy some content. The
        // connection is closed before the button is pressed.
        sqlite3* db = nullptr;
        sqlite3_open(injector->get<util::AssetResolver>()->localDatabaseFile().c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE Stock (id INTEGER); INSERT INTO Stock VALUES (1)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    press(shown(), "Copy DB");
    auto copies = documents("BRDB_");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(logged("DB copied, location:" + copies.front().string()));
    writeShellReview("debug-overlay-after-save", PHONE);

    press(shown(), "SendVia");
    ASSERT_EQ(mailed.size(), 1u);
    // Nothing stands between mailto: and the question mark, so no recipient is filled in.
    EXPECT_EQ(mailed.front().rfind("mailto:?subject=LOG%20Brisola%20Mobile&body=", 0), 0u) << mailed.front();
}

}  // namespace
}  // namespace mobile::module::debug::test
