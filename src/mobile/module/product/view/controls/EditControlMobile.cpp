/*
 * Runs a photo-editing dialogue around a working copy of one image holder. show() builds the
 * dialogue on first use, its activation announces CREATION_COMPLETE, and setHolderData() then
 * creates the driver that loads and draws the photo. Until that draw completes, tabs are refused
 * and Save is disabled. Tab changes all pass through tabChanged(), which opens a panel or acts at
 * once, and the controls send filters to the driver. Saving collects the driver's result into a
 * FINISH event, while dismissal closes the panel and releases the copy but keeps the built
 * dialogue for the next show().
 */
#include "mobile/module/product/view/controls/EditControlMobile.h"

#include <limits>
#include <stdexcept>

#include "mobile/module/product/view/controls/EditHolder.h"
#include "mobile/ui/ImageMaster.h"
#include "mobile/ui/dialogues/AlertBuilder.h"
#include "mobile/ui/dialogues/AlertCallbackDelegate.h"
#include "mobile/ui/dialogues/CommunicationProxy.h"
#include "mobile/ui/view/ClassRegistry.h"
#include "mobile/ui/view/ViewInflater.h"
#include "platform/framework/Injector.h"
#include "project_designer/events/DesignerErrorEvent.h"
#include "project_designer/events/EditEvent.h"
#include "project_designer/events/UtilEvent.h"
#include "project_designer/views/containers/filters/AutoFitVO.h"
#include "project_designer/views/containers/filters/ColorFilterVO.h"
#include "project_designer/views/containers/filters/ImageFilterVO.h"
#include "project_designer/views/containers/filters/SharpnessVO.h"
#include "ui/UIEngine.h"
#include "ui/display/IScrollableDisplay.h"
#include "ui/interaction/SwipeManager.h"

namespace mobile::module::product::view::controls {

using project_designer::events::DesignerErrorEvent;
using project_designer::events::EditEvent;
using project_designer::events::UtilEvent;
using project_designer::views::containers::SizeVO;
using project_designer::views::containers::filters::AutoFitVO;
using project_designer::views::containers::filters::BrightnessVO;
using project_designer::views::containers::filters::ContrastVO;
using project_designer::views::containers::filters::ImageFilterVO;
using project_designer::views::containers::filters::SharpnessVO;
using project_designer::views::containers::holders::FilterType;
using ::ui::animation::UIAnimation;

namespace {

// Width-to-height ratios within these bounds count as square: 1000 by 1005 gives about 0.995 and
// is square, 400 by 300 gives 1.33 and is not. The tolerance absorbs small differences that an
// exact comparison with 1 would miss.
constexpr double SQUARE_LOW = 0.99, SQUARE_HIGH = 1.01;

// Gives the string that the tab and effect comparisons use. The value is read only after isValue()
// confirms there is one, because a cleared selection is an item without a value.
std::string tabName(const ::ui::view::AdapterItem& item) { return item.isValue() ? item.value().toString() : ""; }

}  // namespace

EditControlMobile::EditControlMobile(project_designer::factories::ComponentFactoryPtr factory,
                                     std::shared_ptr<platform::Sprite> view)
    : EditControl(std::move(factory), std::move(view)) {
    // controlView() casts without a check, so a view of another type has to be refused here.
    // this->view() reads the base's pointer; the plain name would be the parameter, which has
    // already been moved from.
    if (!std::dynamic_pointer_cast<EditControlView>(this->view())) throw std::invalid_argument(ERROR_VIEW);
}

EditControlMobile::~EditControlMobile() {
    // Expiring the lifetime first turns callbacks that hold a tracker into no-ops, so none of them
    // reaches a half-destroyed control during the steps below.
    life_.expire();
    cancelScroll();
    if (fastFrameRate_) ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, false);
    if (driver_) driver_->cleanUp();
}

