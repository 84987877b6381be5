/*
 * Shows an adapter's items through a limited set of row views that are pooled and bound again as
 * the list scrolls. Setting an adapter or reloading moves the rows into pools; measuring then
 * establishes the content size, and rendering or scrolling computes the visible stretch and passes
 * it to updateVisibleItems. children_ holds the rows on display, viewCache_ the spare ones by view
 * type, and cacheMap_ remembers which view last showed an item, in both places. Header and
 * background live outside children_. Adapter views inside other scrolling containers also watch
 * those, so that they fill just the rows near the outer window.
 */
#include "ui/view/AdapterView.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "ui/UIEngine.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/view/ScrollWindows.h"

namespace ui::view {

using layout::Layout;
using layout::LinearLayout;

#ifdef NDEBUG
// The duplicate check asks the adapter for each item in a range and builds a map of them, so it
// starts switched off in builds with NDEBUG.
bool AdapterView::checkDuplicateItems = false;
#else
bool AdapterView::checkDuplicateItems = true;
#endif

AdapterView::AdapterView(layout::LinearLayoutPtr linearLayout, style::StylePtr style)
    : ViewContainer(linearLayout ? linearLayout : std::make_shared<LinearLayout>(), std::move(style)) {}

// The adapter holds a plain pointer to this view, so it must be detached here or its next
// notification would reach a dead object. Header and background are released only if they still
// name this view as their parent.
AdapterView::~AdapterView() {
    if (adapter_) adapter_->detachView(this);
    if (headerView_ && headerView_->parent() == this) headerView_->setParent(nullptr);
    if (backgroundView_ && backgroundView_->parent() == this) backgroundView_->setParent(nullptr);
}

// The layout may be of another class, in which case the cast fails and a default LinearLayout
// stands in, so callers can use the reference without a check.
const LinearLayout& AdapterView::linearLayout() const {
    static const LinearLayout fallback;
    auto* linear = dynamic_cast<const LinearLayout*>(layoutParams().get());
    return linear ? *linear : fallback;
}

int AdapterView::orientation() const { return linearLayout().orientation; }

// The structural changes below are refused because children_ has to agree with cacheMap_ and the
// pools; a row added or removed from outside would have no entry there.
void AdapterView::refuse() {
    throw std::logic_error("Invalid operation. Use the adapter property to make changes to this AdapterView");
}

void AdapterView::addView(const ViewPtr&) { refuse(); }
void AdapterView::addViewAt(const ViewPtr&, int) { refuse(); }
void AdapterView::swapViews(const ViewPtr&, const ViewPtr&) { refuse(); }
void AdapterView::swapViewsAt(int, int) { refuse(); }
void AdapterView::setViewIndex(const View*, int) { refuse(); }
void AdapterView::removeView(const View*) { refuse(); }
void AdapterView::removeViewAt(int) { refuse(); }

// --- adapter ------------------------------------------------------------------

void AdapterView::setAdapter(const AdapterPtr& value) {
    if (value == adapter_ || disposed()) return;
    AdapterPtr previous = adapter_;
    if (previous) previous->detachView(this);
    // The views still on display go into the old pools first, so that they
    // are disposed with them rather than lost.
    takeAllItemViewsOff();
    clearPools();
    adapter_ = value;
    if (adapter_) {
        // The number of view types is read later, in reloadItems, once the adapter has at least
        // one item. Until then the pools keep their single default slot.
        isConfigured_ = false;
        adapter_->attachView(this);
    } else {
        isConfigured_ = true;
        isMultiType_ = false;
        onAdapterConfigured();
    }
    onAdapterChanged(previous);
    reloadItems();
}

void AdapterView::clearPools() {
    // leavingRows_ holds plain pointers to views that the pools own, so it must be emptied before
    // those views are disposed and released.
    detachLeftRows();
    std::vector<ViewPool> pools;
    // The pools are moved to a local and the maps cleared before the first dispose, so code that
    // runs during a dispose finds no view that is about to go. One empty pool stays, because slot
    // 0 is used without a size check.
    pools.swap(viewCache_);
    viewCache_.assign(1, {});
    childLayouts_.clear();
    cacheMap_.clear();
    for (auto& pool : pools)
        for (auto& view : pool)
            if (view) view->dispose();
}

// Needs a non-null adapter_. An adapter with three view types gets three pools and three empty
// prototype slots; with one type everything goes through pool 0.
void AdapterView::configure() {
    const unsigned types = adapter_->getViewTypeCount();
    if (types == 0) throw std::logic_error("Adapter must specify at least 1 view type");
    viewCache_.assign(types > 1 ? types : 1, {});
    childLayouts_.assign(types, nullptr);
    isMultiType_ = types > 1;
    isConfigured_ = true;
    onAdapterConfigured();
}

// Clearing isContentSizeValid_ makes onScrollUpdated stop before it places rows, so the new data
// is not shown with the old geometry before the next measurement.
void AdapterView::reloadItems() {
    if (disposed()) return;
    if (!isConfigured_ && adapter_ && adapter_->getCount() > 0) configure();
    isContentSizeValid_ = false;
    takeAllItemViewsOff();
    invalidateDisplay();
    invalidateLayout();
}

// --- pools --------------------------------------------------------------------

void AdapterView::placeAside(const ViewPtr& view) {
    if (!isMultiType_) {
        viewCache_[0].push_back(view);
        return;
    }
    // A view does not carry its type, so the type is found by comparing layout pointers with the
    // prototypes. Views of one type must therefore share the very same layout object; an equal
    // copy matches no pool. Where two types share a layout, the higher type wins.
    const auto& layout = view->layoutParams();
    for (size_t t = childLayouts_.size(); t-- > 0;) {
        if (childLayouts_[t] && childLayouts_[t] == layout) {
            viewCache_[t].push_back(view);
            return;
        }
    }
    // No prototype layout: the view belongs to no pool and is let go.
    for (auto it = cacheMap_.begin(); it != cacheMap_.end();) {
        if (it->second == view)
            it = cacheMap_.erase(it);
        else
            ++it;
    }
    view->dispose();
}

// Going from last to first matters because the pools hand out their last view first: rows A, B, C
// are stored as C, B, A, so A is taken first again. The entries in cacheMap_ stay, which lets an
// item get back the view that showed it.
void AdapterView::takeAllItemViewsOff() {
    std::vector<ViewPtr> views;
    views.swap(children_);
    for (size_t i = views.size(); i-- > 0;) {
        const ViewPtr& child = views[i];
        child->removeDisplay();
        child->setParent(nullptr);
        placeAside(child);
    }
}

size_t AdapterView::pooledViewCount() const {
    size_t n = 0;
    for (const auto& pool : viewCache_) n += pool.size();
    return n;
}

// Gives the layout shared by the views of the item's type. The first request for a type builds a
// real view at this position to learn it. That view goes into the pool and is recorded under its
// item, so a later takeFromCache for the item finds it instead of making a second one.
layout::LayoutPtr AdapterView::getChildLayout(int position) {
    const unsigned type = adapter_->getItemViewType(position);
    if (type >= childLayouts_.size())
        throw std::logic_error("Invalid item view type. Type has to be less than " +
                               std::to_string(childLayouts_.size()));
    if (!childLayouts_[type]) {
        ViewPtr view = bindView(position, nullptr);
        childLayouts_[type] = view->layoutParams();
        getCacheForType(type).push_back(view);
        cacheMap_[adapter_->getItem(position)] = view;
    }
    return childLayouts_[type];
}

// Unlike getChildLayout this builds nothing and does not throw: an unknown type, or one without a
// prototype so far, gives null.
const layout::LayoutPtr& AdapterView::prototypeLayout(unsigned type) const {
    static const layout::LayoutPtr none;
    return type < childLayouts_.size() ? childLayouts_[type] : none;
}

AdapterView::ViewPool& AdapterView::getCacheForType(unsigned type) {
    if (isMultiType_ && type < viewCache_.size()) return viewCache_[type];
    return viewCache_[0];
}

// Prefers the view that last showed the item, since it needs the least rebinding, and falls back
// to another view of the pool. Null tells the caller that a new view has to be made.
ViewPtr AdapterView::takeFromCache(const AdapterItem& item, ViewPool& cachedViews) {
    auto found = cacheMap_.find(item);
    if (found != cacheMap_.end()) {
        ViewPtr view = found->second;
        auto at = std::find(cachedViews.begin(), cachedViews.end(), view);
        if (at != cachedViews.end()) {
            cachedViews.erase(at);
            return view;
        }
        // The view lies in another type's pool (the item changed its view
        // type) or is gone: it must not be offered for this one.
        if (view->parent() != this) cacheMap_.erase(found);
    }
    if (cachedViews.empty()) return nullptr;
    ViewPtr view = cachedViews.back();
    cachedViews.pop_back();
    // The view taken still belongs to another item in cacheMap_. That entry has to go, or two
    // items would lead to one view once it is bound again.
    for (auto it = cacheMap_.begin(); it != cacheMap_.end(); ++it) {
        if (it->second == view) {
            // The map node is kept rather than freed, so that addViewForItem can fill it again
            // without an allocation while scrolling. Its key and view are cleared so that it does
            // not keep the old item and view alive.
            spareEntry_ = cacheMap_.extract(it);
            spareEntry_.key() = AdapterItem();
            spareEntry_.mapped() = nullptr;
            break;
        }
    }
    return view;
}

int AdapterView::indexInChildren(const View* view) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == view) return static_cast<int>(i);
    return -1;
}

