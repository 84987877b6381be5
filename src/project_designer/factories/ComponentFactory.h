#pragma once

#include <memory>

#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/model/IDesignModule.h"
#include "project_designer/model/IElementVO.h"
#include "project_designer/utils/Logger.h"
#include "project_designer/utils/ProjectValidation.h"
#include "project_designer/utils/loading/FileCollector.h"

namespace platform {
class Sprite;
}

namespace project_designer::views::containers::holders {
class IBaseHolder;
class BorderHolder;
class BackgroundHolder;
class EmbellishmentHolder;
class SVGTextHolder;
class PrintHolder;
class ISVGTextRenderer;
}
namespace project_designer::views::containers::holders::calendar {
class MonthlyGridHolder;
class YearlyGridHolder;
}
namespace project_designer::views::controls {
class EditControl;
class EditControlPresenter;
}
namespace project_designer::views::components::canvas {
class WPanelLayout;
class DesignViewView;
}
namespace project_designer::views::components::calendar {
class CalendarContainer;
}
namespace project_designer::views::components::card {
class CardContainer;
}

namespace folian {
class Photobook;
class Sheet;
}

namespace project_designer::factories {

// The one factory of every designer view. It is the only place that decides
// which holder shows which kind of page element (createPageHolder, the same
// on every platform), and it builds the holders, the print holder, the file
// collectors and the text renderer. A platform replaces what needs its own
// services by a subclass (the application's MobileProjectDesignerComponentFactory).
// Every view keeps the factory that made it (FactoryInjectable) and asks it
// for what it needs; objects built here belong to the caller.
//
// Construction publishes the designer's globals: GraphicHelper::library()
// becomes createAssetsLibrary() and Logger::instance createDesignerLog(), in
// that order. C++ calls no override from a base constructor, so a subclass
// constructs its base with DEFER_GLOBALS and calls installGlobals() itself,
// once its own overrides are callable (before its collaborators are
// injected, as the designer expects); the core factory publishes at once
// (nothing: it has no library and no log).
//
// Factories are shared (std::make_shared): holders keep theirs.
//
// The design modules (canvas layout and view, calendar and card containers,
// the page-flip book) are made over the container their screen hands in;
// the edit control over a fresh AbstractSprite.
class ComponentFactory : public std::enable_shared_from_this<ComponentFactory> {
public:
    using HolderPtr = std::shared_ptr<views::containers::holders::IBaseHolder>;

    ComponentFactory();
    virtual ~ComponentFactory();

    virtual std::shared_ptr<views::containers::holders::PrintHolder> createPrintHolder(
        std::shared_ptr<platform::Sprite> viewContainer);
    // The photo editor's image holder: createBorderHolder() here.
    virtual std::shared_ptr<views::containers::holders::BorderHolder> createBorderHolderEdit();
    virtual std::shared_ptr<views::components::canvas::WPanelLayout> createWPanelLayout(
        std::shared_ptr<platform::Sprite> viewContainer);
    // A presenter holding this factory.
    virtual std::shared_ptr<views::controls::EditControlPresenter> createEditorPresenter();
    virtual utils::loading::FileCollectorPtr createProductFileCollector();
    virtual utils::loading::FileCollectorPtr createImageFileCollector();
    virtual utils::loading::FileCollectorPtr createClipartFileCollector();
    // A new default renderer on every call here.
    virtual std::shared_ptr<views::containers::holders::ISVGTextRenderer> createSVGTextRenderer();
    virtual std::shared_ptr<utils::DesignerLog> createDesignerLog();
    // The core edit control over a new AbstractSprite.
    virtual std::shared_ptr<views::controls::EditControl> createEditControl();
    virtual std::shared_ptr<views::components::card::CardContainer> createCardContainer(
        std::shared_ptr<platform::Sprite> viewContainer);
    virtual std::shared_ptr<views::components::calendar::CalendarContainer> createCalendarContainer(
        std::shared_ptr<platform::Sprite> viewContainer);
    // A new page-flip book on the given container.
    virtual std::shared_ptr<folian::Photobook> createPhotoBook(std::shared_ptr<platform::Sprite> viewContainer);
    // A new leaf of the book holding this factory: a SheetCover for a leaf
    // with a cover page, else a plain Sheet.
    virtual std::shared_ptr<folian::Sheet> createSheet(bool isCover);

    // The holder view for the element's type, given the element (not drawn):
    // "images" and "fullPageimages" an image holder, "background" a
    // background holder, "embellishments" a clip-art holder, "svgText" a
    // template text holder, "grid" a month grid, "grid_year" the empty
    // yearly grid; none for any other type or no element.
    HolderPtr createPageHolder(const model::IElementVOPtr& vo);
    virtual std::shared_ptr<views::containers::holders::BorderHolder> createBorderHolder();
    virtual std::shared_ptr<utils::IProjectValidation> getProjectValidation(model::IDesignModule* designModule);
    virtual std::shared_ptr<views::components::canvas::DesignViewView> createDesignViewView(
        std::shared_ptr<platform::Sprite> viewContainer);

protected:
    struct DeferGlobals {};
    static constexpr DeferGlobals DEFER_GLOBALS{};
    explicit ComponentFactory(DeferGlobals) {}
    // Publishes createAssetsLibrary() and createDesignerLog().
    void installGlobals();

    virtual gui::AssetsLibraryPtr createAssetsLibrary();
    virtual std::shared_ptr<views::containers::holders::BackgroundHolder> createBackgroundHolder();
    virtual std::shared_ptr<views::containers::holders::EmbellishmentHolder> createEmbellishmentHolder();
    virtual std::shared_ptr<views::containers::holders::SVGTextHolder> createSVGTextHolder();
    virtual std::shared_ptr<views::containers::holders::calendar::MonthlyGridHolder> createMonthlyGridHolder();
    virtual std::shared_ptr<views::containers::holders::calendar::YearlyGridHolder> createYearlyGrid();

    // A holder built with this factory and a fresh AbstractSprite as its view.
    template <class H>
    std::shared_ptr<H> makeHolder();
};

}  // namespace project_designer::factories
