#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Signal.h"
#include "ui/display/ViewContainerDisplay.h"
#include "ui/layout/Axis.h"
#include "ui/layout/LinearLayout.h"
#include "ui/view/Adapter.h"
#include "ui/Badge.h"
#include "ui/view/AdapterItem.h"
#include "ui/view/ViewContainer.h"

namespace ui::interaction {
class SwipeManager;
}

namespace ui::view {

// A view that shows a long collection of items through a small, recycled set
// of item views. It always scrolls along the orientation of its LinearLayout,
// keeps views on display only for the items in the visible range, parks the
// views that leave the range in pools (one per view type, last in first out)
// and hands them back to the adapter for reuse. It can carry a header view
// that scrolls with the items (in the top padding) and a background view
// behind them; neither counts as a child.
//
// The geometry is the subclasses' (lists, pickers, grids): they measure the
// items and bring the views on display in line with the visible range, using
// the pool operations below. Children are always exactly the item views on
// display, in ascending item order.
class AdapterView : public ViewContainer {
public:
    using ViewPool = std::vector<ViewPtr>;

    AdapterView(layout::LinearLayoutPtr linearLayout, style::StylePtr style);
    ~AdapterView() override;

    // Whether an adapter offering one item at two visible positions fails
    // with std::logic_error (a programming error). On in debug builds.
    static bool checkDuplicateItems;

    const AdapterPtr& adapter() const { return adapter_; }
    // Replaces the adapter: the item views on display are taken off, every
    // pooled view is disposed and the pools, prototype layouts and item map
    // are discarded; then the view starts over with the new adapter.
    void setAdapter(const AdapterPtr& value);

    // ORIENTATION_HORIZONTAL 1 or ORIENTATION_VERTICAL 2 of the linear layout.
    int orientation() const;
    bool isVertical() const { return orientation() == layout::LinearLayout::ORIENTATION_VERTICAL; }
    // The axis the items run along.
    layout::Axis axis() const { return isVertical() ? layout::Axis::VERTICAL : layout::Axis::HORIZONTAL; }
    // Null until the first render.
    const std::shared_ptr<interaction::SwipeManager>& swipeManager() const { return swipeManager_; }

    // Scrolls so that the item stands at the start edge (at the next render
    // before the first one). Nothing without items or for no item.
    void scrollToItem(const AdapterItem& item, bool animate = false);
    void scrollTo(int scrollPosition, bool animate = false) final;

    // The header's layout height must be an explicit pixel height (else
    // std::invalid_argument); the view's top padding becomes that height.
    void setHeaderView(const ViewPtr& headerView, bool disposePrevious = true);
    void setBackgroundView(const ViewPtr& bgView, bool disposePrevious = true);
    const ViewPtr& headerView() const { return headerView_; }
    const ViewPtr& backgroundView() const { return backgroundView_; }

    // The item view on display whose bounds contain the stage point, or null;
    // the closest one (by the centre of its bounds) when none contains it.
    ViewPtr getViewUnderCoordinates(double stageX, double stageY);
    ViewPtr getClosestViewUnderCoordinates(double stageX, double stageY);
    // The view showing the item while it is on display, else null.
    ViewPtr viewForItem(const AdapterItem& item) const;

    // The child-list operations are the adapter's: each throws
    // std::logic_error "Invalid operation. Use the adapter property to make
    // changes to this AdapterView".
    void addView(const ViewPtr& view) override;
    void addViewAt(const ViewPtr& view, int index) override;
    void swapViews(const ViewPtr& view1, const ViewPtr& view2) override;
    void swapViewsAt(int index1, int index2) override;
    void setViewIndex(const View* view, int index) override;
    void setViewIndex(const ViewPtr& view, int index) { setViewIndex(view.get(), index); }
    void removeView(const View* view) override;
    void removeView(const ViewPtr& view) { removeView(view.get()); }
    void removeViewAt(int index) override;

