/*
 * Tests a colour picker button and the grid it opens, using the application's own layouts. place()
 * puts the picker on a page with red selected, open() clicks it and waits for the grid, and pick()
 * emits the adapter's item click for a swatch; colours the picker announces are gathered in
 * `changes`. The remaining tests cover the panel's position, the conversion of items to colours
 * and the pixels that are drawn.
 */
#include "mobile/ui/controls/ColorPicker.h"

#include <gtest/gtest.h>

#include "mobile/ui/AppInflaterTest.h"
#include "mobile/ui/controls/ColorView.h"
#include "mobile/ui/view/AppRootBounds.h"
#include "support/ErrorText.h"

namespace mobile::ui::controls {
namespace {

using Item = ::ui::view::AdapterItem;
using test_support::errorOf;

// The shipped picker and colour grid on a phone screen (288 by 384 pixels).
class ColorPickerTest : public test::AppInflaterTest {
protected:
    void SetUp() override {
        AppInflaterTest::SetUp();
        Dialogue::setBackKeyController(keys);
        picker = inflater->inflate<ColorPicker>();
        ASSERT_TRUE(picker && picker->colorView);
        adapter = std::make_shared<view::ListAdapter>(*inflater);
        // The order matters: pick() uses 0 for red, 1 for green and 2 for blue. No colour is
        // selected yet, which the test of the refusal needs.
        adapter->setItems(std::make_shared<view::ItemList>(view::ItemList{0xFF0000u, 0x00FF00u, 0x0000FFu}));
    }
    void TearDown() override {
        picker->dispose();
        picker.reset();
        Dialogue::setBackKeyController(nullptr);
        AppInflaterTest::TearDown();
    }
    using Dialogue = dialogues::Dialogue;
    // The picker on the screen at (left, top), set to red.
    void place(int left, int top) {
        auto page = std::make_shared<::ui::view::ViewContainer>(ui_test::fixedLayout(width, height), nullptr);
        picker->layoutParams()->margin = ::ui::geom::makeBounds(top, ::ui::layout::Layout::MARGIN_NONE, left,
                                                                 ::ui::layout::Layout::MARGIN_NONE);
        page->addView(picker);
        // The selection has to come before setAdapter(), which refuses an adapter without one.
        adapter->setSelectedItem(Item(0xFF0000u));
        picker->setAdapter(adapter);
        // Connected after the adapter is set, so the initial red is not among the recorded
        // changes.
        picker->colorChanged().connect([this](std::uint32_t c) { changes.push_back(c); });
        engine().addContentViewAt(page);
        frames(2);
    }
    // Returns after the opening transition, so the grid's final margins and swatches can be read
    // directly.
    std::shared_ptr<ColorPickerList> open() {
        picker->clicked()->emit(picker.get());
        frames(2);
        advance(1000);
        return picker->openedList();
    }
    // Stands for a tap on the swatch with this zero-based index, and runs the closing transition
    // to its end.
    void pick(const std::shared_ptr<ColorPickerList>& list, int index) {
        auto swatch = std::dynamic_pointer_cast<ColorView>(list->colorsGrid->getViewAt(index));
        ASSERT_TRUE(swatch);
        adapter->itemClicked().emit(swatch.get());
        advance(1000);
    }