// Tells whether the item is already on display and, if so, moves its view within children_ instead
// of binding one again. With rows A, B, C, D and D wanted at 1, D is erased from 3 and inserted at
// 1, giving A, D, B, C. A pooled view still has an entry, hence the parent test.
bool AdapterView::hasViewForItem(const AdapterItem& item, int newIndex) {
    auto found = cacheMap_.find(item);
    if (found == cacheMap_.end()) return false;
    const ViewPtr view = found->second;
    if (view->parent() != this) return false;
    const int old = indexInChildren(view.get());
    if (old < 0) return false;
    const int last = static_cast<int>(children_.size()) - 1;
    const int wanted = std::min(newIndex, last);
    if (wanted != old) {
        children_.erase(children_.begin() + old);
        const int at = wanted > old ? wanted - 1 : wanted;
        children_.insert(children_.begin() + std::clamp(at, 0, static_cast<int>(children_.size())), view);
    }
    return true;
}

// An index outside the current rows, negative ones included, appends the child.
void AdapterView::addViewForItem(const ViewPtr& child, const AdapterItem& item, int index) {
    if (index < 0 || index >= static_cast<int>(children_.size()))
        children_.push_back(child);
    else
        children_.insert(children_.begin() + index, child);
    // An item seen before keeps its entry and is pointed at the new child; otherwise the node
    // spared by takeFromCache is used first, and a new one is allocated only without it.
    auto entry = cacheMap_.find(item);
    if (entry != cacheMap_.end()) {
        entry->second = child;
    } else if (!spareEntry_.empty()) {
        spareEntry_.key() = item;
        spareEntry_.mapped() = child;
        cacheMap_.insert(std::move(spareEntry_));
    } else {
        cacheMap_.emplace(item, child);
    }
    child->setParent(this);
    child->render();
    // content_ is null until the first render has made the display. A row that left and came back
    // in the same pass still has its object in content_, so nothing is added for it.
    if (content_) {
        auto obj = child->renderedView();
        if (obj && obj->parent() != content_) content_->addChild(obj);
    }
}

