#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"
#include "platform/text/StageText.h"
#include "platform/tween/Tween.h"
#include "ui/controls/BaseControl.h"
#include "ui/geom/Rect.h"
#include "ui/view/ITextInput.h"
#include "ui/view/TextView.h"

namespace ui::interaction {
class SwipeManager;
}
namespace ui::display {
class TextInputDisplay;
}

namespace ui::controls {

class TextInput;
using TextInputPtr = std::shared_ptr<TextInput>;

// The text-entry control, single- or multi-line. Text is typed into the
// runtime's native text field, which floats above the stage and can be
// neither clipped, scrolled nor animated with the views; so the input keeps a
// static copy of its text in an ordinary text view and shows the native field
// only while it can really be used: interaction enabled, not disabled, the
// scrolling container around it still, and the field wholly inside that
// container's visible area. A label is the placeholder of the empty field and
// a small label once there is text or focus; the input has an invalid state
// for form validation and keeps the focused field above the soft keyboard by
// scrolling its container or by moving a chosen view up, where focusing a
// field brings one up (a phone's platform); a desktop shows none, so nothing
// moves there and the next click lands where the customer saw the form.
//
// The layout assigns the four child views (already children of the input)
// and then calls init().
class TextInput : public BaseControl, public view::ITextInput {
public:
    static constexpr const char* TAG = "TextInput";
    static constexpr const char* STATE_FOCUSED = "focused";
    static constexpr const char* STATE_INVALID = "invalid";
    static constexpr const char* STATE_DISABLED = "disabled";
    // Delays (seconds) of the deferred steps.
    static constexpr double PAN_BACK_DELAY = 0.01;
    static constexpr double PAN_BACK_PRESS_DELAY = 0.75;
    static constexpr double SCROLL_ANNOUNCE_DELAY = 0.1;
    static constexpr double RESIGN_FOCUS_DELAY = 0.2;

    TextInput(layout::LayoutPtr layoutParams = nullptr, style::StylePtr style = nullptr);
    ~TextInput() override;

    // The label inside the empty field, the small label shown with text or
    // focus, the static copy of the text and the transparent button over the
    // input that gives it focus (any control in button mode).
    std::shared_ptr<view::TextView> labelView;
    std::shared_ptr<view::TextView> labelSmallView;
    std::shared_ptr<view::TextView> textView;
    std::shared_ptr<BaseControl> focusButton;
    // Whether the native field is multi-line (read when the display is made).
    bool multiline = false;

    // Called with the input on each change of the native text while change
    // tracking is on; made on first use.
    platform::Signal<TextInput*>& inputChanged() { return inputChanged_.get(); }

    // The text labelView shows; setting gives a locale key to both labels.
    std::string label() const;
    void setLabel(const std::string& localeKey);
    void setUnlocalizedLabel(const std::string& text);

    std::string text() const;
    void setText(const std::string& value);
    unsigned maxLength() const { return maxLength_; }
    void setMaxLength(unsigned value);
    bool displayAsPassword() const { return displayAsPassword_; }
    void setDisplayAsPassword(bool value);
    // The soft keyboard: "default", "email", "number".
    const std::string& type() const { return type_; }
    void setType(const std::string& value);
    // "left", "right" or "center".
    const std::string& editTextAlign() const { return editTextAlign_; }
    void setEditTextAlign(const std::string& value);
    bool interactionEnabled() const { return interactionEnabled_; }
    void setInteractionEnabled(bool value);

    // Called once after the four child views were assigned.
    void init();
    // Names the container to move up while the field has focus (instead of
    // scrolling the container around the input).
    void enablePanning(const std::shared_ptr<view::ViewContainer>& panTarget);
    // Whether a focused field brings up a soft keyboard over the lower half
    // of the screen: on a phone's platform (Android, iOS), not on a desktop.
    static bool softKeyboardShows();
    void invalidateInput();
    void clearInvalidState();
    bool isInvalid() const { return invalid_; }
    // Gives the input and its native field focus (once the field exists).
    void assignFocus();
    // A press on the input that a pop-up over its screen took as it closed
    // (a tap beside an open list): the input takes the focus at once, unless
    // it is disabled, with the caret after its text, and takes what is typed
    // as soon as its screen is usable again.
    void takeFocusFromCoveredPress();
    // The input among the views of `root` whose display holds `hit` (the
    // target of a press), or none.
    static TextInput* holding(view::View& root, const platform::DisplayObject& hit);
    void selectRange(int anchorIndex, int activeIndex);

    // engine-internal: the swipe manager of the nearest scrolling container.
    void updateContainerSwipeManager(const std::shared_ptr<interaction::SwipeManager>& swipeManager) override;

    // --- state for tests and diagnostics --------------------------------------
    const std::shared_ptr<platform::StageText>& nativeField() const { return stageText_; }
    bool isNativeInteractive() const { return nativeInteractive_; }
    bool isTextSynced() const { return textSynced_; }
    bool isTrackingChanges() const { return trackingChanges_; }
    int panDistance() const { return panDistance_; }
    const std::shared_ptr<interaction::SwipeManager>& containerSwipeManager() const { return swipeManager_; }
    const geom::Rect& textFrame() const { return textFrame_; }

protected:
    void onVisibleChanged() override;
    void onDispose() override;
    void onStateChanged(int updatedState) override;
    display::IDisplayPtr onRender(const display::IDisplayPtr& currentDisplay, bool changedSize) override;

private:
    void onAddedToStage();
    void applyInputType();
    void updateInteractiveState(bool force = false);
    void adoptScrollingAncestorManager();
    void showLabels(bool hasTextOrFocus);
    void setTracking(bool on);
    void onNativeChange();
    void onNativeFocus(bool focusIn);
    void scrollIntoView();
    void pan();
    void panBack(bool retried);
    void setTextViewDisplayVisible(bool visible);
    void cancelDelayedCalls();

    unsigned maxLength_ = 0;
    bool displayAsPassword_ = false;
    std::string type_ = "default";
    std::string editTextAlign_ = "left";
    bool interactionEnabled_ = false;
    std::shared_ptr<display::TextInputDisplay> display_;
    std::shared_ptr<platform::StageText> stageText_;
    geom::Rect textFrame_;
    bool textFrameWidthKept_ = false;
    bool trackingChanges_ = false;
    bool invalid_ = false;
    bool nativeInteractive_ = false;
    bool insideVisibleArea_ = true;
    bool textSynced_ = true;
    bool focusPending_ = false;
    std::shared_ptr<interaction::SwipeManager> swipeManager_;
    platform::Connection scrollConnection_;
    std::weak_ptr<view::ViewContainer> panTarget_;
    int panDistance_ = 0;
    platform::Subscription stageListener_;
    platform::Subscription focusInListener_;
    platform::Subscription focusOutListener_;
    platform::Subscription keyboardListener_;
    platform::Subscription changeListener_;
    platform::Connection clickConnection_;
    platform::TweenPtr panBackCall_;
    platform::TweenPtr resignFocusCall_;
    platform::TweenPtr scrollAnnounceCall_;
    platform::LazySignal<TextInput*> inputChanged_;
};

}  // namespace ui::controls
