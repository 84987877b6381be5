#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "mobile/module/product/view/help/HelpOverlays.h"
#include "mobile/ui/controls/Button.h"
#include "mobile/ui/controls/PageIndicator.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Shape.h"
#include "project_designer/views/components/Page.h"
#include "ui/view/Placeholder.h"
#include "ui/view/TextView.h"
#include "ui/view/ViewContainer.h"

namespace mobile::ui::view {
class ClassRegistry;
}
namespace mobile::model {
class ShoppingCart;
}
namespace mobile::module::product::util {
class IEditablePageController;
class PageEditingScreen;
}  // namespace mobile::module::product::util

namespace mobile::module::product::view::help {

inline constexpr const char* PAGE_EDIT_SCREEN = model::HelpOverlay::PAGE_EDIT_SCREEN;

// The page-editing tour's layout ("PageEditHelp"; phones "-Portrait" and
// "-Landscape"): the title and introduction above a divider, the text of the
// page shown, one dot per page, the skip button (later "done"), the
// invisible `box` whose rendered width is the diameter of the circles, the
// placeholder that receives the holes and `textPanel`, the column of texts
// and buttons, which moves to the other half of the screen when the hole
// shown would lie under it.
class PageEditHelp : public ::ui::view::ViewContainer {
public:
    using ViewContainer::ViewContainer;

    // Shows `child` over the holes at that frame (in this view's space),
    // whatever its own layout says; it goes just above the placeholder.
    void pin(const ::ui::view::ViewPtr& child, int x, int y, int width, int height);
    // The top-left corner of textPanel; none: where its layout puts it. A
    // panel whose size is settled moves there at once, before the next pass.
    void placeTextPanel(std::optional<std::pair<int, int>> at);
    const std::optional<std::pair<int, int>>& textPanelPlace() const { return panelAt_; }

    mobile::ui::controls::ButtonPtr doneButton;
    std::shared_ptr<::ui::view::TextView> helpTextView;
    std::shared_ptr<mobile::ui::controls::PageIndicator> pageIndicator;
    std::shared_ptr<::ui::view::TextView> titleView;
    std::shared_ptr<::ui::view::TextView> messageView;
    ::ui::view::ViewPtr divider;  // optional
    ::ui::view::ViewPtr box;
    std::shared_ptr<::ui::view::Placeholder> placeholder;
    std::shared_ptr<::ui::view::ViewContainer> textPanel;  // optional

protected:
    void onLayout(bool changedSize) override;

private:
    struct Pinned {
        ::ui::view::View* view;
        int x, y, width, height;
    };
    std::vector<Pinned> pinned_;
    std::optional<std::pair<int, int>> panelAt_;
    std::optional<std::pair<int, int>> panelHome_;  // where its layout puts textPanel
};

// The first-run tour of a page editor: one page after another, each a hole
// in the dim over one control of the editor with a line on what it does, in
// this order and only for the controls that exist and show: the layout,
// template, picture and background tabs of the tab menu, the
// shuffle-pictures button (a circle on phones, its rectangle on tablets)
// and the help button. The page's first photo holder, once it shows, adds a
// tap-and-hold page (its rectangle at the page's scale, with the
// "TapAndHoldIndicator" over its bottom-right corner) just before the last
// page; a page still loading adds it when its first photo holder is added.
// A tap anywhere goes to the next page and from the last back to the first;
// the skip button reads "done" from the last page on and closes the tour.
// Removal records "helpOverlay"/"canvasDesignScreen" as shown.
//
//   auto help = alerts->showOverlayViewContoller<PageEditHelpController>(false);
//   help->init(editor);   // reads the tab menu, the edit screen and the page
//   help->show();
class PageEditHelpController : public HelpOverlayViewController {
public:
    // What one page of the tour points at.
    struct HelpPage {
        ::ui::view::ViewPtr view;                        // a control of the editor, or
        std::weak_ptr<platform::DisplayObject> display;  // the display of a photo holder
        std::string localeKey;
        bool circle = true;
        double scale = 1;
        bool tapAndHold = false;
        std::shared_ptr<platform::Shape> highlight;  // once shown
        ::ui::view::ViewPtr indicator;               // the tap-and-hold page's, once shown
    };

    static constexpr const char* TAP_AND_HOLD_INDICATOR = "TapAndHoldIndicator";
    static constexpr const char* TAP_AND_HOLD_KEY = "designTapAndHoldHelp";

    explicit PageEditHelpController(platform::Injector& injector);

    void init(util::IEditablePageController& editPageController);

    const std::vector<HelpPage>& pages() const { return pages_; }
    // The page shown (0-based); -1 before the first is shown.
    int shownPage() const { return shown_; }
    double circleSize() const { return circleSize_; }
    const std::shared_ptr<PageEditHelp>& helpView() const { return view_; }

protected:
    ::ui::view::ViewPtr loadView() override;
    void enableController() override;
    void onDispose() override;

private:
    void addPage(::ui::view::ViewPtr target, const char* key, bool circle = true);
    bool addTapAndHoldPage(const project_designer::views::containers::holders::IBaseHolderPtr& holder);
    void start();
    void showPage(int index);
    void pressed();
    void placeIndicator(HelpPage& page);
    void keepTextClear(const HelpPage& page);
    platform::DisplayObjectPtr targetOf(const HelpPage& page) const;

    std::shared_ptr<PageEditHelp> view_;
    std::shared_ptr<util::PageEditingScreen> editScreen_;
    project_designer::views::components::PagePtr page_;
    std::shared_ptr<model::ShoppingCart> cart_;
    std::vector<HelpPage> pages_;
    double circleSize_ = 0;
    int shown_ = -1;
    bool started_ = false;
    platform::Subscription holderAdded_;
    platform::Subscription presses_;
    platform::ScopedConnection done_;
    platform::ScopedConnection rendered_;
};

// Names the tour's layout view to the inflater's registry.
void definePageEditHelpViews(mobile::ui::view::ClassRegistry& registry);

}  // namespace mobile::module::product::view::help
