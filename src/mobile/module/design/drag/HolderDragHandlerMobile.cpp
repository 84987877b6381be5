/*
 * Turns the drag, drop and selection events of an edited page into photo changes and places the
 * edit button. The base class's hooks carry the work: onDragStarted names the kind of element
 * dragged, onDragDataDropped writes the photo into the selected holder, and
 * onSelectedHolderChanged floats or removes the button. The inflater must be set before init,
 * which builds the button's container; without a container the button methods do nothing. The
 * selection is read afresh from the base class, and waitForPhoto_ holds the one pending wait for
 * an empty holder's photo.
 */
#include "mobile/module/design/drag/HolderDragHandlerMobile.h"

#include "mobile/model/domain/AlbumImage.h"
#include "mobile/model/transient/ObjectTranslator.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "project_designer/drag/IDragSource.h"
#include "project_designer/events/HolderEvent.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/model/ElementType.h"
#include "project_designer/views/containers/holders/BorderHolder.h"
#include "ui/UIEngine.h"
#include "ui/view/FloatPosition.h"

namespace mobile::module::design::drag {

using project_designer::drag::IDragSource;
using project_designer::model::ElementType;
using project_designer::views::containers::holders::BorderHolder;
using project_designer::views::containers::holders::IBaseHolderPtr;
using FP = ::ui::view::FloatPosition;

namespace {

// The cast yields a pointer into the local any, so the shared pointer is copied out before data
// goes away. Null means the source carries something other than a list photo.
std::shared_ptr<::mobile::model::domain::AlbumImage> albumImageOf(const IDragSource& source) {
    const auto data = source.dragSourceData();
    if (const auto* image = std::any_cast<std::shared_ptr<::mobile::model::domain::AlbumImage>>(&data)) return *image;
    return nullptr;
}

project_designer::model::IElementVOPtr elementOf(const IDragSource& source) {
    const auto data = source.dragSourceData();
    // any_cast matches only the exact stored type, never a base, so a holder's pointer would be
    // missed by the element cast below and needs its own try.
    if (const auto* holder = std::any_cast<project_designer::views::containers::HolderVOPtr>(&data)) return *holder;
    if (const auto* element = std::any_cast<project_designer::model::IElementVOPtr>(&data)) return *element;
    return nullptr;
}

}  // namespace

const std::vector<int>& HolderDragHandlerMobile::EDIT_POSITIONS() {
    static const std::vector<int> positions{FP::BELOW_LEFT_ALIGNED,  FP::ABOVE_LEFT_ALIGNED,  FP::BELOW_RIGHT_ALIGNED,
                                            FP::ABOVE_RIGHT_ALIGNED, FP::RIGHT_TOP_ALIGNED,   FP::RIGHT_BOTTOM_ALIGNED,
                                            FP::LEFT_TOP_ALIGNED,    FP::LEFT_BOTTOM_ALIGNED, FP::BELOW_CENTER_ALIGNED,
                                            FP::ABOVE_CENTER_ALIGNED, FP::RIGHT_CENTER_ALIGNED, FP::LEFT_CENTER_ALIGNED};
    return positions;
}

void HolderDragHandlerMobile::inject(platform::Injector& injector) {
    translator_ = injector.tryGet<::mobile::model::transient::ObjectTranslator>();
    inflater_ = injector.tryGet<::mobile::ui::view::ViewInflater>();
}

std::shared_ptr<::mobile::ui::controls::Button> HolderDragHandlerMobile::editButton() const {
    return buttonContainer_ ? buttonContainer_->editButton : nullptr;
}

void HolderDragHandlerMobile::init(const project_designer::views::components::PagePtr& page) {
    if (!buttonContainer_ && inflater_) {
        // The class has to be registered before the inflater can build it from its layout.
        EditHolderButtonContainer::define();
        buttonContainer_ = inflater_->inflate<EditHolderButtonContainer>();
        if (auto button = editButton()) {
            // The filters go on the rendered view, so they wait for the button's first rendering.
            // The handler disconnects itself at once and therefore runs a single time, even if no
            // library is there yet.
            buttonRendered_ = button->displayRendered().connect([this](::ui::view::View* view) {
                buttonRendered_.disconnect();
                auto library = project_designer::gui::GraphicHelper::library();
                if (auto shown = view->renderedView(); shown && library) shown->setFilters(library->getHighlightFilters());
            });
        }
    }
    HolderDragHandler::init(page);
}

void HolderDragHandlerMobile::updateEditButtonVisibility(bool isVisible) {
    if (!buttonContainer_) return;
    if (isVisible) buttonContainer_->invalidateDisplay();
    buttonContainer_->setVisible(isVisible);
}

std::optional<std::string> HolderDragHandlerMobile::onDragStarted(IDragSource& dragSource) {
    if (albumImageOf(dragSource)) return std::string(ElementType::IMAGE);
    // An element of a type that is not an image, such as a text, falls through to nullopt.
    if (auto element = elementOf(dragSource); element && ElementType::isImageType(element->type()))
        return std::string(ElementType::IMAGE);
    return std::nullopt;
}

void HolderDragHandlerMobile::onDragDataDropped(IDragSource& dragSource) {
    auto target = std::dynamic_pointer_cast<BorderHolder>(selectedHolder());
    // The drop goes to the holder selected at this moment. No selection, or a selected holder that
    // is not a BorderHolder, ends here as well.
    if (!target || target->creationState() != BorderHolder::CREATION_STATE_LOADED) return;
    if (auto* source = dynamic_cast<BorderHolder*>(&dragSource)) {
        if (source != target.get()) {
            // Both copies are taken before either holder changes. Without targetCopy the first
            // update would overwrite the target's photo, and the second would hand the source its
            // own photo back.
            auto sourceCopy = source->copyVO();
            auto targetCopy = target->copyVO();
            target->updateImageByHolder(sourceCopy);
            source->updateImageByHolder(targetCopy);
        }
    } else if (auto image = albumImageOf(dragSource); image && translator_) {
        if (auto selection = translator_->convertImageToProjectDesignSelection(*image)) target->updateImage(*selection);
    } else {
        // Neither a holder nor a list photo, or a list photo without a translator: nothing was
        // changed, so no signal goes out.
        return;
    }
    userChangeImageHolder_.emit();
}

void HolderDragHandlerMobile::onSelectedHolderChanged(const IBaseHolderPtr&) {
    // A wait left from the previous selection ends first, or that holder's photo could still act
    // on the button later.
    waitForPhoto_.cancel();
    auto selected = selectedHolder();
    if (!selected) {
        removeButton();
        return;
    }
    auto image = std::dynamic_pointer_cast<BorderHolder>(selected);
    // A holder that is not a BorderHolder has no photo to wait for and gets the button at once.
    if (!image || image->hasImageAsContent()) {
        floatButton();
        return;
    }
    removeButton();
    // The callback holds the holder weakly, so waiting for a photo does not keep a removed holder
    // alive.
    std::weak_ptr<BorderHolder> weak = image;
    waitForPhoto_ = image->subscribe(project_designer::events::HolderEvent::CHANGE, [this, weak](platform::Event&) {
        auto holder = weak.lock();
        // CHANGE can come while the holder is still empty; the wait then goes on.
        if (!holder || !holder->hasImageAsContent()) return;
        waitForPhoto_.cancel();
        if (selectedHolder() == holder) floatButton();
    });
}

void HolderDragHandlerMobile::floatButton() {
    auto* selectable = dynamic_cast<project_designer::views::containers::holders::ISelectableHolder*>(selectedHolder().get());
    if (!buttonContainer_ || !selectable) return;
    ::ui::UIEngine::sharedEngine().addFloatingView(buttonContainer_, selectable->selectionGraphic(), EDIT_POSITIONS(),
                                                   editableContent_);
}

void HolderDragHandlerMobile::removeButton() {
    if (buttonContainer_ && buttonContainer_->parent()) buttonContainer_->removeFromParent();
}

void HolderDragHandlerMobile::dispose() {
    userChangeImageHolder_.dispose();
    waitForPhoto_.cancel();
    buttonRendered_.disconnect();
    if (buttonContainer_) {
        // The container leaves its parent before it is disposed, and the reset makes the button
        // methods return early if the base class's dispose, run last, leads back to them.
        removeButton();
        buttonContainer_->dispose();
        buttonContainer_.reset();
    }
    HolderDragHandler::dispose();
}

}  // namespace mobile::module::design::drag
