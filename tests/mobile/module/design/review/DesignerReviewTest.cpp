// Renders the designer's holders, pages and the single print with the
// application's look and English texts (phone and tablet; a text the book
// draws is never a text key) to PNG under the build folder
// (review/phone/designer, review/tablet/designer) so that a person can look
// at them, and compares a few with the golden pictures under
// tests/data/review.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "support/ReviewPicture.h"
#include "ui/TextTestSupport.h"
#include "ui/view/TextView.h"
#include "folian/BookDocuments.h"
#include "folian/Photobook.h"
#include "layout/util/RandomSource.h"
#include "mobile/module/design/DesignBindingFixture.h"
#include "mobile/module/design/review/PictureFactory.h"
#include "mobile/module/design/review/ReviewPictures.h"
#include "mobile/ui/review/ReviewDevices.h"
#include "platform/display/Bitmap.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "project_designer/gui/FoldEffect.h"
#include "project_designer/gui/GuideLinesGraphic.h"
#include "project_designer/utils/loading/ElementLoader.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/BackgroundMovableVO.h"
#include "project_designer/views/containers/EmbellishmentVO.h"
#include "project_designer/views/containers/GraphicFileVO.h"
#include "project_designer/views/containers/HolderVO.h"
#include "project_designer/views/containers/SVGTextVO.h"
#include "project_designer/views/containers/SelectionVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/display/PageSprite.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"
#include "project_designer/views/containers/filters/SharpnessVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/containers/holders/PrintHolder.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"
#include "support/PictureDifference.h"

namespace {

namespace fs = std::filesystem;
using namespace design_binding_test;
using namespace design_review;
using namespace project_designer::views::containers;
using namespace project_designer::views::containers::holders;
using project_designer::utils::loading::CollectableFileListPtr;
using project_designer::utils::loading::FileCollectorDelegate;

using review_test::Device;
using review_test::PHONE;
using review_test::TABLET;


// The highlight that a dragged photo will put on a holder.
struct Highlighting : BorderHolder {
    using BorderHolder::BorderHolder;
    // Makes the inherited updateHighlight callable from a test, so no real drag is needed to get
    // the picture.
    void highlight(bool on) { updateHighlight(on); }
};

// Builds a text element whose matrix places it by its baseline, not by its top edge. With a
// baseline of 40 and a size of 24 the offset is -24, so the box begins at about 40 - 24 = 16.
std::shared_ptr<SVGTextVO> templateText(bool editable, double x, double baseline, double w, double h,
                                        const std::string& text, double size, int32_t colour) {
    auto vo = std::make_shared<SVGTextVO>(editable);
    vo->setWidth(w);
    vo->setHeight(h);
    vo->setMatrix(platform::Matrix(1, 0, 0, 1, x, baseline));
    // The box starts about one font size above the first baseline.
    vo->baselineOffset = -size;
    vo->defaultText = "Your text";
    vo->style = std::make_shared<SVGStyle>();
    vo->style->fill = colour;
    vo->style->fontSize = size;
    if (editable) {
        vo->text = text;
    } else {
        // A fixed text carries its words in a span at the origin of the matrix, which is the start
        // of the baseline, whereas an editable one keeps them in its text property.
        auto span = std::make_shared<SVGTSpan>();
        span->x = 0;
        span->y = 0;
        span->text = text;
        vo->addTSpan(span);
    }
    return vo;
}

// Draws scenes on the fixture's stage and writes each as a PNG. openDevice must run before a scene
// is drawn, because it makes the factory and the folder that the scenes use. Holders and pages
// made by the helpers are kept in lists and cleaned up together later, so a scene need not do it.
// The golden comparison reads the written files back, so it has to follow the rendering.
class DesignerReviewTest : public DesignBindingTest {
protected:
    void SetUp() override {
        DesignBindingTest::SetUp();
        // The photos are keyed by their id as text and the clipart and backgrounds by file name.
        // These names equal the last part of the addresses used in renderPages, so a new element
        // there needs an entry here.
        pictures[std::to_string(LANDSCAPE)] = landscapePhoto(1200, 800);
        pictures[std::to_string(PORTRAIT)] = portraitPhoto(800, 1200);
        pictures["star.png"] = starClipart(512);
        pictures["paper.jpg"] = paperBackground(1600, 1200);
        pictures["dots.jpg"] = dotsBackground(1600, 1200);
    }
    void TearDown() override {
        // Holders and pages are cleaned up while the factory and the fixture still exist; the base
        // class tears down last.
        for (auto& h : holders) h->cleanUp();
        holders.clear();
        for (auto& p : pages) p->cleanUp();
        pages.clear();
        designFactory.reset();
        ::ui::view::TextView::setLocaleResolver(nullptr);
        DesignBindingTest::TearDown();
    }
    void openDevice(const Device& device) {
        // Holders of the device before are cleaned up and its factory is dropped before the stage
        // is reopened. The new factory is then built with the injector and inflater as they stand
        // after the reopening.
        for (auto& h : holders) h->cleanUp();
        holders.clear();
        designFactory.reset();
        reopen(device.inches, device.small, device.large);
        // The application's English texts, as the designer's words read them.
        texts->texts = ui_test::applicationTexts();
        ::ui::view::TextView::setLocaleResolver(texts);
        designFactory = std::make_shared<ReviewFactory>(injector, pictures);
        designFactory->setInflater(inflater);
        // The folder hangs below the working directory of the test run, for instance
        // review/phone/designer, and is created when it does not exist yet.
        folder = fs::current_path() / "review" / device.name / "designer";
        fs::create_directories(folder);
    }