// Moves the row to the pool but leaves its display object in place until detachLeftRows, so that a
// row reused in the same pass need not be taken off and put back. The cacheMap_ entry stays as
// well, for the item's return.
void AdapterView::removeViewForItem(const AdapterItem& item, ViewPool& cachedViews) {
    auto found = cacheMap_.find(item);
    if (found == cacheMap_.end()) return;
    const ViewPtr view = found->second;
    if (view->parent() != this) return;
    const int index = indexInChildren(view.get());
    if (index < 0) return;
    children_.erase(children_.begin() + index);
    leavingRows_.push_back(view.get());
    view->setParent(nullptr);
    cachedViews.push_back(view);
}

void AdapterView::detachLeftRows() {
    // A row whose parent is this view again was reused during the pass and must stay visible; the
    // others lose their display object now.
    for (View* row : leavingRows_)
        if (row->parent() != this) row->removeDisplay();
    leavingRows_.clear();
}

ViewPtr AdapterView::bindView(int position, const ViewPtr& convertView) {
    ViewPtr view = adapter_->getView(position, convertView, *this);
    if (!view)
        throw std::logic_error(adapter_->toString() + " gave no view for position " + std::to_string(position));
    return view;
}

// Two equal items would share one cacheMap_ entry and so one view. Both ends of the range are
// included: with the same item at 2 and 5, the emplace at 5 fails and the message names both
// positions.
void AdapterView::checkDistinctItems(int first, int last) const {
    if (!checkDuplicateItems || !adapter_ || first > last) return;
    std::unordered_map<AdapterItem, int, AdapterItemHash> seen;
    seen.reserve(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i) {
        AdapterItem item = adapter_->getItem(i);
        auto [at, inserted] = seen.emplace(item, i);
        if (!inserted)
            throw std::logic_error(adapter_->toString() + " offers the item " + item.toString() +
                                   " at the positions " + std::to_string(at->second) + " and " +
                                   std::to_string(i));
    }
}

// Pooled views keep their entries, so having one does not prove that the item is on display; the
// parent does.
ViewPtr AdapterView::viewForItem(const AdapterItem& item) const {
    auto found = cacheMap_.find(item);
    if (found == cacheMap_.end() || found->second->parent() != this) return nullptr;
    return found->second;
}

// --- scrolling ----------------------------------------------------------------

int AdapterView::getItemPosition(const AdapterItem&) { return 0; }

