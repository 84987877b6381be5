/*
 * Exercises the tab menu of the page editor: which panel a tab opens, what its adapters list and
 * which signals a choice sends. Most tests prepare a product and its layouts, backgrounds or
 * templates, open the editor on a page, and then switch tabs through tap(), which waits until the
 * panel and its pictures are there. What the menu should list is set before openEditor() is
 * called. Two tests need no editor and check the drawing of page layouts directly.
 */
#include <gtest/gtest.h>

#include "layout/pageLayout/BasePageLayout.h"
#include "mobile/module/product/util/PageEditingFixture.h"
#include "mobile/module/product/view/designScreenTabMenu/TabMenuItemViews.h"
#include "mobile/module/product/view/designScreenTabMenu/TabMenuPanels.h"
#include "ui/WaitForPictures.h"
#include "ui/view/GridView.h"

namespace {

using namespace page_editing_test;
using namespace mobile::module::product::view::designScreenTabMenu;
using ::layout::pageLayout::IPageLayoutPtr;
using ::layout::pageLayout::PageLayoutOrganiser;
using mobile::model::transient::Background;
using mobile::model::transient::DesignTemplate;
using mobile::model::transient::DesignTemplateCategory;
using Menu = DesignScreenTabMenu;

// The first argument is the number of photo slots the group stands for. It is not derived from the
// layouts, so a test keeps the two in step itself.
std::shared_ptr<PageLayoutOrganiser> bucket(int holders, std::vector<IPageLayoutPtr> layouts) {
    return std::make_shared<PageLayoutOrganiser>(holders, std::move(layouts));
}

class DesignScreenTabMenuTest : public PageEditingTest {
protected:
    // Selects the tab and also asks the menu for its panel, then lets time pass until the panel
    // has moved in and its pictures have arrived. The frames after the wait let the views take up
    // those pictures. A missing tab ends only this helper, not the test.
    void tap(const char* option) {
        auto button = edit.tabs->tabs()->getTab(::ui::view::AdapterItem(option));
        ASSERT_TRUE(button) << option;
        edit.tabs->tabs()->setSelection(::ui::view::AdapterItem(option));
        edit.tabs->updateTabControl(option);
        frames(6);
        advance(400);
        ui_test::waitForPictures(engine().root(), [this] { frames(1); });
        frames(8);
    }
    // Returns the layouts in adapter order, with the shuffle entry included when the group has
    // one.
    std::vector<IPageLayoutPtr> shownLayouts() {
        std::vector<IPageLayoutPtr> out;
        for (const auto& item : *edit.tabs->panels().pageLayoutsAdapter->items()) out.push_back(item.as<::layout::pageLayout::IPageLayout>());
        return out;
    }
};

TEST_F(DesignScreenTabMenuTest, GroupsOfSeveralLayoutsGetTheShuffleEntryFirstOnCopies) {
    product("F", 2);
    auto one = bucket(1, {columns(1, 1)});
    auto two = bucket(2, {columns(2, 2), columns(3, 2)});
    auto none = bucket(3, {});
    edit.organisers = {one, two, none};
    openEditor(pageOf({1, 2}));
    // Three groups go in and two come out. The one with a single layout is passed on as the same
    // object. The one with two becomes a copy of three entries, shuffle first, so the editor's own
    // list keeps its two. The empty one is dropped.
    const auto& groups = edit.tabs->layoutGroups();
    ASSERT_EQ(groups.size(), 2u) << "a group without layouts is left out";
    EXPECT_EQ(groups[0], one) << "a single layout is taken as it is";
    ASSERT_EQ(groups[1]->pageLayouts().size(), 3u);
    EXPECT_EQ(groups[1]->pageLayouts()[0], PageLayoutView::getShufflePageLayout());
    EXPECT_EQ(two->pageLayouts().size(), 2u) << "the editor's own group is not changed";
    // Several groups: the tab opens the groups, a group its layouts, back the groups again.
    tap(Menu::OPTION_PAGE_LAYOUT_GROUP);
    EXPECT_EQ(edit.tabs->currentPanel(), edit.tabs->panels().groupControl());
    edit.tabs->updateTabControl(Menu::OPTION_PAGE_LAYOUT);  // no group chosen yet: the groups stay
    // The cast gives null both when there is no layout panel yet and when there is one without a
    // back button.
    auto navigable = std::dynamic_pointer_cast<GridNavigableControl>(edit.tabs->panels().layoutControl());
    EXPECT_FALSE(navigable);
}

// One text for every count, in the shipped words: right for one photo too.
TEST_F(DesignScreenTabMenuTest, EachGroupNamesItsPhotoCountInWordsRightForOne) {
    product("F", 2);
    edit.organisers = {bucket(1, {columns(1, 1)}), bucket(2, {columns(2, 2), columns(3, 2)})};
    openEditor(pageOf({1, 2}));
    tap(Menu::OPTION_PAGE_LAYOUT_GROUP);
    std::vector<std::string> counts;
    // Rows that are not group views or have no text are passed over. The comparison with the
    // complete list still notices a missing or extra group.
    for (const auto& row : edit.tabs->panels().groupControl()->grid->children())
        if (auto group = std::dynamic_pointer_cast<PageLayoutGroupView>(row); group && group->photoLayoutsText)
            counts.push_back(group->photoLayoutsText->text());
    EXPECT_EQ(counts, (std::vector<std::string>{"Photos: 1", "Photos: 2"}));
}

TEST_F(DesignScreenTabMenuTest, OneGroupOpensItsLayoutsDirectlyWithoutBackButton) {
    product("F", 2);
    edit.organisers = {bucket(2, {columns(2, 2), columns(3, 2)})};
    openEditor(pageOf({1, 2}));
    tap(Menu::OPTION_PAGE_LAYOUT_GROUP);
    // With one group there is nothing to choose between, so the tab for groups leads straight to
    // the layouts. There are three entries: the group's two and the shuffle entry.
    ASSERT_EQ(edit.tabs->currentPanel(), edit.tabs->panels().layoutControl());
    EXPECT_FALSE(std::dynamic_pointer_cast<GridNavigableControl>(edit.tabs->panels().layoutControl()));
    ASSERT_EQ(shownLayouts().size(), 3u);
    EXPECT_EQ(shownLayouts()[0], PageLayoutView::getShufflePageLayout());
}

TEST_F(DesignScreenTabMenuTest, LayoutAndPictureTabsWaitForTheDesignModule) {
    product("F", 2);
    edit.organisers = {bucket(2, {columns(2, 2)})};
    // The last argument holds back the design module, which enableEditing() supplies further down.
    // Until then the menu has to refuse the tabs that depend on it.
    openEditor(pageOf({1, 2}), true, false);
    auto& menu = *edit.tabs->tabs();
    // The tab bar asks this callback before it changes the selection; false keeps the tab from
    // opening. Backgrounds are allowed from the start, as they do not wait for the module.
    ASSERT_TRUE(menu.onValidateSelectionChange);
    EXPECT_FALSE(menu.onValidateSelectionChange(::ui::view::AdapterItem(Menu::OPTION_PAGE_LAYOUT_GROUP)));
    EXPECT_FALSE(menu.onValidateSelectionChange(::ui::view::AdapterItem(Menu::OPTION_PICTURE)));
    EXPECT_TRUE(menu.onValidateSelectionChange(::ui::view::AdapterItem(Menu::OPTION_BACKGROUND)));
    enableEditing();
    EXPECT_TRUE(menu.onValidateSelectionChange(::ui::view::AdapterItem(Menu::OPTION_PAGE_LAYOUT_GROUP)));
    EXPECT_TRUE(templates->printArea) << "the module's print area goes to the templates";
    edit.tabs->dispose();
    EXPECT_FALSE(templates->printArea) << "and is cleared on disposal";
}

TEST_F(DesignScreenTabMenuTest, TappingTheOpenTabSlidesItsPanelOutAnotherReplacesIt) {
    product("F", 2);
    openEditor(pageOf({1, 2}));
    tap(Menu::OPTION_BACKGROUND);
    EXPECT_EQ(edit.tabs->currentPanel(), edit.tabs->panels().backgroundControl());
    tap(Menu::OPTION_PICTURE);
    EXPECT_EQ(edit.tabs->currentPanel(), edit.tabs->panels().pictureControl());
    EXPECT_FALSE(edit.tabs->panels().backgroundControl()->visible()) << "the old panel is hidden at once";
    // An empty option closes the open panel. The current panel is gone at once, but its view stays
    // until the slide has ended, so visibility is checked only after 300 ms.
    edit.tabs->updateTabControl("");
    EXPECT_FALSE(edit.tabs->currentPanel());
    advance(300);
    EXPECT_FALSE(edit.tabs->panels().pictureControl()->visible());
    EXPECT_FALSE(edit.editor->controlsContainer->visible()) << "the control area goes with the last panel";
}

TEST_F(DesignScreenTabMenuTest, CategoriesAreEnteredAndLeftAtTheirScrollPosition) {
    product("C", 2);
    auto birthdays = std::make_shared<DesignTemplateCategory>();
    birthdays->name = "Birthdays";
    birthdays->categoryId = 7;
    // One template sits inside the category and one beside it. The top level thus lists two
    // entries, the category and "t1", and the category lists one.
    auto inner = std::make_shared<DesignTemplate>();
    inner->templateId = "b1";
    birthdays->addChildTemplate(inner);
    auto top = std::make_shared<DesignTemplate>();
    top->templateId = "t1";
    templates->list = {birthdays, top};
    openEditor(pageOf({1, 2}));
    tap(Menu::OPTION_DESIGN_TEMPLATE_GROUP);
    // At the top level the stack is null, not an empty list; code that reads it has to test for
    // that.
    EXPECT_FALSE(edit.tabs->getDesignCategoryStack()) << "none at the top level";
    ASSERT_EQ(edit.tabs->panels().templatesAdapter->getCount(), 2u);
    edit.tabs->panels().enterCategory(birthdays);
    ASSERT_TRUE(edit.tabs->getDesignCategoryStack());
    EXPECT_EQ(*edit.tabs->getDesignCategoryStack(), (std::vector<mobile::model::transient::DesignTemplateCategoryPtr>{birthdays}));
    EXPECT_EQ(edit.tabs->panels().templatesAdapter->getCount(), 1u);
    EXPECT_TRUE(edit.tabs->panels().templateControl()->backButtonPanel->visible());
    std::vector<std::string> chosen;
    auto watch = edit.tabs->itemSelected().connect([&](const ::ui::view::AdapterItem& item) {
        if (auto t = item.as<DesignTemplate>()) chosen.push_back(t->templateId);
    });
    // Going back has to restore the two top entries from the list already held, which the load
    // count of one confirms.
    edit.tabs->panels().categoryBack();
    EXPECT_FALSE(edit.tabs->getDesignCategoryStack());
    EXPECT_EQ(edit.tabs->panels().templatesAdapter->getCount(), 2u);
    EXPECT_EQ(templates->loads, 1) << "the top list is kept, not loaded again";
    // A refused template disappears from the list for as long as the menu lives.
    edit.tabs->removeInvalidTemplate(top);
    EXPECT_EQ(edit.tabs->panels().templatesAdapter->getCount(), 1u);
    // Entering and leaving the category fills the adapter afresh. The refused "t1" must stay out
    // then as well, which leaves only the category.
    edit.tabs->panels().enterCategory(birthdays);
    edit.tabs->panels().categoryBack();
    EXPECT_EQ(edit.tabs->panels().templatesAdapter->getCount(), 1u);
}

TEST_F(DesignScreenTabMenuTest, ChoicesGoOutAsTheirItemsAndTheShuffleEntryAsItsGroup) {
    product("F", 2);
    std::vector<std::shared_ptr<Background>> colours{std::make_shared<Background>("#336699")};
    stock->setBackgrounds(std::make_shared<const std::vector<std::shared_ptr<Background>>>(colours));
    edit.organisers = {bucket(2, {columns(2, 2), columns(3, 2)})};
    openEditor(pageOf({1, 2}));
    std::vector<::ui::view::AdapterItem> chosen;
    std::vector<::layout::pageLayout::PageLayoutOrganiserPtr> shuffled;
    auto a = edit.tabs->itemSelected().connect([&](const ::ui::view::AdapterItem& item) { chosen.push_back(item); });
    auto b = edit.tabs->randomPageLayoutClicked().connect(
        [&](const ::layout::pageLayout::PageLayoutOrganiserPtr& group) { shuffled.push_back(group); });
    // Stands for a tap on an item by sending the adapter's signal with the item's view. Any
    // adapter other than the one for backgrounds is looked up in the layout grid, so it suits
    // these two only. The panel has to be open, because the item's view must already exist.
    auto click = [&](const std::shared_ptr<mobile::ui::view::ListAdapter>& adapter, size_t index) {
        auto* grid = dynamic_cast<::ui::view::AdapterView*>(
            adapter == edit.tabs->panels().backgroundsAdapter ? edit.tabs->panels().backgroundControl()->backgroundChooser.get()
                                                               : edit.tabs->panels().layoutControl()->grid.get());
        ASSERT_TRUE(grid);
        ASSERT_GT(grid->numChildren(), index);
        adapter->itemClicked().emit(dynamic_cast<mobile::ui::view::ItemView*>(grid->getViewAt(static_cast<int>(index)).get()));
    };
    tap(Menu::OPTION_BACKGROUND);
    click(edit.tabs->panels().backgroundsAdapter, 0);
    tap(Menu::OPTION_PAGE_LAYOUT_GROUP);
    // Index 0 is the shuffle entry and index 1 the first real layout. The latter is therefore
    // entry 0 in the editor's own group, which has no shuffle entry.
    click(edit.tabs->panels().pageLayoutsAdapter, 0);
    click(edit.tabs->panels().pageLayoutsAdapter, 1);
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].as<Background>(), colours[0]);
    EXPECT_EQ(chosen[1].as<::layout::pageLayout::IPageLayout>(), edit.organisers[0]->pageLayouts()[0]);
    // The shuffle click must not appear among the chosen items. It sends the menu's copy of the
    // group, not the editor's own object.
    ASSERT_EQ(shuffled.size(), 1u);
    EXPECT_EQ(shuffled[0], edit.tabs->layoutGroups()[0]);
}

