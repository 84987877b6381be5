/*
 * Puts an unseen square on the application root that opens the debug overlay on a double tap.
 * init() builds the square and connects its taps and the engine's top view changes, which move it
 * through place(); tapped() pairs the taps by time.
 */
#include "mobile/module/debug/DebugLogButton.h"

#include "platform/core/Clock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "ui/UIEngine.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::debug {

using util::system::DeviceScreen;

DebugLogButton& DebugLogButton::logButton() {
    static DebugLogButton button;
    return button;
}

// May be called before init(): the flag is kept and applied when the square is created.
void DebugLogButton::setDisabled(bool disabled) {
    disabled_ = disabled;
    if (square_) square_->setMouseEnabled(!disabled);
}

void DebugLogButton::init(platform::DisplayObjectContainer& appRoot, ::ui::UIEngine* engine, std::function<void()> openOverlay) {
    taps_.cancel();
    topViewChanges_.disconnect();
    clickTimestamp_.reset();  // a tap on the old square starts nothing on the new one
    openOverlay_ = std::move(openOverlay);
    engine_ = engine;
    side_ = DeviceScreen::mmToPixels(DeviceScreen::isPhoneSize() ? 6 : 8);
    square_ = std::make_shared<platform::Sprite>();
    square_->graphics().beginFill(0xFFFFFF, 0);
    square_->graphics().drawRect(0, 0, side_, side_);
    square_->graphics().endFill();
    square_->setMouseEnabled(!disabled_);
    appRoot.addChild(square_);
    taps_ = square_->subscribe(platform::MouseEvent::CLICK, [this](platform::Event&) { tapped(); });
    if (engine_) topViewChanges_ = engine_->topViewChanged().connect([this](::ui::view::View*) { place(); });
}

void DebugLogButton::place() {
    // Takes a quarter of the free width: an engine width of 1000 and a side of 40 give x = 240.
    if (square_ && engine_) square_->setX((engine_->width() - side_) / 4);
}

void DebugLogButton::tapped() {
    if (disabled_) return;
    const int64_t now = platform::getTimer();
    // A tap that comes too late counts as the first of a new pair.
    if (!clickTimestamp_ || now - *clickTimestamp_ > DOUBLE_TAP_MS) {
        clickTimestamp_ = now;
        return;
    }
    // Cleared before opening, so a quick third tap starts a new pair.
    clickTimestamp_.reset();
    if (openOverlay_) openOverlay_();
}

}  // namespace mobile::module::debug
