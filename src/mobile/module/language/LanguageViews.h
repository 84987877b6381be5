#pragma once

#include <memory>

#include "mobile/model/domain/Language.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "ui/view/ImageView.h"
#include "ui/view/ListView.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::language {

// The language list (layout "LanguagesList", phone and tablet): a plain list.
class LanguagesList : public ::ui::view::ListView {
public:
    using ListView::ListView;
};

// One language (layout "LanguageView"): its flag, its name in itself and a
// tick that shows only while the row is selected. The decoded flag is what
// the row offers the list's cache; a cached flag shows at once.
class LanguageView : public ui::UIItemView {
public:
    using UIItemView::UIItemView;

    std::shared_ptr<::ui::view::ImageView> imageView;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::View> tick;
    std::shared_ptr<model::domain::Language> language;

    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;
    ::util::memory::ICacheEntryPtr getContentForCaching() override;

protected:
    void onStateChanged(int updatedState) override;
};

// Registers the two views with the inflater's classes (once per run).
void defineLanguageViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::language