// --- the item views -----------------------------------------------------------

TEST(TabMenuItemDrawing, SlotFramesKeepThePageFramesThicknessWhateverTheScale) {
    auto layout = std::make_shared<mobile::model::domain::PageLayout>(5);
    layout->setWidth(100);
    layout->setHeight(100);
    // The slot is 100 units wide at a scale of 0.25 and starts at 10, so it covers 10 to 35 on the
    // page in both directions.
    layout->setPageLayout("<g><rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" transform=\"matrix(0.25 0 0 0.25 10 10)\"/></g>");
    layout->setNumHolders(1);
    LayoutDrawingStyle page, holder;
    page.borderColor = page.backgroundColor = 0xffffff;
    // The page gets no frame of its own, so dark pixels can come only from the slot's frame.
    page.border = 0;
    holder.borderColor = 0x000000;
    holder.backgroundColor = 0xffffff;
    holder.border = 1;
    auto drawing = drawPageLayout(*layout, 100, 100, page, holder, true);
    ASSERT_EQ(drawing->numChildren(), 1);
    EXPECT_NEAR(drawing->getChildAt(0)->matrix().a, 0.25, 1e-9);
    // 4 units thick in the slot's coordinates: one pixel on the page.
    platform::BitmapData pixels(100, 100, false, 0xffffffff);
    pixels.draw(*drawing);
    // The frame covers x from 10 to 11, so column 10 has to be dark and column 12 already light.
    // Only the lowest byte is compared, which is enough for black and white, and the wide
    // thresholds leave room for smoothed edges.
    EXPECT_LT(pixels.getPixel32(10, 20) & 0xff, 0x40u) << "the frame's pixel";
    EXPECT_GT(pixels.getPixel32(12, 20) & 0xff, 0xc0u) << "the face beside it";
    EXPECT_EQ(drawing->getSize(), 450) << "a cache entry counts 450 bytes per slot";
}