    // The design screen's grey with the content scaled so that `w` units fill
    // `share` of the stage's width, centred; frames run, then the stage is
    // rendered and the scene taken off again.
    platform::BitmapDataPtr render(const platform::DisplayObjectPtr& content, double w, double h, double share = 0.7) {
        auto scene = std::make_shared<platform::Sprite>();
        scene->graphics().beginFill(0xE6E6E6);
        scene->graphics().drawRect(0, 0, width, height);
        scene->graphics().endFill();
        auto zoom = std::make_shared<platform::Sprite>();
        // The scale is worked out from the given w and h and not from the size of the content, so
        // a tilted holder is shown at the same scale as a straight one.
        const double scale = fitScale(w, h, share);
        zoom->setScaleX(scale);
        zoom->setScaleY(scale);
        zoom->setX((width - w * scale) / 2);
        zoom->setY((height - h * scale) / 2);
        zoom->addChild(content);
        scene->addChild(zoom);
        appRoot->addChild(scene);
        frames(3);
        auto picture = stage->snapshot();
        appRoot->removeChild(scene);
        // The content is also taken out of the zoom sprite, so it is left without a parent and
        // stays in the hands of the caller.
        zoom->removeChild(content);
        return picture;
    }
    // The smaller of two scales wins, so the content fits both ways. On a stage of 1000 x 600,
    // content of 300 x 200 with a share of 0.7 gives 0.7 x 1000 / 300 = 2.33 by width and 0.85 x
    // 600 / 200 = 2.55 by height, so 2.33 is used.
    double fitScale(double w, double h, double share) const { return std::min(share * width / w, 0.85 * height / h); }
    // A page shown as the design screen shows it: its edit button keeps its
    // screen size whatever the zoom.
    platform::BitmapDataPtr renderPage(const project_designer::views::components::Page& page) {
        // The button gets the inverse of the zoom: at a zoom of 2 it is scaled by 0.5, and the two
        // cancel out. The three arguments must therefore stay the same as those passed to render
        // below.
        page.pageContainer()->scaleEditButton(1 / fitScale(400, 300, 0.9));
        return render(page.pageContainer(), 400, 300, 0.9);
    }
    // The assertion leaves only this function when there is no picture; the caller goes on with
    // its next scene and the test is marked as failed.
    void save(const platform::BitmapDataPtr& picture, const std::string& name) {
        ASSERT_TRUE(picture);
        test_support::writeReviewPicture(*picture, folder / (name + ".png"));
    }

