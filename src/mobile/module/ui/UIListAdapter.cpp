/*
 * Looks up the shared services once, when the adapter is made, and copies the pointers into each
 * row as it is initialised, so a row needs no injector of its own.
 */
#include "mobile/module/ui/UIListAdapter.h"

#include "mobile/module/ui/EmbeddedImages.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/view/ViewInflater.h"
#include "mobile/util/GeneralSettingResolver.h"
#include "platform/framework/Injector.h"
#include "ui/view/AdapterView.h"

namespace mobile::module::ui {

::ui::view::AdapterView* UIItemView::parentAdapterView() const {
    return dynamic_cast<::ui::view::AdapterView*>(parent());
}

// The inflater is dereferenced at once and so must be mapped before an adapter is made; the other
// three are optional and may reach a row as null.
UIListAdapter::UIListAdapter(platform::Injector& injector)
    : ListAdapter(*injector.get<mobile::ui::view::ViewInflater>()),
      master_(injector.tryGet<mobile::ui::ImageMaster>()),
      embeddedImages_(injector.tryGet<EmbeddedImages>()),
      resolver_(injector.tryGet<util::GeneralSettingResolver>()) {}

void UIListAdapter::initItemView(mobile::ui::view::ItemView& itemView) {
    auto* row = dynamic_cast<UIItemView*>(&itemView);
    if (!row) return;
    row->master = master_;
    row->embeddedImages = embeddedImages_;
    row->generalSettingResolver = resolver_;
}

}  // namespace mobile::module::ui
