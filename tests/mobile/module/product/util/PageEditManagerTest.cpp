/*
 * Drives the page edit manager as a customer would and checks what it leaves behind. A test names
 * a product, opens the editor over a page it has built, emits a choice on the tab menu, and then
 * reads the page's holders, the recorded events, the alerts or the backgrounds. Downloads stay
 * open until the test ends them, and time passes when the test advances it. What a test sets on
 * the editor or maps for the manager has to be in place before the editor is opened. Tests that
 * open a second editor close the first and prepare again, because closing drops the design
 * factory.
 */
#include <gtest/gtest.h>

#include "mobile/module/product/util/PageEditingFixture.h"
#include "mobile/module/product/view/designScreenTabMenu/TabMenuItemViews.h"
#include "layout/util/RandomSource.h"
#include "mobile/ui/dialogues/AlertDialogue.h"

namespace {

using namespace page_editing_test;
using mobile::model::transient::Background;
using mobile::model::transient::DesignTemplate;
using mobile::module::product::view::designScreenTabMenu::PageLayoutView;
using project_designer::views::containers::BackgroundHolderVO;

std::shared_ptr<DesignTemplate> design(const std::string& id) {
    auto t = std::make_shared<DesignTemplate>();
    t->templateId = id;
    t->name = "Design " + id;
    t->width = 400;
    t->height = 300;
    t->baseUrl = "http://127.0.0.1/designs";
    t->svgFileName = id + ".svg";
    return t;
}

class PageEditManagerTest : public PageEditingTest {
protected:
    // The cast makes the item hold the layout by its interface, the pointer type the organisers'
    // lists use as well.
    static ::ui::view::AdapterItem layoutItem(const std::shared_ptr<mobile::model::domain::PageLayout>& layout) {
        return ::ui::view::AdapterItem(std::static_pointer_cast<::layout::pageLayout::IPageLayout>(layout));
    }
    // Kept in the fixture so that fixed draws last until the test ends; empty unless a test sets
    // it.
    std::unique_ptr<::layout::util::ScopedRandomSource> layout_draws;
};

TEST_F(PageEditManagerTest, ALayoutCarriesThePhotosOverAndTopsUpViewProductsOnly) {
    struct Row {
        const char* code;
        int projectPhotos;
        std::vector<int> expected;
    };
    // Each row puts three columns on a page holding photos 1 and 2. The third column shows the
    // difference: "F" leaves it empty although photo 3 is in the project, "C" fills it with photo
    // 3, and "C" with two photos has nothing left to fill it with.
    for (const Row& r : {Row{"F", 3, {1, 2, 0}}, Row{"C", 3, {1, 2, 3}}, Row{"C", 2, {1, 2, 0}}}) {
        product(r.code, r.projectPhotos);
        openEditor(pageOf({1, 2}));
        choose(layoutItem(columns(31, 3)));
        EXPECT_EQ(photosOnPage(), r.expected) << r.code << " with " << r.projectPhotos << " photos";
        EXPECT_EQ(count("PHOTO_LAYOUT_SELECTED"), 1);
        close();
        // The event count above is per row, and product() appends its photos from id 1 again, so
        // both records start empty for the next row.
        events.clear();
        albumPhotos.clear();
        prepare();
    }
}

// A translator of another composition (an edition's, a test's): only the
// interface's own answers, the photos made selections as the cart's would.
class OtherTranslator : public mobile::model::transient::ObjectTranslator {
public:
    std::string convertToProjectXML(const mobile::model::transient::CartItem&, bool) override { return {}; }
    std::shared_ptr<project_designer::views::containers::SelectionVO> convertImageToProjectDesignSelection(
        const mobile::model::domain::AlbumImage& photo) const override {
        return cart.convertImageToProjectDesignSelection(photo);
    }
    // Does the one conversion this translator passes on; the outer class is deliberately no
    // CartItemTranslator itself, so code that casts to that type finds nothing.
    mobile::service::stock::translator::CartItemTranslator cart;
};

TEST_F(PageEditManagerTest, ALayoutKeepsThePagesPhotosWhicheverTranslatorIsMapped) {
    // Replaces the translator mapped by prepare, before openEditor instantiates the manager from
    // the injector.
    injector.mapValue<mobile::model::transient::ObjectTranslator>(std::make_shared<OtherTranslator>());
    product("F", 3);
    // The page holds photo 2 alone and the original 2 and 3. Three columns therefore give 2 from
    // the page, 3 from the original and an empty holder: photo 1 is in the project but on neither
    // page, and "F" is not topped up.
    edit.original = pageOf({2, 3});
    openEditor(pageOf({2}));
    choose(layoutItem(columns(21, 3)));
    EXPECT_EQ(photosOnPage(), (std::vector<int>{2, 3, 0}));
}

TEST_F(PageEditManagerTest, PhotosTakenOffTheCopiedPageComeBackFromTheOriginal) {
    product("F", 3);
    edit.original = pageOf({1, 2, 3});
    openEditor(pageOf({1, 2, 3}));
    // One column has room for photo 1 alone, so 2 and 3 leave the edited page. As "F" takes no
    // photos from the project, their return with three columns can come from the original alone.
    choose(layoutItem(columns(11, 1)));
    EXPECT_EQ(photosOnPage(), (std::vector<int>{1}));
    choose(layoutItem(columns(13, 3)));
    EXPECT_EQ(photosOnPage(), (std::vector<int>{1, 2, 3}));
}

TEST_F(PageEditManagerTest, TheLayoutOnThePageAgainChangesNothing) {
    product("F", 2);
    // Two columns over 400 x 300 start at x = 4 and x = 204 and are 192 wide, exactly where
    // pageOf({1, 2}) puts its frames. That match lets the manager recognise the layout without its
    // having been chosen.
    auto two = columns(21, 2);
    edit.organisers = {std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
        2, std::vector<::layout::pageLayout::IPageLayoutPtr>{two})};
    openEditor(pageOf({1, 2}));
    ASSERT_EQ(manager->currentLayout(), two) << "the page's layout is recognised";
    // A copy of the list, whose elements are shared pointers: the comparison below fails if
    // holders are rebuilt, even with the same photos in the same places.
    const auto before = edit.page->pageData()->holders();
    choose(layoutItem(two));
    EXPECT_EQ(edit.page->pageData()->holders(), before);
    EXPECT_TRUE(events.empty());
}

