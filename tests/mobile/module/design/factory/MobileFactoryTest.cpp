/*
 * Checks the component factory that the design mapping puts in the injector, by asking it for
 * parts and testing their concrete types with dynamic casts. The fixture supplies the injector,
 * the cart and factory(). A test first puts the cart, the device or the injector into some state,
 * then asks the factory for a part, because several answers depend on the main category of the
 * current cart item. The durations, the graphics library and the log history are static, so they
 * are shared beyond a single test.
 */
#include "mobile/module/design/factory/MobileProjectDesignerComponentFactory.h"

#include <gtest/gtest.h>

#include "common/util/logging/Log.h"
#include "mobile/module/design/DesignBindingFixture.h"
#include "mobile/module/design/util/loading/ClipartFileCollectorMobile.h"
#include "mobile/module/design/util/loading/ImageFileCollectorMobile.h"
#include "mobile/module/design/util/validation/ProjectValidationMobile.h"
#include "mobile/module/design/view/AssetsLibraryMobile.h"
#include "mobile/module/product/view/books/SheetCoverMobile.h"
#include "mobile/ui/review/ReviewDevices.h"
#include "folian/Photobook.h"
#include "platform/display/BitmapData.h"
#include "project_designer/views/containers/holders/PrintHolder.h"

namespace {

using namespace design_binding_test;
using mobile::module::design::containers::holders::BorderHolderEditMobile;
using mobile::module::design::containers::holders::BorderHolderMobile;
using mobile::module::design::util::validation::ProjectValidationMobile;

class MobileFactoryTest : public DesignBindingTest {};

TEST_F(MobileFactoryTest, TheMappingSetsTheDurationsAndMakesOneSharedFactory) {
    // Both durations are read before this test calls factory(), so they have to be set by the time
    // the fixture is ready.
    EXPECT_EQ(project_designer::factories::AnimationDuration::VIEW_UPDATE_DURATION, 0.25);
    EXPECT_EQ(project_designer::factories::AnimationDuration::EFFECT_ANIMATION_DURATION, 0.35);
    auto made = factory();
    ASSERT_TRUE(made);
    EXPECT_EQ(injector.get<ComponentFactory>(), made);
    EXPECT_EQ(project_designer::gui::GraphicHelper::library(), made->assetsLibrary());
    EXPECT_EQ(made->assetsLibrary()->inflater(), inflater) << "injected after the library was made";
}

// The plain base factory is mapped and fetched before the command runs. The same pointer must come
// back afterwards, and the failed cast shows that it is still the base type.
TEST_F(MobileFactoryTest, AFactoryAlreadyMappedStays) {
    injector.mapSingleton<ComponentFactory>();
    auto existing = injector.get<ComponentFactory>();
    commands.execute<mobile::module::design::controller::DoDesignMappingCommand>();
    EXPECT_EQ(injector.get<ComponentFactory>(), existing);
    EXPECT_FALSE(std::dynamic_pointer_cast<MobileProjectDesignerComponentFactory>(existing));
}

TEST_F(MobileFactoryTest, PrintsRetryFailedPhotosAndTheEditorsHolderNever) {
    designing("D");
    auto holder = std::dynamic_pointer_cast<BorderHolderMobile>(factory()->createBorderHolder());
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->retryOnFail);
    EXPECT_EQ(holder->proxy, proxy) << "filled in by the injector";
    // The editor's holder is made while "D" is still the current category, so its false flag comes
    // from the kind of holder and not from the category.
    auto editing = factory()->createBorderHolderEdit();
    ASSERT_TRUE(std::dynamic_pointer_cast<BorderHolderEditMobile>(editing));
    EXPECT_FALSE(std::dynamic_pointer_cast<BorderHolderMobile>(editing)->retryOnFail);
    designing("F");
    EXPECT_FALSE(std::dynamic_pointer_cast<BorderHolderMobile>(factory()->createBorderHolder())->retryOnFail);
    // With no current cart item there is no category to read, and the holder must still be made,
    // with the flag off.
    cart->setCurrentCartItem(nullptr);
    EXPECT_FALSE(std::dynamic_pointer_cast<BorderHolderMobile>(factory()->createBorderHolder())->retryOnFail);
}

TEST_F(MobileFactoryTest, OneSharedTextRendererAndTheRightCollectors) {
    auto f = factory();
    EXPECT_EQ(f->createSVGTextRenderer(), f->createSVGTextRenderer());
    EXPECT_TRUE(std::dynamic_pointer_cast<mobile::module::design::util::loading::ImageFileCollectorMobile>(
        f->createImageFileCollector())) << "no cart item: a collector without photos";
    EXPECT_TRUE(std::dynamic_pointer_cast<mobile::module::design::util::loading::ClipartFileCollectorMobile>(
        f->createClipartFileCollector()));
}

