/*
 * Checks the list adapter behind a scroll picker: the highest index that may be selected, the
 * selected item, and the signals that announce changes to either. Each test starts with a fresh
 * adapter without items and fills it when it needs some. Listeners are connected after the setup
 * calls, so that they hear only the changes under test. The adapter must be disposed before the
 * toolkit fixture is torn down.
 */
#include "platform/framework/Injector.h"
#include "mobile/module/ui/ScrollListAdapter.h"

#include <gtest/gtest.h>

#include "mobile/ui/view/InflaterFixture.h"
#include "ui/view/ScrollPickerView.h"

namespace mobile::module::ui {
namespace {

using Item = ::ui::view::AdapterItem;

class ScrollListAdapterTest : public ::mobile::ui::test::InflaterTest {
protected:
    void SetUp() override {
        InflaterTest::SetUp();
        startEngine(320, 480);
        sheet("");
        load();
        // Made through the injector, as every screen's adapter is.
        injector.mapValue<::mobile::ui::view::ViewInflater>(
            std::shared_ptr<::mobile::ui::view::ViewInflater>(inflater.get(), [](::mobile::ui::view::ViewInflater*) {}));
        adapter = std::make_shared<ScrollListAdapter>(injector);
        adapter->setConfig(::mobile::ui::view::ListConfig(
            ::mobile::ui::view::ClassRegistry::shared().of<::mobile::ui::view::ItemView>()));
    }
    // The disposal test has already disposed the adapter when this runs, so dispose() must bear a
    // second call.
    void TearDown() override {
        adapter->dispose();
        InflaterTest::TearDown();
    }
    // Each item's value equals its index, so fill(5) gives the items 0 to 4.
    void fill(int count) {
        auto items = std::make_shared<::mobile::ui::view::ItemList>();
        for (int i = 0; i < count; ++i) items->emplace_back(i);
        adapter->setItems(items);
    }

    // Its pointer to the inflater has a deleter that does nothing, because the base fixture owns
    // the inflater.
    platform::Injector injector;
    std::shared_ptr<ScrollListAdapter> adapter;
};

TEST_F(ScrollListAdapterTest, WithoutALimitTheLastIndexIsSelectable) {
    EXPECT_EQ(adapter->maxIndexSelectable(), -1);
    fill(5);
    EXPECT_EQ(adapter->maxIndexSelectable(), 4);
    adapter->setMaxIndexSelectable(2);
    EXPECT_EQ(adapter->maxIndexSelectable(), 2);
}

TEST_F(ScrollListAdapterTest, ANewLimitIsAnnouncedOnce) {
    fill(5);
    adapter->setMaxIndexSelectable(3);  // nobody listens yet
    std::vector<int> told;
    adapter->maxIndexSelectableChanged().connect([&](int limit) { told.push_back(limit); });
    // The limit is already 3, so nothing is told. The -1 that follows is passed on as given, not
    // as the last index, 4.
    adapter->setMaxIndexSelectable(3);
    adapter->setMaxIndexSelectable(1);
    adapter->setMaxIndexSelectable(-1);
    EXPECT_EQ(told, (std::vector<int>{1, -1}));
}

TEST_F(ScrollListAdapterTest, ANewSelectionIsAnnouncedOnceWithTheItem) {
    fill(5);
    std::vector<std::string> told;
    adapter->selectionChanged().connect([&](const Item& item) { told.push_back(item.toString()); });
    adapter->setSelectedItem(Item(2));
    adapter->setSelectedItem(Item(2));
    ::mobile::ui::view::ListAdapter& base = *adapter;
    base.setSelectedItem(Item(4));  // through the toolkit's adapter too
    EXPECT_EQ(told, (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(adapter->selectedItem(), Item(4));
}

TEST_F(ScrollListAdapterTest, DisposalEmptiesBothSignals) {
    int told = 0;
    adapter->selectionChanged().connect([&](const Item&) { ++told; });
    adapter->maxIndexSelectableChanged().connect([&](int) { ++told; });
    adapter->dispose();
    adapter->setSelectedItem(Item(1));
    adapter->setMaxIndexSelectable(1);
    EXPECT_EQ(told, 0);
}

TEST_F(ScrollListAdapterTest, AScrollPickerTakesIt) {
    fill(5);
    auto picker = std::make_shared<::ui::view::ScrollPickerView>(ui_test::linearLayout(100, 300), nullptr);
    EXPECT_NO_THROW(picker->setAdapter(adapter));
    // Detaches the adapter before TearDown() disposes it.
    picker->setAdapter(nullptr);
}

}  // namespace
}  // namespace mobile::module::ui
