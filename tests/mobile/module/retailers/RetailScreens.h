#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ReviewPicture.h"
#include "demo/BackendProcess.h"
#include "mobile/controller/localisation/LocalizationManagerImpl.h"
#include "mobile/controller/localisation/LocalizedAssetResolverImpl.h"
#include "mobile/model/Stock.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/util/AssetResolver.h"
#include "mobile/ui/dialogues/AlertDialogue.h"
#include "platform/display/ImageCodec.h"
#include "ui/WaitForPictures.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageView.h"
#include "ui/view/ViewContainer.h"
#include "ui/view/ImageWorkQueue.h"
#include "ui/view/TextView.h"

#include <thread>

#include "common/util/io/FileUtil.h"

namespace retail_test {

// The application's screens of subsystem 21 as they run (the composition of
// AppScreens), with the texts of the shipped default dictionary and, with
// `generic`, the build's fixed properties saying "code_driven" (a generic
// build, no user group), in an application folder of its own that shares
// everything else with app/.
class RetailScreens : public mobile::module::ui::test::AppScreens {
protected:
    void SetUp() override {
        if (generic) makeGenericAppFolder();
        AppScreens::SetUp();
    }

    // start() and then the shipped texts and, unless the build still needs a
    // retailer, the retailer's header logo.
    void open(const mobile::module::ui::test::Device& device, const std::string& mode = "mode_standard",
              bool bothModes = false) {
        start(device, mode, bothModes);
        ::ui::view::ImageLoader::resetForTesting();  // the composition before took its queue with it
        useShippedTexts();
        if (!generic) demoHeaderLogo();
    }
    // The demo retailer's header logo as its stock delivers it: the asset and
    // its file as downloaded, the picture the demo backend draws for it (the
    // backend started once for the test program).
    void demoHeaderLogo() {
        static const auto backend = std::make_unique<demo_tests::BackendProcess>();
        std::ifstream in(std::filesystem::path(BRISOLA_SOURCE_DIR) / "demo/data/stock.json");
        const auto data = nlohmann::json::parse(in)["methods"]["getScreenTemplateAssets"]["data"];
        auto assets = std::make_shared<std::vector<std::shared_ptr<mobile::model::domain::RetailerAsset>>>();
        auto resolver = injector->get<mobile::util::AssetResolver>();
        for (const auto& entry : data) {
            if (entry["name"] != "LOGO_HEADER" || entry["language_id"] != 0) continue;
            const std::string url = entry["url"];
            auto asset = std::make_shared<mobile::model::domain::RetailerAsset>();
            asset->name = "LOGO_HEADER";
            asset->languageId = 0;
            asset->remoteUrl = backend->url(url.substr(url.find('}') + 1));
            const auto local = resolver->getLocalRetailerAssetFile(*asset);
            ASSERT_TRUE(local);
            std::filesystem::create_directories(local->parent_path());
            std::filesystem::copy_file(backend->stateFolder() / "images" / url.substr(url.rfind('/') + 1), *local,
                                       std::filesystem::copy_options::overwrite_existing);
            assets->push_back(asset);
        }
        ASSERT_FALSE(assets->empty()) << "the demo names a header logo";
        stock->setAssets(assets);
    }
    void useShippedTexts() {
        std::ifstream in(std::filesystem::path(BRISOLA_SOURCE_DIR) / "app/locale/default.json");
        std::stringstream text;
        text << in.rdbuf();
        auto resolver = std::make_shared<mobile::controller::localisation::LocalizedAssetResolverImpl>();
        resolver->setDefaultLocaleDictionary(mobile::controller::localisation::LocalizationManagerImpl::parse(text.str()));
        injector->mapValue<::ui::localization::ILocaleResolver>(resolver);
        ::ui::view::TextView::setLocaleResolver(resolver);
    }

    // The stage as the customer sees it, written to build/review/retail/<name>.png.
    platform::BitmapDataPtr review(const std::string& name) {
        waitForPictures();
        frames(30);  // a loaded picture fades in
        auto picture = stage->snapshot();
        auto folder = std::filesystem::current_path() / "review" / "retail";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + ".png"));
        return picture;
    }
    // Every picture view asked for a file shows it (or the error graphic), faded in.
    static bool picturesShown(::ui::view::View* view) { return ui_test::picturesShown(view); }
    // Frames until no picture is being read, decoded or resized.
    void waitForPictures() {
        ui_test::waitForPictures(engine().root(), [this] { frames(1); });
    }
    // The share of pixels differing by more than a little from the golden
    // picture tests/data/review/retail/<name>.png.
    static double differenceFromGolden(const platform::BitmapData& picture, const std::string& name) {
        auto golden = platform::ImageCodec::decodeFile(
            (std::filesystem::path(BRISOLA_TEST_DATA) / "review" / "retail" / (name + ".png")).string());
        if (!golden.bitmap || golden.bitmap->width() != picture.width() || golden.bitmap->height() != picture.height())
            return 1;
        long differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                uint32_t p = picture.getPixel32(x, y), q = golden.bitmap->getPixel32(x, y);
                for (int shift = 0; shift < 32; shift += 8) {
                    int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                    if (d > 24 || d < -24) {
                        ++differing;
                        break;
                    }
                }
            }
        return static_cast<double>(differing) / (picture.width() * picture.height());
    }

    // The texts of the alert on top as "title|message", or "none" without one.
    std::string alertText() {
        auto alert = overlay ? overlay->currentAlert() : nullptr;
        auto content = alert ? std::dynamic_pointer_cast<mobile::ui::dialogues::AlertContent>(alert->content()) : nullptr;
        if (!content) return "none";
        return content->titleView->text() + "|" + content->messageView->text();
    }

    bool generic = false;

private:
    void makeGenericAppFolder() {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(BRISOLA_SOURCE_DIR) / "app";
        const fs::path own = genericApp.path();
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "config") fs::create_directory_symlink(fs::absolute(entry.path()), own / entry.path().filename());
        fs::create_directories(own / "config");
        for (const auto& entry : fs::directory_iterator(shipped / "config")) {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string content = text.str();
            if (entry.path().filename() == "brisola_mobile.properties") {
                std::string kept;
                std::istringstream lines(content);
                for (std::string line; std::getline(lines, line);)
                    if (line.rfind("retailer_choice_method=", 0) != 0 && line.rfind("user_group_id=", 0) != 0)
                        kept += line + "\n";
                content = kept + "retailer_choice_method=code_driven\n";
            }
            std::ofstream(own / "config" / entry.path().filename()) << content;
        }
        genericFolder = std::make_unique<mobile::ui::test::ScopedAppFolder>(own);
    }

    test_support::ScopedTempFolder genericApp{"generic-app"};
    std::unique_ptr<mobile::ui::test::ScopedAppFolder> genericFolder;
};

}  // namespace retail_test