    // A photo holder of 300 x 200 units, drawn and loaded.
    std::shared_ptr<BorderHolder> photoHolder(const HolderVOPtr& vo) {
        // The holder is drawn at once, so whatever has to be known before the first drawing must
        // already be in the element data. It is also put in the list that TearDown and openDevice
        // clean up.
        auto h = std::dynamic_pointer_cast<BorderHolder>(designFactory->createPageHolder(vo));
        holders.push_back(h);
        h->draw();
        frames(2);
        return h;
    }
    void holderScene(const std::string& name, const std::shared_ptr<BorderHolder>& h) {
        save(render(h->view(), 300, 200), name);
    }

    // Each scene starts from a new holder, so a zoom, a filter or a selection does not carry over
    // into the next picture. A failed assertion ends the function, and the pictures after it are
    // not written.
    void renderHolders() {
        holderScene("holder-fitted", photoHolder(frame(LANDSCAPE, 0, 0, 300, 200)));
        auto zoomed = photoHolder(frame(LANDSCAPE, 0, 0, 300, 200));
        ASSERT_TRUE(zoomed->internalZoom(150));
        holderScene("holder-zoom-1.5", zoomed);
        auto close = photoHolder(frame(LANDSCAPE, 0, 0, 300, 200));
        ASSERT_TRUE(close->internalZoom(600));
        holderScene("holder-zoom-3", close);
        auto panned = photoHolder(frame(LANDSCAPE, 0, 0, 300, 200));
        ASSERT_TRUE(panned->internalZoom(300));
        // The move is far larger than the 300 x 200 frame, so the picture shows where the holder
        // stops the pan and not the distance asked for.
        ASSERT_TRUE(panned->internalMoveXY(1000, 1000));
        holderScene("holder-panned-to-top-left", panned);
        auto turnedVO = frame(LANDSCAPE, 0, 0, 300, 200);
        // The photo is 450 x 300 and turned by 90 degrees about its top left corner, which is put
        // at (300, -125). It then covers x from 300 - 300 = 0 to 300 and y from -125 to -125 + 450
        // = 325. That fills the 300 x 200 frame, with 125 units hidden above and below.
        turnedVO->updateInternalGraphic(GraphicVO(300, -125, 450, 300, 90));
        holderScene("holder-photo-turned", photoHolder(turnedVO));
        auto tilted = frame(LANDSCAPE, 20, 10, 300, 200);
        tilted->setRotation(-8);
        holderScene("holder-frame-tilted", photoHolder(tilted));

        struct Filtered {
            const char* name;
            filters::FilterVOPtr filter;
        };
        // A filter is applied to a holder that has already been drawn and loaded, as when a
        // customer picks one. The short name becomes the end of the file name, for instance
        // holder-filter-sepia.
        for (const Filtered& f : {Filtered{"sepia", filters::ImageFilterVO::SEPIA()},
                                  Filtered{"greyscale", filters::ImageFilterVO::GREYSCALE()},
                                  Filtered{"brightness", std::make_shared<filters::BrightnessVO>(60, 60, 60)},
                                  Filtered{"contrast", std::make_shared<filters::ContrastVO>(0.6, 0.6, 0.6)},
                                  Filtered{"sharpness", std::make_shared<filters::SharpnessVO>(5)}}) {
            auto h = photoHolder(frame(LANDSCAPE, 0, 0, 300, 200));
            h->applyFilter(f.filter);
            holderScene(std::string("holder-filter-") + f.name, h);
        }

        auto chosen = photoHolder(frame(LANDSCAPE, 0, 0, 300, 200));
        chosen->setSelected(true);
        holderScene("holder-selected", chosen);
        // This holder is built directly because the factory would not return the Highlighting
        // type. The steps that photoHolder otherwise takes are therefore repeated here: it is
        // listed for cleaning up, drawn and given its frames.
        auto lit = std::make_shared<Highlighting>(designFactory, std::make_shared<display::AbstractSprite>());
        holders.push_back(lit);
        lit->setElementVO(frame(LANDSCAPE, 0, 0, 300, 200));
        lit->draw();
        frames(2);
        lit->highlight(true);
        holderScene("holder-highlighted", lit);

        // A print 152 mm wide over the frame's 300 units: 500 x 333 pixels are
        // low, 400 x 267 very low.
        for (auto [level, w, h] : {std::tuple{1, 500, 333}, std::tuple{2, 400, 267}}) {
            auto low = std::dynamic_pointer_cast<BorderHolder>(designFactory->createPageHolder(frame(LANDSCAPE, 0, 0, 300, 200, w, h)));
            holders.push_back(low);
            // The limits and the print size are set before the drawing, so the photo is judged
            // with them when it loads. photoHolder cannot be used here, because it draws the
            // holder before handing it back.
            low->setResolutionInfo(ResolutionInfo(180, 100, 75));
            low->setValidationParameters(152, 102, 300);
            low->draw();
            frames(2);
            // The level is checked before the picture is taken, so a wrong level is reported as
            // such and not just as a different picture.
            ASSERT_EQ(low->lowResolution()->level(), level);
            holderScene("holder-low-resolution-" + std::to_string(level), low);
        }

        holderScene("holder-empty", photoHolder(frame(0, 0, 0, 300, 200)));
        holderScene("holder-failed", photoHolder(frame(MISSING, 0, 0, 300, 200)));
        auto waiting = photoHolder(frame(LOADING, 0, 0, 300, 200));
        // Half a second passes on the fixture's clock while the photo is still outstanding, so the
        // picture shows a holder that has been waiting for a while.
        advance(500);
        holderScene("holder-loading", waiting);
        auto fitted = photoHolder(frame(PORTRAIT, 0, 0, 300, 200, 800, 1200));
        // As the prints screen switches it on: no redraw, then a new layout.
        fitted->applyFilter(filters::AutoFitVO::FILTER(), false);
        // The filter was applied without a redraw, so the holder needs this reset before the
        // picture can show the fitted layout.
        fitted->resetHolderLayout();
        frames(2);
        holderScene("holder-auto-fitted", fitted);
    }

