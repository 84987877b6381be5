/*
 * Builds the designer's holders, containers, edit controls, book sheets and loading helpers. Most
 * products receive shared_from_this(), which gives them shared access to the factory, so the
 * factory itself must already be owned by a shared_ptr when those methods are called.
 * createPageHolder() sits on top of the holder methods: it picks one by element type and hands the
 * element over. Constructing a factory also sets the program-wide assets library and log.
 */
#include "project_designer/factories/ComponentFactory.h"

#include "folian/Photobook.h"
#include "folian/SheetCover.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/utils/loading/FileCollectorImpl.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/holders/BackgroundHolder.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "project_designer/views/containers/holders/EmbellishmentHolder.h"
#include "project_designer/views/containers/holders/PrintHolder.h"
#include "project_designer/views/containers/holders/SVGTextHolder.h"
#include "project_designer/views/containers/holders/SVGTextRenderer.h"
#include "project_designer/views/containers/holders/calendar/MonthlyGridHolder.h"
#include "project_designer/views/components/calendar/CalendarContainer.h"
#include "project_designer/views/components/canvas/DesignViewView.h"
#include "project_designer/views/components/canvas/WPanelLayout.h"
#include "project_designer/views/components/card/CardContainer.h"
#include "project_designer/views/controls/EditControlPresenter.h"

