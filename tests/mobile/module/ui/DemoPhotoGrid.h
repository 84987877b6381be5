#pragma once

// A photo grid for the flows' tests, whose compositions have no photo
// source: one button collects two demo photos (one in single-photo mode)
// into the destination's list and continues, the other goes back.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mobile/controller/navDef/FlowServices.h"
#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/domain/AlbumImage.h"
#include "support/mobile/module/ui/StandInScreens.h"
#include "platform/display/BitmapData.h"
#include "platform/display/ImageCodec.h"
#include "platform/io/Folders.h"

namespace mobile::module::ui::test {

class DemoPhotoGrid : public StandInScreenController, public controller::navDef::IImageSelectionScreen {
public:
    BRISOLA_NAV_CLASS(DemoPhotoGrid, StandInScreenController)
    using StandInScreenController::StandInScreenController;
    // Has to come before the answers are asked for: without it the destination is null and
    // continuing adds no photo.
    void init(const std::shared_ptr<controller::navDef::ISelectMediaDestination>& selectDest, int mode) override {
        destination_ = selectDest;
        mode_ = mode;
    }

protected:
    std::vector<StandInAnswer> answers() override {
        // Copied so that the answer's closure shares the destination and does not need this
        // controller to be alive.
        auto destination = destination_;
        // Any mode other than SINGLE_IMAGE gives two photos.
        const int count = mode_ == controller::navDef::ImageSelectionMode::SINGLE_IMAGE ? 1 : 2;
        std::string label = count == 1 ? "Choose a demo photo" : "Choose two demo photos";
        return {StandInAnswer::continueWith(label,
                                            [destination, count](platform::Injector&) {
                                                // With no destination or no list nothing is added,
                                                // yet the flow still continues.
                                                if (auto list = destination ? destination->getSelectedList() : nullptr)
                                                    for (int i = 0; i < count; ++i) list->add(demoPhoto());
                                                return navigation::NavData();
                                            }),
                StandInAnswer::goBack()};
    }

private:
    // A device photo of 1200 x 800 whose sizes are one picture file written
    // under the temporary folder, so editors and designers can draw it.
    static model::domain::AlbumImagePtr demoPhoto() {
        // Counts through the whole process, so ids and file names do not repeat within a run: the
        // first photo is 9001, "demo-1.png", in colours[1].
        static int next = 0;
        static const uint32_t colours[] = {0xFF6A9FB5, 0xFFD9A066, 0xFF8DB580, 0xFFB58DB0};
        const int number = ++next;
        auto photo = std::make_shared<model::domain::AlbumImage>();
        photo->id = 9000 + number;
        photo->originalFileName = "demo-" + std::to_string(number) + ".png";
        const auto file = platform::Folders::temporary() / "demo-photos" / photo->originalFileName;
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        // The counter starts again in each run, so the names return; the same number always takes
        // the same colour, and an old file fits. A changed size or colour shows only after the old
        // files are deleted.
        if (!std::filesystem::exists(file)) {
            platform::BitmapData picture(1200, 800, false, colours[number % 4]);
            platform::ImageCodec::writePNG(picture, file.string());
        }
        photo->nativeUrl = "file://" + file.string();
        // Must match the size of the bitmap written above.
        photo->width = 1200;
        photo->height = 800;
        // Each size points at the one full-size file, by plain path rather than by URL.
        for (const auto& variant : photo->getSizes()) variant->setLocalUrl(file.string());
        return photo;
    }

    std::shared_ptr<controller::navDef::ISelectMediaDestination> destination_;
    int mode_ = controller::navDef::ImageSelectionMode::MULTI_IMAGE;
};

inline void mapDemoPhotoGrid(platform::Injector& injector) {
    mapStandIn<DemoPhotoGrid>(injector, "ImageSelectionScreenController");
}

}  // namespace mobile::module::ui::test
