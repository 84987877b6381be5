#pragma once

#include <memory>

#include "mobile/ui/view/ItemView.h"
#include "mobile/ui/view/ListAdapter.h"

namespace platform {
class Injector;
}
namespace mobile::ui {
class ImageMaster;
}
namespace mobile::util {
class GeneralSettingResolver;
}

namespace mobile::module::ui {

class EmbeddedImages;

// The base of every list row of the application: the adapter that made it
// hands it the media provider (photos and graphics) and the price display
// settings; a row made otherwise has neither.
class UIItemView : public mobile::ui::view::ItemView {
public:
    using ItemView::ItemView;

    std::shared_ptr<mobile::ui::ImageMaster> master;
    std::shared_ptr<EmbeddedImages> embeddedImages;
    std::shared_ptr<util::GeneralSettingResolver> generalSettingResolver;
    // The row's list or grid, else none.
    ::ui::view::AdapterView* parentAdapterView() const;
};

// The list adapter every screen is injected with (ListAdapter maps to it,
// one per injection): each UIItemView it creates gets the media provider
// and the settings resolver; other rows are left alone.
class UIListAdapter : public mobile::ui::view::ListAdapter {
public:
    explicit UIListAdapter(platform::Injector& injector);

protected:
    void initItemView(mobile::ui::view::ItemView& itemView) override;

private:
    std::shared_ptr<mobile::ui::ImageMaster> master_;
    std::shared_ptr<EmbeddedImages> embeddedImages_;
    std::shared_ptr<util::GeneralSettingResolver> resolver_;
};

}  // namespace mobile::module::ui