namespace project_designer::factories {

using namespace views::containers::holders;
using model::ElementType;
using views::containers::holders::calendar::MonthlyGridHolder;
using views::containers::holders::calendar::YearlyGridHolder;

// Possible in a constructor because installGlobals() does not need shared_from_this(), which would
// throw while no shared_ptr owns the factory yet.
ComponentFactory::ComponentFactory() { installGlobals(); }

ComponentFactory::~ComponentFactory() = default;

// Both targets are shared by the whole program, so the factory that ran this last decides their
// values.
void ComponentFactory::installGlobals() {
    gui::GraphicHelper::setLibrary(createAssetsLibrary());
    utils::Logger::instance = createDesignerLog();
}

// Gives each holder a new sprite of its own, so no two holders draw into the same display. The
// template body is in this source file, so a holder class used with it has to be instantiated
// here.
template <class H>
std::shared_ptr<H> ComponentFactory::makeHolder() {
    return std::make_shared<H>(shared_from_this(), std::make_shared<views::containers::display::AbstractSprite>());
}

// Unlike the holders from makeHolder(), this one draws into a sprite chosen by the caller.
std::shared_ptr<PrintHolder> ComponentFactory::createPrintHolder(std::shared_ptr<platform::Sprite> viewContainer) {
    return std::make_shared<PrintHolder>(shared_from_this(), std::move(viewContainer));
}

// Editing uses the same kind of holder as the page, but a separate new object at each call.
std::shared_ptr<BorderHolder> ComponentFactory::createBorderHolderEdit() { return createBorderHolder(); }

std::shared_ptr<views::components::canvas::WPanelLayout> ComponentFactory::createWPanelLayout(
    std::shared_ptr<platform::Sprite> viewContainer) {
    return std::make_shared<views::components::canvas::WPanelLayout>(shared_from_this(), std::move(viewContainer));
}

// The presenter gets only the factory, with no container to draw into.
std::shared_ptr<views::controls::EditControlPresenter> ComponentFactory::createEditorPresenter() {
    return std::make_shared<views::controls::EditControlPresenter>(shared_from_this());
}

// Comes with its own new sprite, so the caller supplies none.
std::shared_ptr<views::controls::EditControl> ComponentFactory::createEditControl() {
    return std::make_shared<views::controls::EditControl>(shared_from_this(),
                                                          std::make_shared<views::containers::display::AbstractSprite>());
}

// The card, calendar, canvas and photo book methods follow one pattern: the caller's sprite is
// moved into the new object along with a shared reference to this factory.
std::shared_ptr<views::components::card::CardContainer> ComponentFactory::createCardContainer(
    std::shared_ptr<platform::Sprite> viewContainer) {
    return std::make_shared<views::components::card::CardContainer>(shared_from_this(), std::move(viewContainer));
}

std::shared_ptr<views::components::calendar::CalendarContainer> ComponentFactory::createCalendarContainer(
    std::shared_ptr<platform::Sprite> viewContainer) {
    return std::make_shared<views::components::calendar::CalendarContainer>(shared_from_this(),
                                                                            std::move(viewContainer));
}

std::shared_ptr<views::components::canvas::DesignViewView> ComponentFactory::createDesignViewView(
    std::shared_ptr<platform::Sprite> viewContainer) {
    return std::make_shared<views::components::canvas::DesignViewView>(shared_from_this(), std::move(viewContainer));
}

std::shared_ptr<MonthlyGridHolder> ComponentFactory::createMonthlyGridHolder() {
    return makeHolder<MonthlyGridHolder>();
}

std::shared_ptr<YearlyGridHolder> ComponentFactory::createYearlyGrid() { return makeHolder<YearlyGridHolder>(); }

std::shared_ptr<folian::Photobook> ComponentFactory::createPhotoBook(std::shared_ptr<platform::Sprite> viewContainer) {
    return std::make_shared<folian::Photobook>(shared_from_this(), std::move(viewContainer));
}

// Both kinds come back as a Sheet, so callers handle the cover and the inner sheets through one
// type.
std::shared_ptr<folian::Sheet> ComponentFactory::createSheet(bool isCover) {
    if (isCover) return std::make_shared<folian::SheetCover>(shared_from_this());
    return std::make_shared<folian::Sheet>(shared_from_this());
}

// The product, image and clipart methods all return the same implementation, but each call makes a
// new collector, so the three uses do not share an object.
utils::loading::FileCollectorPtr ComponentFactory::createProductFileCollector() {
    return std::make_shared<utils::loading::FileCollectorImpl>();
}

utils::loading::FileCollectorPtr ComponentFactory::createImageFileCollector() {
    return std::make_shared<utils::loading::FileCollectorImpl>();
}

utils::loading::FileCollectorPtr ComponentFactory::createClipartFileCollector() {
    return std::make_shared<utils::loading::FileCollectorImpl>();
}

// Needs no reference to the factory, so it also works before a shared_ptr owns it.
std::shared_ptr<ISVGTextRenderer> ComponentFactory::createSVGTextRenderer() {
    return std::make_shared<SVGTextRenderer>();
}

// Null means this factory brings no assets library; installGlobals() passes that value on as it
// is.
gui::AssetsLibraryPtr ComponentFactory::createAssetsLibrary() { return nullptr; }

// Null leaves the global logger instance empty after installGlobals(), so code using it has to
// allow for that.
std::shared_ptr<utils::DesignerLog> ComponentFactory::createDesignerLog() { return nullptr; }

std::shared_ptr<BackgroundHolder> ComponentFactory::createBackgroundHolder() { return makeHolder<BackgroundHolder>(); }

std::shared_ptr<BorderHolder> ComponentFactory::createBorderHolder() { return makeHolder<BorderHolder>(); }

std::shared_ptr<EmbellishmentHolder> ComponentFactory::createEmbellishmentHolder() {
    return makeHolder<EmbellishmentHolder>();
}

std::shared_ptr<SVGTextHolder> ComponentFactory::createSVGTextHolder() { return makeHolder<SVGTextHolder>(); }

// Returns a holder that already has its element, or null when there is no element or its type
// matches no branch. Callers must test the result. A new element type needs its own branch here,
// or its elements get no holder.
ComponentFactory::HolderPtr ComponentFactory::createPageHolder(const model::IElementVOPtr& vo) {
    if (!vo) return nullptr;
    const std::string type = vo->type();
    HolderPtr holder;
    // The image test covers a group of types and comes first, so a type it accepts gets a border
    // holder whatever the later comparisons say.
    if (ElementType::isImageType(type)) holder = createBorderHolder();
    else if (type == ElementType::BACKGROUND) holder = createBackgroundHolder();
    else if (type == ElementType::EMBELLISHMENT) holder = createEmbellishmentHolder();
    else if (type == ElementType::SVG_TEXT) holder = createSVGTextHolder();
    else if (type == ElementType::GRID) holder = createMonthlyGridHolder();
    else if (type == ElementType::GRID_YEAR) holder = createYearlyGrid();
    // The element is set before the caller sees the holder, so listeners the caller adds
    // afterwards miss anything dispatched during this call.
    if (holder) holder->setElementVO(vo);
    return holder;
}

// A new validation object at each call, bound to the module given. The module is passed as a plain
// pointer, so its ownership stays with the caller.
std::shared_ptr<utils::IProjectValidation> ComponentFactory::getProjectValidation(model::IDesignModule* designModule) {
    return std::make_shared<utils::ProjectValidation>(designModule);
}

}  // namespace project_designer::factories
