/*
 * Checks when an image field asks for its picture, at which size, and how its background state
 * follows the choice and the validation. A recording master notes each request for an album photo
 * instead of loading anything. A field that is not laid out yet has no size to ask for, so the
 * request waits for rendering; show() adds the field to the engine and renders, and tests differ
 * in whether they call it before or after choosing the photo.
 */
#include "mobile/ui/input/ImageField.h"

#include <gtest/gtest.h>

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/service/media/ImageMasterStub.h"
#include "mobile/ui/AppInflaterTest.h"

namespace mobile::ui::input {
namespace {

using model::domain::AlbumImage;

// Records the sizes asked for; its sources have no address, so nothing loads.
class RecordingMaster : public service::media::test::ImageMasterStub {
public:
    ::ui::view::ImageSourcePtr getSource(const std::shared_ptr<const AlbumImage>& image, int width,
                                         int height) override {
        // Keeps the bare address to compare identity; it holds nothing, so the test has to keep
        // the photo alive.
        asked.push_back({image.get(), width, height});
        return std::make_shared<::ui::view::ImageSource>();
    }
    ::ui::view::ImageSourcePtr getSource(const model::domain::RetailerAsset&) override { return nullptr; }
    ::ui::view::ImageSourcePtr getSource(const model::domain::IDomainObjectWithImageInfo&) override { return nullptr; }
    ::ui::view::ImageSourcePtr getAssetSource(const std::string&) override { return nullptr; }
    struct Ask {
        const AlbumImage* image;
        int width;
        int height;
    };
    std::vector<Ask> asked;
};

std::shared_ptr<AlbumImage> photo(int32_t id, int32_t rotation = 0) {
    auto image = std::make_shared<AlbumImage>();
    image->id = id;
    image->setRotation(rotation);
    return image;
}

class ImageFieldTest : public test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
        field = inflater->inflate<ImageField>();
        ASSERT_TRUE(field && field->imageView && field->backgroundView && field->selectButton && field->errorView);
        // The master is created with the fixture, anew for each test, so its list of requests
        // starts empty.
        field->init("cover", master, std::make_shared<BasicValidator>("errorCoverMissing"));
    }
    void TearDown() override {
        // Disposed before the base class tears down, while the engine that may show the field is
        // still there.
        field->dispose();
        field.reset();
        AppInflaterTest::TearDown();
    }
    void show() {
        // Being added gives the field no size yet; the frames that follow lay it out and let a
        // waiting load run.
        engine().addContentViewAt(field);
        frames(2);
    }

    std::shared_ptr<RecordingMaster> master = std::make_shared<RecordingMaster>();
    std::shared_ptr<ImageField> field;
};

TEST_F(ImageFieldTest, APhotoSetBeforeLayoutLoadsAtTheNextRenderingAtTheViewsSize) {
    auto cover = photo(42, 90);
    field->setImage(cover);
    // The choice is remembered, but nothing is asked for while the size is unknown.
    EXPECT_TRUE(field->isLoadPending());
    EXPECT_TRUE(master->asked.empty());
    show();
    ASSERT_EQ(master->asked.size(), 1u);
    EXPECT_EQ(master->asked[0].image, cover.get());
    EXPECT_EQ(master->asked[0].width, field->imageView->frame().width());
    EXPECT_EQ(master->asked[0].height, field->imageView->frame().height());
    // Rules out that the two comparisons above agree merely because width is 0 on both sides.
    EXPECT_GT(master->asked[0].width, 0);
    EXPECT_EQ(field->imageView->rotation(), 90);
    // The value sent with a form is the photo's id as text.
    EXPECT_EQ(field->value(), "42");
    EXPECT_EQ(field->backgroundView->currentState(), "filled");
}

TEST_F(ImageFieldTest, ALaidOutFieldLoadsAtOnceAndTheSamePhotoAgainDoesNothing) {
    show();
    auto cover = photo(7);
    field->setImage(cover);
    EXPECT_EQ(master->asked.size(), 1u);
    // The same object again: the count stays at 1, so no second request goes out.
    field->setImage(cover);
    EXPECT_EQ(master->asked.size(), 1u);
}

TEST_F(ImageFieldTest, NoPhotoClearsThePictureAndTheFilledState) {
    show();
    field->setImage(photo(7));
    field->setImage(nullptr);
    EXPECT_EQ(field->value(), std::nullopt);
    // The empty state name is the default look, reached from "filled" here and from "invalid" when
    // validation is switched off.
    EXPECT_EQ(field->backgroundView->currentState(), "");
    EXPECT_EQ(field->imageView->source(), nullptr);
}

TEST_F(ImageFieldTest, AnErrorMarksTheBackgroundUntilAPhotoIsChosen) {
    show();
    EXPECT_FALSE(field->validate());
    EXPECT_TRUE(field->errorView->visible());
    EXPECT_EQ(field->backgroundView->currentState(), "invalid");
    // The background has one state at a time, so a choice turns "invalid" straight into "filled".
    field->setImage(photo(3));
    EXPECT_FALSE(field->errorView->visible());
    EXPECT_EQ(field->backgroundView->currentState(), "filled");
    EXPECT_TRUE(field->validate());
}

TEST_F(ImageFieldTest, SwitchingValidationOffReturnsTheBackgroundToDefault) {
    show();
    EXPECT_FALSE(field->validate());
    // True means off, as for the other fields.
    field->validationStatus(true);
    EXPECT_FALSE(field->errorView->visible());
    EXPECT_EQ(field->backgroundView->currentState(), "");
}

}  // namespace
}  // namespace mobile::ui::input