// With a display the item becomes a position right away. Before the first render the item itself
// is kept, and onRender works out its position then.
void AdapterView::scrollToItem(const AdapterItem& item, bool animate) {
    if (!adapter_ || adapter_->getCount() == 0 || item.isNone()) return;
    if (display_) {
        const int position = getItemPosition(item);
        // A position before 0 (a scroll picker's first rows) is applied at
        // once when the view is current, as any other position is.
        if (position < 0 && !renderNeeded() && swipeManager_ && swipeManager_->canScroll()) {
            // Minus one stands for no pending position, so a negative target cannot wait for a
            // render like the others. What was pending is cleared and the swipe manager is told
            // directly.
            ScrollableView::scrollTo(-1);
            scrollItem_ = {};
            swipeManager_->scrollTo(position, true, animate);
            return;
        }
        scrollItem_ = {};
        animateScroll_ = animate;
        ScrollableView::scrollTo(position, animate);
        return;
    }
    scrollItem_ = item;
    ScrollableView::scrollTo(-1);
    animateScroll_ = animate;
}

void AdapterView::scrollTo(int scrollPosition, bool animate) {
    if (!adapter_ || adapter_->getCount() == 0) return;
    // onRender prefers a pending item to a pending position, so an older item request has to be
    // dropped or it would win over this newer call.
    scrollItem_ = {};
    animateScroll_ = animate;
    ScrollableView::scrollTo(scrollPosition, animate);
}

// --- scroll windows -----------------------------------------------------------

namespace {

int scrollAlong(const AdapterView& view) {
    return view.isVertical() ? Layout::SCROLL_VERTICAL : Layout::SCROLL_HORIZONTAL;
}

// The adapter views that watch a scrolling container's window.
struct WindowWatchers {
    struct Watcher {
        // The weak pointer keeps the list from prolonging the view's life. The callback made in
        // onRender captures the view as a plain pointer, so it may run only while this has been
        // locked.
        std::weak_ptr<View> view;
        std::function<void()> moved;
    };
    std::vector<Watcher> watchers;
    std::weak_ptr<interaction::SwipeManager> source;
    platform::ScopedConnection scrolled;
};

// Every scrolling container with watchers (frame-loop thread only); never
// destroyed, so that containers outliving static destruction find it.
std::unordered_map<const ViewContainer*, WindowWatchers>& windowWatchers() {
    // The keys are plain addresses, so containerGone has to remove a container's entry; otherwise
    // a later container at the same address would inherit its watchers.
    static auto* all = new std::unordered_map<const ViewContainer*, WindowWatchers>();
    return *all;
}

bool isInside(const View& view, const ViewContainer& container) {
    for (const ViewContainer* p = view.parent(); p; p = p->parent())
        if (p == &container) return true;
    return false;
}

// Connects to the container's swipe manager once. The same manager on a later render changes
// nothing, while a new display with another manager leads to a new connection. Without a
// scrollable display it waits for a later call.
void followScrolls(ViewContainer& container, WindowWatchers& entry, display::ViewContainerDisplay* display) {
    auto manager = display && display->canScroll() ? display->swipeManager() : nullptr;
    if (!manager || manager == entry.source.lock()) return;
    entry.source = manager;
    entry.scrolled = manager->scrollUpdated().connect(
        container.tracker(), [&container](interaction::SwipeManager*) { scroll_windows::containerLaidOut(container); });
}

// Asks the containers scrolling along the view's axis to report their window.
void watchScrollingAncestors(AdapterView& view, const std::function<void()>& moved) {
    const int along = scrollAlong(view);
    for (ViewContainer* p = view.parent(); p; p = p->parent()) {
        if (p->layoutParams()->scrollDirection != along) continue;
        auto& entry = windowWatchers()[p];
        // Rendering calls this again and again, so a view already on the list is not added twice.
        const bool known = std::any_of(entry.watchers.begin(), entry.watchers.end(),
                                       [&](const WindowWatchers::Watcher& w) { return w.view.lock().get() == &view; });
        if (!known) entry.watchers.push_back({view.weak_from_this(), moved});
        followScrolls(*p, entry, p->containerDisplay());
    }
}

// The stretch along the axis, from the view's start edge, that the
// containers scrolling along its axis show of it or hold within one window's
// length before and after what they show (rows there are ready before a
// scroll reaches them): [0, extent] when none scrolls; empty (first above
// second) when the view lies outside that reach.
std::pair<int, int> ancestorWindow(const AdapterView& view, int extent) {
    // For a view 5000 long that starts at 200 in a container 600 high scrolled to 1000, from
    // becomes 1000 - 600 - 200 = 200 and to becomes 1000 + 1200 - 200 = 2000. Several scrolling
    // ancestors narrow the stretch one after the other.
    const layout::Axis axis = view.axis();
    const int along = scrollAlong(view);
    int from = 0;
    int to = extent;
    // The view's start edge in the content of the ancestor looked at.
    int offset = layout::along(axis, view.frame().x(), view.frame().y());
    for (const ViewContainer* p = view.parent(); p; p = p->parent()) {
        if (p->layoutParams()->scrollDirection == along) {
            const int scroll = p->scrollPosition();
            const int window = layout::along(axis, p->frame().width(), p->frame().height());
            from = std::max(from, scroll - window - offset);
            to = std::min(to, scroll + 2 * window - offset);
            // Takes the offset from the container's content to its visible frame; adding the
            // container's own position below then gives the offset in the next ancestor's content.
            // In the example 200 becomes -800, and -750 if the container itself sits at 50.
            offset -= scroll;
        }
        offset += layout::along(axis, p->frame().x(), p->frame().y());
    }
    return {from, to};
}

}  // namespace