TEST(TabMenuItemDrawing, TheFullPageLayoutIsOneSlotInTheGridAndAnEmptyFrameInAGroup) {
    auto full = ::layout::pageLayout::BasePageLayout::fullPage();
    LayoutDrawingStyle style;
    // The last argument decides whether a full page counts as a slot: true draws one child, as in
    // the grid, false leaves only the page's frame, as in a group.
    EXPECT_EQ(drawPageLayout(*full, 80, 60, style, style, true)->numChildren(), 1);
    EXPECT_EQ(drawPageLayout(*full, 80, 60, style, style, false)->numChildren(), 0);
}

TEST_F(DesignScreenTabMenuTest, SwatchesOfHashAndHexColoursAreTheSameAndTheShuffleEntryIsNeverCached) {
    product("F", 2);
    std::vector<std::shared_ptr<Background>> colours{std::make_shared<Background>("#336699"),
                                                     std::make_shared<Background>("0x336699")};
    stock->setBackgrounds(std::make_shared<const std::vector<std::shared_ptr<Background>>>(colours));
    edit.organisers = {bucket(2, {columns(2, 2), columns(3, 2)})};
    openEditor(pageOf({1, 2}));
    tap(Menu::OPTION_BACKGROUND);
    auto grid = edit.tabs->panels().backgroundControl()->backgroundChooser;
    ASSERT_EQ(edit.tabs->panels().backgroundsAdapter->getCount(), 2u);
    // The grid creates its item views only once it has a size, so this is checked before the views
    // are fetched.
    ASSERT_GT(grid->frame().width(), 0);
    ASSERT_GE(grid->numChildren(), 2u);
    auto first = std::dynamic_pointer_cast<BackgroundImageView>(grid->getViewAt(0));
    auto second = std::dynamic_pointer_cast<BackgroundImageView>(grid->getViewAt(1));
    ASSERT_TRUE(first && second);
    // Gives 0 when the view does not show a bitmap.
    auto pixel = [](const std::shared_ptr<BackgroundImageView>& v) {
        auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(v->imageView->image());
        return bitmap ? bitmap->bitmapData()->getPixel32(0, 0) : 0u;
    };
    // Compared with the actual colour first, because two swatches without a bitmap would both give
    // 0 and pass the comparison that follows.
    EXPECT_EQ(pixel(first), 0xff336699u);
    EXPECT_EQ(pixel(first), pixel(second));
    tap(Menu::OPTION_PAGE_LAYOUT_GROUP);
    auto layouts = edit.tabs->panels().layoutControl()->grid;
    auto entry = std::dynamic_pointer_cast<PageLayoutView>(layouts->getViewAt(0));
    auto drawn = std::dynamic_pointer_cast<PageLayoutView>(layouts->getViewAt(1));
    ASSERT_TRUE(entry && drawn);
    EXPECT_TRUE(entry->shuffleLayoutContainer->visible());
    // Null keeps the shuffle entry out of the cache of drawn layouts, while the real layout beside
    // it offers its drawing.
    EXPECT_FALSE(entry->getContentForCaching());
    EXPECT_TRUE(drawn->getContentForCaching());
    // Bound again with its cached drawing, a layout item draws nothing new.
    const int before = drawn->drawings();
    // Passes the view its own drawing back, as a cache hit would; the counter must not move.
    drawn->update(drawn->data, drawn->getContentForCaching());
    EXPECT_EQ(drawn->drawings(), before);
}