void EditControlMobile::inject(platform::Injector& injector) {
    // The three services may be absent, with different results: build() throws without the
    // inflater, photoFailed() cancels straight away without the proxy, and the layout tab's icons
    // are not loaded without the master.
    inflater = injector.tryGet<mobile::ui::view::ViewInflater>();
    proxy = injector.tryGet<mobile::ui::dialogues::CommunicationProxy>();
    master = injector.tryGet<mobile::ui::ImageMaster>();
}

// The unchecked cast relies on the constructor having verified the view's type.
const EditControlView& EditControlMobile::controlView() const { return static_cast<const EditControlView&>(*view()); }

void EditControlMobile::build() {
    if (!inflater) throw std::logic_error("The photo editor needs the view inflater");
    // The photo editor's view classes are registered before the layout is inflated.
    definePhotoEditorViews(mobile::ui::view::ClassRegistry::shared());
    editor_ = inflater->inflate<PhotoEditor>();
    // These five parts are used later without null checks, so a layout lacking one fails here.
    // beforeViewContainer and afterLabel are optional and are tested wherever they are used.
    if (!editor_ || !editor_->afterView || !editor_->toolBar || !editor_->submitButton || !editor_->cancelButton ||
        !editor_->controlsContainer)
        throw std::logic_error("The PhotoEditor layout needs afterView, toolBar, controlsContainer and both buttons");
    // The callbacks capture this together with a tracker of life_ and test the tracker first, so a
    // late signal after destruction does nothing.
    auto alive = life_.tracker();
    if (auto* clicked = editor_->submitButton->clicked())
        connections_.emplace_back(clicked->connect([this, alive](::ui::controls::BaseControl*) {
            if (!alive.expired()) saved();
        }));
    if (auto* clicked = editor_->cancelButton->clicked())
        connections_.emplace_back(clicked->connect([this, alive](::ui::controls::BaseControl*) {
            if (!alive.expired()) cancelled();
        }));
    auto& bar = *editor_->toolBar;
    connections_.emplace_back(bar.selectionChanged().connect([this, alive](mobile::ui::controls::TabMenu*) {
        if (!alive.expired()) tabChanged();
    }));
    // Refuses selection changes until photoDrawn() has set holderReady_, since the panels work on
    // a photo that has been drawn.
    bar.onValidateSelectionChange = [this, alive](const ::ui::view::AdapterItem&) {
        return !alive.expired() && holderReady_;
    };
    bar.deselectEnabled = true;
    bar.init({});
    // Puts the tool bar at its far end without animation; becameActive() later scrolls it back to
    // 0 with animation, so the tabs glide into place once the dialogue is up.
    scrollToolBar(std::numeric_limits<int32_t>::max(), false);
    // The shared pointer stays null if the layout has no such tab or the tab is not a Button,
    // which is why later uses of layoutTab_ test it.
    layoutTab_ = std::dynamic_pointer_cast<mobile::ui::controls::Button>(
        std::static_pointer_cast<::ui::view::View>(
            bar.getTab(PhotoEditor::OPTION_LAYOUT_MODE) ? bar.getTab(PhotoEditor::OPTION_LAYOUT_MODE)->shared_from_this()
                                                        : nullptr));
    if (layoutTab_ && !controlView().allowChangeLayoutMode()) layoutTab_->setVisible(false);
    editor_->controlsContainer->setVisible(false);
    if (editor_->beforeViewContainer) editor_->beforeViewContainer->setVisible(false);
    if (editor_->afterLabel) editor_->afterLabel->setVisible(false);

    auto delegate = std::make_shared<mobile::ui::dialogues::AlertCallbackDelegate>(false);
    delegate->setActiveCallback([this, alive] {
                if (!alive.expired()) becameActive();
            })
        .setDismissedCallback([this, alive](const ::ui::view::AdapterItem&) {
            if (!alive.expired()) dismissed();
        });
    // The dialogue is stored last, so if an earlier step throws, dialogue_ stays null and the next
    // show() builds again.
    dialogue_ = mobile::ui::dialogues::AlertBuilder(*inflater).setCancelable(true).setView(editor_).create(delegate);
}

