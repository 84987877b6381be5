// Renders a test page editor over a page with photos: the editing screen,
// each tab panel (layout groups, layouts with the shuffle entry and a
// turned slot, designs in a category, pictures with ticks, background
// colours), on phones in both orientations and on tablets, to
// build/review/{phone,tablet}/page-editing.
#include <gtest/gtest.h>

#include "support/ReviewPicture.h"
#include "mobile/module/product/util/PageEditingFixture.h"
#include "mobile/module/product/view/designScreenTabMenu/TabMenuItemViews.h"
#include "mobile/module/product/view/designScreenTabMenu/TabMenuPanels.h"
#include "layout/pageLayout/BasePageLayout.h"
#include "mobile/ui/ReviewPictures.h"
#include "ui/WaitForPictures.h"

namespace {

using namespace page_editing_test;
using mobile::model::transient::Background;
using mobile::model::transient::DesignTemplate;
using mobile::model::transient::DesignTemplateCategory;
using Menu = mobile::module::product::view::designScreenTabMenu::DesignScreenTabMenu;
namespace fs = std::filesystem;

// A layout whose second slot is turned a little.
std::shared_ptr<mobile::model::domain::PageLayout> turned(int id) {
    auto layout = std::make_shared<mobile::model::domain::PageLayout>(id);
    layout->setWidth(400);
    layout->setHeight(300);
    // The matrix turns the second slot by about 8 degrees (cosine 0.990, sine 0.139) around its
    // own centre. That centre is x 230 + 70 = 300, y 60 + 90 = 150, and it maps to 297 - 20.85 +
    // 23.9, about 300, and 41.7 + 148.5 - 40.3, about 150, so the slot stays in place.
    layout->setPageLayout("<g><rect x=\"20\" y=\"20\" width=\"170\" height=\"260\"/>"
                          "<rect x=\"230\" y=\"60\" width=\"140\" height=\"180\" transform=\"matrix(0.990 0.139 -0.139 0.990 23.9 -40.3)\"/></g>");
    // Set by hand, so it has to agree with the number of rects in the SVG above.
    layout->setNumHolders(2);
    return layout;
}

class PageEditingReviewTest : public PageEditingTest {
protected:
    // Lets the screen settle, fits the page, waits for its pictures and only then takes the
    // snapshot. A failed assertion leaves this method alone, so the caller goes on to the next
    // panel.
    void shoot(const std::string& device, const std::string& name) {
        frames(6);
        advance(400);
        fitPage();
        // The callback runs a frame at a time, so the editor keeps moving on while the wait lasts.
        ui_test::waitForPictures(engine().root(), [this] { frames(1); });
        frames(8);
        auto picture = stage->snapshot();
        ASSERT_TRUE(picture);
        // Relative to the working directory, so where the pictures land depends on where the test
        // is started.
        const fs::path folder = fs::current_path() / "review" / device / "page-editing";
        fs::create_directories(folder);
        const fs::path made = folder / (name + ".png");
        test_support::writeReviewPicture(*picture, made);
    }
    void tab(const char* option) {
        edit.tabs->tabs()->setSelection(::ui::view::AdapterItem(option));
        edit.tabs->updateTabControl(option);
    }
    // Stocks the backgrounds, designs and layouts first, then opens the editor over them and walks
    // through the tabs, with one picture for each state.
    void renderAll(const review_test::Device& device, bool landscape) {
        openDevice(device, landscape);
        // Both phone runs write into the same folder; without the suffix, landscape would
        // overwrite the portrait pictures.
        const std::string suffix = landscape ? "-landscape" : "";
        product("C", 4);
        std::vector<std::shared_ptr<Background>> colours;
        // One colour is written with "#" and the others with "0x", so both spellings reach
        // Background.
        for (const char* c : {"0xffffff", "0xf2e6d9", "0x336699", "0x2e7d32", "0xc62828", "0x212121", "#ffcc00", "0x8e24aa"})
            colours.push_back(std::make_shared<Background>(c));
        stock->setBackgrounds(std::make_shared<const std::vector<std::shared_ptr<Background>>>(colours));
        auto category = std::make_shared<DesignTemplateCategory>();
        category->name = "Birthdays";
        for (int i = 1; i <= 3; ++i) {
            auto t = std::make_shared<DesignTemplate>();
            t->templateId = "b" + std::to_string(i);
            t->name = "Birthday " + std::to_string(i);
            category->addChildTemplate(t);
        }
        auto summer = std::make_shared<DesignTemplateCategory>();
        summer->name = "Summer";
        // Only the first category has templates; "Summer" stays empty and is there as a second
        // entry.
        templates->list = {category, summer};
        edit.organisers = {
            std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
                1, std::vector<::layout::pageLayout::IPageLayoutPtr>{::layout::pageLayout::BasePageLayout::fullPage(), columns(81, 1)}),
            std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
                2, std::vector<::layout::pageLayout::IPageLayoutPtr>{columns(82, 2), turned(83), columns(84, 2, 300, 300)}),
            std::make_shared<::layout::pageLayout::PageLayoutOrganiser>(
                3, std::vector<::layout::pageLayout::IPageLayoutPtr>{columns(85, 3)})};
        openEditor(pageOf({1, 2}));
        const std::string name = device.name;
        shoot(name, "editing-screen" + suffix);
        tab(Menu::OPTION_PAGE_LAYOUT_GROUP);
        shoot(name, "layout-groups" + suffix);
        // The two-photo group, as a tap on it.
        auto* grid = edit.tabs->panels().groupControl()->grid.get();
        // Finds the group by its holder count and not by its position; rows of another type fail
        // the cast and are skipped. With no match nothing is emitted, and the next picture is
        // taken of the panel as it stands.
        for (const auto& row : grid->children())
            if (auto group = std::dynamic_pointer_cast<mobile::module::product::view::designScreenTabMenu::PageLayoutGroupView>(row);
                group && group->pageLayoutOrganiser && group->pageLayoutOrganiser->numHolders() == 2)
                edit.tabs->panels().pageLayoutsOrganiserAdapter->itemClicked().emit(group.get());
        shoot(name, "layouts-with-shuffle" + suffix);
        tab(Menu::OPTION_DESIGN_TEMPLATE_GROUP);
        frames(4);
        // Has to be the same object that was put into the template list above.
        edit.tabs->panels().enterCategory(category);
        shoot(name, "designs-in-a-category" + suffix);
        tab(Menu::OPTION_PICTURE);
        shoot(name, "pictures-with-ticks" + suffix);
        tab(Menu::OPTION_BACKGROUND);
        shoot(name, "backgrounds" + suffix);
        // The pictures are not compared with anything here; this checks only that a panel is still
        // open after the last tab.
        EXPECT_TRUE(edit.tabs->currentPanel());
    }
};

// Three runs of six pictures each, 18 files in all.
TEST_F(PageEditingReviewTest, RendersTheEditorAndEveryPanel) {
    renderAll(review_test::PHONE, false);
    renderAll(review_test::PHONE, true);
    renderAll(review_test::TABLET, false);
}

}  // namespace
