// What the view report says of things not yet in place: a program driving
// the application acts on what the report says is at rest, so "animating"
// holds while anything on the stage is still on its way to its place or
// size; and it drags a list's picture once "imagePending" has gone.
#include "mobile/module/ViewReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "ui/ImageTestSupport.h"
#include "ui/lists/ListTestSupport.h"
#include "ui/UITestSupport.h"
#include "ui/display/CachedImage.h"
#include "ui/controls/BaseControl.h"
#include "ui/controls/TextInput.h"
#include "ui/style/TextInputStyle.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"
#include "ui/animation/UIAnimation.h"

namespace {

using mobile::module::ViewReport;

class ViewReportTest : public ui_test::ImageTest {
protected:
    bool animating() { return ViewReport::describe(nullptr, *stage).value("animating", false); }
};

struct Motion {
    const char* what;
    // Starts a 0.25 s motion of something shown.
    std::function<void(const std::shared_ptr<ui_test::ProbeView>&, const std::shared_ptr<platform::Sprite>&)> start;
};

TEST_F(ViewReportTest, ItIsAnimatingFromTheStartOfAMotionUntilItsEnd) {
    const Motion motions[] = {
        // A panel sliding in beside the page, without the animation lock (the design screen's tab panels).
        {"a view sliding in",
         [](const std::shared_ptr<ui_test::ProbeView>& view, const std::shared_ptr<platform::Sprite>&) {
             ui::animation::UIAnimation::animateFrom(view, 0.25, {{"x", -100}}, false);
         }},
        // A display tweened on its own (the page editor's page fitted to the room the panel leaves).
        {"a display tweened",
         [](const std::shared_ptr<ui_test::ProbeView>&, const std::shared_ptr<platform::Sprite>& page) {
             platform::TweenEngine::main().to(page, 0.25, {{"scaleX", 0.5}, {"scaleY", 0.5}});
         }},
    };
    startEngine();
    for (const auto& motion : motions) {
        SCOPED_TRACE(motion.what);
        auto view = std::make_shared<ui_test::ProbeView>(ui_test::fixedLayout(100, 100), nullptr);
        engine().addContentViewAt(view);
        auto page = std::make_shared<platform::Sprite>();
        appRoot->addChild(page);
        advance(100);
        ASSERT_TRUE(view->renderedView());
        EXPECT_FALSE(animating()) << "at rest before";
        motion.start(view, page);
        EXPECT_TRUE(animating()) << "started, its first frame to come";
        frames(2);
        EXPECT_TRUE(animating()) << "on its way";
        advance(300);
        EXPECT_FALSE(animating()) << "in its place";
        // A call waiting to be made, and a mark that fades out and in for as
        // long as it shows (a low resolution warning), move nothing.
        platform::TweenEngine::main().delayedCall(5, [] {});
        platform::TweenEngine::main().to(page, 0.25, {{"alpha", 0.0}});
        EXPECT_FALSE(animating()) << "a delayed call and a fade";
        platform::TweenEngine::main().killAll();
        appRoot->removeChild(page);
    }
}

// A list drags the raster of its picture: until the rasterising queue has
// drawn it the picture is pending.
TEST_F(ViewReportTest, APictureIsPendingUntilItsRasterIsDrawn) {
    startEngine();
    auto view = imageView(100, 80);
    engine().addContentViewAt(view);
    auto pending = [&] {
        const auto report = ViewReport::describe(nullptr, *stage);
        for (const auto& v : report["views"])
            if (v.value("class", "") == "ImageView") return v.value("imagePending", false);
        ADD_FAILURE() << "no image view in " << report.dump();
        return false;
    };
    ui::display::CachedImage::setQueueState(false);  // as while the engine animates
    auto picture = std::make_shared<ui::display::CachedImage>(ui_test::bitmapOf(300, 200));
    view->setImage(picture);
    frames(2);
    EXPECT_TRUE(pending()) << "shown, its raster not drawn";
    ui::display::CachedImage::setQueueState(true);
    advance(500);
    ASSERT_TRUE(picture->hasValidBitmapData());
    EXPECT_FALSE(pending()) << "its raster drawn";
}

// The report is taken from the picture: a text whose box in the window's
// picture shows one colour alone (a title wiped by a page turned over it)
// is listed as not drawn.
TEST_F(ViewReportTest, ATextIsDrawnWhenThePictureShowsItsInk) {
    startEngine();
    auto title = std::make_shared<::ui::view::TextView>(ui_test::fixedLayout(200, 40), nullptr);
    title->setText("Lay-flat photo book A4");
    engine().addContentViewAt(title);
    advance(100);
    const auto drawn = [&](const platform::BitmapData& picture) {
        const auto report = ViewReport::describe(nullptr, *stage, &picture);
        for (const auto& v : report["views"])
            if (v.value("text", "") == "Lay-flat photo book A4") return v.value("drawn", true);
        ADD_FAILURE() << "no title in " << report.dump();
        return false;
    };
    EXPECT_TRUE(drawn(*stage->snapshot())) << "the window as drawn";
    const platform::BitmapData blank(stage->stageWidth(), stage->stageHeight(), false, 0xFFFFFFFFu);
    EXPECT_FALSE(drawn(blank)) << "a window whose title's region shows nothing";
}

// A list's header (the home's slide show and best sellers over its tiles)
// is no child of the list, and shows all the same: the report lists its
// views, above the list's rows.
TEST_F(ViewReportTest, AListsHeaderIsListedWithItsRows) {
    startEngine(320, 480);
    auto list = std::make_shared<::ui::view::ListView>(ui_test::linearLayout(320, 480), nullptr);
    list->setAdapter(std::make_shared<list_test::TestAdapter>(10));
    auto header = std::make_shared<::ui::view::TextView>(ui_test::fixedLayout(320, 60), nullptr);
    header->setText("Best sellers");
    list->setHeaderView(header);
    engine().addContentViewAt(list);
    advance(100);
    const auto report = ViewReport::describe(nullptr, *stage);
    std::optional<int> headerAt;
    int rowsBelow = 0;
    for (const auto& v : report["views"]) {
        if (v.value("text", "") == "Best sellers") headerAt = v.value("y", -1);
        else if (headerAt && v.value("y", 0) >= 60) ++rowsBelow;
    }
    ASSERT_TRUE(headerAt) << "the header is not listed: " << report.dump();
    EXPECT_EQ(*headerAt, 0);
    EXPECT_GT(rowsBelow, 0) << "the rows follow it: " << report.dump();
}

// A field's entry gives what it holds and, apart, what it shows (its native
// field's text): a field that shows typing its form never took reads so.
TEST_F(ViewReportTest, AFieldListsWhatItShowsApartFromWhatItHolds) {
    startEngine();
    auto input = std::make_shared<::ui::controls::TextInput>(ui_test::fixedLayout(300, 60),
                                                           std::make_shared<::ui::style::TextInputStyle>());
    for (auto* part : {&input->labelSmallView, &input->labelView, &input->textView}) {
        *part = std::make_shared<::ui::view::TextView>(ui_test::fixedLayout(300, 20), nullptr);
        input->addView(*part);
    }
    input->focusButton = std::make_shared<::ui::controls::BaseControl>(ui_test::fixedLayout(300, 60), nullptr, true);
    input->addView(input->focusButton);
    input->init();
    engine().addContentViewAt(input);
    input->setText("9 Test Road");
    advance(100);
    const auto field = [&] {
        const auto report = ViewReport::describe(nullptr, *stage);
        for (const auto& v : report["views"])
            if (v.contains("label")) return v;  // a field's entry alone has a label
        ADD_FAILURE() << "no field in the report " << report.dump();
        return nlohmann::json::object();
    };
    EXPECT_EQ(field().value("text", ""), "9 Test Road");
    EXPECT_EQ(field().value("shown", ""), "9 Test Road");
    ASSERT_TRUE(input->nativeField());
    input->nativeField()->setText("9 Test RoadQQ");
    EXPECT_EQ(field().value("text", ""), "9 Test Road");
    EXPECT_EQ(field().value("shown", ""), "9 Test RoadQQ");
}

}  // namespace
