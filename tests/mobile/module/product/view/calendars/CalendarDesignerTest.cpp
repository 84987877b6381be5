/*
 * Opens the calendar designer and its page editor on a composed phone or tablet screen, works them
 * by taps, alerts and language switches, and checks which pages are drawn and what reaches the
 * cart item. A test builds a cart item from a made-up calendar record, opens the controller on it,
 * and steps frames until the drawing has ended before it looks at pages or buttons. Drawing and
 * photo loading take time, so checks made straight after a tap see the state in between. The
 * layout organiser is shared between fixture and item, which lets a test read the sizes the editor
 * asked for. Review pictures are written along the way, and a few are compared with goldens.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "mobile/ui/ReviewPictures.h"

#include "support/TurnUntil.h"
#include "layout/pageLayout/BasePageLayout.h"
#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/domain/Calendar.h"
#include "mobile/model/domain/Maincat.h"
#include "mobile/model/domain/PageLayoutRecords.h"
#include "mobile/model/domain/SavedCartItem.h"
#include "mobile/model/transient/CartItemCalendar.h"
#include "mobile/model/transient/CartItemFixtures.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/ProductLayoutOrganiser.h"
#include "mobile/module/product/test/CatalogueScreens.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/util/PageEditingScreen.h"
#include "mobile/module/product/view/calendars/CalendarDesignController.h"
#include "mobile/module/product/view/calendars/CalendarPageEditorController.h"
#include "mobile/module/product/view/designScreenTabMenu/DesignScreenTabMenuController.h"
#include "mobile/module/ui/OverlayMaster.h"
#include "mobile/service/local/MutablePropertyStore.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "project_designer/utils/XMLNode.h"
#include "project_designer/views/components/calendar/CalendarContainer.h"
#include "project_designer/views/containers/BackgroundHolderVO.h"
#include "project_designer/views/containers/CalendarDataVO.h"
#include "project_designer/views/containers/CalendarPageVO.h"
#include "project_designer/views/containers/MonthlyGridVO.h"

namespace mobile::module::product {
namespace {

// A few pictures are compared with their goldens, tests/data/review/<device>/designers/<name>.png.
void expectLikeGolden(const std::string& device, const std::string& name, const platform::BitmapDataPtr& picture) {
    // A failed assertion leaves this function alone and not the calling test, but that is enough
    // to keep the null picture from being dereferenced below.
    ASSERT_TRUE(picture);
    ::mobile::ui::test::expectLikeGolden(*picture, ::mobile::ui::test::goldenPicture(device + "/designers/" + name + ".png"),
                                         std::filesystem::current_path() / "review" / device / "designers" / (name + ".png"));
}

namespace c = project_designer::views::containers;
using mobile::ui::view::LayoutModifier;
using test::CatalogueScreens;
using test::ScreenFlow;
using view::calendars::CalendarDesignController;
using view::calendars::CalendarPageEditorController;

// The pairs sit on both sides of the limit. A single-sided calendar turns once its width reaches
// its height: 200 x 200 is landscape, 199 x 200 is not. A double-sided one needs twice its height:
// 400 x 200 is landscape, 399 x 200 is not.
TEST(CalendarDesignVariant, PhonesTurnForCalendarsAtLeastAsWideAsTheyAreHigh) {
    const struct {
        double width, height;
        bool single;
        LayoutModifier variant;
    } cases[] = {
        {300, 200, true, LayoutModifier::LANDSCAPE},  {200, 200, true, LayoutModifier::LANDSCAPE},
        {199, 200, true, LayoutModifier::PORTRAIT},   {300, 200, false, LayoutModifier::PORTRAIT},
        {400, 200, false, LayoutModifier::LANDSCAPE}, {399, 200, false, LayoutModifier::PORTRAIT},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CalendarDesignController::phoneVariant(k.width, k.height, k.single), k.variant)
            << k.width << " x " << k.height << (k.single ? " single" : " double");
}

// Every bucket offers the full-page layout.
class OneGroup : public model::transient::ProductLayoutOrganiser {
public:
    // The group is built once and handed out for every request, so a test that counts layouts sees
    // the same single bucket whatever the page size.
    OneGroup() : group_(std::make_shared<model::domain::PageLayoutGroup>(1)) {
        group_->setType("DEFAULT");
        ::layout::pageLayout::OrganiserList buckets;
        buckets.push_back(std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
            1, std::vector<::layout::pageLayout::IPageLayoutPtr>{::layout::pageLayout::BasePageLayout::fullPage()}));
        group_->setLayoutOrganisers(buckets);
    }
    // Ignores the size when choosing but records it. The editor tests use the record to tell
    // whether layouts were asked for at all, and for the full page or just the photo area.
    std::shared_ptr<model::domain::PageLayoutGroup> getBestLayoutGroup(double width, double height) override {
        asked.push_back({width, height});
        return group_;
    }
    // Requests in the order they came. Nothing here empties the list, so a test clears it just
    // before the step whose requests it wants to count.
    std::vector<std::pair<double, double>> asked;

private:
    std::shared_ptr<model::domain::PageLayoutGroup> group_;
};

// GoogleTest makes a new fixture object for each test and device, so the organiser, its record of
// sizes and the overlays never carry over from one test to the next.
class CalendarDesignerTest : public CatalogueScreens, public ::testing::WithParamInterface<ui::test::Device> {
protected:
    // A calendar of twelve months with a front and a back page, 300 x 200
    // (or upright, 210 x 297); a single-sided one has its grid in the lower
    // part (photos above it), a double-sided one on its own page.
    std::shared_ptr<model::transient::CartItemCalendar> calendarItem(bool singleSide, int photos, bool upright = false) {
        // The category "S" is given here and again as the main category's code below; the two are
        // kept alike.
        auto entry = cart_test::product(9, {{1, 20.0}}, "S");
        auto product = entry->getProduct();
        product->title = "Wall calendar";
        auto record = std::make_shared<model::domain::Calendar>(9);
        const double width = upright ? 210 : 300, height = upright ? 297 : 200;
        record->setWidth(width);
        record->setHeight(height);
        record->setBleedX(3);
        record->setBleedY(3);
        record->calendarType = "M";
        record->numPages = 12;
        record->setSingleSide(singleSide);
        // Front and back page set the page numbers the tests rely on. With twelve months on two
        // pages each, a double-sided calendar has 1 + 24 + 1 = 26 pages, numbered 0 to 25.
        record->setHasFrontPage(true);
        record->setHasBackPage(true);
        // The grid is placed in shares of the page. At 300 x 200 a single-sided grid starts at 21,
        // 110 and measures 258 x 80, leaving the upper 110 for photos; a double-sided one starts
        // at 21, 30 and measures 258 x 150.
        record->setGridX(width * 0.07);
        record->setGridY(height * (singleSide ? 0.55 : 0.15));
        record->setGridWidth(width * 0.86);
        record->setGridHeight(height * (singleSide ? 0.4 : 0.75));
        record->setGridFontSize(12);
        record->setGridWeekdayFontSize(8);
        record->setGridPersonalizationFontSize(4);
        record->setHeaderFontSize(18);
        record->setGridRowCount(6);
        record->setShowGridLines(true);
        product->setObj(record);
        auto item = std::make_shared<model::transient::CartItemCalendar>(std::make_shared<cart_test::FakeTranslator>(),
                                                                        "calendar-1", "5.7.0", 0.0);
        item->addProduct(entry);
        auto maincat = std::make_shared<model::domain::Maincat>();
        maincat->code = "S";
        maincat->description = "Calendar";
        item->setMaincat(maincat);
        // The item takes the organiser the fixture holds at this moment. A test that wants no
        // layouts must reset it before calling this method; resetting it afterwards would leave
        // the item with the old one.
        item->productLayoutOrganiser = organiser;
        static const uint32_t colours[] = {0xFFE57373, 0xFF64B5F6, 0xFF81C784, 0xFFFFD54F};
        auto list = std::make_shared<std::vector<model::domain::AlbumImagePtr>>();
        // Ids start at 1 and pick the colour by remainder, so photo 1 gets the second colour and
        // photo 4 the first. The record's 400 x 300 and the 160 x 120 asked of the picture are
        // both 4:3, so the proportions agree.
        for (int id = 1; id <= photos; ++id) {
            auto image = std::make_shared<model::domain::AlbumImage>();
            image->id = id;
            image->width = 400;
            image->height = 300;
            image->filePath = picture("calendar" + std::to_string(id), colours[id % 4], 160, 120).string();
            list->push_back(image);
        }
        // Set even when no photos were asked for, so the item then has an empty list and not a
        // missing one.
        item->projectImages.setSource(list);
        return item;
    }
    // The designer for the item, with the calendar the flow handed over (none for an item in the cart).
    std::shared_ptr<CalendarDesignController> openDesigner(const std::shared_ptr<model::transient::CartItem>& item,
                                                           const std::shared_ptr<c::CalendarDataVO>& handed) {
        // Composing for the device comes first because the cart, the settings and the overlays are
        // all fetched from the injector afterwards. The cart must have its current item before the
        // screen is opened.
        composeFor(GetParam());
        injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
        if (auto store = injector->tryGet<service::local::MutablePropertyStore>())
            store->setProperty("helpOverlay", "canvasDesignScreen", "1");
        // The calendar is handed over in the callback given to open. The lambda holds its own
        // shared pointer, so the calendar lives at least as long as the lambda does.
        auto screen = open<CalendarDesignController>(
            "CalendarDesignController", [handed](CalendarDesignController& s) { s.init(handed); });
        // The alerts are reached through the communication proxy. If that is not an OverlayMaster
        // the cast gives null, and the alert helpers below then return false.
        overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
        // An ASSERT cannot be used in a function that returns a value, so a drawing that never
        // ends is noted as a failure and the screen is returned all the same. Callers still have
        // to check the screen and its container.
        if (screen) {
            EXPECT_TRUE(untilDrawn(*screen));
        }
        return screen;
    }
    // Steps frame by frame until there is a container and it is no longer drawing. The result is
    // taken before the five further frames, which let follow-up work run before the caller looks
    // at the screen.
    bool untilDrawn(CalendarDesignController& screen) {
        const bool drawn = test_support::stepUntil([&] { return screen.container() && !screen.drawing(); },
                                                   [this] { frames(1); });
        frames(5);
        return drawn;
    }
    // Waits for an alert (the photos fail on a worker) and closes it.
    bool closeAlert(const std::string& caption = "OK", bool thenSettle = true) {
        // The outcome of the wait is not looked at: if no alert came within the 120 seconds,
        // closeNotice finds none and returns false.
        test_support::stepUntil([this] { return overlays && overlays->currentAlert(); }, [this] { frames(1); },
                                std::chrono::seconds(120));
        return closeNotice(caption, thenSettle);
    }
    // Closes the alert shown now.
    bool closeNotice(const std::string& caption = "OK", bool thenSettle = true) {
        // False stands for no overlays, no alert, or an alert without a button of that caption. It
        // does not wait, which makes it the one to use for showing that no alert is up.
        if (!overlays || !overlays->currentAlert() || !buttonReading(overlays->currentAlert(), caption)) return false;
        auto button = buttonReading(overlays->currentAlert(), caption);
        tap(button);
        // Settling runs on past whatever closing the alert sets off. A test that wants to see the
        // steps in between passes false and counts the frames itself.
        if (thenSettle) settle();
        return true;
    }
    // Page numbers in the order the container draws them, so a spread reads left number first, as
    // in 1, 2. The screen must have its container, as there is no check for null here.
    static std::vector<int> shown(const CalendarDesignController& screen) {
        std::vector<int> pages;
        for (const auto& page : screen.container()->drawnPages()) pages.push_back(page->pageNumber());
        return pages;
    }
    // Months count from 0, so 10 is November and 0 is January. The third argument comes back as
    // startDay(), where 0 is Sunday.
    static std::shared_ptr<c::CalendarDataVO> startingIn(int year, int month, int day) {
        auto calendar = std::make_shared<c::CalendarDataVO>();
        calendar->setStartDate(year, month, day);
        return calendar;
    }
    // An item without saved data gives a calendar that was never filled, not null, so a missing
    // save shows up as failed comparisons.
    static std::shared_ptr<c::CalendarDataVO> readBack(const model::transient::CartItem& item) {
        auto calendar = std::make_shared<c::CalendarDataVO>();
        if (item.moduleDataXML()) calendar->restoreFromXML(item.moduleDataXML()->document_element());
        return calendar;
    }

    // Held here as well as in the item, so that tests can read or clear the recorded sizes after
    // the designer has opened.
    std::shared_ptr<OneGroup> organiser = std::make_shared<OneGroup>();
    // Null until openDesigner has run; a test that opens the screen by itself must fetch it before
    // it looks for alerts.
    std::shared_ptr<ui::OverlayMaster> overlays;
};

TEST_P(CalendarDesignerTest, ADoubleSidedCalendarFromNovemberStepsFromItsFrontPageThroughTwelveSpreadsToItsBackPage) {
    auto item = calendarItem(false, 0);
    auto handed = startingIn(2026, 10, 1);
    auto screen = openDesigner(item, handed);
    ASSERT_TRUE(screen && screen->container());
    EXPECT_EQ(screen->calendar(), handed) << "a new calendar is built on the one the flow handed over";
    const auto& pages = screen->calendar()->pages();
    // The front page is 0, month n lies on pages 2n - 1 and 2n, and the back page is 25. The
    // twelfth month is therefore on 23 and 24.
    ASSERT_EQ(pages.size(), 26u);
    // Collects the months from pages that carry a grid. Front, back and photo pages drop out, so
    // twelve entries remain of the 26 pages.
    std::vector<std::pair<int, int>> months;
    for (const auto& page : pages)
        if (auto grid = std::dynamic_pointer_cast<c::CalendarPageVO>(page); grid && grid->grid())
            months.push_back({grid->grid()->year(), grid->grid()->month()});
    // The year must change after the second month: 2026 gives months 10 and 11, and 2027 the ten
    // months from 0 to 9.
    std::vector<std::pair<int, int>> expected{{2026, 10}, {2026, 11}};
    for (int m = 0; m < 10; ++m) expected.push_back({2027, m});
    EXPECT_EQ(months, expected);
    EXPECT_EQ(screen->calendar()->getMonthText(0), "January") << "the month texts of the language";
    EXPECT_EQ(screen->calendar()->getShortDayText(0), "S");

    auto& frame = *screen->screen();
    EXPECT_EQ(frame.titleLabel->text(), "Design your calendar");
    expectCartButton(*frame.saveChangesButton, "the calendar designer");
    EXPECT_FALSE(frame.infoButton->visible());
    EXPECT_FALSE(frame.addEventsButton->visible());
    EXPECT_EQ(shown(*screen), std::vector<int>{0}) << "the front page alone";
    EXPECT_TRUE(frame.prevButton->disabled()) << "the first view";
    EXPECT_FALSE(frame.nextButton->disabled());
    writeCatalogueReview("calendar-designer-double-front", "designers");

    tap(frame.nextButton);
    EXPECT_TRUE(screen->drawing()) << "no touches until the spread stands";
    // This second tap falls into the drawing on purpose. Were it counted, the view would end on
    // pages 3 and 4 instead of 1 and 2.
    tap(frame.nextButton);
    ASSERT_TRUE(untilDrawn(*screen));
    EXPECT_EQ(shown(*screen), (std::vector<int>{1, 2})) << "a tap while drawing is ignored";
    EXPECT_FALSE(frame.prevButton->disabled());
    // The picture is written for both devices, but the golden is compared on the tablet alone.
    if (auto picture = writeCatalogueReview("calendar-designer-double", "designers"); GetParam().name == std::string("tablet"))
        expectLikeGolden(GetParam().name, "calendar-designer-double", picture);
    // The first spread is already on screen, so eleven taps lead to the twelfth.
    for (int spread = 2; spread <= 12; ++spread) {
        tap(frame.nextButton);
        ASSERT_TRUE(untilDrawn(*screen));
    }
    EXPECT_EQ(shown(*screen), (std::vector<int>{23, 24})) << "the twelfth spread";
    tap(frame.nextButton);
    ASSERT_TRUE(untilDrawn(*screen));
    EXPECT_EQ(shown(*screen), std::vector<int>{25}) << "the back page alone";
    EXPECT_TRUE(frame.nextButton->disabled()) << "the last view";
    tap(frame.prevButton);
    ASSERT_TRUE(untilDrawn(*screen));
    EXPECT_EQ(shown(*screen), (std::vector<int>{23, 24}));
    EXPECT_FALSE(frame.nextButton->disabled());
}

// The week from Sunday: the locale key of each day, its English name and its
// German names.
const struct {
    // Doubles as the key in the table of texts, as the language switch below uses it.
    const char* key;
    // Serves as the expected text and as part of another key: the short name of Sunday is stored
    // under "superShortSunday".
    const char* english;
    const char* german;
    const char* germanShort;
} WEEK[] = {
    {"sunday", "Sunday", "Sonntag", "So"},         {"monday", "Monday", "Montag", "Mo"},
    {"tuesday", "Tuesday", "Dienstag", "Di"},      {"wednesday", "Wednesday", "Mittwoch", "Mi"},
    {"thursday", "Thursday", "Donnerstag", "Do"},  {"friday", "Friday", "Freitag", "Fr"},
    {"saturday", "Saturday", "Samstag", "Sa"},
};

TEST_P(CalendarDesignerTest, ALanguageChangeStoresItsTextsAndTheSavedDesignCarriesThem) {
    organiser.reset();  // not laid out: no photo holders to fill
    auto item = calendarItem(true, 0, true);
    auto screen = openDesigner(item, startingIn(2027, 0, 0));
    ASSERT_TRUE(screen && screen->container());
    EXPECT_EQ(shown(*screen), std::vector<int>{0});
    tap(screen->screen()->nextButton);
    ASSERT_TRUE(untilDrawn(*screen));
    EXPECT_EQ(shown(*screen), std::vector<int>{2}) << "the first month (its blank back is skipped)";
    {
        // The design stands in the middle of the screen's width.
        const auto& place = screen->screen()->designContainer;
        // Asserted before use, because the design's place on the stage can be read only from a
        // rendered view.
        ASSERT_TRUE(place->renderedView());
        const double left = place->renderedView()->localToGlobal(platform::Point(0, 0)).x;
        // What is left of the stage to the right of the design. An odd remainder cannot be halved
        // evenly, 501 giving 250 and 251 for instance, so the comparison below allows a difference
        // of one.
        const double right = stage->stageWidth() - (left + place->frame().width());
        EXPECT_NEAR(left, right, 1.01) << "left and right of the design";
    }
    // The picture shows the month in the application's language, every day
    // name included.
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(screen->calendar()->getDayText(day), WEEK[day].english) << "day " << day;
    writeCatalogueReview("calendar-designer-single", "designers");
    // Starts from a copy of the current texts, so every key not replaced here keeps its English
    // wording and no text goes missing after the switch.
    auto german = texts->texts;
    german["monthJanuary"] = "Januar";
    for (const auto& day : WEEK) {
        german[day.key] = day.german;
        german[std::string("superShort") + day.english] = day.germanShort;
    }
    texts->switchLanguage(german);
    // The switch sets off a new drawing, which has to end before the pages shown are compared.
    ASSERT_TRUE(untilDrawn(*screen));
    EXPECT_EQ(screen->calendar()->getMonthText(0), "Januar");
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(screen->calendar()->getDayText(day), WEEK[day].german) << "day " << day;
        EXPECT_EQ(screen->calendar()->getShortDayText(day), WEEK[day].germanShort) << "day " << day;
    }
    EXPECT_EQ(shown(*screen), std::vector<int>{2}) << "the month shown is drawn again in the new language";
    tap(screen->screen()->saveChangesButton);
    settle();
    ASSERT_EQ(ScreenFlow::continued.size(), 1u) << "a calendar without photos is valid";
    // Read from the item's stored XML and not from the open screen, so the checks below cover
    // writing and reading back as well.
    auto saved = readBack(*item);
    EXPECT_EQ(saved->getMonthText(0), "Januar");
    EXPECT_EQ(saved->getShortDayText(0), "So");
    EXPECT_EQ(saved->getDayText(6), "Samstag");
    EXPECT_EQ(saved->startYear(), 2027);
    EXPECT_EQ(saved->startDay(), 0) << "weeks start on Sunday";
    EXPECT_EQ(saved->pages().size(), screen->calendar()->pages().size());
}

TEST_P(CalendarDesignerTest, ACalendarFromTheCartKeepsItsSavedTextsUntilTheLanguageChanges) {
    auto design = std::make_shared<pugi::xml_document>();
    {
        // This item only lends its calendar record to the design being built, and is let go at the
        // end of the block. The designer is opened on a second item made the same way.
        auto source = calendarItem(true, 0);
        c::CalendarDataVO calendar;
        calendar.setStartDate(2027, 3, 1);
        calendar.initBlank(*std::dynamic_pointer_cast<const model::domain::Calendar>(
                               source->getFirstProduct()->getProduct()->getObj()),
                           12);
        // Invented texts and a language number of their own: had the designer put the
        // application's texts over them on opening, "January" would stand where "Mes" is expected.
        calendar.setLanguage(7, std::vector<std::string>(12, "Mes"), std::vector<std::string>(7, "Dia"),
                             std::vector<std::string>(7, "D"));
        calendar.getDataXML(project_designer::utils::XMLNode(*design));
    }
    auto item = calendarItem(true, 0);
    // Gives the item the design it is to be restored from. Together with the saved cart item on
    // the next line it stands for an item already in the cart.
    item->prepareForSaving(design);
    item->savedCartItem = std::make_shared<model::domain::SavedCartItem>();
    // No calendar is handed over, so the start month checked below can come only from the saved
    // design.
    auto screen = openDesigner(item, nullptr);
    ASSERT_TRUE(screen && screen->container());
    EXPECT_EQ(screen->calendar()->startMonth(), 3) << "restored from the saved design";
    EXPECT_EQ(screen->calendar()->getMonthText(0), "Mes");
    EXPECT_EQ(screen->calendar()->languageId(), 7);
    EXPECT_EQ(screen->screen()->saveChangesButton->labelView->text(), "Save changes") << "an item in the cart";
    // The very same texts are set again. The switch alone is enough for the saved "Mes" to give
    // way to "January".
    texts->switchLanguage(texts->texts);
    ASSERT_TRUE(untilDrawn(*screen));
    EXPECT_EQ(screen->calendar()->getMonthText(0), "January");
}

// A window turns when its system gets round to it: the designer may first be laid out
// upright and drawn there. Once its area has its turned size the calendar fills it again.
TEST_P(CalendarDesignerTest, ACalendarIsFittedAgainWhenItsAreaChangesSizeAfterItWasDrawn) {
    auto item = calendarItem(true, 0);  // 300 x 200: the phone turns to landscape for it
    // The steps of openDesigner are written out here because the listener has to be connected
    // between composing the stage and opening the screen; connected later, it could miss the
    // request to turn.
    composeFor(GetParam());
    std::optional<std::pair<int, int>> asked;
    platform::ScopedConnection window(stage->windowResizeRequested.connect([&](int w, int h) { asked = {w, h}; }));
    injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
    auto screen = open<CalendarDesignController>("CalendarDesignController",
                                                 [this](CalendarDesignController& s) { s.init(startingIn(2027, 0, 1)); });
    ASSERT_TRUE(screen);
    ASSERT_TRUE(untilDrawn(*screen));
    // The window's turn (asked for on the phone), or on any device a window made smaller.
    const auto size = asked ? *asked : std::pair<int, int>{stage->stageWidth() * 3 / 4, stage->stageHeight() * 3 / 4};
    window.disconnect();
    stage->setSize(size.first, size.second);
    // These frames let the new size reach the layout. Without them the wait below could be met at
    // once by the drawing made for the old size.
    frames(5);
    ASSERT_TRUE(untilDrawn(*screen));
    const auto& area = screen->screen()->designContainer->frame();
    ASSERT_GT(area.width(), 0);
    // The smaller of the two ratios keeps the whole calendar inside. An area of 600 x 300 gives
    // min(2, 1.5) = 1.5 and so a calendar of 450 x 300.
    const double fitted = std::min(area.width() / 300.0, area.height() / 200.0);
    EXPECT_NEAR(screen->calendar()->width(), 300 * fitted, 1.5) << "the calendar's width in an area of " << area.width()
                                                                 << " x " << area.height();
    EXPECT_NEAR(screen->calendar()->height(), 200 * fitted, 1.5);
}

TEST_P(CalendarDesignerTest, TheWholeScreenIsLaidOutAtTheWindowsSizeOnceTheCalendarIsDrawnInTheTurnedWindow) {
    auto item = calendarItem(true, 0);  // 300 x 200: the phone turns to landscape for it
    composeFor(GetParam());
    // Kept from before the turn, to be compared with the button's place at the end.
    const int firstWidth = stage->stageWidth();
    // The window turns some frames after it was asked to, as a real one does.
    std::optional<std::pair<int, int>> asked;
    // The request is only noted here and carried out later, so the designer spends some frames in
    // a window that has not turned yet.
    platform::ScopedConnection window(stage->windowResizeRequested.connect([&](int w, int h) { asked = {w, h}; }));
    // Covers a turn asked for by name. The sides are swapped only if the window does not lie that
    // way already: at 390 x 844 "landscape" notes 844 x 390, while a window that is already wide
    // notes nothing.
    platform::ScopedConnection turns(stage->orientationRequested.connect([&](const std::string& orientation) {
        if ((orientation == "landscape") != (stage->stageWidth() > stage->stageHeight()))
            asked = {stage->stageHeight(), stage->stageWidth()};
    }));
    injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
    auto screen = open<CalendarDesignController>("CalendarDesignController",
                                                 [this](CalendarDesignController& s) { s.init(startingIn(2027, 0, 1)); });
    ASSERT_TRUE(screen);
    ASSERT_EQ(GetParam().phone, asked.has_value()) << "only the phone's window turns for a landscape calendar";
    if (asked) {
        frames(3);
        stage->setSize(asked->first, asked->second);
    }
    // Holds for both devices: the phone has been turned by now, and the tablet has to be wide from
    // the start.
    ASSERT_GT(stage->stageWidth(), stage->stageHeight());
    ASSERT_TRUE(untilDrawn(*screen));
    settle();
    const auto& shown = *screen->screen();
    EXPECT_EQ(shown.frame().width(), stage->stageWidth()) << "the designer is laid out " << shown.frame().width()
                                                          << " wide in a window " << stage->stageWidth() << " wide";
    const auto button = shown.saveChangesButton->renderedView();
    ASSERT_TRUE(button);
    // Bounds in stage coordinates, so they can be compared with window widths directly.
    const auto bounds = button->getBounds(stage.get());
    if (asked) {
        // The button's right edge must lie beyond the old upright width. A layout left over from
        // before the turn would keep it within that width even though the calendar itself had been
        // drawn anew.
        EXPECT_GT(bounds.x + bounds.width, firstWidth) << "\"Add to cart\" stays within the upright window's width";
    }
}

TEST_P(CalendarDesignerTest, AProductWithoutACalendarIsReportedAndTheFlowGoesBack) {
    auto item = calendarItem(true, 0);
    // The product stays in the item and loses only its calendar record, so the designer has
    // something to open but nothing to build from.
    item->getFirstProduct()->getProduct()->setObj(nullptr);
    composeFor(GetParam());
    injector->get<model::ShoppingCart>()->setCurrentCartItem(item);
    auto screen = open<CalendarDesignController>("CalendarDesignController");
    ASSERT_TRUE(screen);
    // The screen itself still opens; what is missing is the container. Other tests therefore check
    // both before going on.
    EXPECT_FALSE(screen->container());
    overlays = std::dynamic_pointer_cast<ui::OverlayMaster>(injector->get<mobile::ui::dialogues::CommunicationProxy>());
    ASSERT_TRUE(overlays && overlays->currentAlert()) << "productNotSupported";
    press(overlays->currentAlert(), "OK");
    // Counted after the alert has been answered: OK on the message is what takes the flow back,
    // once.
    EXPECT_EQ(ScreenFlow::backs, 1);
    EXPECT_FALSE(item->moduleDataXML()) << "the item is unchanged";
}

TEST_P(CalendarDesignerTest, APhotoThatFailsToLoadIsToldOnce) {
    // The layout organiser is left in place here, because the photos need holders to be loaded
    // into.
    auto item = calendarItem(false, 2);  // the designer cannot load these photos
    auto screen = openDesigner(item, startingIn(2027, 0, 1));
    ASSERT_TRUE(screen && screen->container());
    EXPECT_TRUE(closeAlert()) << "holderLoadError";
    tap(screen->screen()->nextButton);
    ASSERT_TRUE(untilDrawn(*screen));
    // Gives the photos of the next spread their chance to fail as well, so that a second message
    // would be up by the time of the check.
    loadPictures();
    // closeNotice looks just once. closeAlert would wait up to 120 seconds for an alert that is
    // not meant to come.
    EXPECT_FALSE(closeNotice()) << "once for the screen";
}

TEST_P(CalendarDesignerTest, AFailedValidationShowsTheFailingPageAndOpensItsEditorOnceDrawn) {
    organiser.reset();  // blank pages: valid but for the empty photo holder put on the fourth month
    auto item = calendarItem(false, 0);
    auto screen = openDesigner(item, startingIn(2027, 0, 1));
    ASSERT_TRUE(screen && screen->container());
    // The fourth month has its photo page at 2 x 4 - 1 = 7 and its grid on page 8, which is why
    // the view is expected to move to 7 and 8.
    const auto invalid = screen->calendar()->pages()[7];
    // The photo frame of the month's page, as a layout places it, still without its photo.
    auto holder = std::make_shared<c::HolderVO>();
    // A tenth of the page is left free on each side, so the frame covers 0.8 x 0.8 = 64 % of it,
    // enough for its grey to be counted in the picture later.
    holder->setX(invalid->width() * 0.1);
    holder->setY(invalid->height() * 0.1);
    holder->setWidth(invalid->width() * 0.8);
    holder->setHeight(invalid->height() * 0.8);
    invalid->updateHolders({holder});
    auto& frame = *screen->screen();
    ASSERT_EQ(shown(*screen), std::vector<int>{0});
    tap(frame.saveChangesButton);
    settle();
    // Not settled after closing, as that could run past the drawing which the next checks want to
    // catch.
    ASSERT_TRUE(closeAlert("OK", false)) << "missingHolderError";
    // Waits for whichever comes first, the drawing or the editor, so that an editor opened too
    // early ends the wait and fails the check below.
    ASSERT_TRUE(test_support::stepUntil([&] { return screen->drawing() || screen->pageEditor(); }, [this] { frames(1); },
                                        std::chrono::seconds(120)));
    EXPECT_TRUE(screen->drawing()) << "the view moves to the failing page";
    EXPECT_FALSE(screen->pageEditor()) << "not before the failing page is drawn";
    ASSERT_TRUE(untilDrawn(*screen));
    settle();
    EXPECT_EQ(shown(*screen), (std::vector<int>{7, 8}));
    ASSERT_TRUE(screen->pageEditor());
    const auto failing = screen->pageEditor()->originalPageData();
    // The same object and not an equal one: the editor refers to the calendar's own page as its
    // original.
    EXPECT_EQ(failing, invalid);
    EXPECT_EQ(screen->container()->originalPage()->pageData(), invalid);
    auto picture = writeCatalogueReview("calendar-page-editor-invalid", "designers");
    ASSERT_TRUE(picture);
    // The editor shows the frame that wants a photo, in the empty frame's grey, not a blank page.
    int empty = 0;
    // The mask drops the alpha byte, so a pixel counts by its colour alone. Each match adds 1 to
    // the sum.
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) empty += (picture->getPixel(x, y) & 0xFFFFFF) == 0xD9D9D9;
    // Measured against the whole screen, not the page: at 1000 x 800 more than 160000 pixels must
    // be grey.
    EXPECT_GT(empty, picture->width() * picture->height() / 5);
    // Nothing was changed in the editor, so it closes without asking.
    screen->pageEditor()->back();
    settle();
    EXPECT_FALSE(screen->pageEditor());
    // Shown already: the editor opens at once.
    tap(frame.saveChangesButton);
    settle();
    // Settled this time, since the page is already in view and there is no drawing to catch.
    ASSERT_TRUE(closeAlert());
    EXPECT_FALSE(screen->drawing());
    ASSERT_TRUE(screen->pageEditor());
    EXPECT_EQ(screen->pageEditor()->originalPageData(), failing);
    EXPECT_TRUE(ScreenFlow::continued.empty());
    EXPECT_FALSE(item->moduleDataXML()) << "nothing saved";
}

// Takes over the helpers and the device parameter. The tests of the base fixture are not run again
// for it, as TEST_P binds a test to the fixture it names.
class CalendarPageEditorTest : public CalendarDesignerTest {
protected:
    // A finger on the edit button of the drawn page.
    std::shared_ptr<CalendarPageEditorController> edit(CalendarDesignController& screen, size_t drawn) {
        const auto& pages = screen.container()->drawnPages();
        if (drawn >= pages.size()) return nullptr;
        const auto& button = pages[drawn]->pageContainer()->editButton();
        EXPECT_TRUE(button && button->stage()) << "the page shows its edit button";
        // The expectation above records the failure but does not leave the function, so the
        // missing button is caught again before its bounds are read.
        if (!button || !button->stage()) return nullptr;
        // Pressed and released at the button's centre through the stage, so the touch has to find
        // its way to the button as a real one would.
        auto box = button->getBounds(stage.get());
        stage->pointerDown(box.x + box.width / 2, box.y + box.height / 2);
        stage->pointerUp(box.x + box.width / 2, box.y + box.height / 2);
        settle();
        frames(20);
        return screen.pageEditor();
    }
    // Sends the menu's own selection signal with a background, so the editor reacts as to a choice
    // in the menu without the menu's list being scrolled or tapped.
    void chooseBackground(CalendarPageEditorController& editor, const std::string& colour) {
        editor.designScreenTabMenuController()->itemSelected().emit(
            ::ui::view::AdapterItem(std::make_shared<model::transient::Background>(colour)));
        settle();
    }
    // A page that is missing or has no background gives an empty string, so comparing colours
    // needs no checks by the caller.
    static std::string colourOf(const c::PageVOPtr& page) {
        return page && page->background() ? page->background()->hexColor() : std::string();
    }
};

TEST_P(CalendarPageEditorTest, AGridPageOfADoubleSidedCalendarOffersNoLayoutsAndItsPhotoPageTheFullPageGroup) {
    auto item = calendarItem(false, 0);
    auto screen = openDesigner(item, startingIn(2027, 0, 1));
    ASSERT_TRUE(screen && screen->container());
    tap(screen->screen()->nextButton);
    ASSERT_TRUE(untilDrawn(*screen));
    ASSERT_EQ(shown(*screen), (std::vector<int>{1, 2}));
    // Emptied just before editing, so that any size found afterwards was asked for by the editor.
    organiser->asked.clear();
    auto grid = edit(*screen, 1);
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->pageLayoutOrganisers().empty()) << "the grid fills the page";
    EXPECT_TRUE(organiser->asked.empty());
    EXPECT_FALSE(grid->designScreenTabMenuController()->showsPageLayouts());
    EXPECT_FALSE(grid->designScreenTabMenuController()->showsTemplates());
    EXPECT_TRUE(grid->designScreenTabMenuController()->showBackground());
    EXPECT_FALSE(grid->editScreen()->shufflePictureButton->visible());
    EXPECT_EQ(grid->editScreen()->titleLabel->text(), "Edit page");
    // The tap on the other page while the first is being edited must change nothing, so the editor
    // returned is the one already open.
    EXPECT_EQ(edit(*screen, 0), grid) << "one page in editing at a time";
    writeCatalogueReview("calendar-page-editor-grid", "designers");
    grid->back();
    settle();
    EXPECT_FALSE(screen->container()->editPage()) << "back without a change closes at once";

    auto photo = edit(*screen, 0);
    ASSERT_TRUE(photo);
    // One request for the photo page, against none for the grid page before, whose editor left the
    // list empty.
    ASSERT_EQ(organiser->asked.size(), 1u);
    const auto& page = *screen->calendar()->pages()[1];
    EXPECT_DOUBLE_EQ(organiser->asked[0].first, page.width()) << "the full page";
    EXPECT_DOUBLE_EQ(organiser->asked[0].second, page.height());
    EXPECT_FALSE(photo->pageLayoutOrganisers().empty());
    EXPECT_TRUE(photo->designScreenTabMenuController()->showsPageLayouts());
    EXPECT_FALSE(photo->designScreenTabMenuController()->showsTemplates());
    if (auto picture = writeCatalogueReview("calendar-page-editor", "designers"); GetParam().name == std::string("phone"))
        expectLikeGolden(GetParam().name, "calendar-page-editor", picture);
    // Saving closes the editor and disposes its manager even without a change, but the item must
    // not be marked as changed by it.
    photo->save();
    settle();
    EXPECT_FALSE(item->isChanged()) << "a save without a change";
    EXPECT_TRUE(photo->manager()->isDisposed());
}

TEST_P(CalendarPageEditorTest, ASinglePagesPhotoAreaSetsItsLayoutsAndBackAfterAChangeAsksFirst) {
    auto item = calendarItem(true, 0);
    auto screen = openDesigner(item, startingIn(2027, 0, 1));
    ASSERT_TRUE(screen && screen->container());
    tap(screen->screen()->nextButton);
    ASSERT_TRUE(untilDrawn(*screen));
    ASSERT_EQ(shown(*screen).size(), 1u);
    // Held on to through the whole test, so that later checks can tell by identity whether the
    // calendar still has this page or a copy in its place.
    const auto original = screen->container()->drawnPages()[0]->pageData();
    auto grid = std::dynamic_pointer_cast<c::CalendarPageVO>(original);
    ASSERT_TRUE(grid && grid->grid()) << "a month page of a single-sided calendar";
    organiser->asked.clear();
    auto editor = edit(*screen, 0);
    ASSERT_TRUE(editor);
    ASSERT_EQ(organiser->asked.size(), 1u);
    EXPECT_DOUBLE_EQ(organiser->asked[0].first, grid->viewableArea().width) << "the photo area above the grid";
    EXPECT_DOUBLE_EQ(organiser->asked[0].second, grid->viewableArea().height);
    // Smaller than the page in height, which rules out that the full page was asked for.
    EXPECT_LT(organiser->asked[0].second, original->height());
    EXPECT_FALSE(editor->pageLayoutOrganisers().empty());

    chooseBackground(*editor, "0x336699");
    EXPECT_EQ(colourOf(editor->editPage()->pageData()), "0x336699") << "on the copy";
    EXPECT_TRUE(editor->isContentChanged());
    editor->back();
    settle();
    ASSERT_TRUE(overlays->currentAlert()) << "cancelChangesAndReturnToImageSelect";
    press(overlays->currentAlert(), "No");
    EXPECT_TRUE(screen->container()->editPage()) << "no keeps editing";
    EXPECT_EQ(colourOf(editor->editPage()->pageData()), "0x336699") << "and the change";
    editor->back();
    settle();
    press(overlays->currentAlert(), "Yes");
    settle();
    EXPECT_FALSE(screen->container()->editPage());
    // The page at the same index is still the first object: after "Yes" the copy with its colour
    // is gone and nothing was written back.
    EXPECT_EQ(screen->calendar()->pages()[original->index()], original) << "dropped";
    EXPECT_NE(colourOf(original), "0x336699");
    EXPECT_FALSE(item->isChanged());

    // A second editor on the same page. It starts from the unchanged original, so the colour has
    // to be chosen again before saving.
    editor = edit(*screen, 0);
    ASSERT_TRUE(editor);
    chooseBackground(*editor, "0x336699");
    editor->save();
    settle();
    // Looked up by the original's index, since the saved copy takes over that place and the old
    // pointer no longer leads to the calendar's page.
    const auto saved = screen->calendar()->pages()[original->index()];
    EXPECT_NE(saved, original) << "the copy takes the page's place";
    EXPECT_EQ(colourOf(saved), "0x336699");
    EXPECT_EQ(screen->container()->drawnPages()[0]->pageData(), saved) << "and is shown";
    EXPECT_TRUE(item->isChanged());
}

TEST_P(CalendarPageEditorTest, ADesignerTakenAwayWhileAPageIsEditedDropsTheCopyAndHearsNothingMore) {
    auto item = calendarItem(true, 0);
    auto screen = openDesigner(item, startingIn(2027, 0, 1));
    ASSERT_TRUE(screen && screen->container());
    auto editor = edit(*screen, 0);
    ASSERT_TRUE(editor);
    chooseBackground(*editor, "0x336699");
    // Taken before the designer is disposed, so that the checks afterwards still have the
    // container and the front page to look at.
    const auto container = screen->container();
    const auto front = screen->calendar()->pages().front();
    screen->dispose();
    // Time for anything still pending to arrive at the disposed screen, where it must neither save
    // the copy nor mark the item as changed.
    frames(30);
    EXPECT_FALSE(container->editPage()) << "the copy is dropped";
    EXPECT_EQ(screen->calendar()->pages().front(), front);
    EXPECT_TRUE(editor->manager()->isDisposed());
    EXPECT_FALSE(item->isChanged());
    texts->switchLanguage(texts->texts);  // nobody listens any more
    // No result is checked after this point. The late language switch and the late save just have
    // to run through without a crash.
    editor->save();
    frames(10);
}

// Each test runs once per device, and the device's name ends the test name, as in
// Devices/CalendarDesignerTest.<test>/phone. GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Devices, CalendarDesignerTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });
// The derived fixture needs its own instantiation, since the one above covers only the tests
// written for CalendarDesignerTest.
INSTANTIATE_TEST_SUITE_P(Devices, CalendarPageEditorTest, ::testing::Values(ui::test::PHONE, ui::test::TABLET),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mobile::module::product
