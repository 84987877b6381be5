#pragma once

#include <memory>
#include <vector>

#include "mobile/controller/navDef/ScreenInterfaces.h"
#include "mobile/model/domain/IAdditionalObj.h"
#include "mobile/module/ui/NavScreenController.h"
#include "mobile/module/ui/UIListAdapter.h"
#include "ui/view/AdapterView.h"
#include "ui/view/ImageView.h"
#include "ui/view/LinearContainer.h"
#include "ui/view/TextView.h"

namespace mobile::ui::view {
class ClassRegistry;
}

namespace mobile::module::product {

// A cover or style of the grid: its picture and localised title.
class BaseAdditionalObjView : public ui::UIItemView {
public:
    BaseAdditionalObjView(::ui::layout::LayoutPtr layout, ::ui::style::StylePtr style) : UIItemView(layout, style, true) {}
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> descriptionView;
    std::shared_ptr<::ui::view::ImageView> imageView;
    const model::domain::IAdditionalObjPtr& additionalObj() const { return additionalObj_; }
    void update(const ::ui::view::AdapterItem& item, const ::util::memory::ICacheEntryPtr& cachedContent) override;

private:
    model::domain::IAdditionalObjPtr additionalObj_;
};

class AdditionalObjSelection : public ::ui::view::LinearContainer {
public:
    using LinearContainer::LinearContainer;
    std::shared_ptr<::ui::view::AdapterView> objsList;
};

// The covers of a photo book or the styles of a personalised product, in
// the product's order; a tap continues the flow with the object. Titled
// "fairySelectStyle" for a personalised item, else "selectCover".
class AdditionalObjSelectionController : public ui::NavScreenController,
                                         public ::mobile::controller::navDef::IAdditionalObjSelectionScreen {
public:
    BRISOLA_NAV_CLASS(AdditionalObjSelectionController, NavScreenController)
    explicit AdditionalObjSelectionController(platform::Injector& injector);

    // Before the view is built; no list counts as an empty one.
    void init(std::vector<model::domain::IAdditionalObjPtr> additionalObjs) override { objs_ = std::move(additionalObjs); }
    const std::shared_ptr<mobile::ui::view::ListAdapter>& objsAdapter() const { return adapter_; }

protected:
    std::optional<std::string> titleLocale() const override;
    ::ui::view::ViewPtr createContentView() override;
    void enableController() override;
    void disableController() override;
    void onDispose() override;

private:
    std::shared_ptr<mobile::ui::view::ListAdapter> adapter_;
    std::vector<model::domain::IAdditionalObjPtr> objs_;
    platform::ScopedConnection clicks_;
};

void defineAdditionalObjViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product
