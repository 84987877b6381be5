// The UI module's mapping: the sizes and safe area it derives from the
// platform's screen facts, what it maps, and the style reload with the
// broken-image graphic.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "mobile/model/transient/ImageSizes.h"
#include "mobile/module/ui/AppScreens.h"
#include "mobile/ane/ImageAssistant.h"
#include "mobile/module/ui/DateInputViewController.h"
#include "mobile/module/ui/DoUIMappingCommand.h"
#include "mobile/module/ui/ImageResizerDesktop.h"
#include "mobile/module/ui/ImageResizerMobile.h"
#include "mobile/ui/view/ViewClass.h"
#include "mobile/module/ui/ScrollListAdapter.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "platform/display/Geometry.h"
#include "ui/view/ImageLoader.h"

namespace mobile::module::ui::test {
namespace {

// The order is top, bottom, left, right, the same as in the strings of the size table. Those
// strings hold whole numbers, so the sides must be integers: std::to_string would print a double
// as 132.000000.
std::string text(const ::ui::geom::Bounds& b) {
    return std::to_string(b.top) + "," + std::to_string(b.bottom) + "," + std::to_string(b.left) + "," +
           std::to_string(b.right);
}

// In `facts` the first three numbers are the scale and the screen's two sides; the flags after
// them are true for a phone (the desktop row too) and for an iOS device.
struct SizeCase {
    const char* name;
    ScreenFacts facts;
    double uiFactor;
    const char* portrait;   // top,bottom,left,right
    const char* landscape;
    int design;
    int thumb;
};

// A worked row: a notched phone has 88 at the top and 64 at the bottom, times the factor, so scale
// 3 with factor 1.5 gives 132 and 96; in landscape the 132 moves to the left and right. In the
// phone and desktop rows with factor 1 the design size is 1.5 times the shorter side, cut to a
// whole number (1125 gives 1687); in the tablet rows it is the mean of both sides over the factor
// (1560 / 0.95 gives 1642). The thumb size is half of it, rounded down.
TEST(ScreenSetup, ScaleResolutionAndDeviceGiveTheFactorSafeAreaAndPhotoSizes) {
    const SizeCase table[] = {
        {"iPhone, notched, scale 3", {3, 1125, 2436, true, true}, 1.5, "132,96,0,0", "0,0,132,132", 1124, 562},
        {"iPhone, turned, scale 3", {3, 2436, 1125, true, true}, 1.5, "132,96,0,0", "0,0,132,132", 1124, 562},
        {"iPhone, plain, scale 2", {2, 750, 1334, true, true}, 1, "40,0,0,0", "0,0,0,0", 1125, 562},
        {"iPhone 828x1792 needs only scale 2", {2, 828, 1792, true, true}, 1, "88,64,0,0", "0,0,88,88", 1242, 621},
        {"iPhone 1125x2436 at exactly scale 2 is not notched", {2, 1125, 2436, true, true}, 1, "40,0,0,0",
         "0,0,0,0", 1687, 843},
        {"iPhone 1242x2688, scale 3", {3, 1242, 2688, true, true}, 1.5, "132,96,0,0", "0,0,132,132", 1242, 621},
        {"iPad, scale 2", {2, 1536, 2048, false, true}, 1, "0,0,0,0", "40,0,0,0", 1792, 896},
        {"Android phone, scale 1.5", {1.5, 1080, 1920, true, false}, 1, "0,0,0,0", "0,0,0,0", 1620, 810},
        {"Android tablet, scale 1.9 halves", {1.9, 1200, 1920, false, false}, 0.95, "0,0,0,0", "0,0,0,0", 1642, 821},
        {"desktop", {1, 540, 960, true, false}, 1, "0,0,0,0", "0,0,0,0", 810, 405},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        // Only the row's facts go in, so no app has to be started; the turned iPhone row must come
        // out the same as the upright one.
        ScreenSetup s = screenSetupFor(row.facts);
        EXPECT_DOUBLE_EQ(s.uiFactor, row.uiFactor);
        EXPECT_EQ(text(s.portraitPadding), row.portrait);
        EXPECT_EQ(text(s.landscapePadding), row.landscape);
        EXPECT_EQ(s.designSize, row.design);
        EXPECT_EQ(s.thumbSize, row.thumb);
    }
}

class UIMapping : public AppScreens {};

TEST_F(UIMapping, MapsOneInflaterAndAlertServiceAndANewAdapterForEachInjection) {
    start(PHONE);
    EXPECT_EQ(get<mobile::ui::view::ViewInflater>(), get<mobile::ui::view::ViewInflater>());
    // The cast brings both pointers to the same base type, so this compares the object itself.
    EXPECT_EQ(std::static_pointer_cast<CommunicationProxy>(overlay), get<CommunicationProxy>());
    auto a = get<mobile::ui::view::ListAdapter>();
    EXPECT_TRUE(std::dynamic_pointer_cast<UIListAdapter>(a));
    // `a` is still held here, so the second adapter cannot reuse its address and pass for the same
    // one. Two nulls would be equal and fail.
    EXPECT_NE(a, get<mobile::ui::view::ListAdapter>());
    // Both temporaries live until the comparison is done, which keeps their addresses apart as
    // well.
    EXPECT_NE(get<ScrollListAdapter>(), get<ScrollListAdapter>());
    EXPECT_EQ(get<SideMenuController>(), get<SideMenuController>());
    // A 4.5-inch phone at 160 ppi on a desktop build: scale 1, factor 1.
    EXPECT_EQ(model::transient::DeviceSizes::large, static_cast<int>(1.5 * width));
    // An integer division: an odd large size loses its half, as 1125 gives 562 in the table above.
    EXPECT_EQ(model::transient::DeviceSizes::small, model::transient::DeviceSizes::large / 2);
}

TEST_F(UIMapping, EveryStyleLoadSetsTheBrokenImageGraphicInTheRetailersColour) {
    start(PHONE);
    auto shown = ::ui::view::ImageSource::getErrorContentGraphic();
    ASSERT_TRUE(shown);
    EXPECT_GT(shown->width(), 0) << "the library's broken-image graphic, not the plain square";
    // The colour before any retailer sheet is loaded; the second half of the test has to move away
    // from it.
    EXPECT_EQ(shown->colorTransform().color(), 0xB2B2B2u);

    // A retailer sheet that changes the colour, loaded by a second request.
    const auto sheet = storage.path() / "retailer.css";
    // The stream is a temporary, closed at the end of this statement, so the sheet is complete on
    // disk before the event below asks for it.
    std::ofstream(sheet) << "Retailer {\n    brokenImageColor: #aa0010;\n}\n";
    // No frames run between this and the checks, so the reload and the recolouring must be
    // finished when dispatchEvent returns.
    bus->dispatchEvent(std::make_shared<mobile::ui::UIEvent>(mobile::ui::UIEvent::STYLE_UPDATE_REQUESTED,
                                                                     sheet));
    EXPECT_EQ(get<mobile::ui::view::ViewInflater>()->getStyleText("Retailer", "brokenImageColor"), "#aa0010");
    // The graphic is asked for anew, since `shown` was taken before the reload. The style text
    // keeps the sheet's spelling, while this is the parsed number.
    EXPECT_EQ(::ui::view::ImageSource::getErrorContentGraphic()->colorTransform().color(), 0xAA0010u);
}

TEST(UIComponents, AreTheNineteenLayoutComponentsOfTheUIModule) {
    std::set<std::string> names;
    // The set drops the order of the components and merges equal names.
    for (const auto* c : uiComponents()) names.insert(c->shortName());
    const std::set<std::string> expected{"NavBar", "NumStepper", "Slider", "DividingLabel", "SearchTextInput",
                                         "DropDownMenu", "IconMenu", "TabMenu", "OptionView", "ProgressBar",
                                         "ActivityIndicator", "SlideShowView", "PageIndicator", "TextInputField",
                                         "TextAreaField", "CheckBoxField", "SelectField", "CheckBoxWithLinkField",
                                         "ColorPicker"};
    EXPECT_EQ(names, expected);
    // Catches a component listed twice: the names would still match, but the count would be 20
    // against 19.
    EXPECT_EQ(uiComponents().size(), expected.size());
}

TEST_F(UIMapping, MapsANewDateInputForEachInjection) {
    start(PHONE);
    auto a = get<DateInputViewController>();
    ASSERT_TRUE(a);
    EXPECT_NE(a, get<DateInputViewController>());
}

TEST_F(UIMapping, ThePlatformPicksTheImageResizer) {
    struct Case {
        const ::util::system::Platform* platform;
        bool mobile;
        bool appDirAccessible;
    };
    // Each row names the platform, whether the native resizer is expected, and what that resizer
    // must say about the app directory.
    const Case cases[] = {{&::util::system::Platform::LINUX, false, false},
                          {&::util::system::Platform::ANDROID, true, false},
                          {&::util::system::Platform::IOS, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform->name());
        ::util::system::Platform::simulatePlatform(*c.platform);
        ::ui::view::ImageLoader::resetForTesting();
        // The app starts only after the platform is simulated and the loader reset: the mapping
        // chooses the resizer during the start, and one left from the row before must not answer
        // for this row.
        start(TABLET);
        auto resizer = ::ui::view::ImageLoader::resizer();
        if (!c.mobile) {
            // The cast gives null for any other kind of resizer, so the assertion checks the type
            // as well as the presence.
            auto desktop = std::dynamic_pointer_cast<ImageResizerDesktop>(resizer);
            ASSERT_TRUE(desktop);
            EXPECT_TRUE(desktop->options().allowScaleUp);
            EXPECT_FALSE(desktop->options().overwriteSourceFiles);
            // On the desktop no image facade is mapped at all; tryGet lets the test ask without
            // requiring one.
            EXPECT_FALSE(injector->tryGet<mobile::ane::ImageAssistant>());
            continue;
        }
        auto native = std::dynamic_pointer_cast<ImageResizerMobile>(resizer);
        ASSERT_TRUE(native);
        EXPECT_EQ(native->isAppDirAccessible(), c.appDirAccessible);
        // One image facade, shared with whoever asks later.
        EXPECT_EQ(get<mobile::ane::ImageAssistant>(), get<mobile::ane::ImageAssistant>());
    }
    ::ui::view::ImageLoader::resetForTesting();
}

}  // namespace
}  // namespace mobile::module::ui::test
