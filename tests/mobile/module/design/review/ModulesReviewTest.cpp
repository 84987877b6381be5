// Renders the designer's modules with the application's look (phone and
// tablet) to PNG under review/{phone,tablet}/designer: a canvas on its scene
// with wrap bands and a shaped area, a poster without its scene, a calendar
// spread with fold shading, month grids with small calendars and without
// lines, a card's whole inside and a one-fold card half-way through its flip
// and its fold, a lifted holder dragged over another and the edit button
// beside a selected holder. A few are compared with goldens under
// tests/data/review.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/ReviewPicture.h"
#include "ui/TextTestSupport.h"
#include "ui/view/TextView.h"
#include "mobile/module/design/DesignBindingFixture.h"
#include "mobile/module/design/drag/HolderDragHandlerMobile.h"
#include "mobile/module/design/review/PictureFactory.h"
#include "mobile/module/design/review/ReviewPictures.h"
#include "mobile/ui/review/ReviewDevices.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "project_designer/drag/DragComponentManager.h"
#include "project_designer/drag/HolderMoveZoomManager.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/factories/AnimationDuration.h"
#include "project_designer/support/FakeProducts.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/components/calendar/CalendarContainer.h"
#include "project_designer/views/components/canvas/WPanelLayout.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/CalendarPageVO.h"
#include "project_designer/views/containers/CardDataVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/display/PageSprite.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "support/PictureDifference.h"

namespace {

namespace fs = std::filesystem;
using namespace design_binding_test;
using namespace design_review;
using namespace project_designer::views::containers;
using project_designer::factories::AnimationDuration;
using project_designer::views::components::Page;
using review_test::Device;
using review_test::PHONE;
using review_test::TABLET;

// A canvas hanging on a living-room wall: the product in its setting.
std::shared_ptr<platform::BitmapData> livingRoom(int w, int h) {
    // Paints from back to front: the wall, the floor over the lowest 22 percent, a rounded piece
    // of furniture and last a shadow for the canvas.
    platform::Shape room;
    auto& g = room.graphics();
    g.beginFill(0xd9cbb5);
    g.drawRect(0, 0, w, h);
    g.endFill();
    g.beginFill(0x8a6a4a);
    g.drawRect(0, h * 0.78, w, h * 0.22);
    g.endFill();
    g.beginFill(0x5b6f7a);
    g.drawRoundRect(w * 0.12, h * 0.62, w * 0.76, h * 0.2, 30, 30);
    g.endFill();
    g.beginFill(0x000000, 0.25);
    // At 1000 x 800 the shadow is 400 x 320 and starts at (308, 104). renderCanvas puts its design
    // area of the same size at (300, 96), so the shadow shows 8 units to the right and below.
    // Moving one means moving the other.
    g.drawRect(w * 0.3 + 8, h * 0.12 + 8, w * 0.4, h * 0.4);
    g.endFill();
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFFFF);
    pixels->draw(room);
    return pixels;
}

// A design area's picture: its shape, opaque inside, transparent outside.
std::shared_ptr<platform::BitmapData> shapedArea(int w, int h, bool ellipse) {
    platform::Shape shape;
    shape.graphics().beginFill(0x000000);
    if (ellipse) shape.graphics().drawEllipse(0, 0, w, h);
    else shape.graphics().drawRoundRect(0, 0, w, h, w * 0.2, w * 0.2);
    shape.graphics().endFill();
    // The bitmap starts fully transparent, so the pixels outside the drawn shape keep an alpha of
    // 0. The black of the shape just makes the inside opaque.
    auto pixels = std::make_shared<platform::BitmapData>(w, h, true, 0);
    pixels->draw(shape);
    return pixels;
}

