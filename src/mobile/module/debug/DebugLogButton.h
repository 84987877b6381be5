#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Signal.h"

namespace platform {
class DisplayObjectContainer;
class Sprite;
}
namespace ui {
class UIEngine;
}

namespace mobile::module::debug {

// The hidden way into the debug overlay, in every build: an invisible square
// (6 mm on a phone, 8 mm on a tablet, white at opacity 0, so it takes taps)
// at the top of the application's root view, above the UI engine's display.
// Two taps at most 1000 ms apart open the overlay; a tap more than 1000 ms
// after the last first tap is a new first tap. While disabled (the overlay
// is open) the square takes no taps, so taps reach what lies beneath it.
// After every change of the UI engine's top view its left edge moves to a
// quarter of the free width across.
//
//   DebugLogButton::logButton().init(root, engine, [&] { alerts->showOverlayViewContoller<...>(); });
//
// One instance for the process; init() again after a restart in place puts
// a new square on the new root view (the old one leaves with its view).
class DebugLogButton {
public:
    static constexpr int64_t DOUBLE_TAP_MS = 1000;

    static DebugLogButton& logButton();

    bool disabled() const { return disabled_; }
    void setDisabled(bool disabled);

    void init(platform::DisplayObjectContainer& appRoot, ::ui::UIEngine* engine, std::function<void()> openOverlay);

    // The square (none before init).
    const std::shared_ptr<platform::Sprite>& hitArea() const { return square_; }
    double side() const { return side_; }

private:
    void tapped();
    void place();

    bool disabled_ = false;
    // The time of the tap that started a double tap; none before the first
    // and after a double tap (so one tap in the run's first second is no
    // double tap with the start).
    std::optional<int64_t> clickTimestamp_;
    double side_ = 0;
    ::ui::UIEngine* engine_ = nullptr;
    std::shared_ptr<platform::Sprite> square_;
    std::function<void()> openOverlay_;
    platform::Subscription taps_;
    platform::ScopedConnection topViewChanges_;
};

}  // namespace mobile::module::debug
