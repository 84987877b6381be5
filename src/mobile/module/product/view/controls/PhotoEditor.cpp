/*
 * Drives the photo editor's preview by switching between two views of one holder: the edited
 * holder and the crop view. Callers set cropMode and isEditingMode and then call updateDisplay(),
 * which picks the active view, carries the crop result over to the edited holder, starts the fit
 * tween and makes or drops the before picture. init() must come first, since most methods do
 * nothing without an edited holder, and cleanUp() releases what init() and updateDisplay() built.
 * The file also registers the editor's view classes.
 */
#include "mobile/module/product/view/controls/PhotoEditor.h"

#include <algorithm>

#include "mobile/module/product/view/controls/EditHolder.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/LinearViewFactory.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/display/BitmapData.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/gui/AssetsLibrary.h"
#include "project_designer/views/containers/SizeVO.h"
#include "project_designer/views/containers/display/AbstractSprite.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/CropVO.h"
#include "project_designer/views/containers/holders/BorderHolder.h"

namespace mobile::module::product::view::controls {

using project_designer::events::DesignerErrorEvent;
using project_designer::events::UtilEvent;
using project_designer::views::containers::GraphicVO;
using project_designer::views::containers::SizeVO;
using project_designer::views::containers::filters::AutoFitVO;
using project_designer::views::containers::filters::CropVO;
using project_designer::views::containers::holders::BorderHolder;
using project_designer::views::containers::holders::FilterType;
using project_designer::views::containers::holders::IBorderHolder;

EditHolderControl::EditHolderControl(project_designer::factories::ComponentFactoryPtr factory,
                                     std::shared_ptr<mobile::ui::view::ViewInflater> inflater)
    : factory_(std::move(factory)), inflater_(std::move(inflater)) {}

// Does nothing further if cleanUp() has already run, because clean_ is then set.
EditHolderControl::~EditHolderControl() { cleanUp(); }

// Can be called again for another holder, as it first tears down the previous views. Without an
// editing area or holder data it stops before creating the edited holder, and updateDisplay() then
// does nothing.
void EditHolderControl::init(const std::shared_ptr<PhotoEditor>& editor, bool useCropFilter,
                             const project_designer::views::containers::HolderVOPtr& holderInfo) {
    cleanUp();
    // Must follow cleanUp(), which sets the flag; left true, it would make the next cleanUp()
    // return at once.
    clean_ = false;
    editor_ = editor;
    area_ = editor->afterView ? editor->afterView->container() : nullptr;
    beforeAfter_ = editor->beforeView != nullptr;
    beforeArea_ = beforeAfter_ ? editor->beforeView->container() : nullptr;
    rotateCrop_ = useCropFilter;
    holderData_ = holderInfo;
    if (!area_ || !holderData_) return;
    edited_ = factory_->createBorderHolderEdit();
    edited_->setElementVO(holderData_);
    const double w = editor->afterView->frame().width(), h = editor->afterView->frame().height();
    edited_->enableViewCentering(SizeVO(w, h));
    // Both subscriptions and active_ are set before draw(), so an event sent during draw() itself
    // is still forwarded and its listener finds a usable control.
    drawn_ = edited_->subscribe(UtilEvent::DRAW_COMPLETE, [this](platform::Event& e) { forward(e); });
    failed_ = edited_->subscribe(DesignerErrorEvent::ERROR, [this](platform::Event& e) { forward(e); });
    active_ = edited_.get();
    area_->addChild(edited_->view());
    edited_->draw();
}

// Both subscriptions are dropped before dispatching, so a listener that causes another draw does
// not get a second event. Whichever of completion or error comes first silences the other.
void EditHolderControl::forward(platform::Event& event) {
    drawn_ = {};
    failed_ = {};
    if (event.type() == UtilEvent::DRAW_COMPLETE) {
        UtilEvent again(UtilEvent::DRAW_COMPLETE);
        dispatchEvent(again);
    } else if (auto* error = dynamic_cast<DesignerErrorEvent*>(&event)) {
        DesignerErrorEvent again(DesignerErrorEvent::ERROR, error->errorType());
        dispatchEvent(again);
    }
}

// Null before init() and after cleanUp(), which is why the callers test it and fall back to 0 or
// an empty graphic.
IBorderHolder* EditHolderControl::resultView() const {
    // A crop view without a rectangle (just reset, still sliding out) has no
    // result: the edited holder's stands.
    if (active_ && active_ == crop_.get() && crop_->isCropReset()) return edited_.get();
    return active_;
}

double EditHolderControl::holderWidth() const { return resultView() ? resultView()->holderWidth() : 0; }
double EditHolderControl::holderHeight() const { return resultView() ? resultView()->holderHeight() : 0; }

// The static empty list keeps the returned reference valid when there is no holder. cleanUp() does
// not clear holderData_, so the filters can still be read after the views are gone.
const project_designer::views::containers::filters::FilterList& EditHolderControl::filters() const {
    static const project_designer::views::containers::filters::FilterList none;
    return holderData_ ? holderData_->filters() : none;
}

GraphicVO EditHolderControl::getInternalGraphic() const {
    return resultView() ? resultView()->getInternalGraphic() : GraphicVO();
}

// Compares the wanted mode with the view in use. With cropMode true while the edited holder is
// active, true != false reports that updateDisplay() is due; with both true or both false it is
// not.
bool EditHolderControl::displayBehind() const {
    if (!edited_) return false;
    return cropMode != (crop_ && active_ == crop_.get());
}

bool EditHolderControl::hasCropRectangle() const { return crop_ && !crop_->isCropReset(); }

// Applies the current modes to the views. Outside crop mode a crop view that still has a rectangle
// passes its result on at every call, not just at the switch.
void EditHolderControl::updateDisplay() {
    if (!edited_ || !area_) return;
    // Kept before active_ changes, because fit() starts the new view from where the old one stood.
    IBorderHolder* previous = active_;
    edited_->view()->setVisible(!cropMode);
    if (cropMode) {
        if (!crop_) {
            auto sprite = std::make_shared<project_designer::views::containers::display::AbstractSprite>();
            // The crop view fits its photo into the sprite's set size, so the size has to be given
            // before the first draw().
            sprite->setWidth(editor_->afterView->frame().width());
            sprite->setHeight(editor_->afterView->frame().height());
            crop_ = std::make_shared<EditHolder>(factory_, sprite, inflater_, rotateCrop_);
            crop_->setElementVO(holderData_);
            area_->addChild(crop_->view());
        } else {
            crop_->view()->setVisible(true);
        }
        // Drawing discards the present rectangle and builds one from the holder's stored
        // placement, so a further call in crop mode loses adjustments not yet carried over.
        crop_->draw();
        // Arms the reset branch below again for the next time the rectangle is reset.
        resetApplied_ = false;
        active_ = crop_.get();
    } else {
        if (crop_) crop_->view()->setVisible(false);
        active_ = edited_.get();
        if (crop_) {
            // With an AutoFitVO on the holder the rectangle is left unused.
            if (!crop_->isCropReset() && !holderData_->hasFilter<AutoFitVO>()) {
                GraphicVO g = crop_->getInternalGraphic();
                // The crop rectangle's size goes along as the reference, because the graphic's
                // placement is relative to that rectangle.
                const SizeVO reference(crop_->holderWidth(), crop_->holderHeight());
                edited_->updateInternalGraphic(g, &reference);
            } else if (crop_->isCropReset() && !resetApplied_) {
                // Once per reset: what is chosen after it stays until the
                // crop view has a rectangle again.
                edited_->resetFilters();
                edited_->resetHolderLayout();
                resetApplied_ = true;
            }
        }
    }
    fit(previous);
    if (!beforeAfter_) return;
    if (isEditingMode) {
        // Made once per editing session: later calls keep the first snapshot, so it goes on
        // showing the state at the start of editing.
        if (!before_) makeBeforePicture();
    } else {
        dropBeforePicture();
    }
}

// On a change of view, first puts the new one where the old one stood, then tweens it to its
// fitted place. A crop view with no photo yet has display size 0 and gets neither.
void EditHolderControl::fit(IBorderHolder* previous) {
    if (!active_) return;
    auto view = active_->view();
    const bool isCrop = active_ == crop_.get();
    const double baseW = view->width(), baseH = view->height();
    if (previous && previous != active_) {
        const double dw = active_->displayWidth(), dh = active_->displayHeight();
        if (dw > 0 && dh > 0) {
            // The smaller ratio makes the new content fit inside the old. With 300 x 200 shown
            // before and 600 x 300 now, min(0.5, 0.67) gives 0.5.
            const double s = std::min(previous->displayWidth() / dw, previous->displayHeight() / dh);
            auto pv = previous->view();
            view->setScaleX(s);
            view->setScaleY(s);
            // Centres the scaled sprite on the old one. With the old content at x 10, an old
            // sprite 400 wide at scale 1, a new one 600 wide and s = 0.5, x is 10 + (400 - 300) /
            // 2 = 60.
            view->setX(previous->displayX() + (pv->width() * pv->scaleX() - baseW * s) / 2);
            view->setY(previous->displayY() + (pv->height() * pv->scaleY() - baseH * s) / 2);
        }
    }
    // The content is what the customer sees: the frame, or the crop view's photo.
    const double contentW = isCrop ? active_->displayWidth() : baseW;
    const double contentH = isCrop ? active_->displayHeight() : baseH;
    auto label = editor_ && isEditingMode && beforeAfter_ ? editor_->afterLabel : nullptr;
    auto* shown = active_;
    // The label callback holds a raw pointer to the active holder, so the tween must be killed
    // before that holder is released, as cleanUp() does.
    tweenInto(view, baseW, baseH, contentW, contentH, area_, label,
              [shown] { return platform::Point(shown->displayX(), shown->displayY()); });
}

// The content size decides the scale and the base size decides the centring, so a view with empty
// margins is scaled by its photo but centred as a whole.
void EditHolderControl::tweenInto(const platform::DisplayObjectPtr& view, double baseW, double baseH, double contentW,
                                  double contentH, const std::shared_ptr<platform::Sprite>& container,
                                  const std::shared_ptr<::ui::view::TextView>& label,
                                  std::function<platform::Point()> labelAt) {
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones.
    if (!container || !(contentW > 0) || !(contentH > 0)) return;
    double cw = container->width(), ch = container->height();
    // The placeholder's frame takes precedence over the container's own size when there is an
    // editor.
    if (editor_) {
        const auto* holder = container == area_ ? editor_->afterView.get() : editor_->beforeView.get();
        if (holder) {
            cw = holder->frame().width();
            ch = holder->frame().height();
        }
    }
    // For a 400 x 300 frame and 800 x 400 content, min(0.5, 0.75) gives 0.5. With a base of 800 x
    // 600 the target is then x = (400 - 400) / 2 = 0 and y = (300 - 300) / 2 = 0.
    const double s = std::min(cw / contentW, ch / contentH);
    auto& slot = container == area_ ? fitTween_ : beforeTween_;
    // Each area has its own slot. Stopping the earlier tween keeps two of them from moving the
    // same view towards different targets.
    if (slot) slot->kill();
    platform::TweenVars vars{{"x", (cw - baseW * s) / 2}, {"y", (ch - baseH * s) / 2}, {"scaleX", s}, {"scaleY", s}};
    if (label) {
        // The weak pointer keeps the tween from prolonging the label's life; once the label is
        // gone the callback does nothing.
        std::weak_ptr<::ui::view::TextView> weak = label;
        auto place = [weak, labelAt] {
            if (auto l = weak.lock(); l && l->renderedView()) {
                const auto at = labelAt();
                l->renderedView()->setX(at.x);
                l->renderedView()->setY(at.y);
            }
        };
        vars.set("onUpdate", platform::tweenCallback(place));
        vars.set("onComplete", platform::tweenCallback(place));
    }
    slot = platform::Tween::to(std::static_pointer_cast<platform::NumericProperties>(view), FIT_SECONDS, vars);
}

void EditHolderControl::makeBeforePicture() {
    if (!edited_ || !beforeArea_) return;
    // Rounds to whole pixels and keeps at least 1, so a holder that reports width 0 still gives a
    // valid bitmap.
    const int w = std::max(1, static_cast<int>(std::lround(edited_->holderWidth())));
    const int h = std::max(1, static_cast<int>(std::lround(edited_->holderHeight())));
    auto pixels = std::make_shared<platform::BitmapData>(w, h, false, 0xFFFFFFFF);
    auto view = edited_->view();
    // The holder's drawing at scale 1, whatever its fit in the editing area.
    const double sx = view->scaleX(), sy = view->scaleY(), x = view->x(), y = view->y();
    view->setScaleX(1);
    view->setScaleY(1);
    view->setX(0);
    view->setY(0);
    const bool wasVisible = view->visible();
    // Crop mode hides the edited view, so it is shown for the snapshot and then put back as it
    // was.
    view->setVisible(true);
    pixels->draw(*view);
    view->setVisible(wasVisible);
    view->setScaleX(sx);
    view->setScaleY(sy);
    view->setX(x);
    view->setY(y);
    before_ = std::make_shared<platform::Bitmap>(pixels, platform::PixelSnapping::Auto, true);
    if (holderData_->hasFilter<AutoFitVO>())
        if (auto library = project_designer::gui::GraphicHelper::library()) before_->setFilters(library->getHighlightFilters());
    beforeArea_->addChild(before_);
    // The callback takes its own shared reference, so the bitmap stays valid for as long as the
    // tween holds the callback.
    auto bitmap = before_;
    auto label = editor_ ? editor_->beforeLabel : nullptr;
    tweenInto(before_, w, h, w, h, beforeArea_, label, [bitmap] { return platform::Point(bitmap->x(), bitmap->y()); });
}

// The tween is stopped before the bitmap it moves is detached and its pixels disposed. These
// pixels were created for the snapshot alone, so no other view loses them.
void EditHolderControl::dropBeforePicture() {
    if (beforeTween_) beforeTween_->kill();
    beforeTween_.reset();
    if (!before_) return;
    if (before_->parent()) before_->parent()->removeChild(before_.get());
    if (before_->bitmapData()) before_->bitmapData()->dispose();
    before_.reset();
}

// Turns the crop view only. The edited holder takes over the result at the next updateDisplay()
// outside crop mode.
void EditHolderControl::rotateByDegree(double degrees) {
    if (crop_) crop_->applyRotation(degrees);
}

void EditHolderControl::changeCropOrientation() {
    if (hasCropRectangle()) crop_->changeCropOrientation();
}

// An AutoFitVO replaces any CropVO. Both filter calls pass false to hold back the automatic
// redraw, so the layout is reset once the filter list is final.
void EditHolderControl::applyFilter(const project_designer::views::containers::filters::FilterVOPtr& filter) {
    if (!edited_ || !filter) return;
    if (std::dynamic_pointer_cast<AutoFitVO>(filter)) {
        edited_->removeFilter<CropVO>(false);
        edited_->applyFilter(filter, false);
        edited_->resetHolderLayout();
        return;
    }
    edited_->applyFilter(filter, true);
}

// Removing the crop also resets the crop view's rectangle, so resultView() falls back to the
// edited holder even while the crop view is active.
void EditHolderControl::removeFilter(FilterType type) {
    if (!edited_) return;
    if (type.matches(CropVO())) {
        if (crop_) crop_->resetCrop();
        edited_->removeFilter(type, true);
        return;
    }
    if (type.matches(*AutoFitVO::FILTER())) {
        // The layout is reset only if a filter was really removed; otherwise the customer's
        // current placement stays.
        if (edited_->removeFilter(type, false)) edited_->resetHolderLayout();
        return;
    }
    edited_->removeFilter(type, true);
}

void EditHolderControl::resetFilters() {
    if (!edited_) return;
    edited_->resetFilters();
    edited_->resetHolderLayout();
    if (crop_) crop_->resetCrop();
}

void EditHolderControl::addCrop() {
    if (edited_) edited_->addCrop();
}

// Kills the tweens before releasing the holders, because the fit tween's label callback points at
// one of them.
void EditHolderControl::cleanUp() {
    if (clean_) return;
    clean_ = true;
    dropBeforePicture();
    if (fitTween_) fitTween_->kill();
    fitTween_.reset();
    drawn_ = {};
    failed_ = {};
    if (edited_) {
        // The views are detached before each holder's own cleanUp(), while they can still be
        // reached through it.
        if (auto view = edited_->view(); view && view->parent()) view->parent()->removeChild(view.get());
        edited_->cleanUp();
    }
    if (crop_) {
        if (auto view = crop_->view(); view && view->parent()) view->parent()->removeChild(view.get());
        crop_->cleanUp();
    }
    edited_.reset();
    crop_.reset();
    // A plain pointer into edited_ or crop_, so it has to be cleared together with them.
    active_ = nullptr;
    editor_.reset();
    area_.reset();
    beforeArea_.reset();
}

// Registers the classes once per process: the static flag makes every later call return at once,
// whichever registry it is given. Each property name matches the field it fills.
void definePhotoEditorViews(mobile::ui::view::ClassRegistry& registry) {
    using mobile::ui::view::childProperty;
    using mobile::ui::view::LayoutKind;
    using mobile::ui::view::linearViewFactory;
    static bool defined = false;
    if (defined) return;
    defined = true;
    const auto& linear = registry.of<::ui::view::LinearContainer>();
    registry.define<PhotoEditor>("PhotoEditor", &linear, LayoutKind::Linear, linearViewFactory<PhotoEditor>())
        .property("afterView", childProperty(&PhotoEditor::afterView))
        .property("afterLabel", childProperty(&PhotoEditor::afterLabel))
        .property("beforeView", childProperty(&PhotoEditor::beforeView))
        .property("beforeLabel", childProperty(&PhotoEditor::beforeLabel))
        .property("beforeViewContainer", childProperty(&PhotoEditor::beforeViewContainer))
        .property("controlsContainer", childProperty(&PhotoEditor::controlsContainer))
        .property("toolBar", childProperty(&PhotoEditor::toolBar))
        .property("submitButton", childProperty(&PhotoEditor::submitButton))
        .property("cancelButton", childProperty(&PhotoEditor::cancelButton));
    registry.define<CropControl>("CropControl", &linear, LayoutKind::Linear, linearViewFactory<CropControl>())
        .property("rotateLeftButton", childProperty(&CropControl::rotateLeftButton))
        .property("rotateRightButton", childProperty(&CropControl::rotateRightButton))
        .property("changeCropOrientationButton", childProperty(&CropControl::changeCropOrientationButton));
    registry.define<CorrectionControl>("CorrectionControl", &linear, LayoutKind::Linear, linearViewFactory<CorrectionControl>())
        .property("contrastSlider", childProperty(&CorrectionControl::contrastSlider))
        .property("brightnessSlider", childProperty(&CorrectionControl::brightnessSlider));
    registry.define<EffectsControl>("EffectsControl", &linear, LayoutKind::Linear, linearViewFactory<EffectsControl>())
        .property("effectsMenu", childProperty(&EffectsControl::effectsMenu));
    registry.define<SharpnessControl>("SharpnessControl", &linear, LayoutKind::Linear, linearViewFactory<SharpnessControl>())
        .property("sharpnessSlider", childProperty(&SharpnessControl::sharpnessSlider));
}

}  // namespace mobile::module::product::view::controls
