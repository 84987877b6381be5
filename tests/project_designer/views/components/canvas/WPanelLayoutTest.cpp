/*
 * Drives a WPanelLayout through drawing, resizing, XML export, failure and clean-up, and checks
 * the sprites that show a single area. A test hands a scene with its print areas to draw(), which
 * asks a scripted collector for the pictures; the answer set on the factory beforehand decides
 * whether they load, fail or stay pending. Results come back through two listeners, one counting
 * finished draws and one gathering error types. Container size, pictures and the collector's
 * answer therefore have to be in place before draw(), and a layout accepts one draw in its life.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/display/BitmapData.h"
#include "project_designer/events/DesignViewEvent.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/factories/PageFixtures.h"
#include "project_designer/support/DesignTestSupport.h"
#include "project_designer/views/components/canvas/WPanelLayout.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/display/PageCanvasSprite.h"

namespace {

using namespace designer_test;
using namespace project_designer::views::containers;
using namespace project_designer::views::layouts;
using project_designer::events::DesignerErrorEvent;
using project_designer::events::UtilEvent;
using project_designer::views::components::canvas::WPanelLayout;
using project_designer::views::containers::display::AbstractSprite;
using project_designer::views::containers::display::PageCanvasSprite;

// Builds an editable area of w x h millimetres. The bleed widens the display and print boxes on
// each side but leaves the area's own size alone: 200 x 150 with a bleed of 3 starts at -3, -3 and
// measures 206 x 156, the page size the XML test expects.
DesignHolderViewDataPtr area(int id, double w, double h, double bleed = 3) {
    auto a = std::make_shared<DesignHolderViewData>(w, h, std::make_shared<GraphicFileVO>(id, "area" + std::to_string(id)));
    a->setDisplayX(-bleed);
    a->setDisplayY(-bleed);
    a->setDislpayDimensions(w + 2 * bleed, h + 2 * bleed);
    a->setPrintDimensions(w + 2 * bleed, h + 2 * bleed);
    a->setEditable(true);
    return a;
}

// The address "scene" is the key under which the fixture keeps the bitmap. The original size stays
// 1000 x 800 whatever bitmap is served, so a test can swap in a smaller picture without touching
// the area positions.
std::shared_ptr<DesignViewViewData> sceneData(std::vector<DesignHolderViewDataPtr> areas, bool hidden = false) {
    auto data = std::make_shared<DesignViewViewData>();
    data->background = std::make_shared<GraphicFileVO>(9, "scene");
    data->backgroundOriginalWidth = 1000;
    data->backgroundOriginalHeight = 800;
    data->hideBackground = hidden;
    data->designHolders = std::move(areas);
    return data;
}

// SetUp() and TearDown() are also called by hand between the cases of a table, so whatever a case
// changes has to be reset in one of them.
class WPanelLayoutTest : public DesignerTest {
public:
    void SetUp() override {
        DesignerTest::SetUp();
        drawn = 0;
        errors.clear();
        // Puts back the scene bitmap, which a failure case may have erased.
        pictures = {{"scene", pixels(1000, 800)}};
        container->setWidth(500);
        // This duration is shared by the whole test program, so TearDown() sets it back to 1. At
        // 0.25 a resize tween lasts 250 ms of the test clock.
        factories::AnimationDuration::VIEW_UPDATE_DURATION = 0.25;
        container->setWidth(500);
        container->setHeight(500);
        layout = factory->createWPanelLayout(container);
        layout->addEventListener(UtilEvent::DRAW_COMPLETE, [this](platform::Event&) { ++drawn; });
        // The cast relies on ERROR being dispatched with a DesignerErrorEvent; the types are kept
        // in order, so a second report of the same failure would show up.
        layout->addEventListener(DesignerErrorEvent::ERROR, [this](platform::Event& e) {
            errors.push_back(static_cast<DesignerErrorEvent&>(e).errorType());
        });
    }
    void TearDown() override {
        // Runs even after a test that has already cleaned the layout up, so cleanUp() has to
        // accept a second call.
        layout->cleanUp();
        factories::AnimationDuration::VIEW_UPDATE_DURATION = 1;
        DesignerTest::TearDown();
    }
    // Every file the view asks for loads as the picture named by its
    // address (a missing name: no bitmap).
    void collectPictures() {
        // The pictures are looked up when the collector answers, not when this is set, so a test
        // may change the map before or after calling collectPictures(), as long as it does so
        // before draw().
        factory->answer = [this](ScriptedCollector& c) {
            for (auto& file : *c.files) {
                auto found = pictures.find(file->url());
                // A file without an entry keeps collectedData unset. Area pictures such as "area1"
                // go this way and the draw still completes, while a scene without its bitmap is an
                // error.
                if (found != pictures.end()) file->collectedData = std::make_shared<platform::Bitmap>(found->second);
            }
            // The delegate is taken out of the collector before the callback, so the collector no
            // longer holds a listener while the layout reacts. The local pointer keeps the
            // delegate alive during the call.
            auto d = c.delegate.lock();
            c.delegate.reset();
            d->fileCollectionComplete(c.files);
        };
    }

    void failCollection(std::string message) {
        // The message is captured by value because the answer is called later, after this function
        // has returned.
        factory->answer = [message](ScriptedCollector& c) { c.fail(message); };
    }

    std::shared_ptr<AbstractSprite> container = std::make_shared<AbstractSprite>();
    std::shared_ptr<WPanelLayout> layout;
    std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures{{"scene", pixels(1000, 800)}};
    int drawn = 0;
    std::vector<std::string> errors;
    ResolutionInfo rule{180, 60, 45};
};

// The 1000 x 800 scene has to fit 500 x 500, so the scale is min(0.5, 0.625) = 0.5 and the scene
// shows at 500 x 400. An x of 100 mm is pixel 200 of the original, which lands at 100 on screen; a
// y of 50 mm lands at 50 the same way.
TEST_F(WPanelLayoutTest, SceneFitsTheSpaceAndAreasComeBackToTheShownScene) {
    collectPictures();
    auto a = area(1, 200, 150);
    a->setHolderScale(0.5);
    a->setX(100);  // scene pixel 200 at 0.5 mm a pixel
    a->setY(50);
    layout->draw(sceneData({a}), rule);
    ASSERT_EQ(drawn, 1);
    auto view = layout->selectedDesignViewView();
    EXPECT_EQ(view->designViewDisplay()->width(), 500);
    EXPECT_EQ(view->designViewDisplay()->height(), 400);
    ASSERT_EQ(view->designHolderViews().size(), 1u);
    auto display = view->designHolderViews()[0]->pageContainer();
    EXPECT_EQ(display->x(), 100);
    EXPECT_EQ(display->y(), 50);
    EXPECT_TRUE(display->editPageMode());
    // The scene sits centred at scale 1: (500 - 400) / 2.
    EXPECT_EQ(view->designViewDisplay()->y(), 50);
    // The fit is already part of the drawn size, so the sprite's own scale starts at 1 and changes
    // only when the space does.
    EXPECT_EQ(view->designViewDisplay()->scaleX(), 1);
    // With one area, that area is ready for editing straight after the draw, without a call to
    // select it.
    EXPECT_EQ(layout->editPage(), view->designHolderViews()[0]);
    ASSERT_TRUE(layout->elementLoader());
    EXPECT_EQ(view->designHolderViews()[0]->stateLoading(), "loaded");
}

// The areas are placed in the scene's original pixels: a scene served at
// half its original size is shown as large and carries them in the same place.
TEST_F(WPanelLayoutTest, AScenePictureSmallerThanItsOriginalKeepsItsAreasInPlace) {
    pictures = {{"scene", pixels(500, 400)}};
    collectPictures();
    auto a = area(1, 200, 150);
    a->setHolderScale(0.5);
    a->setX(100);
    a->setY(50);
    layout->draw(sceneData({a}), rule);
    ASSERT_EQ(drawn, 1);
    auto view = layout->selectedDesignViewView();
    EXPECT_EQ(view->designViewDisplay()->width(), 500);
    ASSERT_EQ(view->designHolderViews().size(), 1u);
    auto display = view->designHolderViews()[0]->pageContainer();
    EXPECT_EQ(display->x(), 100);
    EXPECT_EQ(display->y(), 50);
    // The width goes from 200 mm to 400 original pixels and then, at the fit of 0.5, to 200 on
    // screen. Measuring against the served 500-pixel bitmap instead would give twice that.
    EXPECT_DOUBLE_EQ(view->designHolderViews()[0]->pageData()->width(), 200) << "200 mm at 0.5 mm a pixel, shown at half";
}

// Without a visible scene each area is fitted to the container by itself. For 300 x 200 in 600 x
// 600 the scale is min(2, 3) = 2, giving 600 x 400 and a top margin of (600 - 400) / 2 = 100. The
// bleed takes no part in this fit.
TEST_F(WPanelLayoutTest, HiddenSceneFitsEachAreaAndTheLastIsActive) {
    collectPictures();
    container->setWidth(600);
    container->setHeight(600);
    auto first = area(1, 300, 200), second = area(2, 100, 100);
    layout->draw(sceneData({first, second}, true), rule);
    auto view = layout->selectedDesignViewView();
    ASSERT_EQ(view->designHolderViews().size(), 2u);
    auto d1 = view->designHolderViews()[0]->pageContainer();
    EXPECT_DOUBLE_EQ(first->width(), 600);
    EXPECT_DOUBLE_EQ(first->height(), 400);
    EXPECT_EQ(d1->y(), 100);
    EXPECT_EQ(layout->editPage(), view->designHolderViews()[1]);
    // There is no scene sprite to show here, so the view's display is the page of the active area.
    EXPECT_EQ(view->designViewDisplay(), view->designHolderViews()[1]->pageContainer());
}

// Draws the wrap bands alone onto a transparent bitmap and samples one point in each band, one in
// the centre and one just inside a corner. The bands are 10 wide, so (5, 100) is covered and (15,
// 15) is not.
TEST_F(WPanelLayoutTest, WrapBandsFrameTheAreaWithoutOverlap) {
    auto a = area(1, 300, 200, 0);
    a->setWrapX(10);
    a->setWrapY(10);
    a->setX(0);
    a->setY(0);
    auto display = display::PageSprite::create<PageCanvasSprite>(a);
    ASSERT_TRUE(display->wrapDisplay());
    platform::BitmapData shot(300, 200, true, 0);
    shot.draw(*display->wrapDisplay());
    struct Case {
        int x, y;
        bool red;
    };
    for (auto c : {Case{150, 5, true}, Case{150, 195, true}, Case{5, 100, true}, Case{295, 100, true},
                   Case{150, 100, false}, Case{15, 15, false}}) {
        const uint32_t argb = shot.getPixel32(c.x, c.y);
        // The top byte is the alpha. A threshold of 100 separates a band at about 128 from the
        // empty middle at 0.
        EXPECT_EQ((argb >> 24) > 100, c.red) << c.x << "," << c.y;
        if (c.red) {
            EXPECT_NEAR((argb >> 24) & 0xFF, 128, 2) << "half opacity, not doubled in a corner";
        }
    }
    // Corner: one band only.
    EXPECT_NEAR(shot.getPixel32(5, 5) >> 24, 128, 2);
    auto plain = display::PageSprite::create<PageCanvasSprite>(area(2, 300, 200));
    // An area without wrap sizes gets no wrap sprite at all, so callers have to expect null.
    EXPECT_FALSE(plain->wrapDisplay());
}

// The 50 x 50 picture is opaque from 10 to 40 on both axes. Stretched to the 100 x 100 area, the
// opaque part runs from 20 to 80, which puts (50, 50) inside the mask and (5, 95) outside it.
TEST_F(WPanelLayoutTest, AreaPictureMasksTheContent) {
    auto a = area(1, 100, 100, 0);
    auto shape = pixels(50, 50, 0);  // transparent but a disc-like square in the middle
    shape->fillRect({10, 10, 30, 30}, 0xFF000000);
    a->graphicFile()->setContent(shape);
    a->setX(0);
    a->setY(0);
    auto display = display::PageSprite::create<PageCanvasSprite>(a);
    ASSERT_TRUE(display->areaMask());
    EXPECT_EQ(display->mainDisplayContainer()->mask(), display->areaMask());
    EXPECT_EQ(a->graphicFile()->content()->width(), 100);  // stretched to the area once
    platform::BitmapData shot(100, 100, true, 0);
    shot.draw(*display);
    EXPECT_EQ(shot.getPixel32(50, 50), 0xFFFFFFFF) << "the white page shows inside the shape";
    EXPECT_LT(shot.getPixel32(5, 95) >> 24, 0x80u) << "nothing of the page outside it";
}

// Each row breaks one thing between SetUp() and draw() and expects exactly one error event, one
// matching log entry and no finished draw.
TEST_F(WPanelLayoutTest, Failures) {
    struct Case {
        const char* name;
        std::function<void(WPanelLayoutTest&)> arrange;
        std::string error;
        std::string log;
    };
    const std::vector<Case> cases{
        {"no space", [](WPanelLayoutTest& t) { t.container->setHeight(0); },
         DesignerErrorEvent::ERROR_TYPE_INVALID_AVAILABLE_SPACE_DATA, "draw() availableSpace not valid."},
        {"scene without bitmap", [](WPanelLayoutTest& t) { t.pictures.erase("scene"); t.collectPictures(); },
         DesignerErrorEvent::ERROR_TYPE_INVALID_DATA, "drawBackground() View background is not valid."},
        {"collection failed",
         [](WPanelLayoutTest& t) { t.failCollection("offline"); },
         DesignerErrorEvent::ERROR_TYPE_ERROR_LOADING_VIEWS, "fileCollectionFailed(): offline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once, so the first pass closes that layout before
        // making its own; the last layout made is closed by the framework.
        TearDown();
        SetUp();
        c.arrange(*this);
        layout->draw(sceneData({area(1, 100, 100)}), rule);
        // Gives delayed work time to run, so that a late second error or a late completion would
        // be caught by the checks below.
        advance(500);
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_EQ(drawn, 0) << "no editing on a missing page";
        EXPECT_FALSE(layout->editPage());
        EXPECT_TRUE(factory->log->contains("error", c.log));
        // The view itself has to survive a failed draw, because it is still asked for its
        // preloader here.
        EXPECT_FALSE(layout->selectedDesignViewView()->preloader()) << "no preloader left";
    }
    // A scene without areas is refused as invalid data. No collector answer is set, so the error
    // cannot depend on pictures having arrived.
    auto invalid = sceneData({});
    TearDown();
    SetUp();
    layout->draw(invalid, rule);
    EXPECT_EQ(errors, std::vector<std::string>{DesignerErrorEvent::ERROR_TYPE_INVALID_DATA});
}

TEST_F(WPanelLayoutTest, DrawsOnce) {
    collectPictures();
    layout->draw(sceneData({area(1, 100, 100)}), rule);
    // The inner block checks the text of the exception and throws it again, so the outer check
    // still sees its type.
    EXPECT_THROW(
        {
            try {
                layout->draw(sceneData({area(1, 100, 100)}), rule);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), WPanelLayout::ERROR_DRAWN);
                throw;
            }
        },
        std::logic_error);
    // The refused second draw must not report completion either.
    EXPECT_EQ(drawn, 1);
}

// A 200 x 150 mm area with 3 mm bleed and one photo frame of 80 x 60 mm.
constexpr const char* kCanvasXml =
    R"(<module><panels><panel><views><view><pages><page enabled="true" displayWidth="206" displayHeight="156"><embellishments/><texts/><advanced_texts/><background colour="0xFFFFFF"/><holders><holder id="0" depth="-1"><x>10</x><y>10</y><width>80</width><height>60</height><rotation>0</rotation><data><border_index>-1</border_index><thumb_path>path</thumb_path><copy_path>path</copy_path><local_image_id>7</local_image_id><type>images</type><height>2000</height><width>3000</width><inside_x>-5</inside_x><inside_y>0</inside_y><inside_width>90</inside_width><inside_height>60</inside_height><inside_rotation>0</inside_rotation><startUpRotation>0</startUpRotation></data></holder></holders><full_images/></page></pages></view></views></panel></panels></module>)";

// At 0.25 mm a pixel, 200 mm is 800 scene pixels, shown at half as 400. The export has to undo
// that doubling, so the frame is written as 80 again and not 160. In the expected text the 3000 x
// 2000 photo covers its 80 x 60 frame: at height 60 it is 90 wide, and the extra 10 is split
// evenly, hence an inside_x of -5.
TEST_F(WPanelLayoutTest, ModuleXmlIsInMillimetresWhateverTheScreen) {
    collectPictures();
    auto a = area(1, 200, 150);
    a->setHolderScale(0.25);  // drawn at twice its millimetres
    a->updateHolders({photoFrame(7, 10, 10, 80, 60)});
    auto data = sceneData({a});
    layout->draw(data, rule);
    ASSERT_DOUBLE_EQ(a->width(), 400) << "the area is shown at twice its size";
    pugi::xml_document doc;
    layout->getDataXML(doc);
    const auto page = doc.child("module").child("panels").child("panel").child("views").child("view").child("pages").child("page");
    ASSERT_TRUE(page);
    EXPECT_STREQ(page.attribute("displayWidth").value(), "206");
    EXPECT_STREQ(page.attribute("enabled").value(), "true");
    EXPECT_TRUE(page.child("full_images"));
    EXPECT_STREQ(page.child("holders").child("holder").child("width").text().get(), "80");
    EXPECT_EQ(design_test::xmlText(doc.first_child()), kCanvasXml);
}

// The photo sits in the second area only, so isImageUsed() has to look beyond the first one; photo
// 43 is in neither.
TEST_F(WPanelLayoutTest, ModuleQuestionsAnswerFromTheAreas) {
    collectPictures();
    auto a = area(1, 100, 100), b = area(2, 100, 100);
    b->updateHolders({photoFrame(42, 0, 0, 50, 50)});
    layout->draw(sceneData({a, b}), rule);
    EXPECT_TRUE(layout->hasContent());
    EXPECT_EQ(layout->isValid().size(), 2u);
    EXPECT_TRUE(layout->isImageUsed(42));
    EXPECT_FALSE(layout->isImageUsed(43));
    EXPECT_TRUE(layout->editPrintArea());
}

// Doubling the container from 500 to 1000 moves the fit from 0.5 to 1, which on a scene drawn at
// scale 1 is a target scale of 2.
TEST_F(WPanelLayoutTest, ResizeTweensTheSceneAndCleanUpStopsEverything) {
    collectPictures();
    layout->draw(sceneData({area(1, 100, 100)}), rule);
    auto scene = layout->selectedDesignViewView()->designViewDisplay();
    container->setHeight(1000);
    container->setWidth(1000);
    layout->updateDisplay();
    // Half of the 250 ms tween, so the scale has to lie strictly between start and target. The
    // next 200 ms carry the clock past the end.
    advance(125);
    EXPECT_GT(scene->scaleX(), 1);
    EXPECT_LT(scene->scaleX(), 2);
    advance(200);
    EXPECT_DOUBLE_EQ(scene->scaleX(), 2);
    // Cleaning up right after another update checks that nothing still pending puts sprites back
    // into the container.
    layout->updateDisplay();
    layout->cleanUp();
    advance(500);
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_FALSE(layout->editPage());
}

// No answer is set on the factory, so the collector keeps waiting. After cleanUp() has disposed of
// it, a late completion must not reach the layout and count as a draw.
TEST_F(WPanelLayoutTest, CleanUpWhilePicturesLoadSilencesTheCollection) {
    layout->draw(sceneData({area(1, 100, 100)}), rule);
    auto collector = factory->lastCollector();
    ASSERT_TRUE(collector->waiting());
    layout->cleanUp();
    EXPECT_TRUE(collector->disposed);
    collector->complete(picture(10, 10));
    EXPECT_EQ(drawn, 0);
}

}  // namespace