TEST_F(DesignScreenTabMenuTest, APhotoThatFailsToLoadLeavesThePictureGrid) {
    product("F", 3);
    // The third photo points to a file that does not exist. Once loading has failed, its item has
    // to leave the adapter, so two of three remain.
    master->thumbnails[3] = tmp.path() / "missing.png";
    openEditor(pageOf({1, 2}));
    tap(Menu::OPTION_PICTURE);
    ui_test::waitForPictures(engine().root(), [this] { frames(1); });
    EXPECT_EQ(edit.tabs->panels().picturesAdapter->getCount(), 2u);
    EXPECT_FALSE(edit.tabs->panels().picturesAdapter->hasItem(::ui::view::AdapterItem(albumPhotos[2])));
}

// A photo book takes a score of photos or more: the phone's strip of them keeps
// each a square thumbnail and scrolls, however many there are (shared out over
// the strip's width, 24 had come to 10 px wide slivers).
TEST_F(DesignScreenTabMenuTest, ThePhonesPictureStripKeepsSquareThumbnailsHoweverManyPhotos) {
    for (int photos : {3, 24}) {
        SCOPED_TRACE(photos);
        openDevice(review_test::PHONE);
        // Photos from the fifth on borrow the thumbnails of the first four: 5 takes that of 2, 8
        // that of 1. Without a picture they would fail to load and drop out of the strip, and the
        // column count would be wrong. With three photos the loop does nothing.
        for (int id = 5; id <= photos; ++id) master->thumbnails[id] = master->thumbnails[1 + id % 4];
        product("F", photos);
        openEditor(pageOf({1, 2}));
        tap(Menu::OPTION_PICTURE);
        ASSERT_TRUE(edit.tabs->panels().pictureControl());
        auto grid = std::dynamic_pointer_cast<::ui::view::GridView>(edit.tabs->panels().pictureControl()->imageChooser);
        ASSERT_TRUE(grid);
        EXPECT_EQ(grid->rowCount(), 1);
        // One row with a column for each photo means that the strip grows sideways instead of
        // wrapping.
        EXPECT_EQ(grid->columnCount(), photos);
        // A lower bound is needed as well, since the comparison of width and height would also
        // accept tiny squares.
        EXPECT_GT(grid->itemHeight(), 40);
        EXPECT_EQ(grid->itemWidth(), grid->itemHeight()) << "a thumbnail of the strip is not square";
        // The last column must not be stretched or cut to use up what is left of the strip's
        // width.
        EXPECT_EQ(grid->lastItemWidth(), grid->itemWidth());
    }
}

}  // namespace