TEST_F(PageEditManagerTest, ATemplateIsDownloadedParsedFilledAndReported) {
    product("C", 2);
    openEditor(pageOf({1, 2}));
    auto chosen = design("t1");
    choose(::ui::view::AdapterItem(chosen));
    ASSERT_EQ(master->requests, (std::vector<std::string>{"http://127.0.0.1/designs/t1.svg"}));
    EXPECT_EQ(alerts->shown.back(), "wait loadingDesignTemplate");
    // The two rectangles become the page's two holders, which take over photos 1 and 2 in order.
    master->finish(svg("<rect x='10' y='10' width='180' height='280'/><rect x='210' y='10' width='180' height='280'/>"));
    frames(2);
    EXPECT_EQ(photosOnPage(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(edit.page->pageData()->isUsingTemplate());
    EXPECT_EQ(manager->currentTemplate(), chosen);
    EXPECT_EQ(count("DESIGN_SELECTED"), 1);
    EXPECT_EQ(alerts->shown.back(), "clearWait");
    EXPECT_FALSE(edit.tabs->showBackground()) << "a template page takes no background";
    // The same template again: nothing.
    choose(::ui::view::AdapterItem(chosen));
    EXPECT_EQ(master->requests.size(), 1u);
}

TEST_F(PageEditManagerTest, AnUnreadableTemplateIsDroppedFromTheMenuAndChangesNothing) {
    product("C", 2);
    openEditor(pageOf({1, 2}));
    const auto before = edit.page->pageData()->holders();
    std::vector<std::string> errors;
    // The first text closes svg while rect is still open and fails in the parser; the second is
    // well formed but has no shape to make a holder from. The two reasons reach the event as
    // "Parse error" and "No holders".
    for (const char* text : {"<svg><rect></svg>", "<svg xmlns='http://www.w3.org/2000/svg'></svg>"}) {
        // The sixth character tells the texts apart: '<' of the rect in the first, 'x' of xmlns in
        // the second. Each gets a template id of its own, so the second choice is a different
        // design.
        choose(::ui::view::AdapterItem(design(text[5] == '<' ? "bad" : "empty")));
        master->finish(text);
        frames(2);
        EXPECT_EQ(edit.page->pageData()->holders(), before) << text;
        EXPECT_EQ(alerts->shown.back(), "information|readingDesignTemplateError|close") << text;
        errors.push_back(lastProps.get("error").asText());
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"Parse error", "No holders"}));
}