namespace scroll_windows {

void containerLaidOut(ViewContainer& container) {
    auto& all = windowWatchers();
    if (all.empty()) return;
    auto found = all.find(&container);
    if (found == all.end()) return;
    // Called outside the entry: a watcher may add watchers or end the container.
    std::vector<std::pair<std::shared_ptr<View>, std::function<void()>>> alive;
    // Watchers that are gone, disposed or no longer inside the container are dropped here, so a
    // view moved elsewhere needs no call to sign off. The shared pointers in alive keep the
    // remaining views in existence while the callbacks run.
    std::erase_if(found->second.watchers, [&](const WindowWatchers::Watcher& w) {
        auto view = w.view.lock();
        if (!view || view->disposed() || !isInside(*view, container)) return true;
        alive.emplace_back(std::move(view), w.moved);
        return false;
    });
    if (found->second.watchers.empty()) all.erase(found);
    // Tested again because an earlier callback in this loop may have disposed a later view.
    for (const auto& [view, moved] : alive)
        if (!view->disposed()) moved();
}

// A container may have had no display when its watchers signed up, so the connection to its swipe
// manager is tried again once it has rendered.
void containerRendered(ViewContainer& container, display::ViewContainerDisplay& display) {
    auto& all = windowWatchers();
    if (all.empty()) return;
    auto found = all.find(&container);
    if (found != all.end()) followScrolls(container, found->second, &display);
}

void containerGone(const ViewContainer& container) {
    auto& all = windowWatchers();
    if (!all.empty()) all.erase(&container);
}

}  // namespace scroll_windows

// The engine lock is taken and released under this view's address, so calls have to alternate; the
// caller makes the change only when the state differs, and onDispose releases a lock still held.
void AdapterView::setFastScrolling(bool value) {
    isFastScrolling_ = value;
    if (value)
        UIEngine::sharedEngine().lockForUIExpensiveOperation(this);
    else
        UIEngine::sharedEngine().unlockUIExpensiveOperation(this);
}

void AdapterView::onScrollUpdated() {
    if (disposed() || !adapter_ || !isConfigured_ || adapter_->getCount() == 0) return;
    const int scrolled = swipeManager_ ? swipeManager_->scrollPosition() : 0;
    const int extent = layout::normalize(axis(), measuredSize()).main;
    // Inside a scrolling container only the rows in and near its window are
    // laid out: a long list that wraps its content costs a few screenfuls.
    const auto [shownFrom, shownTo] = ancestorWindow(*this, extent);
    // Turns the stretch of the view into positions in its content. Scrolled to 300 with an extent
    // of 500 and no scrolling ancestor, the window runs from 300 to 801.
    int start = scrolled + shownFrom;
    int end = scrolled + shownTo + 1;
    // Both ends go to a position of about 536 million, far beyond the rows of a usual list. The
    // division by 4 leaves room to add sizes to it without overflowing an int.
    if (shownFrom > shownTo) start = end = std::numeric_limits<int>::max() / 4;  // nothing on display
    const bool fast = swipeManager_ && swipeManager_->isFastScrolling();
    // Done before the geometry test below, so that the engine lock still follows the scroll speed
    // while a measurement is pending.
    if (fast != isFastScrolling_) setFastScrolling(fast);
    // Until the next measurement the geometry of changed data is unknown.
    if (!isContentSizeValid_) return;
    try {
        updateVisibleItems(start, end);
    } catch (...) {
        // The rows already taken out must lose their display objects even when the adapter throws;
        // otherwise they would stay visible and leavingRows_ would keep plain pointers to them.
        detachLeftRows();
        throw;
    }
    detachLeftRows();
}

// --- header and background ----------------------------------------------------

namespace {
// Takes a view from wherever it is, an adapter view's header or background included.
void leaveFormerParent(const ViewPtr& view) {
    auto* parent = view->parent();
    if (!parent) return;
    if (auto* adapterView = dynamic_cast<AdapterView*>(parent)) {
        // Header and background are held in their own fields, not in children_, so they leave
        // through their setters, which clear the field and, for a header, restore the layout.
        // False keeps the view from being disposed, as it is about to be used elsewhere.
        if (adapterView->headerView() == view) {
            adapterView->setHeaderView(nullptr, false);
            return;
        }
        if (adapterView->backgroundView() == view) {
            adapterView->setBackgroundView(nullptr, false);
            return;
        }
    }
    view->removeFromParent();
}
}  // namespace

