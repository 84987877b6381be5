// What the view report says of things not yet in place: a program driving
// the application acts on what the report says is at rest, so "animating"
// holds while anything on the stage is still on its way to its place or
// size; it drags a list's picture once "imagePending" has gone; and it
// presses a button the report calls pressable, so that is one a press at
// its middle reaches.
#include "mobile/module/ViewReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/dialogues/ProgressDialogue.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "ui/ImageTestSupport.h"
#include "ui/lists/ListTestSupport.h"
#include "ui/UITestSupport.h"
#include "ui/display/CachedImage.h"
#include "ui/controls/BaseControl.h"
#include "ui/controls/TextInput.h"
#include "ui/style/TextInputStyle.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/ListView.h"
#include "ui/view/Placeholder.h"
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

// A text its box cuts with "..." lists what it shows beside its whole text;
// one that fits lists no "shown": a program driving the application reads
// from the report whether a customer sees the words whole.
TEST_F(ViewReportTest, ATextCutByItsBoxListsWhatItShows) {
    startEngine();
    const std::string whole = "Order from your phone and have your prints delivered or collect them";
    auto text = std::make_shared<::ui::view::TextView>(ui_test::fixedLayout(120, 20), nullptr);
    text->setText(whole);
    engine().addContentViewAt(text);
    advance(100);
    const auto entry = [&] {
        const auto report = ViewReport::describe(nullptr, *stage);
        for (const auto& v : report["views"])
            if (v.value("text", "") == whole) return v;
        ADD_FAILURE() << "no text in the report " << report.dump();
        return nlohmann::json::object();
    };
    const std::string shown = entry().value("shown", "");
    ASSERT_GT(shown.size(), 3u) << entry().dump();
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ(whole.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << "a start of the text: " << shown;
    text->setText("Order");
    advance(100);
    const auto report = ViewReport::describe(nullptr, *stage);
    bool listed = false;
    for (const auto& v : report["views"])
        if (v.value("text", "") == "Order") {
            listed = true;
            EXPECT_FALSE(v.contains("shown")) << "a text that fits shows whole: " << v.dump();
        }
    EXPECT_TRUE(listed) << report.dump();
}

// What a designer draws in its placeholder is no view: its named displays
// are listed with the texts drawn in them (the inside of a cover reads
// "Inside cover"), a display without a text with none.
TEST_F(ViewReportTest, ANamedDisplayInAPlaceholderListsTheTextsDrawnInIt) {
    startEngine();
    auto placeholder = std::make_shared<::ui::view::Placeholder>(ui_test::fixedLayout(300, 200), nullptr);
    engine().addContentViewAt(placeholder);
    auto inside = std::make_shared<platform::Sprite>();
    inside->setName("inside cover");
    inside->graphics().beginFill(0x404040);
    inside->graphics().drawRect(0, 0, 200, 150);
    inside->graphics().endFill();
    auto words = std::make_shared<platform::TextField>();
    words->setText("Inside cover");
    inside->addChild(words);
    auto holder = std::make_shared<platform::Sprite>();
    holder->setName("photo holder");
    holder->graphics().beginFill(0x808080);
    holder->graphics().drawRect(0, 0, 50, 50);
    holder->graphics().endFill();
    holder->setX(220);
    placeholder->container()->addChild(inside);
    placeholder->container()->addChild(holder);
    advance(100);
    const auto named = [&](const std::string& name) {
        const auto report = ViewReport::describe(nullptr, *stage);
        for (const auto& v : report["views"])
            if (v.value("name", "") == name) return v;
        ADD_FAILURE() << "no " << name << " in the report " << report.dump();
        return nlohmann::json::object();
    };
    EXPECT_EQ(named("inside cover").value("class", ""), "Display");
    EXPECT_EQ(named("inside cover").value("text", ""), "Inside cover");
    EXPECT_FALSE(named("photo holder").contains("text")) << named("photo holder").dump();
    words->setVisible(false);
    EXPECT_FALSE(named("inside cover").contains("text")) << "a hidden text is not drawn";
}

// A footer's button (a page editor's Save changes) under what may lie over
// it: the program presses what the report calls pressable, so the button
// and its caption are pressable only where a press at their middle reaches
// the button. The shipped wait panel (its dim over the whole screen) takes
// every press while it shows, as does a display laid over the footer; a
// display that takes no presses, or one beside the button's middle, leaves
// the press to the button.
class ViewReportPressTest : public mobile::ui::test::AppInflaterTest {
protected:
    // Whether the report calls the view reading `text` and the view of
    // `className` pressable, as a pair; fails when either is not listed.
    std::pair<bool, bool> pressable(const std::string& text, const std::string& className) {
        const auto report = ViewReport::describe(nullptr, *stage);
        std::optional<bool> caption, control;
        for (const auto& v : report["views"]) {
            if (v.value("text", "") == text) caption = v.value("pressable", false);
            if (v.value("class", "") == className) control = v.value("pressable", false);
        }
        if (!caption || !control) ADD_FAILURE() << "no " << text << " or " << className << " in " << report.dump();
        return {caption.value_or(false), control.value_or(false)};
    }
};

struct Cover {
    const char* what;
    // Lays something over the footer's button (at `box` on the stage); what it returns takes it away.
    std::function<std::function<void()>(const platform::Rectangle& box)> lay;
    bool reached;  // a press at the button's middle reaches it
};

TEST_F(ViewReportPressTest, AButtonIsPressableOnlyWhereAPressAtItsMiddleReachesIt) {
    const auto sprite = [this](const platform::Rectangle& box, bool takesPresses) {
        auto cover = std::make_shared<platform::Sprite>();
        cover->graphics().beginFill(0xFFFFFF, 1);
        cover->graphics().drawRect(box.x, box.y, box.width, box.height);
        cover->graphics().endFill();
        cover->setMouseEnabled(takesPresses);
        appRoot->addChild(cover);
        return std::function<void()>([this, cover] { appRoot->removeChild(cover); });
    };
    const Cover covers[] = {
        {"nothing", [](const platform::Rectangle&) { return std::function<void()>([] {}); }, true},
        // The design's template loading after a design was chosen.
        {"the wait panel",
         [this](const platform::Rectangle&) {
             auto wait = inflater->inflate<mobile::ui::dialogues::ProgressDialogue>();
             wait->setIndeterminate(true);
             wait->show();
             frames(2);
             return std::function<void()>([wait] {
                 wait->dismiss();
                 wait->dispose();
             });
         },
         false},
        // The page laid out into content that reaches over the footer.
        {"a display over the footer", [sprite](const platform::Rectangle& box) { return sprite(box, true); }, false},
        {"a display over the footer that takes no presses",
         [sprite](const platform::Rectangle& box) { return sprite(box, false); }, true},
        {"a display over the button's left end alone",
         [sprite](const platform::Rectangle& box) {
             return sprite(platform::Rectangle(box.x, box.y, box.width / 4, box.height), true);
         },
         true},
    };
    auto screen = std::make_shared<::ui::view::LinearContainer>(ui_test::linearLayout(width, height), nullptr);
    screen->addView(ui_test::probe(width, height - 48));
    auto buttonStyle = std::make_shared<::ui::style::Style>();
    buttonStyle->backgroundColor = 0x4CB481;
    auto button = std::make_shared<::ui::controls::BaseControl>(ui_test::fixedLayout(width, 48), buttonStyle, true);
    auto caption = std::make_shared<::ui::view::TextView>(ui_test::fixedLayout(width, 48), nullptr);
    caption->setText("Save changes");
    button->addView(caption);
    screen->addView(button);
    engine().addContentViewAt(screen);
    advance(100);
    ASSERT_TRUE(button->renderedView());
    const platform::Rectangle box = button->renderedView()->getBounds(stage.get());
    ASSERT_GT(box.y, height / 2) << "the button is not the footer's";
    for (const auto& cover : covers) {
        SCOPED_TRACE(cover.what);
        const auto takeAway = cover.lay(box);
        advance(100);
        // What the report says is what a press there does.
        int clicks = 0;
        platform::ScopedConnection clicked(button->clicked()->connect([&clicks](::ui::controls::BaseControl*) { ++clicks; }));
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
        EXPECT_EQ(clicks, cover.reached ? 1 : 0) << "a press at the button's middle";
        EXPECT_EQ(pressable("Save changes", "BaseControl"), std::make_pair(cover.reached, cover.reached))
            << "the caption and the button (as pressable)";
        takeAway();
        advance(100);
        EXPECT_EQ(pressable("Save changes", "BaseControl"), std::make_pair(true, true)) << "once it has gone";
    }
}

}  // namespace