TEST_F(PageEditManagerTest, AFailedDownloadOffersARetryAndReportsOnceWhenCancelled) {
    product("C", 2);
    openEditor(pageOf({1, 2}));
    choose(::ui::view::AdapterItem(design("t1")));
    master->fail("Connection unavailable");
    EXPECT_EQ(alerts->shown.back(), "information|loadingDesignTemplateError|genericCancel|genericRetry");
    // Retrying reports nothing yet. The failure is tracked when the customer gives up, so two
    // failed attempts followed by a cancel make one event, not two.
    alerts->answer("genericRetry");
    EXPECT_EQ(master->requests.size(), 2u) << "retry asks for the file again";
    master->fail("Connection unavailable");
    alerts->answer("genericCancel");
    EXPECT_EQ(count("DESIGN_FAILED_TO_LOAD"), 1);
    EXPECT_EQ(lastProps.get("error").asText(), "Connection unavailable");
    EXPECT_EQ(photosOnPage(), (std::vector<int>{1, 2}));
}

TEST_F(PageEditManagerTest, ReplacingAnEditedTemplatePageAsksFirst) {
    struct Row {
        const char* what;
        const char* code;
        bool fromCart;
        bool asks;
    };
    // A canvas asks when it comes from the cart and not when it is new, while a card asks even
    // when new and untouched.
    for (const Row& r : {Row{"a canvas from the cart", "C", true, true}, Row{"a new canvas, untouched", "C", false, false},
                         Row{"a new card, untouched", "Q", false, true}}) {
        SCOPED_TRACE(r.what);
        product(r.code, 2, r.fromCart);
        auto data = pageOf({1, 2});
        // Passing a template along with the unchanged holders makes the page count as a template
        // page from the start, without a download.
        data->updateHolders(data->holders(), design("old")->toTemplateVO());
        openEditor(data);
        // Opening the editor may have added alerts of its own, so the rows compare against the
        // number shown so far.
        const auto asked = alerts->shown.size();
        choose(layoutItem(columns(41, 2)));
        if (r.asks) {
            ASSERT_EQ(alerts->shown.size(), asked + 1);
            EXPECT_EQ(alerts->shown.back(), "information|pageLayoutChangeWarning|genericCancel|genericContinue");
            EXPECT_TRUE(edit.page->pageData()->isUsingTemplate()) << "nothing changes before the answer";
            alerts->answer("genericContinue");
        } else {
            EXPECT_EQ(alerts->shown.size(), asked);
        }
        EXPECT_FALSE(edit.page->pageData()->isUsingTemplate());
        // After a layout the page uses no template: the next layout does not ask.
        const auto now = alerts->shown.size();
        choose(layoutItem(columns(42, 3)));
        EXPECT_EQ(alerts->shown.size(), now);
        close();
        events.clear();
        prepare();
    }
}

TEST_F(PageEditManagerTest, ASolidBackgroundComesBackWhenALayoutFollowsATemplate) {
    product("C", 2);
    auto data = pageOf({1, 2});
    // Set before the editor opens, so the colour belongs to the page the manager starts with.
    data->setBackground(std::make_shared<BackgroundHolderVO>("0x336699"));
    openEditor(data);
    choose(::ui::view::AdapterItem(design("t1")));
    master->finish(svg("<image id='background' xlink:href='bg.jpg' width='400' height='300'/><rect x='10' y='10' width='380' height='280'/>"));
    frames(2);
    // Proves that the template's own background image took the colour's place; otherwise the last
    // check would pass with nothing restored.
    ASSERT_NE(edit.page->pageData()->background()->hexColor(), "0x336699");
    choose(layoutItem(columns(51, 2)));
    EXPECT_EQ(edit.page->pageData()->background()->hexColor(), "0x336699");
}

TEST_F(PageEditManagerTest, OnlyADifferentBackgroundIsHandedToTheEditor) {
    product("C", 1);
    auto data = pageOf({1});
    data->setBackground(std::make_shared<BackgroundHolderVO>("0x336699"));
    openEditor(data);
    // The page already has this colour, so neither the background signal nor the event may follow.
    choose(::ui::view::AdapterItem(std::make_shared<Background>("0x336699")));
    EXPECT_TRUE(backgrounds.empty());
    EXPECT_TRUE(events.empty());
    choose(::ui::view::AdapterItem(std::make_shared<Background>("0xffcc00")));
    EXPECT_EQ(backgrounds, (std::vector<std::string>{"0xffcc00"}));
    EXPECT_EQ(events, (std::vector<std::string>{"BACKGROUND_SELECTED"}));
}

