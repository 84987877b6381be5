/*
 * Carries one holder through an edit by reacting to the edit control's events. editHolder() stores
 * target and callback and shows the control, creationComplete() hands over a fitted copy, and
 * finished() writes the result back. Both finishing and cancelling go through endEdit(), which
 * keeps the control and its listeners for the next edit.
 */
#include "project_designer/views/controls/EditControlPresenter.h"

#include <stdexcept>

#include "project_designer/events/EditEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace project_designer::views::controls {

using containers::holders::BorderHolder;

EditControlPresenter::EditControlPresenter(factories::ComponentFactoryPtr factory) : factory_(std::move(factory)) {}

EditControlPresenter::~EditControlPresenter() { listeners_.cleanup(); }

void EditControlPresenter::editHolder(std::shared_ptr<BorderHolder> holder, std::function<void()> onHolderModified) {
    if (!holder) throw std::invalid_argument(ERROR_NULL_HOLDER);
    targetHolder_ = std::move(holder);
    // Listeners are attached only when the control is made, so reusing it does not handle an event
    // twice.
    if (!editControl_) {
        editControl_ = factory_->createEditControl();
        listeners_.make(*editControl_, events::EditEvent::CANCEL, [this](platform::Event&) { endEdit(); });
        listeners_.make(*editControl_, events::EditEvent::FINISH, [this](platform::Event& e) { finished(e); });
        listeners_.make(*editControl_, events::UtilEvent::CREATION_COMPLETE,
                        [this](platform::Event&) { creationComplete(); });
    }
    onHolderModified_ = std::move(onHolderModified);
    // Comes last because the base control dispatches creation_complete inside show(), and
    // creationComplete() needs the target by then.
    editControl_->show();
}

void EditControlPresenter::creationComplete() {
    if (!targetHolder_) return;
    const double w = editControl_->holderSpaceWidth();
    const double h = editControl_->holderSpaceHeight();
    // Written as a negation so that not-a-number sizes are turned away along with zero and
    // negative ones.
    if (!(w > 0 && h > 0)) return;
    auto copy = targetHolder_->copyVO();
    copy->adjustToNewDisplayArea(w, h);
    copy->setLoadThumbImage(false);
    editControl_->setHolderData(copy);
}

void EditControlPresenter::finished(platform::Event& event) {
    auto& edit = static_cast<events::EditEvent&>(event);
    // A finish event without a graphic changes nothing and skips the callback.
    if (edit.internalGraphic && targetHolder_) {
        // Local copies keep the holder and the callback alive even if the callback calls
        // cleanUp(), which clears both members.
        auto target = targetHolder_;
        auto callback = onHolderModified_;
        target->resetFilters(edit.filters);
        containers::GraphicVO g = *edit.internalGraphic;
        target->updateInternalGraphic(g, edit.holderDim ? &*edit.holderDim : nullptr);
        if (callback) callback();
    }
    endEdit();
}

void EditControlPresenter::endEdit() {
    // The control is already gone here when the callback has called cleanUp().
    if (!editControl_) return;
    targetHolder_.reset();
    onHolderModified_ = nullptr;
    editControl_->hide();
}

void EditControlPresenter::cleanUp() {
    listeners_.cleanup();
    if (editControl_) editControl_->cleanUp();
    editControl_.reset();
    targetHolder_.reset();
    onHolderModified_ = nullptr;
}

}  // namespace project_designer::views::controls