void AdapterView::setHeaderView(const ViewPtr& header, bool disposePrevious) {
    if (header == headerView_) return;
    // The height becomes the top padding of the list, so it has to be known before measuring. The
    // test comes before the first change, so a refused header leaves the former one in place.
    if (header && header->layoutParams()->height <= 0)
        throw std::invalid_argument("The header view of an AdapterView needs an explicit pixel height, not " +
                                    std::to_string(header->layoutParams()->height));
    // The local pointer keeps the former header alive after the field is cleared, until its
    // display object has been taken out and it has been disposed if that was asked for.
    if (ViewPtr former = headerView_) {
        headerView_.reset();
        former->setParent(nullptr);
        if (content_) {
            auto obj = former->renderedView();
            if (obj && obj->parent() == content_) content_->removeChild(obj);
        }
        if (disposePrevious) former->dispose();
    }
    if (!header) {
        // Without a header the list goes back to the layout it had before the first one, including
        // its own top padding.
        if (originalLayout_) {
            setLayoutParams(originalLayout_);
            originalLayout_.reset();
        }
    } else {
        leaveFormerParent(header);
        const int h = header->layoutParams()->height;
        // The other three sides always come from the view's own layout.
        const layout::LayoutPtr& own = originalLayout_ ? originalLayout_ : layoutParams();
        // The header's height replaces the top padding and is not added to it. With own padding of
        // 10 top, 4 bottom and 8 at the sides, a header 60 high gives 60, 4, 8, 8; exchanging it
        // for one 40 high gives 40, 4, 8, 8.
        const geom::Bounds pad = *(own->padding ? own->padding : Layout::NO_PADDING);
        if (!originalLayout_) {
            // The padding is changed on a clone, because the original layout object may be shared
            // with other views and is needed unchanged to restore it later.
            originalLayout_ = layoutParams();
            layout::LayoutPtr clone = originalLayout_->clone();
            clone->padding = geom::makeBounds(h, pad.bottom, pad.left, pad.right);
            setLayoutParams(clone);
        } else {
            layoutParams()->padding = geom::makeBounds(h, pad.bottom, pad.left, pad.right);
        }
        headerView_ = header;
        header->setParent(this);
    }
    // The rows start below the header, so their positions and the content size have to be worked
    // out afresh.
    isContentSizeValid_ = false;
    takeAllItemViewsOff();
    invalidateDisplay();
    invalidateLayout();
}

void AdapterView::setBackgroundView(const ViewPtr& bgView, bool disposePrevious) {
    if (bgView == backgroundView_) return;
    if (ViewPtr former = backgroundView_) {
        backgroundView_.reset();
        former->setParent(nullptr);
        if (content_) {
            auto obj = former->renderedView();
            if (obj && obj->parent() == content_) content_->removeChild(obj);
        }
        if (disposePrevious) former->dispose();
    }
    if (!bgView) return;
    // The background takes no room from the items, so unlike a change of header this keeps the
    // content size and the rows.
    leaveFormerParent(bgView);
    backgroundView_ = bgView;
    bgView->setParent(this);
    invalidateDisplay();
    invalidateLayout();
}

// --- measure and layout -------------------------------------------------------

void AdapterView::measureChildren(int, int, int, int) {}

void AdapterView::onMeasure(bool changedConstraints, int widthConstraint, int heightConstraint) {
    const Layout& lp = *layoutParams();
    const geom::Bounds& margin = *(lp.margin ? lp.margin : Layout::NO_MARGIN);
    int width = lp.width;
    int height = lp.height;
    if (changedConstraints) {
        // Rows and content size belong to the old constraints, so both are given up and the rows
        // return through the pools.
        isContentSizeValid_ = false;
        takeAllItemViewsOff();
        invalidateDisplay();
    }
    if (width != Layout::WRAP_CONTENT)
        width = calculateDimension(width, widthConstraint, lp.minWidth, margin.left, margin.right);
    if (height != Layout::WRAP_CONTENT)
        height = calculateDimension(height, heightConstraint, lp.minHeight, margin.top, margin.bottom);
    if (width == Layout::WRAP_CONTENT || height == Layout::WRAP_CONTENT) {
        // The content has to be measured before a wrapping dimension can be known; 0 is passed for
        // that dimension and the fixed one as it is.
        measureContent(width == Layout::WRAP_CONTENT ? 0 : width, height == Layout::WRAP_CONTENT ? 0 : height);
        if (width == Layout::WRAP_CONTENT) width = calculateDimension(contentSize().width, widthConstraint, lp.minWidth);
        if (height == Layout::WRAP_CONTENT)
            height = calculateDimension(contentSize().height, heightConstraint, lp.minHeight);
    }
    setMeasuredDimensions(width, height);
    // If the wrapping case above has measured already, the valid flag makes this return at once;
    // with two fixed dimensions this is the call that measures.
    measureContent(width, height);

    if (backgroundView_) {
        const geom::BoundsPtr p = adjustedPadding();
        backgroundView_->measure(std::max(0, width - p->left - p->right), std::max(0, height - p->top - p->bottom));
    }
    if (headerView_) headerView_->measure(width, headerView_->layoutParams()->height);
    // With the same constraints the rows are still in place, so those that ask for it are measured
    // again at their current size. The loop runs over a copy, so a change of children_ during a
    // measure does not disturb it.
    if (!changedConstraints) {
        for (auto& child : std::vector<ViewPtr>(children_))
            if (child->layoutNeeded()) child->measure(child->frame().width(), child->frame().height());
    }
}

