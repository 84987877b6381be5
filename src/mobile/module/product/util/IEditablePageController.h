#pragma once

#include <memory>

#include "layout/pageLayout/PageLayoutOrganiser.h"
#include "mobile/model/transient/SVGParserResult.h"
#include "platform/display/Sprite.h"
#include "project_designer/views/components/Page.h"
#include "project_designer/views/containers/PageVO.h"

namespace mobile::module::product::view::designScreenTabMenu {
class DesignScreenTabMenuController;
}

namespace mobile::module::product::util {

class PageEditingScreen;

// What a page editor (a canvas, book, calendar or card page editor) gives
// the page edit manager that serves it. The manager reads the members at
// these moments, and the editor guarantees what is said:
// - editScreen: at init, with its infoButton and shufflePictureButton; at
//   enableEditing it receives the pinch gestures.
// - editableContentContainer: at enableEditing, the display container in
//   which the page shows; the floating edit button is placed in it.
// - designScreenTabMenuController: at init, already initialised.
// - pageLayoutOrganisers: at init (empty: no shuffle-pictures button), at
//   enableEditing (which layout the page uses) and on a layout shuffle.
// - editPage: may be none at init; at enableEditing the live page, with
//   its page container, whose data is read and changed.
// - originalPageData: the page data before this editing session when the
//   edited page is a copy, else none; photos the user took off the page are
//   offered again from it.
// - pageModified(): called on every change of the page's content.
class IEditablePageController {
public:
    virtual ~IEditablePageController() = default;

    virtual std::shared_ptr<PageEditingScreen> editScreen() const = 0;
    virtual std::shared_ptr<platform::Sprite> editableContentContainer() const = 0;
    virtual std::shared_ptr<view::designScreenTabMenu::DesignScreenTabMenuController> designScreenTabMenuController()
        const = 0;
    virtual ::layout::pageLayout::OrganiserList pageLayoutOrganisers() const = 0;
    virtual project_designer::views::components::PagePtr editPage() const = 0;
    virtual project_designer::views::containers::PageVOPtr originalPageData() const = 0;
    virtual void pageModified() = 0;
};

// An editor that applies whole-product designs itself (the card page
// editor): templates are fitted to pageDataForDesign(), applyDesign()
// fills the design into every page of the product (false, and nothing
// changed, when the design does not fit it), and clearDesign() takes the
// design off the product's other pages before a page layout is applied.
// As a design replaces more than the page shown, the warning before it says
// what it replaces (designChangeWarning, a locale key).
class IExtendedEditablePageController : public IEditablePageController {
public:
    virtual project_designer::views::containers::PageVOPtr pageDataForDesign() const = 0;
    virtual bool applyDesign(const model::transient::SVGParserResultPtr& parsedDesign) = 0;
    virtual void clearDesign() = 0;
    virtual const char* designChangeWarning() const { return "templateChangeWarning"; }
};

}  // namespace mobile::module::product::util