    // --- engine-internal ----------------------------------------------------
    // Called by Adapter::notifyDataChanged.
    void adapterDataChanged(Badge<Adapter>) { reloadItems(); }
    // Keeps an item view's rendered object where it lies in the content layer
    // (above the background and header), appending it when it is absent.
    void addRenderedChild(View& child) override;
    // Introspection for tests and diagnostics.
    size_t pooledViewCount() const;
    bool isConfigured() const { return isConfigured_; }
    bool holdsExpensiveOperationLock() const { return isFastScrolling_; }

protected:
    bool isMultiType() const { return isMultiType_; }
    // The number of view types of the configured adapter (0 before).
    unsigned viewTypeCount() const { return static_cast<unsigned>(childLayouts_.size()); }
    // The prototype layout of a view type, or null before its first view.
    const layout::LayoutPtr& prototypeLayout(unsigned type) const;
    // Makes the display at the first render: depth 0 and a swipe manager
    // from the start. The scroll picker makes its own display here.
    virtual std::shared_ptr<display::ViewContainerDisplay> createViewContainerDisplay(int scrollDirection);
    // Updates the display in each render (a subclass with its own kind of
    // display updates it as that kind).
    virtual void updateContainerDisplay(display::ViewContainerDisplay& display, bool changedSize);
    // The scroll position that shows an item; 0 in the base.
    virtual int getItemPosition(const AdapterItem& item);
    virtual void onAdapterChanged(const AdapterPtr& oldAdapter) { (void)oldAdapter; }
    // After the view types were read (and after the adapter was set to null).
    virtual void onAdapterConfigured() {}
    // Measures the items and sets contentSize; called only with items.
    virtual void measureItems(int width, int height) {
        (void)width;
        (void)height;
    }
    // Brings the item views on display in line with the visible range.
    virtual void updateVisibleItems(int visibleStart, int visibleEnd) {
        (void)visibleStart;
        (void)visibleEnd;
    }

    // The prototype layout of the view type of `position` (made from the
    // first view of the type, which then waits in the pool).
    layout::LayoutPtr getChildLayout(int position);
    // The pool of a view type (the single pool with one type).
    ViewPool& getCacheForType(unsigned type);
    // A view to offer the adapter as convertView, or null.
    ViewPtr takeFromCache(const AdapterItem& item, ViewPool& cachedViews);
    // Whether the item's view is on display, moving it to slot `newIndex`.
    bool hasViewForItem(const AdapterItem& item, int newIndex);
    // Puts a new item view on display at slot `index` and renders it.
    void addViewForItem(const ViewPtr& child, const AdapterItem& item, int index);
    // Takes an item's view off display into `cachedViews`.
    void removeViewForItem(const AdapterItem& item, ViewPool& cachedViews);
    // Asks the adapter for the view of a position (convertView may be null);
    // fails clearly when the adapter gives none.
    ViewPtr bindView(int position, const ViewPtr& convertView);
    // With checkDuplicateItems, fails when two positions of first..last hold
    // the same item.
    void checkDistinctItems(int first, int last) const;
    // The border-adjusted padding of the current layout and style.
    geom::BoundsPtr itemPadding() const { return adjustedPadding(); }
    const layout::LinearLayout& linearLayout() const;
    // The display's content layer (after the first render).
    display::Container* contentLayer() const { return content_; }

    void onMeasure(bool changedConstraints, int widthConstraint, int heightConstraint) override;
    void measureChildren(int widthConstraint, int heightConstraint, int parentWidthConstraint,
                         int parentHeightConstraint) final;
    void measureContent(int parentWidthConstraint, int parentHeightConstraint) override;
    void onLayout(bool changedSize) override;
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) final;
    void onDispose() override;
    void onRootChanged(RootContainer* oldRoot) final;
    std::shared_ptr<display::ViewContainerDisplay> createDisplay() override;

private:
    void takeAllItemViewsOff();
    void clearPools();
    void configure();
    void onScrollUpdated();
    void setFastScrolling(bool value);
    void placeAside(const ViewPtr& view);
    void reloadItems();
    void detachLeftRows();
    void layoutDecoration(View& decoration, const geom::Bounds& padding);
    ViewPtr viewUnderCoordinates(double stageX, double stageY, bool closest);
    int indexInChildren(const View* view) const;
    [[noreturn]] static void refuse();

    AdapterPtr adapter_;
    bool isConfigured_ = true;
    bool isMultiType_ = false;
    std::vector<ViewPool> viewCache_{1};
    std::vector<layout::LayoutPtr> childLayouts_;
    using CacheMap = std::unordered_map<AdapterItem, ViewPtr, AdapterItemHash>;
    CacheMap cacheMap_;
    // The entry of a view handed out for another item, kept for that item's
    // entry so that recycling a row allocates nothing.
    CacheMap::node_type spareEntry_;
    // Rows taken off during an update of the visible range keep their
    // displays on the content layer until it ends: a row reused in the same
    // update stays attached; the others are detached then.
    std::vector<View*> leavingRows_;
    bool isContentSizeValid_ = false;
    std::shared_ptr<interaction::SwipeManager> swipeManager_;
    display::Container* content_ = nullptr;
    std::shared_ptr<display::ViewContainerDisplay> display_;
    platform::ScopedConnection scrollConnection_;
    bool isFastScrolling_ = false;
    AdapterItem scrollItem_;
    bool animateScroll_ = false;
    ViewPtr headerView_;
    ViewPtr backgroundView_;
    layout::LayoutPtr originalLayout_;
};

using AdapterViewPtr = std::shared_ptr<AdapterView>;

}  // namespace ui::view
