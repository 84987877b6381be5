#pragma once

// The shell's screens as they run: the composition of AppScreens (the UI and
// navigation modules with the splash, the home and the stand-ins), with
// pictures of the test's own served by a media provider that hands out
// their local files, and properties whose build facts the test sets.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "support/ReviewPicture.h"
#include "common/util/io/FileUtil.h"
#include "mobile/controller/asset/GraphicAssetsManagerImpl.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/service/local/ApplicationPropertiesImpl.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "mobile/ui/ImageMaster.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "ui/view/ImageLoader.h"
#include "ui/view/ImageSource.h"
#include "support/TurnUntil.h"

namespace mobile::module::shell_test {

// Properties with the build facts a test chooses.
class BuildProperties : public service::local::ApplicationPropertiesImpl {
public:
    bool needsRetailer = false;
    bool dataMode = false;
    bool debugger = false;
    bool doesAppNeedRetailer() const override { return needsRetailer; }
    bool isDataMode() const override { return dataMode; }
    bool isDebugger() const override { return debugger; }
};

// Pictures by asset name and by main-category code, as local files.
class LocalPictures : public mobile::service::media::test::ImageMasterStub {
public:
    std::map<std::string, std::filesystem::path> assets;
    std::map<std::string, std::filesystem::path> maincats;
    std::vector<std::string> askedAssets;

    ::ui::view::ImageSourcePtr getSource(const model::domain::RetailerAsset& asset) override {
        return sourceOf(assets, asset.name);
    }
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo& item) override {
        const auto* maincat = dynamic_cast<const model::domain::Maincat*>(&item);
        return maincat ? sourceOf(maincats, maincat->code) : nullptr;
    }
    ::ui::view::ImageSourcePtr getAssetSource(const std::string& assetName) override {
        askedAssets.push_back(assetName);
        return sourceOf(assets, assetName);
    }
    // The graphics of the library loaded at start-up, as the application's
    // provider hands them out; the last one of each name is kept.
    platform::DisplayObjectPtr getEmbeddedImage(const std::string& name) override {
        auto graphic = controller::asset::GraphicAssetsManagerImpl::instance()->graphicLibrary().getGraphic(name);
        embedded[name] = graphic;
        return graphic;
    }
    std::map<std::string, platform::DisplayObjectPtr> embedded;

private:
    static ::ui::view::ImageSourcePtr sourceOf(const std::map<std::string, std::filesystem::path>& files,
                                               const std::string& key) {
        auto found = files.find(key);
        if (found == files.end()) return nullptr;
        return std::make_shared<::ui::view::ImageSource>(found->second.string());
    }
};

class ShellScreens : public ui::test::AppScreens {
protected:
    void compose(const ui::test::Device& device, const std::string& mode = "mode_standard", bool bothModes = false) {
        start(device, mode, bothModes);
        pictures = std::make_shared<LocalPictures>();
        injector->mapValue<mobile::ui::ImageMaster>(pictures);
        build = std::make_shared<BuildProperties>();
        build->load();
        build->updateModeSettings(properties->allowMobileMode(), properties->allowByodMode(),
                                  properties->allowDeviceTransfers());
        injector->mapValue<service::local::ApplicationProperties>(build);
    }
    // A picture file of one colour under the test's storage folder.
    std::filesystem::path picture(const std::string& name, uint32_t argb, int width = 120, int height = 90) {
        std::filesystem::path file = storage.path() / "pictures" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        platform::BitmapData bitmap(width, height, false, argb);
        EXPECT_TRUE(platform::ImageCodec::writePNG(bitmap, file.string()));
        return file;
    }
    // The stage as the customer sees it, written to build/review/shell/<name>-<device>.png.
    platform::BitmapDataPtr writeShellReview(const std::string& name, const ui::test::Device& device) {
        frames(2);
        auto picture = stage->snapshot();
        auto folder = std::filesystem::current_path() / "review" / "shell";
        std::filesystem::create_directories(folder);
        test_support::writeReviewPicture(*picture, folder / (name + "-" + device.name + ".png"));
        return picture;
    }

    std::shared_ptr<LocalPictures> pictures;
    std::shared_ptr<BuildProperties> build;
};

}  // namespace mobile::module::shell_test