void AdapterView::measureContent(int parentWidthConstraint, int parentHeightConstraint) {
    if (isContentSizeValid_) return;
    // Set before the items are measured, so that a reload triggered by the adapter meanwhile can
    // clear it again and have the effect last.
    isContentSizeValid_ = true;
    if (!adapter_ || !isConfigured_ || adapter_->getCount() == 0) {
        // An empty list is as large as its padding: 40 top, 4 bottom and 8 at each side give 16 by
        // 44. A header's height is part of the top padding, so it keeps its room.
        const geom::Bounds& p = *(layoutParams()->padding ? layoutParams()->padding : Layout::NO_PADDING);
        contentSize() = geom::Size(p.left + p.right, p.top + p.bottom);
        return;
    }
    measureItems(parentWidthConstraint, parentHeightConstraint);
}

void AdapterView::layoutDecoration(View& decoration, const geom::Bounds& padding) {
    const auto& lp = decoration.layoutParams();
    const geom::Bounds& m = *(lp->margin ? lp->margin : Layout::NO_MARGIN);
    const geom::Size& size = decoration.measuredSize();
    int heightExtent = frame().height();
    if (layoutParams()->height == Layout::WRAP_CONTENT && parent()) heightExtent = parent()->frame().height();
    const int x = calculateChildPosition(padding.left, padding.right, m.left, m.right, size.width, frame().width());
    const int y = calculateChildPosition(padding.top, padding.bottom, m.top, m.bottom, size.height, heightExtent);
    decoration.layout(x, y, size.width, size.height);
}

void AdapterView::onLayout(bool) {
    if (backgroundView_) layoutDecoration(*backgroundView_, *adjustedPadding());
    // The list's top padding is the header's own height, so applying it here would push the header
    // down by itself; it is placed without padding.
    if (headerView_) layoutDecoration(*headerView_, *Layout::NO_PADDING);
    for (auto& child : std::vector<ViewPtr>(children_)) {
        // The rows are laid out at the frame they already have; this step does not decide where an
        // item goes.
        const geom::Rect& f = child->frame();
        child->layout(f.x(), f.y(), f.width(), f.height());
    }
}

// --- render -------------------------------------------------------------------

std::shared_ptr<display::ViewContainerDisplay> AdapterView::createViewContainerDisplay(int scrollDirection) {
    return std::make_shared<display::ViewContainerDisplay>(scrollDirection, 0, true);
}

void AdapterView::updateContainerDisplay(display::ViewContainerDisplay& display, bool changedSize) {
    display.update(frame(), changedSize, style(), contentSize());
}

std::shared_ptr<display::ViewContainerDisplay> AdapterView::createDisplay() {
    return createViewContainerDisplay(isVertical() ? Layout::SCROLL_VERTICAL : Layout::SCROLL_HORIZONTAL);
}