void EditControlMobile::show() {
    if (!dialogue_) build();
    ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, true);
    // Remembers that the fast frame rate was requested. hide(), dismissed(), cleanUp() and the
    // destructor can all follow one another, and the flag lets just the first of them withdraw the
    // request.
    fastFrameRate_ = true;
    // Readiness belongs to one showing: the dialogue is reused, so a value left from the previous
    // photo would open the tabs and Save too early.
    holderReady_ = false;
    editor_->submitButton->setDisabled(true);
    dialogue_->show();
}

void EditControlMobile::becameActive() {
    // The view is placed in the editing area once; on later activations it already has a parent,
    // and the sizing and the scroll are skipped.
    if (!view()->parent() && editor_->afterView) {
        const auto& frame = editor_->afterView->frame();
        // The available space is set before CREATION_COMPLETE goes out below, so listeners that
        // respond by supplying the holder find the size in place.
        setHolderSpaceAvailable(frame.width(), frame.height());
        view()->setWidth(frame.width());
        view()->setHeight(frame.height());
        editor_->afterView->container()->addChild(view());
        auto alive = life_.tracker();
        scrollBack_ = platform::Tween::delayedCall(SCROLL_BACK_DELAY, [this, alive] {
            if (alive.expired()) return;
            scrollBack_.reset();
            scrollToolBar(0, true);
        });
    }
    // The dialogue may become active more than once in a showing. visible_ limits the event to the
    // first time, and dismissed() clears it so that the next showing announces itself again.
    if (!visible_) {
        visible_ = true;
        dispatch<UtilEvent>(UtilEvent::CREATION_COMPLETE);
    }
}

void EditControlMobile::scrollToolBar(int position, bool animate) {
    if (!editor_ || !editor_->toolBar) return;
    auto display = std::dynamic_pointer_cast<::ui::display::IScrollableDisplay>(editor_->toolBar->display());
    if (!display) return;
    // A bar whose tabs all fit cannot scroll and is left alone.
    if (auto swipe = display->swipeManager(); swipe && swipe->canScroll()) swipe->scrollTo(position, false, animate);
}

void EditControlMobile::cancelScroll() {
    // The delayed call is killed as well as released, so it cannot scroll the bar after the editor
    // has been closed or taken apart.
    if (scrollBack_) scrollBack_->kill();
    scrollBack_.reset();
}

void EditControlMobile::setHolderData(const project_designer::views::containers::HolderVOPtr& vo) {
    // The previous driver and data go first, so a null holder simply leaves the editor empty. The
    // editor must already be built, otherwise the new holder is ignored.
    releaseCopy();
    if (!editor_) return;
    holderData_ = vo;
    cropFilterRequired_ = false;
    if (!holderData_) return;
    driver_ = std::make_shared<EditHolderControl>(factory(), inflater);
    // Both subscriptions are made before init(), so a photo that draws or fails during init()
    // itself is still noticed.
    drawn_ = driver_->subscribe(UtilEvent::DRAW_COMPLETE, [this](platform::Event&) { photoDrawn(); });
    failed_ = driver_->subscribe(DesignerErrorEvent::ERROR, [this](platform::Event&) { photoFailed(); });
    if (controlView().allowChangeLayoutMode()) updateLayoutModeTab();
    driver_->init(editor_, controlView().allowChangeCropOrientation(), holderData_);
}

void EditControlMobile::photoDrawn() {
    // The first outcome ends both subscriptions: later draws, such as those after a filter, must
    // not repeat the set-up below.
    drawn_ = {};
    failed_ = {};
    if (holderReady_) return;
    holderReady_ = true;
    editor_->submitButton->setDisabled(false);
    // Without a choice of crop orientation the crop panel opens at once. tabChanged() is called
    // directly after the selection is set, as selectTab() does too.
    if (!controlView().allowChangeCropOrientation()) {
        editor_->toolBar->setSelection(PhotoEditor::OPTION_CROP);
        tabChanged();
    }
    auto alive = life_.tracker();
    // From now on a render of the editing area refreshes the driver's display. This is how the
    // invalidateDisplay() calls in openPanel() and closePanelNow() reach the driver after its
    // modes change.
    renders_ = editor_->afterView->displayRendered().connect([this, alive](::ui::view::View*) {
        if (!alive.expired() && driver_) driver_->updateDisplay();
    });
}

