#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mobile/model/domain/RetailerAsset.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/module/ui/SlideShowView.h"
#include "mobile/ui/DownloadEvents.h"
#include "mobile/ui/ImageMaster.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "ui/view/ImageWorkQueue.h"

namespace mobile::module::ui::test {

// An image master whose retailer-asset downloads end as the test said, on
// the loop's next turn: with a picture of a colour written to the asset's
// file, or failed (the colours it was not told). It records who was asked
// for, and when.
class ScriptedImageMaster : public mobile::service::media::test::ImageMasterStub {
public:
    using ImageMasterStub::cancelQueued;
    explicit ScriptedImageMaster(std::filesystem::path folder) : folder_(std::move(folder)) {}

    struct Ask {
        std::string name;
        double at;  // clock time, ms
    };
    std::map<std::string, uint32_t> colours;  // name -> 0xRRGGBB of its picture
    std::vector<Ask> asked;
    std::vector<std::shared_ptr<mobile::ui::FileDownloadNotifier>> cancelled;
    bool unreadable = false;  // pictures come as files no decoder reads

    std::shared_ptr<mobile::ui::FileDownloadNotifier> downloadRetailerAsset(
        const model::domain::RetailerAsset& asset) override {
        asked.push_back({asset.name, platform::Clock::current().now()});
        const auto file = folder_ / (asset.name + ".png");
        auto notifier =
            std::make_shared<mobile::ui::FileDownloadNotifier>(asset.remoteUrl.value_or(""), file, false);
        auto colour = colours.find(asset.name);
        const bool ok = colour != colours.end();
        const uint32_t rgb = ok ? colour->second : 0;
        const bool junk = unreadable;
        platform::FrameLoop::main().post([notifier, ok, rgb, junk] {
            using mobile::ui::FileDownloadEvent;
            if (ok) {
                std::filesystem::create_directories(notifier->localFile.parent_path());
                if (junk) {
                    std::ofstream(notifier->localFile) << "no picture";
                } else {
                    platform::BitmapData pixels(640, 480, false, 0xFF000000u | rgb);
                    platform::ImageCodec::writePNG(pixels, notifier->localFile.string());
                }
            }
            notifier->dispatchEvent(std::make_shared<FileDownloadEvent>(
                ok ? FileDownloadEvent::FILE_DOWNLOADED : FileDownloadEvent::FILE_DOWNLOAD_FAILED, notifier->remoteUrl,
                notifier->localFile.string(), ok ? std::nullopt : std::optional<std::string>("HTTP status 404")));
        });
        return notifier;
    }
    void cancelQueued(const std::shared_ptr<mobile::ui::FileDownloadNotifier>& notifier) override {
        cancelled.push_back(notifier);
    }
    std::shared_ptr<mobile::ui::FileDownloadNotifier> downloadStockMedia(
        const model::domain::IDomainObjectWithImageInfo&, bool) override {
        return nullptr;
    }
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const model::domain::AlbumImage>&, int, int) override {
        return nullptr;
    }
    ::ui::view::ImageSourcePtr getSource(const model::domain::RetailerAsset&) override { return nullptr; }
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo&) override { return nullptr; }
    ::ui::view::ImageSourcePtr getAssetSource(const std::string&) override { return nullptr; }
    // The names asked for, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& a : asked) n.push_back(a.name);
        return n;
    }

private:
    std::filesystem::path folder_;
};

// The slide show in a plain tablet screen of the running composition, fed
// by a scripted image master, on the virtual clock.
class SlideShowFixture : public AppScreens {
protected:
    using AssetList = SlideShowView::AssetList;

    void SetUp() override {
        AppScreens::SetUp();
        ::ui::view::ImageWorkQueue::setInline(true);
        start(TABLET);
        master = std::make_shared<ScriptedImageMaster>(storage.path() / "assets");
        makeShow(master);
    }
    // The show filling the screen, fed by `imageMaster`.
    void makeShow(std::shared_ptr<mobile::ui::ImageMaster> imageMaster) {
        if (show) show->dispose();
        show = get<mobile::ui::view::ViewInflater>()->inflate<SlideShowView>();
        ASSERT_TRUE(show) << "SlideShowView is a layout component of the tablet package";
        engine().addContentViewAt(show);
        frames(2);
        show->init(std::move(imageMaster));
    }
    void TearDown() override {
        if (show) show->dispose();
        show.reset();
        ::ui::view::ImageWorkQueue::setInline(false);
        AppScreens::TearDown();
    }

    // Assets of these names, each with an address of its own.
    static AssetList assetsNamed(std::initializer_list<const char*> names) {
        AssetList list;
        for (const char* name : names) {
            auto asset = std::make_shared<model::domain::RetailerAsset>();
            asset->name = name;
            asset->languageId = 0;
            asset->remoteUrl = std::string("https://127.0.0.1:1/slides/") + name + ".png";
            list.push_back(asset);
        }
        return list;
    }
    // What the customer sees in the middle of the screen.
    uint32_t seen() {
        frames(1);
        return stage->snapshot()->getPixel(width / 2, height / 2);
    }
    double now() const { return platform::Clock::current().now(); }

    std::shared_ptr<SlideShowView> show;
    std::shared_ptr<ScriptedImageMaster> master;
};

}  // namespace mobile::module::ui::test
