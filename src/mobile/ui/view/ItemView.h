#pragma once

#include "ui/controls/BaseControl.h"
#include "util/memory/ICacheEntry.h"

namespace mobile::ui::view {

// The base of every list row. The adapter sets `data` to the row's item and
// calls update() with the cached content another row made for that item
// (or none); a row that keeps its item gets refresh() instead. A row's
// expensive content (a decoded picture) survives recycling through
// getContentForCaching().
class ItemView : public ::ui::controls::BaseControl {
public:
    ItemView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style, bool enableButtonMode = true)
        : BaseControl(std::move(layout), std::move(style), enableButtonMode) {}

    virtual void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) {
        (void)item;
        (void)cachedContent;
    }
    virtual ::util::memory::ICacheEntryPtr getContentForCaching() { return nullptr; }
    virtual void refresh() {}
};

}  // namespace mobile::ui::view