void EditControlMobile::photoFailed() {
    drawn_ = {};
    failed_ = {};
    if (!proxy) {
        dispatchCancelHandler();
        return;
    }
    auto alive = life_.tracker();
    // With an alert service, cancelling waits until the user has closed the message; without one
    // it happens immediately.
    proxy->show(LOAD_FAILED, std::nullopt, std::string("close"), [this, alive] {
        if (!alive.expired()) dispatchCancelHandler();
    });
}

void EditControlMobile::selectTab(const std::string& tab) {
    if (!editor_ || !holderReady_) return;
    auto& bar = *editor_->toolBar;
    // A missing, disabled or hidden tab cannot be chosen, just as it could not be tapped.
    if (auto* control = bar.getTab(tab); !control || control->disabled() || !control->visible()) return;
    // Choosing the selected tab again clears the selection, which makes tabChanged() close the
    // open panel.
    bar.setSelection(tabName(bar.selection()) == tab ? ::ui::view::AdapterItem() : ::ui::view::AdapterItem(tab));
    tabChanged();
}

template <class Panel>
std::shared_ptr<Panel> EditControlMobile::panel(std::shared_ptr<Panel>& slot, const char* /*layout*/) {
    // A panel is inflated at its first use and kept in its slot, so its position and signal
    // connections survive while other tabs are open.
    if (!slot) slot = inflater->inflate<Panel>();
    if (!slot) throw std::logic_error("A photo editor panel layout is missing");
    return slot;
}

