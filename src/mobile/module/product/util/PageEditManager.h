#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/pageLayout/IPageLayout.h"
#include "mobile/model/transient/CatalogueValues.h"
#include "mobile/model/transient/DesignTemplate.h"
#include "mobile/module/product/util/IEditablePageController.h"
#include "platform/core/Signal.h"
#include "project_designer/views/containers/PageVO.h"
#include "project_designer/views/containers/SelectionVO.h"

namespace platform {
class Injector;
}
namespace mobile::module::design::drag {
class HolderDragHandlerMobile;
}
namespace mobile::module::analytics::events {
class MPTrackableEvent;
}
namespace mobile::module::product::view::help {
class PageEditHelpController;
}
namespace project_designer::views::containers::holders {
class SVGTextHolder;
}

namespace mobile::module::product::util {

class PageEditSession;

// The editing logic every page editor shares: applies what the tab menu
// reports (a page layout with the page's photos carried over, a design
// template downloaded once per design session, parsed against the page and
// filled with the photos, a background handed back through
// backgroundChange, a picture to tap onto a holder), warns before an edited
// template page is replaced, runs both shuffles, opens the photo or text
// editor for the holder with the floating edit button, shows the first-run
// help, keeps the tabs and the shuffle-pictures button in step with the
// page, tracks modification and sends the analytics of these choices.
//
// One manager per editor and editing session (the designers' mapping binds
// it per request, so `injector.get<PageEditManager>()` makes a new one):
//
//   tabMenu->init(panelArea, organisers, hasTemplates);   // the menu first
//   manager->init(*this, allowBackground);                 // editor is *this
//   background = manager->backgroundChange().connect(...);
//   tabMenu->prepareForDesign(module);                     // once drawn
//   manager->enableEditing();                              // page on screen
//   ...
//   manager->dispose();                                    // before dismissal
//
// The editor must outlive the manager's use of it (until dispose). A
// disposed manager is not used again; a template download that completes
// after dispose is ignored.
class PageEditManager : public std::enable_shared_from_this<PageEditManager> {
public:
    // Seconds after a shuffled layout was applied until it is reported.
    static constexpr double SHUFFLED_LAYOUT_REPORT_DELAY = 15;
    // The first-run help record every page editor shares.
    static constexpr const char* HELP_ENTITY = "helpOverlay";
    static constexpr const char* HELP_ATTRIBUTE = "canvasDesignScreen";

    explicit PageEditManager(platform::Injector& injector);
    ~PageEditManager();
    PageEditManager(const PageEditManager&) = delete;
    PageEditManager& operator=(const PageEditManager&) = delete;

    void init(IEditablePageController& editablePageController, bool allowChangeBackground = true);
    void enableEditing();
    void dispose();

    // A background the user chose that differs from the page's; the editor
    // puts it where backgrounds go. Nothing is sent until someone connected.
    platform::Signal<const std::shared_ptr<model::transient::Background>&>& backgroundChange();

    // Fills the photo holders among `holders`, in order, with the selections
    // in order (photo, image data, size, start rotation), each laid out
    // afresh to fill its holder; other elements are skipped; stops when the
    // selections run out; nothing for no selections.
    static void updateImageHolders(
        const project_designer::views::containers::ElementList& holders,
        const std::vector<std::shared_ptr<project_designer::views::containers::SelectionVO>>& selections);

    // The page's drag handler (editors read its selectedHolder and call
    // clearSelectedHolder while editing); none after dispose.
    std::shared_ptr<design::drag::HolderDragHandlerMobile> holderDragHandler;

    // As the info button: the first-run help over the editor (while it
    // shows, the drag handler's edit button is hidden).
    void showHelp();
    // The help while it shows; none otherwise.
    std::shared_ptr<view::help::PageEditHelpController> helpOverlay() const;

    // Where the analytics events go (none: each event's own track()).
    std::function<void(analytics::events::MPTrackableEvent&)> trackEvent;
    // When set, what the edit button opens for a template text holder in
    // place of the text editor dialogue; it calls the given function when it
    // changed the text.
    std::function<void(const std::shared_ptr<project_designer::views::containers::holders::SVGTextHolder>&,
                       std::function<void()>)>
        editText;

    // What the manager knows of the page (for editors and tests).
    const ::layout::pageLayout::IPageLayoutPtr& currentLayout() const;
    const model::transient::DesignTemplatePtr& currentTemplate() const;
    bool isPageModified() const;
    bool isDisposed() const;

private:
    std::unique_ptr<PageEditSession> session_;
};

// Binds the photo editor for the designers' factory and names the page
// editors' views (PageEditingScreen, PageEditor, PhotoEditor) and the tab
// menu's to the inflater; the module list calls it.
void mapPageEditing(platform::Injector& injector);

}  // namespace mobile::module::product::util
