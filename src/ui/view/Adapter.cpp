/*
 * Keeps an adapter's link to the view it serves, as a plain pointer that the view sets and clears,
 * and passes data changes on through it.
 */
#include "ui/view/Adapter.h"

#include <typeinfo>

#include "ui/UILog.h"
#include "ui/view/AdapterView.h"

namespace ui::view {

Adapter::~Adapter() = default;

void Adapter::notifyDataChanged() {
    if (view_) view_->adapterDataChanged({});
}

std::string Adapter::toString() const { return "[object " + uiClassName(typeid(*this)) + "]"; }

void Adapter::attachView(AdapterView* adapterView) {
    AdapterView* previous = view_;
    view_ = adapterView;
    onViewUpdated(previous);
}

void Adapter::detachView(AdapterView* adapterView) {
    // A late detach from a view that has since been replaced is ignored, so it cannot cut off the
    // newer one.
    if (!adapterView || view_ != adapterView) return;
    view_ = nullptr;
    onViewUpdated(adapterView);
}

}  // namespace ui::view