    // A live page of 400 x 300 units on its display, drawn and loaded.
    std::shared_ptr<project_designer::views::components::Page> livePage(const PageVOPtr& data) {
        auto display = display::PageSprite::create(data);
        auto live = std::make_shared<project_designer::views::components::Page>(designFactory, data, display);
        // The page is listed before it is drawn and loaded, so TearDown cleans it up even when a
        // later step fails.
        pages.push_back(live);
        live->draw(ResolutionInfo(180, 100, 75));
        // Loading follows drawing, and the frames after it give the pictures time to arrive before
        // a scene is rendered.
        live->load(loader);
        frames(4);
        return live;
    }
    static PageVOPtr pageOf(const project_designer::views::containers::ElementList& elements,
                            const BackgroundHolderVOPtr& background) {
        auto p = std::make_shared<PageVO>(400, 300);
        p->setDislpayDimensions(400, 300);
        // The print size is half the display size in both directions, so the 4 : 3 shape is the
        // same and one display unit stands for half a print unit.
        p->setPrintDimensions(200, 150);
        p->setDisplayX(0);
        p->setDisplayY(0);
        p->setEditable(true);
        // A list's leading background is the page's background.
        project_designer::views::containers::ElementList list{background};
        list.insert(list.end(), elements.begin(), elements.end());
        p->updateHolders(list);
        return p;
    }
    void renderPages() {
        auto star = std::make_shared<EmbellishmentVO>("https://demo/designs/clipart/medium/star.png");
        star->setX(300);
        star->setY(20);
        star->setWidth(70);
        star->setHeight(70);
        star->setRotation(12);
        auto pictureBackground = std::make_shared<BackgroundHolderVO>("https://demo/designs/backgrounds/large/paper.jpg", false);
        // The third number of a text is its baseline. The left photo ends at 60 + 134 = 194, and
        // the text on baseline 230 with size 16 begins near 214, so they do not touch. The last
        // text is empty, which brings an editable text that nobody has filled in into the picture.
        auto withPicture = livePage(pageOf(
            {frame(LANDSCAPE, 24, 60, 200, 134), frame(PORTRAIT, 240, 100, 120, 180, 800, 1200), star,
             templateText(false, 24, 40, 260, 30, "Summer 2024", 24, 0x8a3b12),
             templateText(true, 24, 230, 200, 24, "Anna & Tom", 16, 0x333333),
             templateText(true, 24, 270, 200, 20, "", 12, 0x333333)},
            pictureBackground));
        save(renderPage(*withPicture), "page-picture-background");

        auto movable = std::make_shared<BackgroundMovableVO>("https://demo/designs/backgrounds/large/dots.jpg");
        // Turned, and large enough to cover the page, as a fitted one is.
        movable->setX(-60);
        movable->setY(-80);
        movable->setWidth(520);
        movable->setHeight(420);
        // The turn moves the corners, so the background needs spare size. Seen along its turned
        // sides from its top left corner, the page's bottom right corner lies at about 497 of 520
        // across and 330 of 420 down, and the top right corner about 31 below the upper edge. A
        // smaller picture or a larger angle could bare a corner.
        movable->setRotation(6);
        auto withMovable = livePage(pageOf({frame(LANDSCAPE, 60, 50, 280, 187)}, movable));
        save(renderPage(*withMovable), "page-movable-background");
    }