// Shows one module at a time on the fixture's stage and saves pictures of it. openDevice comes
// first, since it makes the factory and the folder. A scene then takes an area from designArea,
// builds its module in it and adds a function to cleanUps that takes the module down again. Asking
// for the next area runs those functions, so a module must not be used after that.
class ModulesReviewTest : public DesignBindingTest {
protected:
    std::shared_ptr<ui_test::FakeLocaleResolver> texts = std::make_shared<ui_test::FakeLocaleResolver>();
    void SetUp() override {
        DesignBindingTest::SetUp();
        // The application's English texts, as a customer reads them.
        texts->texts = ui_test::applicationTexts();
        ::ui::view::TextView::setLocaleResolver(texts);
        // The durations are static and decide how far an animation has come after a given time, so
        // the half-way pictures depend on these two values. TearDown sets both to 1, so they do
        // not stay for tests that run later.
        AnimationDuration::VIEW_UPDATE_DURATION = 0.25;
        AnimationDuration::EFFECT_ANIMATION_DURATION = 0.35;
        pictures[std::to_string(LANDSCAPE)] = landscapePhoto(1200, 800);
        pictures[std::to_string(PORTRAIT)] = portraitPhoto(800, 1200);
        pictures["room.jpg"] = livingRoom(1000, 800);
        pictures["canvas.png"] = shapedArea(400, 320, false);
        pictures["oval.png"] = shapedArea(300, 400, true);
    }
    void TearDown() override {
        // The drag manager is a single shared instance, so a drag that a failed scene left open is
        // ended here, before the views it works with are cleaned up.
        project_designer::drag::DragComponentManager::instance().stopDrag();
        closeModules();
        designFactory.reset();
        AnimationDuration::VIEW_UPDATE_DURATION = 1;
        AnimationDuration::EFFECT_ANIMATION_DURATION = 1;
        ::ui::view::TextView::setLocaleResolver(nullptr);
        DesignBindingTest::TearDown();
    }
    void closeModules() {
        // The modules are cleaned up while their area is still on the stage; after that the area
        // itself is taken off. With nothing open the list is empty and the area null, so it can be
        // called at any time.
        for (auto& clean : cleanUps) clean();
        cleanUps.clear();
        if (area) appRoot->removeChild(area);
        area.reset();
    }
    void openDevice(const Device& device) {
        // The area has to leave the root it was added to before the device is reopened, and the
        // modules go before the factory that made them.
        closeModules();
        designFactory.reset();
        reopen(device.inches, device.small, device.large);
        designFactory = std::make_shared<ReviewFactory>(injector, pictures);
        designFactory->setInflater(inflater);
        folder = fs::current_path() / "review" / device.name / "designer";
        fs::create_directories(folder);
    }
    // The design screen's area: the stage less a margin, on the screen's grey.
    std::shared_ptr<display::AbstractSprite> designArea() {
        closeModules();
        area = std::make_shared<display::AbstractSprite>();
        area->graphics().beginFill(0xE6E6E6);
        area->graphics().drawRect(0, 0, width, height);
        area->graphics().endFill();
        moduleView = std::make_shared<display::AbstractSprite>();
        // The margin is 5 percent of the width on all four sides. A stage of 1000 x 600 has a
        // margin of 50 and leaves a module 900 x 500.
        const double margin = width * 0.05;
        moduleView->setX(margin);
        moduleView->setY(margin);
        moduleView->setWidth(width - 2 * margin);
        moduleView->setHeight(height - 2 * margin);
        area->addChild(moduleView);
        // Beneath the engine's root view, whose floating views (the edit
        // button) lie above the design screen.
        appRoot->addChildAt(area, 0);
        return moduleView;
    }
    // Half-way pictures of animations are taken at the moment, without frames.
    void save(const std::string& name, bool runFrames = true) {
        if (runFrames) frames(2);
        auto picture = stage->snapshot();
        ASSERT_TRUE(picture);
        test_support::writeReviewPicture(*picture, folder / (name + ".png"));
    }
    void compareWithGolden(const Device& device, const std::string& name) {
        SCOPED_TRACE(name);
        // Goes two levels up from the current folder, from review/phone/designer to review, and
        // down again by the name of the device. openDevice must have set the folder before this.
        const fs::path made = folder.parent_path().parent_path() / device.name / "designer" / (name + ".png");
        auto picture = platform::ImageCodec::decodeFile(made.string());
        ASSERT_TRUE(picture.bitmap) << made;
        const fs::path golden = fs::path(BRISOLA_TEST_DATA) / "review" / device.name / "designer" / (name + ".png");
        auto expected = platform::ImageCodec::decodeFile(golden.string());
        ASSERT_TRUE(expected.bitmap) << golden << ": " << expected.error;
        EXPECT_LT(test_support::differingShare(*picture.bitmap, *expected.bitmap), 0.002) << "compare " << golden << " with " << made;
    }