void EditControlMobile::tabChanged() {
    if (!editor_ || !driver_) return;
    auto& bar = *editor_->toolBar;
    const std::string tab = tabName(bar.selection());
    auto alive = life_.tracker();
    if (tab == PhotoEditor::OPTION_CROP) {
        // Has to be read before panel() fills the slot. Connecting on every visit would make one
        // tap rotate the photo several times.
        const bool first = !crop_;
        auto p = panel(crop_, "CropControl");
        if (first) {
            if (auto* c = p->rotateLeftButton ? p->rotateLeftButton->clicked() : nullptr)
                connections_.emplace_back(c->connect([this, alive](::ui::controls::BaseControl*) {
                    if (!alive.expired() && driver_) driver_->rotateByDegree(-90);
                }));
            if (auto* c = p->rotateRightButton ? p->rotateRightButton->clicked() : nullptr)
                connections_.emplace_back(c->connect([this, alive](::ui::controls::BaseControl*) {
                    if (!alive.expired() && driver_) driver_->rotateByDegree(90);
                }));
            if (auto* c = p->changeCropOrientationButton ? p->changeCropOrientationButton->clicked() : nullptr)
                connections_.emplace_back(c->connect([this, alive](::ui::controls::BaseControl*) {
                    // Nothing to turn while the crop view has no rectangle.
                    if (!alive.expired() && driver_ && driver_->hasCropRectangle()) driver_->changeCropOrientation();
                }));
        }
        if (p->changeCropOrientationButton) {
            const double aspect = holderData_->width() / holderData_->height();
            // Turning the crop of a nearly square holder would change next to nothing, so the
            // button is offered only for clearly oblong ones.
            p->changeCropOrientationButton->setVisible(controlView().allowChangeCropOrientation() &&
                                                       (aspect < SQUARE_LOW || aspect > SQUARE_HIGH));
        }
        // Having opened this panel with orientation changes allowed means the crop must be
        // recorded on saving, even if the user moves on to another tab. Layout mode and reset
        // withdraw the request.
        cropFilterRequired_ = controlView().allowChangeCropOrientation();
        openPanel(p, true);
    } else if (tab == PhotoEditor::OPTION_CORRECTION) {
        const bool first = !correction_;
        auto p = panel(correction_, "CorrectionControl");
        if (first) {
            if (p->contrastSlider) {
                p->contrastSlider->setLimits(-0.3, 0.3);
                p->contrastSlider->setStepSize(0.02);
                connections_.emplace_back(p->contrastSlider->valueChanged().connect(
                    [this, alive](mobile::ui::controls::Slider* s) {
                        if (!alive.expired()) applyCorrection(true, s->value());
                    }));
            }
            if (p->brightnessSlider) {
                p->brightnessSlider->setLimits(-100, 100);
                connections_.emplace_back(p->brightnessSlider->valueChanged().connect(
                    [this, alive](mobile::ui::controls::Slider* s) {
                        if (!alive.expired()) applyCorrection(false, s->value());
                    }));
            }
        }
        auto contrast = holderData_->getFilter<ContrastVO>();
        auto brightness = holderData_->getFilter<BrightnessVO>();
        // The red channel stands for the whole filter because applyCorrection() writes the same
        // value to all three. A photo without the filter shows 0.
        if (p->contrastSlider) p->contrastSlider->setValue(contrast ? contrast->red : 0);
        if (p->brightnessSlider) p->brightnessSlider->setValue(brightness ? brightness->red : 0);
        openPanel(p, false);
    } else if (tab == PhotoEditor::OPTION_EFFECTS) {
        const bool first = !effects_;
        auto p = panel(effects_, "EffectsControl");
        if (first && p->effectsMenu) {
            p->effectsMenu->init({});
            connections_.emplace_back(p->effectsMenu->selectionChanged().connect(
                [this, alive](mobile::ui::controls::TabMenu*) {
                    if (!alive.expired()) chooseEffect();
                }));
        }
        if (p->effectsMenu) {
            auto effect = holderData_->getFilter<ImageFilterVO>();
            std::string name = EffectsControl::NONE;
            // Maps the stored filter's type back to a menu entry, so reopening the panel shows the
            // effect in force; any other type shows as NONE.
            if (effect && effect->type() == ImageFilterVO::TYPE_GREYSCALE) name = EffectsControl::GREYSCALE;
            else if (effect && effect->type() == ImageFilterVO::TYPE_SEPIA) name = EffectsControl::SEPIA;
            p->effectsMenu->setSelection(name);
        }
        openPanel(p, false);
    } else if (tab == PhotoEditor::OPTION_SHARPNESS) {
        const bool first = !sharpness_;
        auto p = panel(sharpness_, "SharpnessControl");
        if (first && p->sharpnessSlider) {
            p->sharpnessSlider->setLimits(-5, 5);
            p->sharpnessSlider->setStepSize(0.1);
            connections_.emplace_back(p->sharpnessSlider->valueChanged().connect(
                [this, alive](mobile::ui::controls::Slider* s) {
                    if (!alive.expired() && driver_) driver_->applyFilter(std::make_shared<SharpnessVO>(s->value()));
                }));
        }
        auto sharpness = holderData_->getFilter<SharpnessVO>();
        if (p->sharpnessSlider) p->sharpnessSlider->setValue(sharpness ? sharpness->sharpness : 0);
        openPanel(p, false);
    } else if (tab == PhotoEditor::OPTION_LAYOUT_MODE || tab == PhotoEditor::OPTION_RESET) {
        // These two tabs act like buttons: the selection is cleared so that they can be tapped
        // again, and any open panel closes.
        bar.setSelection({});
        closePanel();
        if (tab == PhotoEditor::OPTION_RESET) {
            driver_->resetFilters();
        } else {
            // The crop tab's disabled state doubles as the record of fit mode, set by
            // updateLayoutModeTab(). If disabled, the photo is fitted and the tap removes the fit;
            // otherwise the tap applies it. The refresh below must follow, or the next tap would
            // choose the wrong way.
            auto* cropTab = bar.getTab(PhotoEditor::OPTION_CROP);
            if (cropTab && cropTab->disabled()) driver_->removeFilter(FilterType::of<AutoFitVO>());
            else driver_->applyFilter(AutoFitVO::FILTER());
        }
        cropFilterRequired_ = false;
        updateLayoutModeTab();
    } else {
        closePanel();
    }
}

