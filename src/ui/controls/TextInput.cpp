/*
 * Shows one text in two ways: in a static text view, and in the display's native field while that
 * can be used. onAddedToStage() fetches the native field once and wires its events;
 * updateInteractiveState() then decides which of the two is visible. textSynced_ tells where the
 * current text is: in the view when true, in the native field when false. Native focus events
 * arrive in onNativeFocus(), which makes room for the keyboard and sets the FOCUSED bit, and
 * onStateChanged() follows with labels and style.
 */
#include "ui/controls/TextInput.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/core/Event.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/SoftKeyboardEvent.h"
#include "ui/UIEngine.h"
#include "ui/display/TextInputDisplay.h"
#include "ui/interaction/ButtonTracker.h"
#include "ui/interaction/SwipeManager.h"
#include "ui/style/TextStyle.h"
#include "util/system/Platform.h"

namespace ui::controls {

using layout::Layout;

namespace {

const style::TextStyle& textStyleOf(const view::TextView& view) {
    // A view without a TextStyle of its own is measured and drawn with the default style.
    if (auto* s = dynamic_cast<const style::TextStyle*>(view.style().get())) return *s;
    return *style::TextStyle::DEFAULT_STYLE;
}

bool containsRect(const platform::Rectangle& outer, const platform::Rectangle& inner) {
    // The tolerance absorbs rounding in the coordinates: a field ending at 100.0000001 still fits
    // an area ending at 100. Touching edges count as inside.
    constexpr double e = 1e-6;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

void kill(platform::TweenPtr& call) {
    if (call) call->kill();
    // Clearing the handle makes a second kill of the same call harmless, and a null handle is
    // accepted from the start.
    call.reset();
}

}  // namespace

// Built without button mode, so it has no tracker of its own; clicks come from focusButton,
// connected in init().
TextInput::TextInput(layout::LayoutPtr layoutParams, style::StylePtr style)
    : BaseControl(std::move(layoutParams), std::move(style), false) {}

TextInput::~TextInput() {
    cancelDelayedCalls();
    scrollConnection_.disconnect();
    clickConnection_.disconnect();
}

// --- children and labels ----------------------------------------------------------

void TextInput::init() {
    if (!labelView || !labelSmallView || !textView || !focusButton)
        throw std::logic_error("TextInput needs labelView, labelSmallView, textView and focusButton before init()");
    labelSmallView->setVisible(false);
    textView->parentControlsDisplayVisibility = true;
    // Keeps an empty field one line high. "Qq" is measured because it has both a capital's height
    // and a descender.
    textView->layoutParams()->minHeight = view::TextView::calculateTextHeight("Qq", textStyleOf(*textView));
    if (auto* clicked = focusButton->clicked()) {
        // The handler holds the input weakly, so the connection does not keep it alive. The same
        // pattern is used for the other listeners and delayed calls here.
        std::weak_ptr<View> weak = weak_from_this();
        clickConnection_ = clicked->connect(tracker(), [weak](BaseControl*) {
            auto self = std::static_pointer_cast<TextInput>(weak.lock());
            // Clicks count only while the native field is usable; during a scroll, or with the
            // field partly outside the visible area, they do not give focus.
            if (self && !self->focused() && self->nativeInteractive_) self->assignFocus();
        });
    }
}

std::string TextInput::label() const { return labelView ? labelView->text() : std::string(); }

void TextInput::setLabel(const std::string& localeKey) {
    if (labelView) labelView->setLocale(localeKey);
    if (labelSmallView) labelSmallView->setLocale(localeKey);
}

void TextInput::setUnlocalizedLabel(const std::string& text) {
    for (auto* v : {labelView.get(), labelSmallView.get()}) {
        if (!v) continue;
        v->setLocalizable(nullptr);
        v->setText(text);
    }
}

void TextInput::showLabels(bool hasTextOrFocus) {
    // If both labels exist, exactly one is visible: the large one in an empty field without focus,
    // the small one above text or during editing.
    if (labelView) labelView->setVisible(!hasTextOrFocus);
    if (labelSmallView) labelSmallView->setVisible(hasTextOrFocus);
}

// --- properties -------------------------------------------------------------------

std::string TextInput::text() const {
    // During editing the native field is ahead of the text view, so it is the one to read.
    if (!textSynced_ && stageText_) return stageText_->text();
    return textView ? textView->text() : std::string();
}

void TextInput::setText(const std::string& value) {
    if (textView) textView->setText(value);
    textSynced_ = true;
    if (stageText_) stageText_->setText(value);
    showLabels(!value.empty());
    // The static copy appears only when the native field is not interactive; otherwise the text
    // would be drawn twice.
    if (stageText_) setTextViewDisplayVisible(!value.empty() && !nativeInteractive_);
}

void TextInput::setMaxLength(unsigned value) {
    if (value == maxLength_) return;
    maxLength_ = value;
    // Without a native field the value just waits in maxLength_, and onAddedToStage() passes it
    // on. The password flag, input type and alignment are handled the same way.
    if (stageText_) stageText_->setMaxChars(static_cast<int>(value));
}

void TextInput::setDisplayAsPassword(bool value) {
    if (value == displayAsPassword_) return;
    displayAsPassword_ = value;
    if (textView) textView->setDisplayAsPassword(value);
    // The native field shows the change at once too.
    if (stageText_) stageText_->setDisplayAsPassword(value);
    invalidateDisplay();
}

void TextInput::setType(const std::string& value) {
    type_ = value;
    applyInputType();
}

void TextInput::setEditTextAlign(const std::string& value) {
    editTextAlign_ = value;
    applyInputType();
}

void TextInput::setInteractionEnabled(bool value) {
    if (value == interactionEnabled_) return;
    interactionEnabled_ = value;
    updateInteractiveState();
}

void TextInput::applyInputType() {
    if (!stageText_) return;
    stageText_->setSoftKeyboardType(type_);
    // Digits only for numbers; otherwise every printable character of any
    // script (names and addresses are not only Latin). The native field
    // itself drops control characters, and line breaks unless multi-line.
    if (type_ == "number")
        stageText_->setRestrict(std::string("0-9"));
    else
        stageText_->setRestrict(std::nullopt);
    // Left and right are passed as "start" and "end". Any other value leaves the native field's
    // alignment as it is.
    if (editTextAlign_ == "left")
        stageText_->setTextAlign("start");
    else if (editTextAlign_ == "right")
        stageText_->setTextAlign("end");
    else if (editTextAlign_ == "center")
        stageText_->setTextAlign("center");
}

// --- rendering ---------------------------------------------------------------------

display::IDisplayPtr TextInput::onRender(const display::IDisplayPtr&, bool) {
    // The display is made once and reused by later renders. The stage listener is attached at the
    // same time, so the first arrival on the stage is not missed.
    if (!display_) {
        display_ = std::make_shared<display::TextInputDisplay>(multiline);
        std::weak_ptr<View> weak = weak_from_this();
        stageListener_ = display_->subscribe(
            platform::Event::ADDED_TO_STAGE,
            [weak](platform::Event&) {
                if (auto self = std::static_pointer_cast<TextInput>(weak.lock())) self->onAddedToStage();
            },
            0, tracker());
    }
    // Brings the display's children into the order of the views. The index counts only views that
    // have a rendered object: if the second of three has none, the third goes to index 1.
    int index = 0;
    for (auto& child : children_) {
        // A hidden child is not rendered anew, but an object it already has keeps its place in the
        // order.
        if (child->visible()) child->render();
        auto obj = child->renderedView();
        if (!obj) continue;
        if (obj->parent() == display_.get()) {
            // A child already present can move at most to the last index, numChildren() - 1, while
            // a new one may be added one past it.
            const int at = std::min(index, display_->numChildren() - 1);
            if (display_->getChildIndex(obj.get()) != at) display_->setChildIndex(obj.get(), at);
        } else {
            display_->addChildAt(obj, std::min(index, display_->numChildren()));
        }
        ++index;
    }
    if (textView) {
        // Without a rendered text object, the position of the previous render is kept.
        int x = textFrame_.x(), y = textFrame_.y();
        if (auto obj = textView->renderedView()) {
            // Measured in the display's own coordinates and rounded down to whole pixels, so 12.7
            // becomes 12.
            const platform::Rectangle bounds = obj->getBounds(display_.get());
            x = static_cast<int>(std::floor(bounds.x));
            y = static_cast<int>(std::floor(bounds.y));
        }
        int width = textFrame_.width();
        // The width is taken from the view once and then reused, whereas the height is read again
        // on each render.
        if (!textFrameWidthKept_) {
            width = textView->frame().width();
            textFrameWidthKept_ = true;
        }
        const auto& margin = textView->layoutParams()->margin;
        // Only a positive bottom margin enlarges the text frame: height 30 with margin 6 gives 36,
        // and a negative or absent margin gives 30.
        const int bottomMargin = margin && margin->bottom > 0 ? margin->bottom : 0;
        textFrame_ = geom::Rect(x, y, width, textView->frame().height() + bottomMargin);
        display_->update(frame(), textFrame_, displayAsPassword_, style(), textStyleOf(*textView));
    } else {
        display_->update(frame(), textFrame_, displayAsPassword_, style(), *style::TextStyle::DEFAULT_STYLE);
    }
    return display_;
}

void TextInput::onAddedToStage() {
    if (!display_ || stageText_ || disposed()) return;
    // One arrival is enough, since the native field is kept from here on; together with the
    // stageText_ check above this prevents a second set of listeners.
    stageListener_.cancel();
    stageText_ = display_->stageText();
    stageText_->setMaxChars(static_cast<int>(maxLength_));
    stageText_->setDisplayAsPassword(displayAsPassword_);
    std::weak_ptr<View> weak = weak_from_this();
    focusInListener_ = stageText_->subscribe(
        platform::FocusEvent::FOCUS_IN,
        [weak](platform::Event&) {
            if (auto self = std::static_pointer_cast<TextInput>(weak.lock())) self->onNativeFocus(true);
        },
        0, tracker());
    focusOutListener_ = stageText_->subscribe(
        platform::FocusEvent::FOCUS_OUT,
        [weak](platform::Event&) {
            if (auto self = std::static_pointer_cast<TextInput>(weak.lock())) self->onNativeFocus(false);
        },
        0, tracker());
    // On Android, closing the soft keyboard also gives up the focus, after a short delay. The call
    // clears the stage's focus and leaves the FOCUSED bit to the native focus-out event.
    if (util::system::Platform::current() == util::system::Platform::ANDROID) {
        keyboardListener_ = stageText_->subscribe(
            platform::SoftKeyboardEvent::SOFT_KEYBOARD_DEACTIVATE,
            [weak](platform::Event&) {
                auto self = std::static_pointer_cast<TextInput>(weak.lock());
                if (!self || !self->focused()) return;
                // A repeated event restarts the delay instead of queueing a second call.
                kill(self->resignFocusCall_);
                self->resignFocusCall_ = platform::Tween::delayedCall(RESIGN_FOCUS_DELAY, [weak] {
                    auto input = std::static_pointer_cast<TextInput>(weak.lock());
                    if (!input || !input->display_) return;
                    input->resignFocusCall_.reset();
                    if (auto* stage = input->display_->stage()) stage->setFocus(nullptr);
                });
            },
            0, tracker());
    }
    // The swipe manager has to be known before updateInteractiveState() below, which tests the
    // field against the manager's visible bounds.
    adoptScrollingAncestorManager();
    applyInputType();
    stageText_->setText(textView ? textView->text() : std::string());
    // The field stays hidden while it gets its text and stage. The forced update then sets its
    // visibility even if the interactive flag does not change.
    stageText_->setVisible(false);
    stageText_->setStage(display_->stage());
    updateInteractiveState(true);
    // A focus asked for before the native field existed is given now.
    if (focusPending_) {
        // Cleared first, so the request is served once.
        focusPending_ = false;
        assignFocus();
    }
}

// --- interactive state ----------------------------------------------------------------

void TextInput::setTextViewDisplayVisible(bool visible) {
    if (!textView) return;
    if (auto obj = textView->renderedView()) obj->setVisible(visible);
}

void TextInput::updateInteractiveState(bool force) {
    if (!stageText_ || disposed()) return;
    // Scrolling makes the field unusable for the time being, so the static copy moves with the
    // content and the native field returns when an update finds the scrolling over.
    const bool usable = interactionEnabled_ && !disabled() && !(swipeManager_ && swipeManager_->isScrolling());
    if (usable) {
        // The native field must be placed first, because its viewPort is compared with the visible
        // bounds next. Missing bounds count as outside.
        display_->positionStageText();
        if (swipeManager_) {
            auto* stage = display_->stage();
            auto bounds = swipeManager_->getVisibleBounds(stage);
            insideVisibleArea_ = bounds && containsRect(*bounds, stageText_->viewPort());
        } else {
            insideVisibleArea_ = true;
        }
    }
    const bool interactive = usable && insideVisibleArea_;
    // Scroll signals call this often, so an unchanged result ends here. Callers use force when
    // something besides the flag, such as visibility, has to be applied again.
    if (interactive == nativeInteractive_ && !force) return;
    nativeInteractive_ = interactive;
    stageText_->setVisible(interactive && visible());
    // When the native field is withdrawn, its text is copied to the static view, so what was typed
    // stays visible and text() stays right. This must precede the last line, which tests the
    // view's text for emptiness.
    if (!interactive && !textSynced_) {
        textSynced_ = true;
        if (textView) textView->setText(stageText_->text());
    }
    // Usable again while it kept the focus (a dialogue over the screen
    // closed): the edits go on in the native field, which holds the text.
    if (interactive && focused()) textSynced_ = false;
    if (textView) setTextViewDisplayVisible(!textView->text().empty() && !interactive);
}

void TextInput::updateContainerSwipeManager(const std::shared_ptr<interaction::SwipeManager>& swipeManager) {
    if (swipeManager == swipeManager_) return;
    // The old manager's signal is cut before the pointer changes, so only the current container
    // triggers updates. A null manager leaves the input unconnected.
    scrollConnection_.disconnect();
    swipeManager_ = swipeManager;
    if (swipeManager_) {
        std::weak_ptr<View> weak = weak_from_this();
        scrollConnection_ = swipeManager_->scrollUpdated().connect(tracker(), [weak](interaction::SwipeManager*) {
            if (auto self = std::static_pointer_cast<TextInput>(weak.lock())) self->updateInteractiveState();
        });
    }
}

void TextInput::adoptScrollingAncestorManager() {
    // The scrolling container hands its swipe manager to its inputs when it
    // renders; one that could already scroll before this input's first render
    // may not have handed it yet.
    if (swipeManager_) return;
    for (auto* p = parent(); p; p = p->parent()) {
        const int dir = p->layoutParams()->scrollDirection;
        if (dir != Layout::SCROLL_VERTICAL && dir != Layout::SCROLL_HORIZONTAL) continue;
        if (auto* d = p->containerDisplay(); d && d->canScroll()) updateContainerSwipeManager(d->swipeManager());
        // The nearest ancestor with a scroll direction decides. The search ends there even if it
        // cannot scroll yet, so an outer container's manager is not taken by mistake.
        return;
    }
}

void TextInput::onVisibleChanged() {
    BaseControl::onVisibleChanged();
    // The native field has a visibility flag of its own, so the view's must be passed on. Showing
    // the view again reveals the field only if it is interactive.
    if (stageText_) stageText_->setVisible(nativeInteractive_ && visible());
}

// --- focus -----------------------------------------------------------------------------

void TextInput::assignFocus() {
    if (disabled() || !interactionEnabled_ || disposed()) return;
    if (!stageText_) {
        // Remembered until onAddedToStage() has the native field and repeats the request.
        focusPending_ = true;
        return;
    }
    if (focused()) return;
    // Setting the bit first switches text() to the native field and updates labels and style. The
    // FOCUS_IN event that follows then finds the bit set, and changeBit() ignores it.
    setFocused(true);
    stageText_->assignFocus();
}

void TextInput::takeFocusFromCoveredPress() {
    if (disabled() || disposed() || !stageText_) return;
    if (!focused()) {
        setFocused(true);
        stageText_->assignFocus();
    }
    // Both ends of the selection lie past any text, which asks for a bare cursor after the last
    // character.
    const int end = std::numeric_limits<int>::max();
    stageText_->selectRange(end, end);
}

TextInput* TextInput::holding(view::View& root, const platform::DisplayObject& hit) {
    // Tested before the container case because an input is itself a container. An input ends its
    // branch of the search: it is returned if its display contains the hit, and its children are
    // not searched.
    if (auto* input = dynamic_cast<TextInput*>(&root))
        return input->display_ && input->display_->contains(&hit) ? input : nullptr;
    if (auto* container = dynamic_cast<view::ViewContainer*>(&root))
        for (unsigned i = 0; i < container->numChildren(); ++i)
            if (auto child = container->getViewAt(static_cast<int>(i)))
                if (auto* input = holding(*child, hit)) return input;
    return nullptr;
}

void TextInput::selectRange(int anchorIndex, int activeIndex) {
    if (disabled() || !interactionEnabled_ || disposed() || !stageText_) return;
    stageText_->selectRange(anchorIndex, activeIndex);
}

bool TextInput::softKeyboardShows() { return util::system::Platform::current().isMobile(); }

void TextInput::onNativeFocus(bool focusIn) {
    if (disposed()) return;
    if (!softKeyboardShows()) {
        // No keyboard to make room for: the form stays where the customer sees it.
    } else if (!panTarget_.expired()) {
        if (focusIn) {
            // Focus that returns before the pan back runs cancels it. The target is then still
            // shifted and panDistance_ is not 0, so it is not moved a second time.
            kill(panBackCall_);
            if (panDistance_ == 0) pan();
        } else if (panDistance_ != 0) {
            kill(panBackCall_);
            std::weak_ptr<View> weak = weak_from_this();
            panBackCall_ = platform::Tween::delayedCall(PAN_BACK_DELAY, [weak] {
                if (auto self = std::static_pointer_cast<TextInput>(weak.lock())) self->panBack(false);
            });
        }
    } else if (focusIn) {
        scrollIntoView();
    }
    setFocused(focusIn);
}

void TextInput::onStateChanged(int updatedState) {
    if (updatedState == ControlState::FOCUSED) {
        if (focused()) {
            // From here on the native field holds the newest text.
            textSynced_ = false;
            showLabels(true);
            setState(STATE_FOCUSED);
            // Changes are tracked only for a signal that exists and has listeners; created() is
            // asked first so that get() does not make the signal.
            if (inputChanged_.created() && !inputChanged_.get().empty()) setTracking(true);
        } else {
            // The large label returns only to an empty field, and a field marked invalid goes back
            // to its invalid style.
            if (!stageText_ || stageText_->text().empty()) showLabels(false);
            setState(invalid_ ? STATE_INVALID : "");
        }
    } else if (updatedState == ControlState::DISABLED) {
        setTracking(false);
        if (disabled()) invalid_ = false;
        // The native field shows only where it can really be used.
        updateInteractiveState(true);
    }
}

void TextInput::scrollIntoView() {
    if (!swipeManager_ || !swipeManager_->canScroll() || !stageText_ || !display_) return;
    display_->positionStageText();
    // Aims to bring the field's lower edge to the middle of the engine's height. At height 800, a
    // field at y 500 that is 40 high must move 540 - 400 = 140.
    const int half = UIEngine::sharedEngine().height() / 2;
    const platform::Rectangle& viewPort = stageText_->viewPort();
    int distance = static_cast<int>(viewPort.y + viewPort.height - half);
    if (distance < 2) return;
    if (auto bounds = swipeManager_->getVisibleBounds(display_->stage())) {
        // The field's top must not leave the visible area. With bounds starting at 380, moving 140
        // would put the top at 360, so the distance is cut to 500 - 380 = 120.
        if (viewPort.y - distance < bounds->y) {
            distance = static_cast<int>(viewPort.y - bounds->y);
            if (distance < 2) return;
        }
    }
    const int before = swipeManager_->scrollPosition();
    swipeManager_->scrollByDistance(distance, false);
    // At the end of the scroll range nothing moved, so there is nothing to announce.
    if (swipeManager_->scrollPosition() == before) return;
    std::weak_ptr<interaction::SwipeManager> weakManager = swipeManager_;
    kill(scrollAnnounceCall_);
    // The late signal makes the connected inputs run updateInteractiveState() again and place
    // their native fields for the new position. It holds the manager weakly, as the container may
    // be gone by then.
    scrollAnnounceCall_ = platform::Tween::delayedCall(SCROLL_ANNOUNCE_DELAY, [weakManager] {
        if (auto manager = weakManager.lock()) manager->scrollUpdated().emit(manager.get());
    });
}

void TextInput::enablePanning(const std::shared_ptr<view::ViewContainer>& panTarget) { panTarget_ = panTarget; }

void TextInput::pan() {
    auto target = panTarget_.lock();
    if (!target || !stageText_) return;
    auto obj = target->renderedView();
    if (!obj) return;
    const int half = UIEngine::sharedEngine().height() / 2;
    const double bottom = obj->localToGlobal(platform::Point(0, 0)).y + obj->height();
    // Reset before the early returns, because 0 tells onNativeFocus() that the target is not
    // shifted.
    panDistance_ = 0;
    if (bottom <= half) return;
    // Lifts the target until its bottom reaches the middle, but not further than the field's top
    // allows. At height 800 with bottom 700 and the field at y 250, the smaller of 300 and 250
    // applies, and the field ends at the top edge.
    const int distance = static_cast<int>(std::min(bottom - half, stageText_->viewPort().y));
    if (distance <= 0) return;
    obj->setY(obj->y() - distance);
    // panBack() adds exactly this distance again, so other moves of the target in the meantime are
    // kept.
    panDistance_ = distance;
}

void TextInput::panBack(bool retried) {
    panBackCall_.reset();
    auto target = panTarget_.lock();
    // While a press is active inside the target, moving it would shift the pressed control away
    // from the pointer. The return is put off once; the retried call goes ahead even if a press is
    // still active.
    if (!retried && target && interaction::ButtonTracker::hasActiveTracker(target.get())) {
        std::weak_ptr<View> weak = weak_from_this();
        panBackCall_ = platform::Tween::delayedCall(PAN_BACK_PRESS_DELAY, [weak] {
            if (auto self = std::static_pointer_cast<TextInput>(weak.lock())) self->panBack(true);
        });
        return;
    }
    if (target) {
        if (auto obj = target->renderedView()) obj->setY(obj->y() + panDistance_);
    }
    // Cleared even when the target is gone, so a later focus starts from an unshifted state.
    panDistance_ = 0;
}

// --- change tracking and validity -----------------------------------------------------------

void TextInput::setTracking(bool on) {
    // Repeated calls change nothing, so at most one change listener is attached.
    if (on == trackingChanges_ || !stageText_) return;
    trackingChanges_ = on;
    if (on) {
        std::weak_ptr<View> weak = weak_from_this();
        changeListener_ = stageText_->subscribe(
            platform::Event::CHANGE,
            [weak](platform::Event&) {
                if (auto self = std::static_pointer_cast<TextInput>(weak.lock())) self->onNativeChange();
            },
            0, tracker());
    } else {
        changeListener_.cancel();
    }
}

void TextInput::onNativeChange() {
    if (invalid_) invalid_ = false;
    // Without listeners, tracking stops after the first edit, which has already cleared the
    // invalid flag; onStateChanged() turns it on again at the next focus if somebody listens by
    // then.
    if (!inputChanged_.created() || inputChanged_.get().empty()) {
        setTracking(false);
        return;
    }
    inputChanged_.emit(this);
}

void TextInput::invalidateInput() {
    if (invalid_ || disposed()) return;
    invalid_ = true;
    // Tracking is requested even when nobody listens to the signal, because onNativeChange() is
    // what clears the flag on the next edit.
    setTracking(true);
    setState(STATE_INVALID);
}

void TextInput::clearInvalidState() {
    if (!invalid_ || disposed()) return;
    invalid_ = false;
    setTracking(false);
    if (!focused()) setState("");
}

// --- disposal ------------------------------------------------------------------------------

void TextInput::cancelDelayedCalls() {
    kill(panBackCall_);
    kill(resignFocusCall_);
    kill(scrollAnnounceCall_);
}

void TextInput::onDispose() {
    if (stageText_ && nativeInteractive_ && !textSynced_) {
        // The static copy shows the last text while the screen goes away.
        textSynced_ = true;
        if (textView) textView->renderText(stageText_->text(), false, {});
        setTextViewDisplayVisible(true);
    }
    if (stageText_) {
        cancelDelayedCalls();
    }
    inputChanged_.dispose();
    setTracking(false);
    scrollConnection_.disconnect();
    clickConnection_.disconnect();
    // The base class comes last, since the steps above still use the text view and the native
    // field.
    BaseControl::onDispose();
}

}  // namespace ui::controls