    static project_designer::views::layouts::DesignHolderViewDataPtr sceneArea(const std::string& picture, double w, double h) {
        auto a = std::make_shared<project_designer::views::layouts::DesignHolderViewData>(w, h, std::make_shared<GraphicFileVO>(0, "https://demo/" + picture));
        // The display begins 3 units outside the area and is 6 larger, which gives a margin of 3
        // on every side. For 400 x 320 it runs from (-3, -3) over 406 x 326, and the photo frames
        // in renderCanvas have just that position and size.
        a->setDisplayX(-3);
        a->setDisplayY(-3);
        a->setDislpayDimensions(w + 6, h + 6);
        a->setPrintDimensions(w + 6, h + 6);
        a->setEditable(true);
        return a;
    }

    void renderCanvas() {
        auto a = sceneArea("canvas.png", 400, 320);  // 400 x 320 mm at 1 mm a scene pixel
        a->setX(300);
        a->setY(96);
        // A wrap of 20 on both axes gives the picture its wrap bands; the poster below sets none.
        a->setWrapX(20);
        a->setWrapY(20);
        a->updateHolders({frame(LANDSCAPE, -3, -3, 406, 326)});
        auto data = std::make_shared<project_designer::views::layouts::DesignViewViewData>();
        data->background = std::make_shared<GraphicFileVO>(0, "https://demo/room.jpg");
        data->backgroundOriginalWidth = 1000;
        data->backgroundOriginalHeight = 800;
        data->designHolders = {a};
        auto layout = designFactory->createWPanelLayout(designArea());
        // The function holds shared pointers to the layout and the data, so both stay alive until
        // closeModules runs it. The layout is cleaned up before the data it shows.
        cleanUps.push_back([layout, data] {
            layout->cleanUp();
            data->cleanUp();
        });
        int drawn = 0;
        // The listener is added before the drawing starts, so an event sent during draw is counted
        // too. Exactly one is expected: none would mean an unfinished scene, and two a scene drawn
        // twice.
        layout->addEventListener(project_designer::events::UtilEvent::DRAW_COMPLETE, [&](platform::Event&) { ++drawn; });
        layout->draw(data, ResolutionInfo(180, 60, 45));
        frames(4);
        ASSERT_EQ(drawn, 1);
        save("canvas-scene-wrap-bands");

        auto oval = sceneArea("oval.png", 300, 400);
        oval->updateHolders({frame(PORTRAIT, -3, -3, 306, 406, 800, 1200)});
        auto poster = std::make_shared<project_designer::views::layouts::DesignViewViewData>();
        // The poster still gets the room picture and its size, so the saved picture shows that the
        // flag alone keeps the scene out.
        poster->hideBackground = true;
        poster->background = std::make_shared<GraphicFileVO>(0, "https://demo/room.jpg");
        poster->backgroundOriginalWidth = 1000;
        poster->backgroundOriginalHeight = 800;
        poster->designHolders = {oval};
        // designArea closes the canvas and its area before the new layout is made, which is why
        // the canvas had to be saved first.
        auto hidden = designFactory->createWPanelLayout(designArea());
        cleanUps.push_back([hidden, poster] {
            hidden->cleanUp();
            poster->cleanUp();
        });
        hidden->draw(poster, ResolutionInfo(180, 100, 75));
        frames(4);
        save("poster-hidden-scene");
    }