void EditControlMobile::applyCorrection(bool contrast, double value) {
    if (!driver_) return;
    if (contrast) driver_->applyFilter(std::make_shared<ContrastVO>(value, value, value));
    else driver_->applyFilter(std::make_shared<BrightnessVO>(value, value, value));
}

void EditControlMobile::chooseEffect() {
    if (!driver_ || !effects_ || !effects_->effectsMenu) return;
    const std::string name = tabName(effects_->effectsMenu->selection());
    auto current = holderData_->getFilter<ImageFilterVO>();
    if (name == EffectsControl::GREYSCALE) {
        // The comparison is by pointer with the shared filter instance, so an effect already in
        // force is not applied a second time when the menu merely reflects it.
        if (current != ImageFilterVO::GREYSCALE()) driver_->applyFilter(ImageFilterVO::GREYSCALE());
    } else if (name == EffectsControl::SEPIA) {
        if (current != ImageFilterVO::SEPIA()) driver_->applyFilter(ImageFilterVO::SEPIA());
    } else if (current) {
        driver_->removeFilter(FilterType::of<ImageFilterVO>());
    }
}

void EditControlMobile::updateLayoutModeTab() {
    if (!editor_ || !holderData_) return;
    auto* cropTab = editor_->toolBar->getTab(PhotoEditor::OPTION_CROP);
    const bool fitted = holderData_->hasFilter<AutoFitVO>();
    if (master) {
        if (!fillIcon_) fillIcon_ = master->getEmbeddedImage("fillIcon");
        if (!shrinkToFitIcon_) shrinkToFitIcon_ = master->getEmbeddedImage("shrinkToFitIcon");
    }
    if (layoutTab_) {
        // The icon shows what a tap will do, not the present state: a fitted photo offers filling,
        // an unfitted one offers shrinking.
        layoutTab_->setImage(fitted ? fillIcon_ : shrinkToFitIcon_);
        // An unfitted photo that loses nothing to cropping has nothing to gain from fitting, so
        // the tab is disabled. A fitted one stays enabled so that the user can go back.
        layoutTab_->setDisabled(!fitted && !holderData_->isImageCropped());
    }
    // Cropping is unavailable while the whole photo is fitted into the holder.
    if (cropTab) cropTab->setDisabled(fitted);
}

void EditControlMobile::openPanel(const std::shared_ptr<::ui::view::View>& panel, bool isCrop) {
    // The old modes are kept for comparison because a redraw is needed only when they change.
    // Moving from correction to effects leaves both flags as they were; moving from crop to
    // correction changes cropMode and redraws.
    const bool wasEditing = driver_->isEditingMode, wasCrop = driver_->cropMode;
    driver_->isEditingMode = true;
    driver_->cropMode = isCrop;
    if (!wasEditing || wasCrop != isCrop) editor_->afterView->invalidateDisplay();
    if (!panel->parent()) editor_->controlsContainer->addView(panel);
    else panel->setVisible(true);
    // Switching panels hides the old one at once, and its slide is killed first. If the same panel
    // is reopened while it slides out, neither branch applies and slideIn() reverses it.
    if (visiblePanel_ && visiblePanel_ != panel) {
        if (slide_) slide_->kill();
        slide_.reset();
        visiblePanel_->setVisible(false);
    } else if (!visiblePanel_) {
        editor_->controlsContainer->setVisible(true);
        if (editor_->beforeViewContainer) editor_->beforeViewContainer->setVisible(true);
        if (editor_->afterLabel) editor_->afterLabel->setVisible(true);
    }
    visiblePanel_ = panel;
    if (panel->renderedView()) {
        slideIn(panel);
    } else {
        auto alive = life_.tracker();
        std::weak_ptr<::ui::view::View> weak = panel;
        // A newly added panel has no rendered view to move yet, so the slide waits for its first
        // render. By then the user may have switched, hence the check that it is still the visible
        // panel.
        panelRendered_ = panel->displayRendered().connectOnce([this, alive, weak](::ui::view::View*) {
            if (alive.expired()) return;
            if (auto p = weak.lock(); p && p == visiblePanel_) slideIn(p);
        });
    }
}