    // Two pages side by side with the fold's shade between them and a
    // dashed guide line on the fold.
    void renderSpread() {
        auto spread = std::make_shared<platform::Sprite>();
        for (int i = 0; i < 2; ++i) {
            auto side = std::make_shared<platform::Shape>();
            side->graphics().beginFill(0xFFFFFF);
            side->graphics().drawRect(0, 0, 200, 280);
            side->graphics().endFill();
            side->setX(200.0 * i);
            spread->addChild(side);
        }
        project_designer::gui::FoldEffect fold(200, 280, 1, 2);
        // The effect has to be drawn before its pair of shades is taken out below.
        fold.draw();
        auto [right, left] = *fold.effects();
        // The right shade is moved to the fold at x = 200, while the left one stays at 0 over the
        // left page. Both are added after the pages and so lie on top of them.
        right->setX(200);
        spread->addChild(right);
        spread->addChild(left);
        auto guide = std::make_shared<project_designer::gui::GuideLinesGraphic>();
        guide->drawDashedLine(200, 0, 280, false, project_designer::gui::GraphicHelper::library()->getStyleCardGuideLines());
        // The rectangle keeps 10 units from the edges of the spread: 10 + 380 = 390 of 400 across
        // and 10 + 260 = 270 of 280 down.
        guide->drawDashedRect(platform::Rectangle(10, 10, 380, 260),
                              project_designer::gui::GraphicHelper::library()->getHighlightLineStyle(), true, false);
        spread->addChild(guide);
        save(render(spread, 400, 280, 0.9), "spread-fold-and-guides");
    }

    // A landscape photo on a 102 x 152 print, shown in a 300 x 400 area.
    void renderPrint() {
        // The holder works inside this area, so its size is set before the holder is made.
        auto area = std::make_shared<display::AbstractSprite>();
        area->setWidth(300);
        area->setHeight(400);
        auto print = designFactory->createPrintHolder(area);
        print->setPrintSize(SizeVO(102, 152));
        print->setResolutionInfo(ResolutionInfo(180, 100, 75));
        auto file = std::make_shared<GraphicFileVO>(LANDSCAPE, "file:///photo.jpg");
        // The pixel size is stated by hand, before the image is drawn. At 1200 x 800 the photo
        // lies across, while the print stands upright, so the picture shows how the two are
        // brought together.
        file->setGraphicWidth(1200);
        file->setGraphicHeight(800);
        ASSERT_TRUE(print->drawImage(SelectionVO(file)));
        frames(3);
        auto backdrop = std::make_shared<platform::Sprite>();
        backdrop->graphics().beginFill(0xFFFFFF);
        backdrop->graphics().drawRect(0, 0, 300, 400);
        backdrop->graphics().endFill();
        backdrop->addChild(area);
        save(render(backdrop, 300, 400, 0.8), "print-102x152-landscape-photo");
        // This holder is not in the list of holders, so it is cleaned up here, once its picture
        // has been saved.
        print->cleanUp();
    }

