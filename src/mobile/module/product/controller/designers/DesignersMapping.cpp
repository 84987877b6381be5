/*
 * Makes the design editors available: it defines their views in the shared registry, maps their
 * screens in the given injector and binds two commands to their request events. It keeps no state,
 * and the definitions come before the screens so that the view classes are known by the time a
 * screen is built.
 */
#include "mobile/module/product/controller/designers/DesignersMapping.h"

#include "mobile/module/navigation/NavRegistry.h"
#include "mobile/module/product/controller/designers/ArrangePictureEvents.h"
#include "mobile/module/product/controller/designers/ArrangementCommands.h"
#include "mobile/module/product/util/PageEditManager.h"
#include "mobile/module/product/view/arrangePicture/ArrangePictureViews.h"
#include "mobile/module/product/view/bookDesigner/BookDesignController.h"
#include "mobile/module/product/view/calendars/CalendarDesignController.h"
#include "mobile/module/product/view/calendars/CalendarStartDateController.h"
#include "mobile/module/product/view/canvas/CanvasDesignController.h"
#include "mobile/module/product/view/cards/CardDesignController.h"
#include "mobile/module/product/view/help/HelpOverlays.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "platform/framework/CommandMap.h"
#include "platform/framework/Injector.h"

namespace mobile::module::product::controller::designers {

void mapDesigners(platform::Injector& injector, platform::CommandMap& commands) {
    // This registry is shared rather than owned by the injector, so the view definitions reach
    // beyond the context being mapped.
    auto& registry = mobile::ui::view::ClassRegistry::shared();
    view::calendars::defineCalendarStartDateViews(registry);
    view::calendars::defineCalendarDesignViews(registry);
    view::arrangePicture::defineArrangePictureViews(registry);
    view::help::defineHelpViews(registry);
    view::bookDesigner::defineBookDesignViews(registry);
    view::canvas::defineCanvasDesignViews(registry);
    view::cards::defineCardDesignViews(registry);
    // Every page editor gets its own manager; an edition may map its own.
    injector.mapClass<util::PageEditManager>();
    navigation::mapScreen<view::bookDesigner::BookDesignController>(injector);
    navigation::mapScreen<view::calendars::CalendarStartDateController>(injector);
    navigation::mapScreen<view::calendars::CalendarDesignController>(injector);
    navigation::mapScreen<view::canvas::CanvasDesignController>(injector);
    navigation::mapScreen<view::cards::CardDesignController>(injector);
    // Bound to the request type alone. The command answers with an event of the same class but of
    // the complete type; were that type mapped too, the command would trigger itself again with
    // its own answer.
    commands.mapEvent<ArrangePictureSortCommand, ArrangePictureSortEvent>(
        ArrangePictureSortEvent::SORT_PICTURES_REQUEST);
    // Here too only the request is mapped, as the completion is an UpdateBookPagesEvent that the
    // command dispatches itself.
    commands.mapEvent<UpdatePageArrangementCommand, UpdateBookPagesEvent>(
        UpdateBookPagesEvent::PAGE_ARRANGEMENT_CHANGE_REQUEST);
}

}  // namespace mobile::module::product::controller::designers