    std::shared_ptr<dialogues::BackKeyHandlers> keys = std::make_shared<dialogues::BackKeyHandlers>();
    std::shared_ptr<ColorPicker> picker;
    std::shared_ptr<view::ListAdapter> adapter;
    std::vector<std::uint32_t> changes;
};

TEST_F(ColorPickerTest, AnAdapterWithoutASelectedColourIsRefused) {
    EXPECT_EQ(errorOf([&] { picker->setAdapter(adapter); }), "A selected color has to be set in the adapter");
    // The refused adapter leaves no trace: the picker still has its initial colour, 0.
    EXPECT_EQ(picker->color(), 0u);
}

TEST_F(ColorPickerTest, ChoosingAnotherColourSelectsAndDispatchesIt) {
    place(10, 10);
    EXPECT_EQ(picker->color(), 0xFF0000u);
    auto list = open();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->colorsGrid->numChildren(), 3u);
    pick(list, 2);
    EXPECT_EQ(changes, (std::vector<std::uint32_t>{0x0000FFu}));
    EXPECT_EQ(picker->color(), 0x0000FFu);
    EXPECT_TRUE(list->disposed());
}

TEST_F(ColorPickerTest, TheSameColourOrClosingDispatchesNothing) {
    place(10, 10);
    // Three ways to close without a change: choosing the red that is already set, the close button
    // and the back key. The grid is opened afresh for each.
    pick(open(), 0);
    auto list = open();
    list->closeButton->clicked()->emit(list->closeButton.get());
    advance(1000);
    list = open();
    EXPECT_TRUE(keys->pressBackKey());
    advance(1000);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(picker->color(), 0xFF0000u);
}

TEST_F(ColorPickerTest, ThePanelIsCentredOnThePickerAndKeptOnTheScreen) {
    place(width - 30, 10);  // at the right edge
    auto list = open();
    const auto& margin = *list->gridContainer->layoutParams()->margin;
    // The picker starts 30 pixels from the right edge, so a wider panel centred on it would stick
    // out. Its left margin is pulled back until its right side meets the edge.
    EXPECT_EQ(margin.left, width - list->gridContainer->layoutParams()->width);
    EXPECT_EQ(list->gridContainer->frame().x() + list->gridContainer->frame().width(), width);
    EXPECT_EQ(margin.top, 0);  // centred on a picker near the top it would start above the screen
}

TEST_F(ColorPickerTest, NearTheTopLeftCornerTheMarginsAreZero) {
    place(0, 0);
    auto list = open();
    const auto& margin = *list->gridContainer->layoutParams()->margin;
    // Centred on a picker in the corner, a larger panel would start at negative coordinates; both
    // margins stop at 0.
    EXPECT_EQ(margin.left, 0);
    EXPECT_EQ(margin.top, 0);
}

TEST_F(ColorPickerTest, ASwatchTakesWholeUnsignedNumbersOnly) {
    // 4294967295 is the largest 32-bit unsigned value and passes unchanged, even as a double. One
    // more gives 0, as do a negative number, a fraction, a text and an empty item: nothing is
    // wrapped, rounded or parsed.
    const std::vector<std::pair<Item, std::uint32_t>> cases{
        {Item(0x123456u), 0x123456u}, {Item(4294967295.0), 4294967295u}, {Item(4294967296.0), 0u},
        {Item(-1), 0u},               {Item(1.5), 0u},                   {Item("#ff0000"), 0u},
        {Item(), 0u}};
    for (const auto& [item, expected] : cases) EXPECT_EQ(colorOf(item), expected) << item.toString();
}

TEST_F(ColorPickerTest, TheButtonAndTheSwatchesShowTheirColours) {
    place(10, 10);
    // Runs a frame first so that a colour just set has been drawn. The point a third of the way in
    // keeps clear of the view's edges, and the mask drops the alpha byte so the result compares
    // with plain RGB.
    auto pixelAt = [&](const ::ui::view::View& view) {
        frames(1);
        auto b = view::boundsInAppRoot(view);
        return stage->snapshot()->getPixel32(static_cast<int>(b.x + b.width / 3), static_cast<int>(b.y + b.height / 3)) &
               0xFFFFFF;
    };
    EXPECT_EQ(pixelAt(*picker->colorView), 0xFF0000u);
    auto list = open();
    auto swatch = std::dynamic_pointer_cast<ColorView>(list->colorsGrid->getViewAt(2));
    ASSERT_TRUE(swatch);
    EXPECT_EQ(pixelAt(*swatch->colorHolder), 0x0000FFu);
    // Choosing green has to reach the button's drawing too, not just the value that color()
    // returns.
    pick(list, 1);
    EXPECT_EQ(pixelAt(*picker->colorView), 0x00FF00u);
}

}  // namespace
}  // namespace mobile::ui::controls
