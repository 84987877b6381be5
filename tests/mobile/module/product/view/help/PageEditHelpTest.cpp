// The page editors' first-run tour over a test page editor (the editing
// screen, its tab menu and a live page) with the real alert service: which
// pages it has and in what order, taps through it, the tap-and-hold page of
// a page still loading, the holes showing the controls undimmed, its button
// staying put as it starts, the record written on closing; review pictures to build/review/{phone,tablet}/page-editing.
#include <gtest/gtest.h>

#include "support/ReviewPicture.h"
#include "layout/pageLayout/BasePageLayout.h"
#include "mobile/module/design/drag/HolderDragHandlerMobile.h"
#include "mobile/module/product/util/PageEditingFixture.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenu.h"
#include "mobile/module/product/view/help/PageEditHelp.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "support/TurnUntil.h"
#include "ui/WaitForPictures.h"

namespace {

using namespace page_editing_test;
using mobile::module::product::view::help::PageEditHelpController;
namespace fs = std::filesystem;

struct Orientation {
    const review_test::Device* device;
    bool landscape;
    const char* name;
};

const Orientation ORIENTATIONS[] = {{&review_test::PHONE, false, "phone"},
                                    {&review_test::PHONE, true, "phone-landscape"},
                                    {&review_test::TABLET, false, "tablet"}};

class PageEditHelpTest : public PageEditingTest {
protected:
    // The device, with the real alert service and the help not seen yet.
    void openOn(const Orientation& o) {
        openDevice(*o.device, o.landscape);
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(proxy);
        store->values.clear();
    }
    void withLayouts() {
        edit.organisers = {std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
            2, std::vector<::layout::pageLayout::IPageLayoutPtr>{columns(82, 2), columns(83, 2, 300, 300)})};
    }
    // The tour on screen with its first page shown (after the alert's
    // transition), or none.
    std::shared_ptr<PageEditHelpController> help() {
        frames(2);
        auto tour = manager ? manager->helpOverlay() : nullptr;
        if (tour) {
            EXPECT_TRUE(test_support::stepUntil([&] { return tour->shownPage() >= 0; }, [&] { frames(1); }));
        }
        return tour;
    }
    // Done, and the tour gone.
    void closeTour(const PageEditHelpController& tour) {
        tapView(tour.helpView()->doneButton);
        EXPECT_TRUE(test_support::stepUntil([&] { return !manager->helpOverlay(); }, [&] { frames(1); }))
            << "done closes the tour";
    }
    static std::vector<std::string> keys(const PageEditHelpController& help) {
        std::vector<std::string> out;
        for (const auto& page : help.pages()) out.push_back(page.localeKey);
        return out;
    }
    // A tap on the overlay away from its buttons (the top-left corner).
    void tapOverlay() {
        stage->pointerDown(2, 2);
        frames(1);
        stage->pointerUp(2, 2);
        frames(3);
    }
    void tapView(const ::ui::view::ViewPtr& view) {
        auto shown = view ? view->renderedView() : nullptr;
        ASSERT_TRUE(shown && shown->stage());
        const auto b = shown->getBounds(stage.get());
        stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
        frames(3);
    }
    platform::BitmapDataPtr snapshot() {
        frames(4);
        ui_test::waitForPictures(engine().root(), [this] { frames(1); });
        frames(4);
        return stage->snapshot();
    }
    void review(const std::string& name, const Orientation& o) {
        auto picture = snapshot();
        ASSERT_TRUE(picture);
        const fs::path folder = fs::current_path() / "review" / o.device->name / "page-editing";
        fs::create_directories(folder);
        std::string file = name;
        if (o.landscape) file += "-landscape";
        test_support::writeReviewPicture(*picture, folder / (file + ".png"));
    }
    // The centre of a view on the stage.
    platform::Point centreOf(const ::ui::view::ViewPtr& view) {
        const auto b = view->renderedView()->getBounds(stage.get());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    static int brightness(const platform::BitmapData& picture, const platform::Point& at) {
        const uint32_t argb = picture.getPixel32(static_cast<int>(at.x), static_cast<int>(at.y));
        return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
    }
};

const std::vector<std::string> FULL_TOUR = {"designLayoutsHelp",       "designTemplatesHelp",  "designImagesHelp",
                                            "designBackgroundsHelp",   "designShufflePictureHelp",
                                            "designTapAndHoldHelp",    "designHelpButtonHelp"};

TEST_F(PageEditHelpTest, TheFirstEditOpensTheWholeTourWhichTapsRoundToTheStartAndIsRecordedWhenClosed) {
    for (const auto& o : ORIENTATIONS) {
        SCOPED_TRACE(o.name);
        openOn(o);
        auto book = std::make_shared<mobile::model::domain::Maincat>();
        book->code = "F";
        book->description = "Photo books";
        product("F", 2)->setMaincat(book);
        withLayouts();
        openEditor(pageOf({1, 2}));
        auto tour = help();
        ASSERT_TRUE(tour && tour->helpView()) << "the tour opens by itself at the first edit";
        auto view = tour->helpView();
        EXPECT_EQ(keys(*tour), FULL_TOUR);
        EXPECT_EQ(tour->pages()[4].circle, o.device != &review_test::TABLET) << "shuffle: a circle on phones";
        EXPECT_FALSE(tour->pages()[5].circle) << "the photo is shown by its rectangle";
        EXPECT_DOUBLE_EQ(tour->pages()[5].scale, edit.page->pageContainer()->scaleX());
        EXPECT_EQ(tour->shownPage(), 0);
        EXPECT_EQ(view->pageIndicator->numPages(), 7);
        EXPECT_EQ(view->pageIndicator->currentPage(), 1);
        EXPECT_GT(tour->circleSize(), 0);
        EXPECT_EQ(view->titleView->text(), "Photo books: designing your pages");
        EXPECT_FALSE(view->messageView->text().empty()) << "the introduction shows on the first page";
        EXPECT_EQ(view->helpTextView->text(), texts->texts["designLayoutsHelp"]);
        EXPECT_EQ(view->doneButton->label(), std::optional<std::string>("Skip intro"));
        if (auto buttons = manager->holderDragHandler->editButtonContainer()) {
            EXPECT_FALSE(buttons->visible()) << "the floating edit button hides under the tour";
        }
        review("help-tour", o);
        // Tapping on: the title goes, "done" comes on the last page, and a
        // tap there starts over.
        tapOverlay();
        EXPECT_EQ(tour->shownPage(), 1);
        EXPECT_TRUE(view->titleView->text().empty());
        EXPECT_TRUE(view->messageView->text().empty());
        EXPECT_FALSE(view->divider->visible());
        for (int i = 0; i < 4; ++i) tapOverlay();
        ASSERT_EQ(tour->shownPage(), 5);
        ASSERT_TRUE(tour->pages()[5].indicator) << "the tap-and-hold indicator";
        EXPECT_TRUE(tour->pages()[5].indicator->visible());
        EXPECT_EQ(view->doneButton->label(), std::optional<std::string>("Skip intro"));
        review("help-tour-tap-and-hold", o);
        tapOverlay();
        EXPECT_EQ(tour->shownPage(), 6);
        EXPECT_EQ(view->pageIndicator->currentPage(), 7);
        EXPECT_EQ(view->doneButton->label(), std::optional<std::string>("Done"));
        EXPECT_FALSE(tour->pages()[5].highlight->visible()) << "one hole at a time";
        EXPECT_FALSE(tour->pages()[5].indicator->visible());
        tapOverlay();
        EXPECT_EQ(tour->shownPage(), 0) << "the tour starts over";
        EXPECT_EQ(view->doneButton->label(), std::optional<std::string>("Done"));
        EXPECT_TRUE(view->titleView->text().empty()) << "the title stays cleared";
        EXPECT_TRUE(tour->pages()[0].highlight->visible());
        EXPECT_FALSE(tour->pages()[6].highlight->visible());
        // Done closes it and records it; the edit button may show again.
        EXPECT_FALSE(store->values.count("helpOverlay/canvasDesignScreen"));
        closeTour(*tour);
        EXPECT_EQ(store->values["helpOverlay/canvasDesignScreen"], "1");
        if (auto buttons = manager->holderDragHandler->editButtonContainer()) {
            EXPECT_TRUE(buttons->visible());
        }
        // The next editor opens no tour by itself; its help button opens it every time.
        close();
        prepare();
        injector.mapValue<mobile::ui::dialogues::CommunicationProxy>(proxy);
        product("F", 2);
        withLayouts();
        openEditor(pageOf({1, 2}));
        EXPECT_FALSE(help()) << "seen once: no tour by itself";
        for (int round = 0; round < 2; ++round) {
            tapView(edit.screen->infoButton);
            auto again = help();
            ASSERT_TRUE(again) << "the help button opens the tour";
            EXPECT_EQ(again->helpView()->doneButton->label(), std::optional<std::string>("Skip intro"));
            closeTour(*again);
        }
    }
}

TEST_F(PageEditHelpTest, HiddenControlsHaveNoPageAndAPageStillLoadingGetsItsTapAndHoldPageWhenItsFirstPhotoShows) {
    for (const auto& o : {ORIENTATIONS[0], ORIENTATIONS[2]}) {
        SCOPED_TRACE(o.name);
        openOn(o);
        product("C", 2);
        // No layouts: neither the layout tab nor the shuffle button; no
        // photo frame yet, so no picture tab either.
        openEditor(pageOf({}));
        auto tour = help();
        ASSERT_TRUE(tour);
        EXPECT_FALSE(edit.screen->shufflePictureButton->visible());
        EXPECT_EQ(keys(*tour),
                  (std::vector<std::string>{"designTemplatesHelp", "designBackgroundsHelp", "designHelpButtonHelp"}));
        EXPECT_EQ(tour->helpView()->pageIndicator->numPages(), 3);
        // On the help button's page, which stays the page shown when the
        // photo's page comes in before it.
        tapOverlay();
        tapOverlay();
        ASSERT_EQ(tour->shownPage(), 2);
        ElementList photos;
        photos.push_back(design_review::frame(1, 20, 20, 160, 120));
        photos.push_back(design_review::frame(2, 220, 20, 160, 120));
        edit.page->pageData()->updateHolders(photos);
        frames(6);
        EXPECT_EQ(keys(*tour), (std::vector<std::string>{"designTemplatesHelp", "designBackgroundsHelp",
                                                          "designTapAndHoldHelp", "designHelpButtonHelp"}));
        EXPECT_EQ(tour->helpView()->pageIndicator->numPages(), 4) << "one more dot";
        EXPECT_EQ(tour->shownPage(), 3);
        EXPECT_EQ(tour->helpView()->pageIndicator->currentPage(), 4);
        EXPECT_EQ(tour->helpView()->helpTextView->text(), texts->texts["designHelpButtonHelp"]);
        // Only the first photo counts.
        photos.push_back(design_review::frame(3, 20, 160, 160, 120));
        edit.page->pageData()->updateHolders(photos);
        frames(6);
        EXPECT_EQ(tour->pages().size(), 4u);
        for (int i = 0; i < 3; ++i) tapOverlay();
        EXPECT_EQ(tour->shownPage(), 2);
        EXPECT_EQ(tour->helpView()->helpTextView->text(), texts->texts["designTapAndHoldHelp"]);
        EXPECT_TRUE(tour->pages()[2].highlight && tour->pages()[2].indicator);
        closeTour(*tour);
        EXPECT_EQ(store->values["helpOverlay/canvasDesignScreen"], "1");
    }
}

TEST_F(PageEditHelpTest, TheHoleShowsTheControlUndimmedAndTheTextsStayClearOfIt) {
    for (const auto& o : ORIENTATIONS) {
        SCOPED_TRACE(o.name);
        openOn(o);
        store->values["helpOverlay/canvasDesignScreen"] = "1";
        product("C", 2);
        withLayouts();
        openEditor(pageOf({1, 2}));
        ASSERT_FALSE(help());
        auto before = snapshot();
        manager->showHelp();
        auto tour = help();
        ASSERT_TRUE(tour);
        auto view = tour->helpView();
        for (size_t page = 0; page < tour->pages().size(); ++page) {
            SCOPED_TRACE(tour->pages()[page].localeKey);
            auto after = snapshot();
            const auto& shown = tour->pages()[page];
            ASSERT_TRUE(shown.highlight);
            const auto hole = shown.highlight->getBounds(stage.get());
            const platform::Point inside{hole.x + hole.width / 2, hole.y + hole.height / 2};
            EXPECT_NEAR(brightness(*after, inside), brightness(*before, inside), 6) << "undimmed in the hole";
            // The screen beside the hole is dimmed (the overlay's corner).
            const platform::Point corner{stage->stageWidth() - 2.0, stage->stageHeight() - 2.0};
            EXPECT_LT(brightness(*after, corner), brightness(*before, corner) / 2 + 6);
            if (shown.view) {
                const auto target = shown.view->renderedView()->getBounds(stage.get());
                EXPECT_LE(hole.x, target.x + target.width / 2);
                EXPECT_GE(hole.x + hole.width, target.x + target.width / 2);
                EXPECT_LE(hole.y, target.y + target.height / 2);
                EXPECT_GE(hole.y + hole.height, target.y + target.height / 2);
            }
            // Neither the help text nor the button lies over the hole.
            for (const ::ui::view::ViewPtr& over : {::ui::view::ViewPtr(view->helpTextView), ::ui::view::ViewPtr(view->doneButton)}) {
                const auto text = over->renderedView()->getBounds(stage.get());
                const bool overlaps = text.x < hole.x + hole.width && text.x + text.width > hole.x &&
                                      text.y < hole.y + hole.height && text.y + text.height > hole.y;
                EXPECT_FALSE(overlaps) << "text " << text.x << "," << text.y << " " << text.width << "x" << text.height
                                       << " hole " << hole.x << "," << hole.y << " " << hole.width << "x" << hole.height;
            }
            tapOverlay();
        }
        closeTour(*tour);
    }
}

// The tour slides in and then starts; from that frame on its first tip reads
// and its button stays put, so a tap on "Skip intro" where it shows then
// closes the tour (it used to grow by the tip's text a frame later, and the
// tap fell beside the button, on the dim, and showed the next tip).
TEST_F(PageEditHelpTest, SkipIntroTappedWhereItShowsAsTheTourStartsClosesIt) {
    for (const auto& o : ORIENTATIONS) {
        SCOPED_TRACE(o.name);
        openOn(o);
        product("C", 2);
        withLayouts();
        openEditor(pageOf({1, 2}));
        auto tour = manager->helpOverlay();
        ASSERT_TRUE(tour) << "the tour opens by itself at the first edit";
        ASSERT_TRUE(test_support::stepUntil([&] { return tour->shownPage() >= 0; }, [&] { frames(1); }));
        auto view = tour->helpView();
        const auto button = view->doneButton->renderedView()->getBounds(stage.get());
        const auto text = view->helpTextView->renderedView()->getBounds(stage.get());
        EXPECT_GT(text.height, 0) << "the first tip reads as the tour starts";
        frames(1);
        const auto now = view->doneButton->renderedView()->getBounds(stage.get());
        EXPECT_DOUBLE_EQ(now.y, button.y) << "the button moved after the tour had started";
        EXPECT_DOUBLE_EQ(now.x, button.x);
        stage->pointerDown(button.x + button.width / 2, button.y + button.height / 2);
        frames(1);
        stage->pointerUp(button.x + button.width / 2, button.y + button.height / 2);
        ASSERT_EQ(tour->shownPage(), 0) << "the tap fell beside the button and showed the next tip";
        EXPECT_TRUE(test_support::stepUntil([&] { return !manager->helpOverlay(); }, [&] { frames(1); }))
            << "Skip intro closes the tour";
        EXPECT_EQ(store->values["helpOverlay/canvasDesignScreen"], "1");
    }
}

}  // namespace

