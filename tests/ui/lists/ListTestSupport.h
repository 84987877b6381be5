#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/UITestSupport.h"
#include "ui/layout/Layout.h"
#include "ui/view/Adapter.h"
#include "ui/view/AdapterItem.h"
#include "ui/view/AdapterView.h"

// Adapters for the list, grid and picker tests: items by value, item views
// made from one shared layout per view type, every getView recorded.
namespace list_test {

using ui::layout::Layout;
using ui::layout::LayoutPtr;
using ui::view::AdapterItem;
using ui::view::AdapterView;
using ui::view::ViewPtr;

// An item view; `item` is what it was last bound to.
class Row : public ui_test::ProbeView {
public:
    using ProbeView::ProbeView;
    AdapterItem item;
    int position = -1;
};

struct Bind {
    int position;
    ui::view::View* convertView;
    ui::view::View* result;
};

class TestAdapter : public ui::view::Adapter {
public:
    explicit TestAdapter(int count = 0, LayoutPtr layout = std::make_shared<Layout>(Layout::FILL_AVAILABLE, 100)) {
        layouts.push_back(std::move(layout));
        setCount(count);
    }

    std::vector<AdapterItem> items;
    std::vector<LayoutPtr> layouts;  // one per view type
    std::function<unsigned(int)> typeOf;
    unsigned types = 1;
    int created = 0;
    std::vector<Bind> binds;
    std::vector<std::shared_ptr<Row>> made;
    // Rows draw a background, so they have bounds and take the pointer.
    ui::style::StylePtr rowStyle = [] {
        auto s = std::make_shared<ui::style::Style>();
        s->backgroundColor = 0xCCCCCC;
        return s;
    }();

    void setCount(int n) {
        items.clear();
        for (int i = 0; i < n; ++i) items.emplace_back(i);
    }

    unsigned getCount() const override { return static_cast<unsigned>(items.size()); }
    AdapterItem getItem(int position) const override {
        return position >= 0 && position < static_cast<int>(items.size()) ? items[position] : AdapterItem();
    }
    unsigned getViewTypeCount() const override { return types; }
    unsigned getItemViewType(int position) const override { return typeOf ? typeOf(position) : 0; }
    ViewPtr getView(int position, const ViewPtr& convertView, AdapterView&) override {
        std::shared_ptr<Row> row = std::dynamic_pointer_cast<Row>(convertView);
        if (!row) {
            const unsigned type = getItemViewType(position);
            row = std::make_shared<Row>(layouts[type < layouts.size() ? type : 0], rowStyle);
            ++created;
            made.push_back(row);
        }
        row->item = getItem(position);
        row->position = position;
        binds.push_back({position, convertView.get(), row.get()});
        return row;
    }
};

// The items shown by an adapter view's children, in child order.
inline std::vector<int> shownPositions(const ui::view::ViewContainer& view) {
    std::vector<int> out;
    for (const auto& child : view.children()) {
        auto row = std::dynamic_pointer_cast<Row>(child);
        out.push_back(row ? row->position : -1);
    }
    return out;
}

inline std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

}  // namespace list_test