TEST_F(PageEditManagerTest, TheShufflePicturesButtonNeedsLayoutsAndTwoHolders) {
    product("F", 2);
    openEditor(pageOf({1, 2}));
    EXPECT_FALSE(edit.screen->shufflePictureButton->visible()) << "no layouts: no button";
    close();
    prepare();
    product("F", 2);
    // Set after close, which replaces the whole editor record, and before openEditor, which hands
    // the organisers to the tab menu.
    edit.organisers = {std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
        1, std::vector<::layout::pageLayout::IPageLayoutPtr>{columns(61, 1)})};
    openEditor(pageOf({1}));
    EXPECT_TRUE(edit.screen->shufflePictureButton->visible());
    EXPECT_TRUE(edit.screen->shufflePictureButton->disabled()) << "one holder";
    // The second holder enables the button at once, even though this layout is in none of the
    // organisers.
    choose(layoutItem(columns(62, 2)));
    EXPECT_FALSE(edit.screen->shufflePictureButton->disabled());
}

TEST_F(PageEditManagerTest, ShuffledLayoutsAreReportedFifteenSecondsLaterEachForTheLayoutThen) {
    product("F", 2);
    std::vector<::layout::pageLayout::IPageLayoutPtr> twos{columns(71, 2), columns(72, 2), columns(73, 2), columns(74, 2)};
    edit.organisers = {std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(2, twos)};
    openEditor(pageOf({1, 2}));
    layout_draws = std::make_unique<::layout::util::ScopedRandomSource>([] { return 0.0; });
    auto group = edit.tabs->layoutGroups().front();
    // The shuffles fall at 0, 4 and 8 seconds and the loop ends at 12, before the first report is
    // due at 15. The others are due at 19 and 23, so the 15 seconds added below, up to 27, cover
    // all three.
    for (int i = 0; i < 3; ++i) {
        edit.tabs->randomPageLayoutClicked().emit(group);
        advance(4000);
    }
    EXPECT_EQ(count("PHOTO_LAYOUT_SELECTED"), 0);
    advance(15000);
    EXPECT_EQ(count("PHOTO_LAYOUT_SELECTED"), 3);
    const auto id = std::dynamic_pointer_cast<mobile::model::domain::PageLayout>(manager->currentLayout())->getRemoteId();
    EXPECT_EQ(lastProps.get("photoLayoutId").toNumber(), id) << "each report names the layout current when it fires";
    // Shuffles pending when a layout is chosen directly are dropped.
    edit.tabs->randomPageLayoutClicked().emit(group);
    advance(1000);
    choose(layoutItem(columns(75, 2)));
    // The direct choice was reported at once as the fourth event. Had the shuffle a second earlier
    // stayed pending, this wait would bring a fifth.
    advance(20000);
    EXPECT_EQ(count("PHOTO_LAYOUT_SELECTED"), 4);
}

TEST_F(PageEditManagerTest, TheHelpComesUpByItselfUntilItWasClosedOnce) {
    // SetUp has stored the help as already seen. With the store emptied the manager brings it up,
    // and the alerts note it as "overlay".
    store->values.clear();
    product("C", 1);
    openEditor(pageOf({1}));
    EXPECT_EQ(std::count(alerts->shown.begin(), alerts->shown.end(), "overlay"), 1);
    close();
    // Also makes a new alert record, so the count below starts from nothing.
    prepare();
    product("C", 1);
    openEditor(pageOf({1}));
    EXPECT_EQ(std::count(alerts->shown.begin(), alerts->shown.end(), "overlay"), 0) << "closed once before";
}

TEST_F(PageEditManagerTest, ADownloadEndingAfterDisposeIsIgnored) {
    product("C", 2);
    openEditor(pageOf({1, 2}));
    choose(::ui::view::AdapterItem(design("t1")));
    // Kept by the test so the event can be sent by hand after the manager has gone.
    auto late = master->pending;
    // TearDown closes the editor and disposes the manager again, so dispose has to bear a second
    // call.
    manager->dispose();
    EXPECT_EQ(alerts->shown.back(), "clearWait");
    EXPECT_EQ(master->releases, 1) << "its hold is let go of";
    mobile::ui::FileDownloadEvent done(mobile::ui::FileDownloadEvent::FILE_DOWNLOADED, late->remoteUrl, late->localFile.string());
    late->dispatchEvent(done);
    EXPECT_EQ(photosOnPage(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(events.empty());
}

}  // namespace