namespace {
// Panels narrower than tall slide horizontally, others vertically. A 200 by 600 panel starts 200
// to the left of its place; a 600 by 150 one at y 400 starts at y 550.
bool slidesSideways(const ::ui::view::View& panel) { return panel.frame().width() < panel.frame().height(); }
}  // namespace

void EditControlMobile::slideIn(const std::shared_ptr<::ui::view::View>& panel) {
    auto rendered = panel->renderedView();
    if (!rendered) return;
    if (slide_) slide_->kill();
    const bool sideways = slidesSideways(*panel);
    const double x = panel->frame().x(), y = panel->frame().y();
    // A killed slide can leave the panel part-way. The tween runs from the offset to the current
    // position, so the panel must first be back at its frame position or it would come to rest in
    // the wrong place.
    rendered->setX(x);
    rendered->setY(y);
    platform::TweenVars vars;
    if (sideways) vars.set("x", x - panel->frame().width());
    else vars.set("y", y + panel->frame().height());
    slide_ = UIAnimation::animateFrom(panel, SLIDE_SECONDS, vars, false);
}

void EditControlMobile::closePanel() {
    if (!visiblePanel_) return;
    auto panel = visiblePanel_;
    auto rendered = panel->renderedView();
    // With no rendered view, or once the dialogue has been dismissed, there is nothing to animate
    // and the panel closes directly.
    if (!rendered || !visible_) {
        closePanelNow();
        return;
    }
    if (slide_) slide_->kill();
    const bool sideways = slidesSideways(*panel);
    platform::TweenVars vars;
    if (sideways) vars.set("x", panel->frame().x() - panel->frame().width());
    else vars.set("y", panel->frame().y() + panel->frame().height());
    auto alive = life_.tracker();
    std::weak_ptr<::ui::view::View> weak = panel;
    vars.set("onComplete", platform::tweenCallback([this, alive, weak] {
                 if (alive.expired()) return;
                 // visiblePanel_ stays set during the slide. If another panel has taken its place
                 // meanwhile, this completion must not close the new one.
                 if (auto p = weak.lock(); p && p == visiblePanel_) closePanelNow();
             }));
    slide_ = UIAnimation::animateTo(panel, SLIDE_SECONDS, vars, false);
}

void EditControlMobile::closePanelNow() {
    // Makes repeated calls harmless: dismissal and cleanUp() both come here whether or not a panel
    // is open.
    if (!visiblePanel_) return;
    if (slide_) slide_->kill();
    slide_.reset();
    panelRendered_ = {};
    auto panel = std::exchange(visiblePanel_, nullptr);
    // The closing slide leaves the panel displaced by its own width or height, so it is returned
    // to its frame position. After dismissal visible_ is false and this is skipped; slideIn() sets
    // the position at the next opening anyway.
    if (visible_)
        if (auto rendered = panel->renderedView()) {
            rendered->setX(panel->frame().x());
            rendered->setY(panel->frame().y());
        }
    if (driver_) {
        // The modes are cleared before the redraw requested at the end, so that render already
        // shows the photo outside editing.
        driver_->isEditingMode = false;
        driver_->cropMode = false;
    }
    panel->setVisible(false);
    editor_->controlsContainer->setVisible(false);
    if (editor_->beforeViewContainer) editor_->beforeViewContainer->setVisible(false);
    if (editor_->afterLabel) editor_->afterLabel->setVisible(false);
    editor_->afterView->invalidateDisplay();
}