    // A book of 12 pages of 300 x 400 with two photos on every content page.
    std::shared_ptr<BookDataVO> reviewBook(book_test::CoverKind kind, bool stiff = false, bool simple = false) {
        auto data = book_test::bookOf(12, kind, stiff);
        data->isSimpleFlipAnimation = simple;
        // Pages 2 to 9 get photos, while the first two and last two of the twelve stay as bookOf
        // made them. Even pages have the landscape photo on top and odd pages the portrait one, so
        // the two pages of a spread can be told apart. The upper frame ends at 30 + 160 = 190,
        // which leaves 20 units before the lower one.
        for (int i = 2; i < 10; ++i) {
            if (kind == book_test::CoverKind::CutOut && i == 2) continue;  // the hole guide shows on a bare page
            data->pages[i]->updateHolders({frame(i % 2 ? PORTRAIT : LANDSCAPE, 30, 30, 240, 160),
                                           frame(i % 2 ? LANDSCAPE : PORTRAIT, 30, 210, 240, 160)});
        }
        return data;
    }

    // The book on the design screen's grey, drawn at the page and loaded;
    // `act` runs before the picture is taken.
    void bookScene(const std::string& name, const std::shared_ptr<BookDataVO>& data, int startPage,
                   const std::function<void(folian::Photobook&)>& act = nullptr) {
        // A constant random value makes the book look the same in every run, which the golden
        // comparison depends on. The source is held until the function ends, so it covers the
        // drawing and the flip.
        layout::util::ScopedRandomSource random{[] { return 0.5; }};
        auto scene = std::make_shared<platform::Sprite>();
        scene->graphics().beginFill(0xE6E6E6);
        scene->graphics().drawRect(0, 0, width, height);
        scene->graphics().endFill();
        // The book centres its spread in its view; the view is shown zoomed.
        const double scale = fitScale(600, 400, 0.92);
        auto zoom = std::make_shared<platform::Sprite>();
        zoom->setScaleX(scale);
        zoom->setScaleY(scale);
        zoom->setX((width - 600 * scale) / 2);
        zoom->setY((height - 400 * scale) / 2);
        auto view = std::make_shared<platform::Sprite>();
        // The fill has an alpha of 0, so it paints nothing but gives the view bounds of 600 x 400,
        // in which the book can centre its spread.
        view->graphics().beginFill(0xE6E6E6, 0);
        view->graphics().drawRect(0, 0, 600, 400);
        view->graphics().endFill();
        zoom->addChild(view);
        scene->addChild(zoom);
        appRoot->addChild(scene);
        // The start page belongs to the data, so it has to be set before the book is drawn from
        // it.
        data->startPageIndex = startPage;
        auto book = designFactory->createPhotoBook(view);
        book->draw(data, ResolutionInfo(180, 100, 75));
        frames(12);
        // The action runs its own frames, and a single one follows, so a flip started there is
        // caught part of the way. More frames here would change the moment shown in the flip
        // pictures.
        if (act) act(*book);
        frames(1);
        // The words are checked while the book is still on the stage, since cleaning it up comes
        // after the picture.
        expectWordsDrawn(*scene, name);
        save(stage->snapshot(), name);
        book->cleanUp();
        appRoot->removeChild(scene);
    }
    // The texts the book draws (the inside of its cover, its edit buttons)
    // read as words: none is a text key.
    static void expectWordsDrawn(const platform::DisplayObject& shown, const std::string& scene) {
        // Goes through the display tree from the top: a text field is checked itself, and a
        // container passes on its children. A text fails when it is one of the shipped keys or
        // merely has the form of a key, so a key that is missing from the list can be caught too.
        if (auto* field = dynamic_cast<const platform::TextField*>(&shown)) {
            const std::string text = field->text();
            EXPECT_FALSE(test_support::review_detail::shippedKeys().count(text) ||
                         test_support::review_detail::looksLikeKey(text))
                << scene << ": the text key \"" << text << "\" is drawn";
        }
        if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&shown))
            for (int i = 0; i < container->numChildren(); ++i) expectWordsDrawn(*container->getChildAt(i), scene);
    }
    // A press at a point of the book's page container.
    void pressBook(folian::Photobook& book, double x, double y) {
        // The point is turned into stage coordinates, so the same numbers hit the same place on
        // the page at any zoom. Press and release fall on the same spot, which makes a tap and not
        // a drag.
        const auto at = book.pageContainer()->localToGlobal({x, y});
        stage->pointerDown(at.x, at.y);
        stage->pointerUp(at.x, at.y);
    }

    void renderBook() {
        using book_test::CoverKind;
        bookScene("book-spread-at-rest", reviewBook(CoverKind::Plain), 4);
        // In a spread 600 wide, x = 550 lies on the right page, so the tap turns forward. Six
        // frames run here and one more in bookScene, so the flip is pictured after seven.
        bookScene("book-full-flip-half-way", reviewBook(CoverKind::Plain), 4,
                  [&](folian::Photobook& b) { pressBook(b, 550, 300); frames(6); });
        // The press and the frames equal those of the scene before; what differs is the simple
        // flip flag in the data.
        bookScene("book-simple-flip-half-way", reviewBook(CoverKind::Plain, false, true), 4,
                  [&](folian::Photobook& b) { pressBook(b, 550, 300); frames(6); });
        // The book starts closed at page 0, and (450, 200) is the middle of the right half, where
        // the front cover lies. The picture is taken after 4 + 1 = 5 frames.
        bookScene("book-hard-cover-squashed", reviewBook(CoverKind::Plain, true), 0,
                  [&](folian::Photobook& b) { pressBook(b, 450, 200); frames(4); });
        bookScene("book-front-cover-closed", reviewBook(CoverKind::Plain, true), 0);
        bookScene("book-window-cover", reviewBook(CoverKind::Window, true), 0);
        bookScene("book-window-cover-inside", reviewBook(CoverKind::Window, true), 4);
        // Page 2 is the one that reviewBook leaves without photos for this kind of cover.
        bookScene("book-cut-out-hole-guide", reviewBook(CoverKind::CutOut, true), 2);
    }

    void renderAll(const Device& device) {
        openDevice(device);
        renderHolders();
        renderPages();
        renderSpread();
        renderPrint();
        renderBook();
    }

    void compareWithGolden(const Device& device, const std::string& name) {
        SCOPED_TRACE(name);
        // This path must stay the same as the one openDevice builds, since the picture is read
        // back from the file that save wrote.
        const fs::path made = fs::current_path() / "review" / device.name / "designer" / (name + ".png");
        auto picture = platform::ImageCodec::decodeFile(made.string());
        ASSERT_TRUE(picture.bitmap) << made;
        const fs::path golden = fs::path(BRISOLA_TEST_DATA) / "review" / device.name / "designer" / (name + ".png");
        auto expected = platform::ImageCodec::decodeFile(golden.string());
        ASSERT_TRUE(expected.bitmap) << golden << ": " << expected.error;
        // The share of differing pixels must stay under 0.002: in a picture of 1000 x 500 that is
        // fewer than 1000 of the 500,000 pixels. Both files are named in the message so that a
        // person can open them side by side.
        EXPECT_LT(test_support::differingShare(*picture.bitmap, *expected.bitmap), 0.002) << "compare " << golden << " with " << made;
    }

    // Filled once in SetUp and handed to the factory that openDevice makes, so entries have to be
    // there before a device is opened.
    std::map<std::string, std::shared_ptr<platform::BitmapData>> pictures;
    std::shared_ptr<ui_test::FakeLocaleResolver> texts = std::make_shared<ui_test::FakeLocaleResolver>();
    std::shared_ptr<ReviewFactory> designFactory;
    std::shared_ptr<project_designer::utils::loading::ElementLoader> loader =
        std::make_shared<project_designer::utils::loading::ElementLoader>();
    std::vector<std::shared_ptr<IBaseHolder>> holders;
    std::vector<std::shared_ptr<project_designer::views::components::Page>> pages;
    fs::path folder;
};

TEST_F(DesignerReviewTest, Phone) {
    renderAll(PHONE);
    // Every scene is rendered, but just these are held against a golden. compareWithGolden leaves
    // only itself when a file is missing, so the remaining names are still compared.
    for (const char* name : {"holder-selected", "holder-low-resolution-2", "page-picture-background", "book-spread-at-rest",
                             "book-full-flip-half-way"})
        compareWithGolden(PHONE, name);
}

TEST_F(DesignerReviewTest, Tablet) {
    renderAll(TABLET);
    // The tablet compares other scenes than the phone, so a golden is needed for just these names
    // on this device.
    for (const char* name : {"holder-auto-fitted", "print-102x152-landscape-photo", "book-window-cover"})
        compareWithGolden(TABLET, name);
}

}  // namespace
