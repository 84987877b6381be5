#pragma once

#include <memory>
#include <vector>

#include "mobile/module/product/util/IEditablePageController.h"
#include "mobile/ui/controller/OverlayViewController.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Signal.h"

namespace mobile::model::transient {
class Background;
class CartItem;
}  // namespace mobile::model::transient
namespace mobile::ui::dialogues {
class CommunicationProxy;
}
namespace mobile::module::product::util {
class PageEditManager;
class PageEditor;
}  // namespace mobile::module::product::util
namespace platform {
class Tween;
}
namespace project_designer::views::components::calendar {
class CalendarContainer;
}

namespace mobile::module::product::view::calendars {

// The overlay in which one page of a calendar is edited: the calendar
// container made a copy of the page (CalendarContainer::prepareForEditing)
// and the page edit manager does the layout, picture and background work
// on it. A page offers the page layouts of the best layout group for its
// photo area where it has one (not on a grid page of a calendar whose grid
// leaves no room), and no design templates. Leaving hands the copy back to
// the container (save after a change, which marks the cart item changed)
// or drops it (save without change, back); back after a change asks first,
// and the overlay closes only by finishing.
//
//   auto editor = alerts->showOverlayViewContoller<CalendarPageEditorController>(false);
//   container->prepareForEditing(page);
//   editor->init(container);
//   editor->show();
class CalendarPageEditorController : public mobile::ui::controller::OverlayViewController,
                                     public util::IEditablePageController {
public:
    // Seconds the page takes to move to a new fit once editing runs.
    static constexpr double FIT_DURATION = 0.25;

    explicit CalendarPageEditorController(platform::Injector& injector);
    ~CalendarPageEditorController() override;

    // After the container prepared the page, before show(). Throws
    // std::invalid_argument when the container edits no page.
    void init(std::shared_ptr<project_designer::views::components::calendar::CalendarContainer> calendarContainer);

    // IEditablePageController
    std::shared_ptr<util::PageEditingScreen> editScreen() const override { return screen_; }
    std::shared_ptr<platform::Sprite> editableContentContainer() const override;
    std::shared_ptr<designScreenTabMenu::DesignScreenTabMenuController> designScreenTabMenuController() const override {
        return tabMenu_;
    }
    ::layout::pageLayout::OrganiserList pageLayoutOrganisers() const override { return organisers_; }
    project_designer::views::components::PagePtr editPage() const override;
    project_designer::views::containers::PageVOPtr originalPageData() const override;
    void pageModified() override { contentChanged_ = true; }

    void save();
    void back();

    bool isContentChanged() const { return contentChanged_; }
    const std::shared_ptr<util::PageEditor>& pageEditor() const { return pageEditor_; }
    const std::shared_ptr<util::PageEditManager>& manager() const { return manager_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    bool alertCancelable() const override { return true; }
    void enableController() override;
    bool viewWillBeCancelled() override;
    void onDispose() override;

private:
    void fitPage();
    void chooseBackground(const std::shared_ptr<model::transient::Background>& background);
    void finish();
    std::shared_ptr<model::transient::CartItem> item() const;

    std::shared_ptr<mobile::ui::dialogues::CommunicationProxy> alerts_;
    std::shared_ptr<util::PageEditManager> manager_;
    std::shared_ptr<util::PageEditingScreen> screen_;
    std::shared_ptr<util::PageEditor> pageEditor_;
    std::shared_ptr<designScreenTabMenu::DesignScreenTabMenuController> tabMenu_;
    ::layout::pageLayout::OrganiserList organisers_;
    std::shared_ptr<project_designer::views::components::calendar::CalendarContainer> container_;
    std::shared_ptr<platform::Tween> fit_;
    std::vector<platform::ScopedConnection> connections_;
    bool isEditingEnabled_ = false;
    bool isSavingChanges_ = false;
    bool contentChanged_ = false;
    bool finished_ = false;
    platform::Lifetime life_;
};

}  // namespace mobile::module::product::view::calendars