    std::shared_ptr<CalendarDataVO> calendar(bool mini, bool lines, int startMonth) {
        design_test::FakeCalendar record(300, 200, 3);
        // The grid keeps 20 units from the left and right edges of the page: 20 + 260 = 280 of
        // 300. It ends at 45 + 145 = 190 of 200, which leaves room for a heading above.
        record.gx = 20;
        record.gy = 45;
        record.gw = 260;
        record.gh = 145;
        record.mini = mini;
        record.lines = lines;
        // Five rows of seven days hold 35 cells. August 2026 begins on a Saturday, so in weeks
        // from Sunday six cells stay empty before the 1st. The month then needs 6 + 31 = 37 cells,
        // and its last two days find no row of their own.
        record.rows = 5;
        auto c = std::make_shared<CalendarDataVO>();
        // The month is counted from zero: 0 starts the calendar in January, 3 in April.
        c->setStartDate(2026, startMonth, 1);
        c->setLanguage(1, std::vector<std::string>{"January", "February", "March", "April", "May", "June", "July",
                                                   "August", "September", "October", "November", "December"},
                       std::vector<std::string>{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
                       std::vector<std::string>{"S", "M", "T", "W", "T", "F", "S"});
        c->initBlank(record, 12);
        // Pages that are no calendar page, or a calendar page without a grid, get a photo. The
        // pages with a month grid stay as initBlank made them.
        for (const auto& p : c->pages())
            if (!std::dynamic_pointer_cast<CalendarPageVO>(p) || !std::dynamic_pointer_cast<CalendarPageVO>(p)->grid())
                p->updateHolders({frame(LANDSCAPE, 20, 20, 260, 160)});
        return c;
    }
    void renderCalendar(const std::string& name, bool mini, bool lines, int startMonth, int steps) {
        auto module = designFactory->createCalendarContainer(designArea());
        cleanUps.push_back([module] { module->cleanUp(); });
        module->setData(calendar(mini, lines, startMonth), ResolutionInfo(180, 100, 75));
        module->draw();
        // The first step leads to the first month, so a calendar that starts in January shows
        // August after eight steps.
        for (int i = 0; i < steps; ++i) {
            module->drawNext(1);
            // 400 ms are longer than both durations set in SetUp, 250 and 350 ms, so one turn is
            // over before the next begins.
            advance(400);
        }
        frames(4);
        save(name);
    }

    std::shared_ptr<CardDataVO> card(bool horizontal) {
        auto c = std::make_shared<CardDataVO>();
        // The card has one fold in the middle: at 150 of the width of 300, or at 100 of the height
        // of 200 for the horizontal kind. Upright, its sections are 150 x 200 each, and the frames
        // below are placed within that size.
        c->initBlank(false, design_test::FakeDimensions(300, 200, 3),
                     horizontal ? CardDataVO::ORIENTATION_HORIZONTAL : CardDataVO::ORIENTATION_VERTICAL,
                     std::vector<double>{horizontal ? 100.0 : 150.0});
        c->pages()[0]->sections()[0]->updateHolders({frame(PORTRAIT, 20, 20, 110, 160, 800, 1200)});
        c->pages()[0]->sections()[1]->updateHolders({frame(LANDSCAPE, 10, 50, 130, 90)});
        // This photo fills its whole section up to the fold, while the others keep a border.
        c->pages()[1]->sections()[1]->updateHolders({frame(LANDSCAPE, 0, 0, 150, 200)});
        c->pages()[1]->sections()[0]->updateHolders({frame(PORTRAIT, 15, 20, 120, 160, 800, 1200)});
        return c;
    }
    void renderCards() {
        auto inside = designFactory->createCardContainer(designArea());
        cleanUps.push_back([inside] { inside->cleanUp(); });
        inside->setData(card(false), ResolutionInfo(180, 100, 75));
        // Asks for the whole inside at once, so both sections and the fold line between them are
        // in the picture.
        inside->drawSection(true);
        frames(4);
        save("card-inside-fold-lines");

        auto flipping = designFactory->createCardContainer(designArea());
        cleanUps.push_back([flipping] { flipping->cleanUp(); });
        flipping->setData(card(false), ResolutionInfo(180, 100, 75));
        flipping->drawSection(false, 1);
        frames(4);
        // Section 1 is on show and settled, so asking for section 0 starts the flip between them.
        flipping->drawSection(false, 0);
        // 150 ms are less than either duration from SetUp, so the flip is still under way when the
        // picture is taken. The save runs no frames, as they would carry it further.
        advance(150);
        save("card-flip-half-way", false);
        // A full second lets the animation end before designArea cleans the card up for the next
        // scene.
        advance(1000);

        auto folding = designFactory->createCardContainer(designArea());
        cleanUps.push_back([folding] { folding->cleanUp(); });
        folding->setData(card(false), ResolutionInfo(180, 100, 75));
        folding->drawSection(false, 1);
        frames(4);
        folding->drawSection(true);
        // Half of the 350 ms of the effect duration, so the fold stands at the middle of its time.
        // Changing that duration in SetUp means changing this number too.
        advance(175);
        save("card-fold-half-way", false);
        advance(1000);
    }

    void renderDrag() {
        auto view = designArea();
        auto data = std::make_shared<PageVO>(400, 300);
        data->setDislpayDimensions(400, 300);
        data->setPrintDimensions(200, 150);
        data->setDisplayX(0);
        data->setDisplayY(0);
        data->updateHolders({frame(LANDSCAPE, 20, 20, 170, 120), frame(PORTRAIT, 210, 20, 170, 260, 800, 1200),
                             frame(LANDSCAPE, 20, 160, 170, 120)});
        auto display = display::PageSprite::create(data);
        auto page = std::make_shared<Page>(designFactory, data, display);
        // The smaller ratio keeps the whole page in the area: with a view of 900 x 500 it is
        // min(2.25, 1.67) = 1.67.
        const double s = std::min(view->width() / 400, view->height() / 300);
        display->setScaleX(s);
        display->setScaleY(s);
        view->addChild(display);
        auto handler = std::make_shared<mobile::module::design::drag::HolderDragHandlerMobile>();
        handler->setInflater(inflater);
        auto gestures = std::make_shared<project_designer::drag::HolderMoveZoomManager>(display, appRoot);
        cleanUps.push_back([page, handler, gestures] {
            // The gestures and the drag handler go first, because both work on the page that is
            // cleaned up after them.
            gestures->dispose();
            handler->dispose();
            page->cleanUp();
        });
        page->draw(ResolutionInfo(180, 100, 75));
        page->load(loader);
        frames(4);
        // The handler and the gestures are tied to the page after it has been drawn and loaded,
        // when its holders have views to be pressed.
        handler->init(page);
        handler->setEditableContentContainer(view);
        gestures->updatePageTarget(page);
        // Worked out anew at each call from the current place of the view. (85, 60) is the centre
        // of the two frames of 170 x 120; on the tall frame it lies in the middle across and 60
        // below the top.
        auto at = [&](size_t i) { return display->holders()[i]->view()->localToGlobal({85, 60}); };
        // A tap on the third holder selects it, which brings up the edit button for the first
        // picture.
        stage->pointerDown(at(2).x, at(2).y);
        stage->pointerUp(at(2).x, at(2).y);
        frames(4);
        save("edit-button-beside-selected-holder");
        stage->pointerDown(at(0).x, at(0).y);
        // The pointer rests for 520 ms before it moves, so the press counts as a long one that
        // lifts the holder. Moving at once would not show the lifted state.
        advance(520);
        for (int k = 1; k <= 10; ++k) {
            // Ten equal steps from 0.1 to 1.0 lead from the first holder to the second, as a
            // finger would, and the last lands exactly on the target.
            const double t = k / 10.0;
            stage->pointerMove(at(0).x + (at(1).x - at(0).x) * t, at(0).y + (at(1).y - at(0).y) * t);
        }
        frames(2);
        save("drag-lifted-holder-over-target");
        // The pointer is let go after the picture, so the holder is still in the air there and the
        // drag is over before the page is cleaned up.
        stage->pointerUp(at(1).x, at(1).y);
        frames(2);
    }

    void renderAll(const Device& device) {
        openDevice(device);
        renderCanvas();
        renderCalendar("calendar-spread-fold-shading", true, true, 0, 1);
        // Both the first month and the number of steps decide which month is shown, so changing
        // one of them shows another month than the golden has.
        renderCalendar("calendar-month-wrapping-small-calendars", true, true, 0, 8);  // August 2026: the 31st wraps
        renderCalendar("calendar-grid-without-lines", false, false, 3, 1);
        renderCards();
        renderDrag();
    }

    std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures;
    std::shared_ptr<ReviewFactory> designFactory;
    std::shared_ptr<project_designer::utils::loading::ElementLoader> loader =
        std::make_shared<project_designer::utils::loading::ElementLoader>();
    // Filled by the scenes and emptied by closeModules, so that a module is cleaned up once.
    std::vector<std::function<void()>> cleanUps;
    std::shared_ptr<display::AbstractSprite> area;
    std::shared_ptr<display::AbstractSprite> moduleView;
    fs::path folder;
};

// The comparison follows the rendering, because it reads the files that were just written.
TEST_F(ModulesReviewTest, Phone) {
    renderAll(PHONE);
    for (const char* name : {"canvas-scene-wrap-bands", "card-inside-fold-lines"}) compareWithGolden(PHONE, name);
}

TEST_F(ModulesReviewTest, Tablet) {
    renderAll(TABLET);
    compareWithGolden(TABLET, "calendar-month-wrapping-small-calendars");
}

}  // namespace
