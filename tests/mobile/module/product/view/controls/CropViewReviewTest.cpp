// Renders the crop view (the photo fitted into the editing area, the dimmed
// outside, the frame, the grid of thirds and the corner handles) upright and
// turned, phone and tablet, to build/review/{phone,tablet}/page-editing.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ReviewPicture.h"
#include "mobile/module/design/review/ReviewPictures.h"
#include "mobile/module/product/view/controls/CropGeometry.h"
#include "mobile/module/product/view/controls/CropView.h"
#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/ReviewPictures.h"
#include "mobile/ui/review/ReviewDevices.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"

namespace {

namespace fs = std::filesystem;
using mobile::module::product::view::controls::CropGeometry;
using mobile::module::product::view::controls::CropView;
using mobile::module::product::view::controls::HolderPlacement;
using review_test::Device;

// renderAll opens the device and builds three geometries from one starting placement. shoot turns
// each into a scene, takes a snapshot and writes it as a picture. Only the pictures that golden()
// picks are compared with a stored one, but every shot also checks that a corner handle can still
// be taken.
class CropViewReviewTest : public mobile::ui::test::AppInflaterTest {
protected:
    // The editing area with the photo and the overlay as the geometry has them.
    void shoot(const Device& device, const std::string& name, const CropGeometry& geometry,
               const std::shared_ptr<platform::BitmapData>& photo, double areaW, double areaH) {
        auto scene = std::make_shared<platform::Sprite>();
        scene->graphics().beginFill(0x3C3C3C);
        scene->graphics().drawRect(0, 0, width, height);
        scene->graphics().endFill();
        auto area = std::make_shared<platform::Sprite>();
        area->setX((width - areaW) / 2);
        area->setY((height - areaH) / 2);
        auto bitmap = std::make_shared<platform::Bitmap>(photo, platform::PixelSnapping::Auto, true);
        bitmap->setRotation(geometry.rotation());
        bitmap->setScaleX(geometry.bitmapScaleX());
        bitmap->setScaleY(geometry.bitmapScaleY());
        // The bitmap and the overlay get separate positions from the geometry. Only the bitmap is
        // rotated, so its x and y need not be the top left corner of the box it covers, while the
        // overlay stays upright over that box.
        bitmap->setX(geometry.imageBox().x);
        bitmap->setY(geometry.imageBox().y);
        area->addChild(bitmap);
        auto overlay = std::make_shared<CropView>();
        overlay->style.apply(*inflater);
        overlay->setWidth(geometry.imageBox().width);
        overlay->setHeight(geometry.imageBox().height);
        overlay->setX(geometry.overlayPosition().x);
        overlay->setY(geometry.overlayPosition().y);
        // The crop is dereferenced without a check, so a geometry passed in must already have been
        // given a placement, as renderAll does with applyRotation.
        overlay->updateCropDisplay(*geometry.crop());
        area->addChild(overlay);
        scene->addChild(area);
        appRoot->addChild(scene);
        frames(2);
        auto picture = stage->snapshot();
        // The scene leaves the root before the first ASSERT, so a missing picture cannot leave it
        // behind under the next shot.
        appRoot->removeChild(scene);
        const fs::path folder = fs::current_path() / "review" / device.name / "page-editing";
        fs::create_directories(folder);
        ASSERT_TRUE(picture);
        const fs::path made = folder / (name + ".png");
        test_support::writeReviewPicture(*picture, made);
        if (golden(device, name))
            mobile::ui::test::expectLikeGolden(
                *picture, mobile::ui::test::goldenPicture(std::string(device.name) + "/page-editing/" + name + ".png"), made);
        EXPECT_EQ(overlay->handleAt({geometry.crop()->x - overlay->style.pointSize * 0.9, geometry.crop()->y}) != nullptr,
                  true)
            << "a touch just outside the drawn handle still takes it";
    }

    // The phone checks the turned view and the tablet the upright one. The resized view has no
    // golden picture on either device and is only written for viewing.
    static bool golden(const Device& device, const std::string& name) {
        return (device.name == std::string("phone") && name == "crop-view-turned") ||
               (device.name == std::string("tablet") && name == "crop-view");
    }

    void renderAll(const Device& device) {
        open(device.inches, device.small, device.large);
        // Width and height are read only after open() has set up the device. On a 1000 by 1000
        // stage the area would be 920 by 620, and shoot would centre it with margins of 40 and
        // 190.
        const double areaW = width * 0.92, areaH = height * 0.62;
        const auto photo = design_review::landscapePhoto(1500, 1000);
        // A 4 x 3 frame over the middle of the photo.
        const HolderPlacement copy{-60, -30, 300, 200, 160, 120};
        // The size given here must match the photo's 1500 by 1000. The 300 by 200 in the placement
        // has the same 3:2 shape.
        CropGeometry upright(areaW, areaH, 1500, 1000, true);
        upright.applyRotation(0, copy);
        shoot(device, "crop-view", upright, photo, areaW, areaH);
        CropGeometry turned = upright;
        turned.applyRotation(90, copy);
        shoot(device, "crop-view-turned", turned, photo, areaW, areaH);
        CropGeometry moved = upright;
        moved.resize(CropGeometry::BOTTOM_RIGHT, 60, 10, 20);
        // The move comes after the resize, so it is the enlarged rectangle that is pushed up and
        // to the left.
        moved.move(-200, -200);
        shoot(device, "crop-view-resized-to-the-corner", moved, photo, areaW, areaH);
    }
};

TEST_F(CropViewReviewTest, Phone) { renderAll(review_test::PHONE); }
TEST_F(CropViewReviewTest, Tablet) { renderAll(review_test::TABLET); }

}  // namespace
