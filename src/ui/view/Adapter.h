#pragma once

#include <memory>
#include <string>

#include "ui/view/AdapterItem.h"
#include "ui/view/ViewFwd.h"

namespace ui::view {

class AdapterView;
class Adapter;
using AdapterPtr = std::shared_ptr<Adapter>;

// The data side of an adapter view: it counts the items, hands out each item
// and makes or rebinds the view that shows it. Every operation may be
// overridden. An adapter serves one adapter view at a time: attaching it to a
// second view makes that one hear notifyDataChanged.
//
// The adapter must call notifyDataChanged after every change of its count,
// its items or their view types; the view reads it only during its passes and
// callbacks, and reads getViewTypeCount once per adapter.
class Adapter : public std::enable_shared_from_this<Adapter> {
public:
    Adapter() = default;
    virtual ~Adapter();
    Adapter(const Adapter&) = delete;
    Adapter& operator=(const Adapter&) = delete;

    virtual unsigned getCount() const { return 0; }
    virtual AdapterItem getItem(int position) const {
        (void)position;
        return {};
    }
    // The view that shows the item at `position`. `convertView` is a detached
    // view of the same view type (the one that last showed this item when it
    // is still pooled, else any pooled one) or null; rebind and return it, or
    // return a new view. The answer must be a view.
    virtual ViewPtr getView(int position, const ViewPtr& convertView, AdapterView& parent) {
        (void)position;
        (void)convertView;
        (void)parent;
        return nullptr;
    }
    virtual unsigned getViewTypeCount() const { return 1; }
    // Below getViewTypeCount().
    virtual unsigned getItemViewType(int position) const {
        (void)position;
        return 0;
    }
    // The position of an item, for the screens (-1: none).
    virtual int getItemIndex(const AdapterItem& item) const {
        (void)item;
        return -1;
    }

    // Tells the attached view that the data changed; nothing when detached.
    void notifyDataChanged();
    // The attached adapter view, or null.
    AdapterView* view() const { return view_; }

    // The text form, as "[object ClassName]".
    virtual std::string toString() const;

protected:
    // Runs after every attach and detach, with the view attached before.
    virtual void onViewUpdated(AdapterView* previousView) { (void)previousView; }

private:
    friend class AdapterView;
    // Makes `adapterView` the attached view.
    void attachView(AdapterView* adapterView);
    // Acts only when `adapterView` is the attached view.
    void detachView(AdapterView* adapterView);

    AdapterView* view_ = nullptr;
};

}  // namespace ui::view
