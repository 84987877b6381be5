/*
 * Binds the designer's factory and drag handler types to the application's classes and overwrites
 * the designer's shared animation durations. It has to run before anything asks the injector for
 * those types.
 */
#include "mobile/module/design/controller/DoDesignMappingCommand.h"

#include "mobile/module/design/drag/HolderDragHandlerMobile.h"
#include "mobile/module/design/factory/MobileProjectDesignerComponentFactory.h"
#include "platform/framework/Injector.h"
#include "project_designer/factories/AnimationDuration.h"

namespace mobile::module::design::controller {

using project_designer::factories::AnimationDuration;
using project_designer::factories::ComponentFactory;

void DoDesignMappingCommand::execute() {
    if (!injector().hasMapping<ComponentFactory>())
        injector().mapSingletonOf<ComponentFactory, factory::MobileProjectDesignerComponentFactory>();
    // Every page being edited gets a drop controller of its own.
    injector().mapClass<drag::HolderDragHandlerMobile>();
    // A request for the core handler type gives the mobile handler too.
    injector().mapClass<project_designer::drag::HolderDragHandler, drag::HolderDragHandlerMobile>();
    // These are statics of AnimationDuration, so they change for all its users, whichever factory
    // is mapped.
    AnimationDuration::VIEW_UPDATE_DURATION = VIEW_UPDATE_DURATION;
    AnimationDuration::EFFECT_ANIMATION_DURATION = EFFECT_ANIMATION_DURATION;
}

}  // namespace mobile::module::design::controller