TEST_F(MobileFactoryTest, TheBookAndItsCoverLeavesOnPhoneAndTablet) {
    using mobile::module::product::view::books::SheetCoverMobile;
    for (const auto& device : {review_test::PHONE, review_test::TABLET}) {
        SCOPED_TRACE(device.name);
        // The factory is fetched after the device is reopened, so each round asks for its parts
        // under the device just opened.
        reopen(device.inches, device.small, device.large);
        auto f = factory();
        EXPECT_TRUE(f->createPhotoBook(std::make_shared<platform::Sprite>()));
        EXPECT_FALSE(std::dynamic_pointer_cast<folian::SheetCover>(f->createSheet(false)));
        auto cover = std::dynamic_pointer_cast<SheetCoverMobile>(f->createSheet(true));
        ASSERT_TRUE(cover);
        auto behind = std::make_shared<project_designer::views::containers::BookPageVO>(400, 600);
        auto inside = std::dynamic_pointer_cast<platform::Sprite>(cover->getInsideCover(behind));
        ASSERT_TRUE(inside);
        // The bitmap starts opaque white, so a cover that painted no background would read
        // 0xFFFFFF at the tested pixel. The point (3, 3) lies in the corner, well away from the
        // centred text.
        platform::BitmapData pixels(400, 600, false, 0xFFFFFFFF);
        pixels.draw(*inside);
        EXPECT_EQ(pixels.getPixel(3, 3) & 0xFFFFFF, 0x404040u) << "the retailer's insideCoverBackground";
        EXPECT_EQ(inside->name(), "inside cover") << "named for the view report";
        ASSERT_EQ(inside->numChildren(), 1);
        const auto text = inside->getChildAt(0);
        EXPECT_GT(text->width(), 0);
        // A text 100 wide must start at (400 - 100) / 2 = 150. The tolerance only takes up
        // rounding of the floating point sums.
        EXPECT_NEAR(text->x(), (400 - text->width()) / 2, 1e-9);
        EXPECT_NEAR(text->y(), (600 - text->height()) / 2, 1e-9);
    }
}

TEST_F(MobileFactoryTest, ValidationDialoguesByMainCategory) {
    struct Row {
        const char* code;
        bool dialogues;
    };
    for (const Row& r : {Row{"F", true}, Row{"G", true}, Row{"Y", true}, Row{"C", true}, Row{"Q", true},
                         Row{"S", true}, Row{"D", false}, Row{"L", false}}) {
        // The description is made from the code, such as "Kind F", so the check below shows that
        // it passes through unchanged when no translation exists.
        designing(r.code, std::string("Kind ") + r.code);
        auto validation = factory()->getProjectValidation(nullptr);
        auto mobile = std::dynamic_pointer_cast<ProjectValidationMobile>(validation);
        EXPECT_EQ(static_cast<bool>(mobile), r.dialogues) << r.code;
        if (mobile) {
            EXPECT_EQ(mobile->maincatDescription(), std::string("Kind ") + r.code) << "no translation";
        }
    }
    cart->setCurrentCartItem(nullptr);
    EXPECT_FALSE(std::dynamic_pointer_cast<ProjectValidationMobile>(factory()->getProjectValidation(nullptr)));
}

TEST_F(MobileFactoryTest, TheLogGoesToTheApplicationLogUnderTheDesignerTag) {
    using common::util::logging::Log;
    Log::setRecordingHistory(true);
    Log::clearHistory();
    factory();
    project_designer::utils::Logger::verbose("first", "Page");
    project_designer::utils::Logger::error("second");
    // Stops the test when fewer than two lines were recorded, since the unsigned size less 2 would
    // wrap round to a huge index.
    ASSERT_GE(Log::lines().size(), 2u);
    // The lines are counted from the end, so anything logged before the two messages does not
    // shift them.
    const auto& first = Log::lines()[Log::lines().size() - 2].message;
    const auto& second = Log::lines().back().message;
    EXPECT_NE(first.find(":DesignerLog.Page VERBOSE] first"), std::string::npos) << first;
    // The second message is logged without a class name, which leaves the bare dot after the tag.
    EXPECT_NE(second.find(":DesignerLog. ERROR] second"), std::string::npos) << second;
}

}  // namespace
