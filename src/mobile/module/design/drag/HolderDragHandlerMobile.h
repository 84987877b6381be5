#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mobile/module/design/drag/EditHolderButtonContainer.h"
#include "platform/core/Signal.h"
#include "project_designer/drag/HolderDragHandler.h"

namespace platform {
class Injector;
}
namespace mobile::model::transient {
class ObjectTranslator;
}
namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::design::drag {

// The application's drop controller of a page being edited: a photo of the
// list dropped (or tapped) on an image holder replaces its photo, a lifted
// holder dropped on another swaps their photos (over an empty one the photo
// moves), and the edit button floats beside the selected holder (a text, or
// an image holder showing a photo; an empty image holder gets it once its
// photo shows). A drop on a holder still loading changes nothing. Every
// change is announced by userChangeImageHolder.
//
// The injector makes a new one for every request (DoDesignMappingCommand)
// and fills in the translator and the inflater (inject).
class HolderDragHandlerMobile : public project_designer::drag::HolderDragHandler {
public:
    static const std::vector<int>& EDIT_POSITIONS();

    HolderDragHandlerMobile() = default;
    void inject(platform::Injector& injector);
    void setTranslator(std::shared_ptr<::mobile::model::transient::ObjectTranslator> translator) { translator_ = std::move(translator); }
    void setInflater(std::shared_ptr<::mobile::ui::view::ViewInflater> inflater) { inflater_ = std::move(inflater); }

    platform::Signal<>& userChangeImageHolder() { return userChangeImageHolder_.get(); }
    std::shared_ptr<::mobile::ui::controls::Button> editButton() const;
    const std::shared_ptr<EditHolderButtonContainer>& editButtonContainer() const { return buttonContainer_; }

    void init(const project_designer::views::components::PagePtr& page) override;
    void setEditableContentContainer(std::shared_ptr<platform::Sprite> container) { editableContent_ = std::move(container); }
    void updateEditButtonVisibility(bool isVisible);
    void dispose() override;

protected:
    std::optional<std::string> onDragStarted(project_designer::drag::IDragSource& dragSource) override;
    void onDragDataDropped(project_designer::drag::IDragSource& dragSource) override;
    void onSelectedHolderChanged(const project_designer::views::containers::holders::IBaseHolderPtr& previous) override;

private:
    void floatButton();
    void removeButton();

    std::shared_ptr<::mobile::model::transient::ObjectTranslator> translator_;
    std::shared_ptr<::mobile::ui::view::ViewInflater> inflater_;
    platform::LazySignal<> userChangeImageHolder_;
    std::shared_ptr<EditHolderButtonContainer> buttonContainer_;
    std::shared_ptr<platform::Sprite> editableContent_;
    platform::ScopedConnection buttonRendered_;
    platform::Subscription waitForPhoto_;
};

}  // namespace mobile::module::design::drag