display::IDisplayPtr AdapterView::onRender(const display::IDisplayPtr&, bool changedSize) {
    // The display and the scroll connection are made once, on the first render, and kept for later
    // ones.
    if (!display_) {
        display_ = createDisplay();
        content_ = &display_->content();
        swipeManager_ = display_->swipeManager();
        if (swipeManager_)
            scrollConnection_ = swipeManager_->scrollUpdated().connect(
                tracker(), [this](interaction::SwipeManager*) { onScrollUpdated(); });
    }
    platform::DisplayObjectPtr backgroundObject;
    if (backgroundView_) {
        backgroundView_->render();
        backgroundObject = backgroundView_->renderedView();
        if (backgroundObject && backgroundObject->parent() != content_) content_->addChildAt(backgroundObject, 0);
    }
    if (headerView_) {
        headerView_->render();
        auto obj = headerView_->renderedView();
        if (obj && obj->parent() != content_) {
            const bool below = backgroundObject && backgroundObject->parent() == content_;
            // The header goes right after the background, at index 1, or at 0 without one; the
            // limit to numChildren keeps the index within the container. Rows are appended behind
            // both.
            content_->addChildAt(obj, std::min(below ? 1 : 0, content_->numChildren()));
        }
    }
    updateContainerDisplay(*display_, changedSize);
    watchScrollingAncestors(*this, [this] {
        // When a render is due it calls onScrollUpdated itself, so the outer scroll need not do
        // the work twice.
        if (display_ && !renderNeeded()) onScrollUpdated();
    });
    if (adapter_ && isConfigured_ && adapter_->getCount() > 0) {
        if (swipeManager_) {
            if (scrollItem_)
                swipeManager_->scrollTo(getItemPosition(scrollItem_), false, animateScroll_);
            else if (pendingScrollPosition() != -1)
                swipeManager_->scrollTo(pendingScrollPosition(), false, animateScroll_);
        }
        // Called directly because the rows must also be filled when the scroll position has not
        // changed and the swipe manager may have nothing to report.
        onScrollUpdated();
    }
    // Scroll requests hold for one render. They are cleared even if the adapter was empty, so an
    // old request does not move the list once items arrive.
    scrollItem_ = {};
    ScrollableView::scrollTo(-1);
    animateScroll_ = false;
    return display_;
}

void AdapterView::addRenderedChild(View& child) {
    // Before the first render there is no container to add to; onRender and addViewForItem add the
    // objects later. The positions chosen below keep the same order as in onRender.
    if (!content_) return;
    auto obj = child.renderedView();
    if (!obj || obj->parent() == content_) return;
    if (&child == backgroundView_.get()) {
        content_->addChildAt(obj, 0);
    } else if (&child == headerView_.get()) {
        auto bg = backgroundView_ ? backgroundView_->renderedView() : nullptr;
        content_->addChildAt(obj, std::min(bg && bg->parent() == content_ ? 1 : 0, content_->numChildren()));
    } else {
        content_->addChild(obj);
    }
}

// --- root and disposal --------------------------------------------------------

void AdapterView::onRootChanged(RootContainer* oldRoot) {
    // The background and the header follow the root before the items; the
    // container's hand-down does the work for them as for its children.
    std::vector<ViewPtr> items;
    items.swap(children_);
    if (backgroundView_) children_.push_back(backgroundView_);
    if (headerView_) children_.push_back(headerView_);
    children_.insert(children_.end(), items.begin(), items.end());
    try {
        ViewContainer::onRootChanged(oldRoot);
    } catch (...) {
        // Puts the real rows back before the error travels on; otherwise header and background
        // would remain in children_ and be pooled as rows.
        children_.swap(items);
        throw;
    }
    children_.swap(items);
}

void AdapterView::onDispose() {
    // Detached first, so that the adapter no longer notifies this view while its pools are being
    // taken apart.
    if (adapter_) adapter_->detachView(this);
    clearPools();
    // A view disposed in the middle of a fast scroll would otherwise leave the engine locked under
    // its address.
    if (isFastScrolling_) {
        isFastScrolling_ = false;
        UIEngine::sharedEngine().unlockUIExpensiveOperation(this);
    }
    scrollConnection_.disconnect();
    ViewContainer::onDispose();
}

// --- views under a point ------------------------------------------------------

ViewPtr AdapterView::viewUnderCoordinates(double stageX, double stageY, bool closest) {
    auto own = renderedView();
    if (!own) return nullptr;
    const platform::Point local = own->globalToLocal({stageX, stageY});
    ViewPtr best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& child : children_) {
        auto obj = child->renderedView();
        if (!obj) continue;
        const platform::Rectangle b = obj->getBounds(own.get());
        // A row that contains the point ends the search at once, also when the closest one is
        // asked for; distances matter only when the point misses the rows looked at so far.
        if (b.contains(local.x, local.y)) return child;
        if (closest) {
            const double dx = b.x + b.width / 2 - local.x;
            const double dy = b.y + b.height / 2 - local.y;
            // Squared distances to the row centres are enough for comparing. For a point at 50,
            // 130, a centre at 50, 100 gives 900 and one at 50, 170 gives 1600, so the first is
            // closer. On a tie the earlier row stays.
            const double d = dx * dx + dy * dy;
            if (d < bestDistance) {
                bestDistance = d;
                best = child;
            }
        }
    }
    return closest ? best : nullptr;
}

ViewPtr AdapterView::getViewUnderCoordinates(double stageX, double stageY) {
    return viewUnderCoordinates(stageX, stageY, false);
}

ViewPtr AdapterView::getClosestViewUnderCoordinates(double stageX, double stageY) {
    return viewUnderCoordinates(stageX, stageY, true);
}

}  // namespace ui::view
