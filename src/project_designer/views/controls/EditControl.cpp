/*
 * Supplies the plain show, hide and event behaviour that an edit control starts from.
 */
#include "project_designer/views/controls/EditControl.h"

#include "project_designer/events/EditEvent.h"
#include "project_designer/events/UtilEvent.h"

namespace project_designer::views::controls {

EditControl::EditControl(factories::ComponentFactoryPtr factory, std::shared_ptr<platform::Sprite> view)
    : FactoryInjectable(std::move(factory), std::move(view)) {}

void EditControl::show() {
    // Made visible before the event goes out, because a listener on creation_complete may run
    // while show() is still active.
    view()->setVisible(true);
    dispatch<events::UtilEvent>(events::UtilEvent::CREATION_COMPLETE);
}

void EditControl::hide() { view()->setVisible(false); }

void EditControl::dispatchCancelHandler() { dispatch<events::EditEvent>(events::EditEvent::CANCEL); }

void EditControl::dispatchFinishHandler() { dispatch<events::EditEvent>(events::EditEvent::FINISH); }

// Only stores the size; EditControlPresenter reads it on creation_complete, so a subclass must set
// it before dispatching that event.
void EditControl::setHolderSpaceAvailable(double spaceWidth, double spaceHeight) {
    holderSpaceWidth_ = spaceWidth;
    holderSpaceHeight_ = spaceHeight;
}

}  // namespace project_designer::views::controls