void EditControlMobile::saved() {
    cancelScroll();
    dispatchFinishHandler();
}

void EditControlMobile::cancelled() {
    cancelScroll();
    dispatchCancelHandler();
}

void EditControlMobile::dispatchFinishHandler() {
    // Without a holder there is no result, and no event is sent.
    if (!driver_) return;
    // Save before the editing area's render after a panel change: the
    // result comes from the view the modes name.
    if (driver_->displayBehind()) driver_->updateDisplay();
    // The crop is added before the graphic and filters are read, so that both include it. Clearing
    // the flag first keeps a second save from adding it again.
    if (cropFilterRequired_) {
        cropFilterRequired_ = false;
        driver_->addCrop();
    }
    EditEvent finish(EditEvent::FINISH);
    finish.internalGraphic = driver_->getInternalGraphic();
    finish.holderDim = SizeVO(driver_->holderWidth(), driver_->holderHeight());
    finish.filters = std::make_shared<project_designer::views::containers::filters::FilterList>(driver_->filters());
    // Later renders no longer touch the driver once its result has been taken. The connection is
    // dropped before the dispatch because listeners may close the editor in response.
    renders_ = {};
    dispatchEvent(finish);
}

void EditControlMobile::hide() {
    if (fastFrameRate_) ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, false);
    fastFrameRate_ = false;
    if (editor_) editor_->toolBar->setSelection({});
    // The panel and the copy are not released here; that is left to dismissed(), which also covers
    // a dialogue closed by the back key.
    if (dialogue_) dialogue_->dismiss();
}

void EditControlMobile::dismissed() {
    if (fastFrameRate_) ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, false);
    fastFrameRate_ = false;
    cancelScroll();
    if (editor_) editor_->toolBar->setSelection({});
    // Cleared before closePanelNow(), which then leaves the rendered view's position alone. That
    // call must in turn precede releaseCopy(), because it resets the modes on the driver.
    visible_ = false;
    renders_ = {};
    closePanelNow();
    releaseCopy();
}

void EditControlMobile::releaseCopy() {
    // The subscriptions and the render connection end before the driver is cleaned up, so nothing
    // it does while closing can call back into this control.
    drawn_ = {};
    failed_ = {};
    renders_ = {};
    if (driver_) driver_->cleanUp();
    driver_.reset();
    holderData_.reset();
}

void EditControlMobile::cleanUp() {
    cancelScroll();
    // Closing the panel needs editor_ and driver_, so it comes before both are released.
    closePanelNow();
    releaseCopy();
    // Dropping the connections obliges the panels to go too: a panel kept in its slot would not
    // count as first use in tabChanged() and would stay unconnected after a rebuild.
    connections_.clear();
    if (dialogue_) dialogue_->dispose();
    // With dialogue_ null, a later show() builds everything anew.
    dialogue_.reset();
    editor_.reset();
    crop_.reset();
    correction_.reset();
    effects_.reset();
    sharpness_.reset();
    layoutTab_.reset();
    if (fastFrameRate_) ::ui::UIEngine::sharedEngine().setFastAppFrameRateStatus(this, false);
    fastFrameRate_ = false;
    EditControl::cleanUp();
}

std::shared_ptr<project_designer::views::controls::EditControl> EditControlMobileMaker::make(
    project_designer::factories::ComponentFactoryPtr factory, bool isPrints,
    std::shared_ptr<model::transient::CartItem> cartItem, platform::Injector& injector) {
    // One flag feeds both switches of the view: orientation changes and the layout tab come
    // together or not at all.
    auto view = std::make_shared<EditControlView>(isPrints, isPrints, std::move(cartItem));
    auto control = std::make_shared<EditControlMobile>(std::move(factory), view);
    // The services must be in place before the first show(), since build() throws without the
    // inflater.
    injector.injectInto(*control);
    return control;
}

}  // namespace mobile::module::product::view::controls
