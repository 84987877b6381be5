/*
 * Covers clip art and the mark for photos too coarse to print. Clip art tests answer the collector
 * by hand and look at the stretched image or the failure graphic. The mark tests give a photo
 * frame its rule and print size, draw it from a carried bitmap and read the level, first after a
 * plain draw and then after zooms, since enlarging a photo lowers its printed density.
 */
#include "project_designer/views/containers/holders/EmbellishmentHolder.h"

#include <gtest/gtest.h>

#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/containers/holders/low_resolution/LowResolutionHolder.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders;

class ClipArtTest : public DesignerTest {};

TEST_F(ClipArtTest, APictureIsStretchedToTheElementAndPlacedLikeAHolder) {
    auto vo = std::make_shared<EmbellishmentVO>("http://x/clipart/star.png");
    vo->setX(20);
    vo->setY(30);
    vo->setWidth(100);
    vo->setHeight(50);
    vo->setRotation(15);
    auto h = std::dynamic_pointer_cast<EmbellishmentHolder>(factory->createPageHolder(vo));
    h->draw();
    EXPECT_EQ(factory->lastCollector()->files->front()->url(), "http://x/clipart/star.png");
    // A square picture is forced into 100 x 50, so its proportion is not kept: 400 pixels become
    // 100 units across and 50 down. Position and rotation go to the view, not to the image.
    factory->lastCollector()->complete(picture(400, 400));
    ASSERT_TRUE(h->image());
    EXPECT_DOUBLE_EQ(h->image()->width(), 100);
    EXPECT_DOUBLE_EQ(h->image()->height(), 50);
    EXPECT_DOUBLE_EQ(h->view()->x(), 20);
    EXPECT_NEAR(h->view()->rotation(), 15, 1e-9);
    // Taken before the clean-up so that the bitmap can still be asked whether it was disposed.
    auto pixelsShown = h->image()->bitmapData();
    h->cleanUp();
    EXPECT_TRUE(pixelsShown->disposed());
    EXPECT_THROW(h->setElementVO(photoFrame(1)), std::invalid_argument);
}

TEST_F(ClipArtTest, FailuresShowTheFailureGraphic) {
    auto vo = std::make_shared<EmbellishmentVO>("http://x/a.png");
    vo->setWidth(60);
    vo->setHeight(40);
    auto h = std::dynamic_pointer_cast<EmbellishmentHolder>(factory->createPageHolder(vo));
    std::vector<std::string> errors;
    auto sub = h->subscribe("error", [&](platform::Event& e) {
        errors.push_back(static_cast<project_designer::events::DesignerErrorEvent&>(e).errorType());
    });
    h->draw();
    factory->lastCollector()->complete(std::make_shared<platform::Sprite>());
    EXPECT_TRUE(h->errorGraphic());
    // Drawing again removes the failure graphic as soon as the new load starts, before the
    // collector answers.
    h->draw();
    EXPECT_FALSE(h->errorGraphic()) << "a new load removes it";
    factory->lastCollector()->fail("x");
    EXPECT_EQ(errors, (std::vector<std::string>{"ERROR_INVALID_DATA", "ERROR_LOADING_HOLDER"}));
}

class LowResolutionTest : public DesignerTest {
protected:
    // A print 152 mm wide shown over 300 units, the photo shown 300 x 200.
    std::shared_ptr<BorderHolder> holderOf(double imgW, double imgH, std::optional<ResolutionInfo> rule = ResolutionInfo(180, 100, 75)) {
        auto vo = photoFrame(1, 0, 0, 300, 200, imgW, imgH);
        vo->updateInternalGraphic(GraphicVO(0, 0, 300, 200));
        vo->setImageData(pixels(30, 20));
        // The carried bitmap is only 30 x 20, yet the levels follow imgW and imgH, the photo's
        // full size.
        auto h = std::dynamic_pointer_cast<BorderHolder>(factory->createPageHolder(vo));
        h->setResolutionInfo(rule);
        h->setValidationParameters(152, 102, 300);
        h->draw();
        return h;
    }
};

TEST_F(LowResolutionTest, TheLevelsOfThePrintsRule) {
    struct Row {
        double w, h;
        int level;
    };
    // 152 mm is 5.98 inches and the photo spans the full width, so the four rows print at about
    // 201, 167, 84 and 67 pixels per inch. Below 100 gives level 1 and below 75 level 2; 167 is
    // under the rule's first value but still gives no mark.
    for (const Row& r : {Row{1200, 800, 0}, Row{1000, 667, 0}, Row{500, 333, 1}, Row{400, 267, 2}})
        EXPECT_EQ(holderOf(r.w, r.h)->lowResolution()->level(), r.level) << r.w;
}

TEST_F(LowResolutionTest, TheMarkFollowsZoomsChangingItsLookWithoutANewGraphic) {
    auto h = holderOf(1000, 667);
    EXPECT_FALSE(h->lowResolution()->markGraphic());
    // The photo grows from 300 to 600 units, so only half of its width is printed and the density
    // drops from 167 to 84. The next step to 900 units brings it to 56, and -600 returns to the
    // starting size.
    ASSERT_TRUE(h->internalZoom(300));
    EXPECT_EQ(h->lowResolution()->level(), 1);
    auto mark = h->lowResolution()->markGraphic();
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->parent(), h->view().get());
    ASSERT_TRUE(h->internalZoom(300));
    EXPECT_EQ(h->lowResolution()->level(), 2);
    // Going from level 1 to 2 must restyle the existing mark; creating another would leave two in
    // the library's list. Only the return to level 0 detaches it and cleans it up.
    EXPECT_EQ(h->lowResolution()->markGraphic(), mark);
    EXPECT_EQ(factory->library->lowRes.size(), 1u);
    EXPECT_EQ(factory->library->levels, (std::vector<int>{1, 2}));
    ASSERT_TRUE(h->internalZoom(-600));
    EXPECT_EQ(h->lowResolution()->level(), 0);
    EXPECT_FALSE(mark->parent());
    EXPECT_EQ(factory->library->lowResCleanUps, 1);
}

TEST_F(LowResolutionTest, NoRuleOrAnIncompleteRuleGivesNoMark) {
    // At about 17 pixels per inch a complete rule would give level 2. Without a rule, or with a
    // zero in it, the holder stays at level 0.
    EXPECT_EQ(holderOf(100, 67, std::nullopt)->lowResolution()->level(), 0);
    EXPECT_EQ(holderOf(100, 67, ResolutionInfo(0, 100, 75))->lowResolution()->level(), 0);
}

}  // namespace
