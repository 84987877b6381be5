// Review pictures of the splash screen on the pinned phone and tablet, with
// the shipped styles and the demo retailer's splash logo (the picture the
// demo backend draws for it): the first run before the logo is known, the
// bar during a stock download, the same after a logged warning (which a
// customer's runtime keeps in the log), and a later start showing the
// cached logo at once.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "common/util/logging/Log.h"
#include "demo/BackendProcess.h"
#include "mobile/service/local/SplashLogoCache.h"
#include "mobile/module/ShellScreens.h"
#include "mobile/module/splash/SplashScreen.h"
#include "mobile/module/splash/SplashScreenController.h"
#include "platform/io/SharedObject.h"

namespace mobile::module::splash {
namespace {

namespace fs = std::filesystem;
using common::util::logging::Log;

// The file the demo backend drew for the retailer's splash logo.
fs::path demoSplashLogo(const demo_tests::BackendProcess& backend) {
    std::ifstream in(fs::path(BRISOLA_SOURCE_DIR) / "demo/data/stock.json");
    auto stock = nlohmann::json::parse(in);
    for (const auto& asset : stock["methods"]["getScreenTemplateAssets"]["data"])
        if (asset["name"] == "LOGO_SPLASH") {
            std::string url = asset["url"];
            return backend.stateFolder() / "images" / url.substr(url.rfind('/') + 1);
        }
    return {};
}

class SplashReview : public shell_test::ShellScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    static void SetUpTestSuite() { backend_ = std::make_unique<demo_tests::BackendProcess>(); }
    static void TearDownTestSuite() { backend_.reset(); }
    void SetUp() override {
        ShellScreens::SetUp();
        platform::SharedObject::closeAll();
    }
    void TearDown() override {
        Log::setDispatchingLogEvents(false);
        platform::SharedObject::getLocal(service::local::SplashLogoCache::STORE_NAME)->clear();
        platform::SharedObject::closeAll();
        ShellScreens::TearDown();
    }
    std::shared_ptr<SplashScreenController> open() {
        manager->setCurrentProcess("SplashProcess", false, true);
        settle();
        return std::dynamic_pointer_cast<SplashScreenController>(manager->topController());
    }
    void announce(const char* type) {
        bus->dispatchEvent(std::make_shared<platform::Event>(type));
        frames(1);
    }

    static inline std::unique_ptr<demo_tests::BackendProcess> backend_;
};

TEST_P(SplashReview, FirstRunDownloadWarningAndCachedLogo) {
    const auto& device = GetParam();
    compose(device);
    const fs::path logo = demoSplashLogo(*backend_);
    ASSERT_TRUE(fs::is_regular_file(logo)) << logo;

    auto splash = open();
    ASSERT_TRUE(splash);
    announce("softwareInfoResolved");
    announce("localDatabaseReady");
    writeShellReview("splash-first-run", device);

    announce("allStockDataLoading");
    advance(3000);
    pictures->assets["LOGO_SPLASH"] = logo;
    announce("stockAssetsUpdated");
    announce("stockGeneralSettingsUpdated");
    loadPictures();
    EXPECT_EQ(splash->screen()->splashLogo->localUrl(), logo.string());
    writeShellReview("splash-download", device);

    // A warning of the stock download replaces the status line.
    Log::w("Ignoring unsupported maincat: EP Extra pages", "MaincatsCreateCommand");
    frames(1);
    EXPECT_EQ(splash->screen()->statusView->text(), "WARN: Ignoring unsupported maincat: EP Extra pages");
    writeShellReview("splash-warning", device);

    manager->setCurrentProcess("HomeProcess", false, true);
    settle();
    splash = open();
    ASSERT_TRUE(splash && splash->isLogoFromCache());
    loadPictures();
    writeShellReview("splash-cached-logo", device);
}

INSTANTIATE_TEST_SUITE_P(Devices, SplashReview, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const ::testing::TestParamInfo<ui::test::Device>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace mobile::module::splash
