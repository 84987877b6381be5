#pragma once

#include <functional>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace platform {
class TextField;
}

namespace mobile::module::debug {

// The chooser of a desktop development run between a simulated tablet and a
// simulated phone: two tappable fields, "Tablet" and, 10 px to its right,
// "Phone" (150 x 50 px each, white, bold black centred text of size 24). The
// first tap on either makes the screen facts those of the device
// (util::system::DeviceScreen::simulateDevice: 132 dpi at 1024 x 768 for
// the tablet, 326 dpi at 640 x 960 for the phone), stops listening to both
// and calls the callback once. The program shows it only behind its
// development switch (--choose-device), before the application starts.
class DeviceSelectionView : public platform::Sprite {
public:
    static constexpr double DESKTOP_TABLET_DPI = 132;
    static constexpr int DESKTOP_TABLET_STAGE_WIDTH = 1024;
    static constexpr int DESKTOP_TABLET_STAGE_HEIGHT = 768;
    static constexpr double DESKTOP_DPI = 326;
    static constexpr int DESKTOP_STAGE_WIDTH = 640;
    static constexpr int DESKTOP_STAGE_HEIGHT = 960;

    const std::shared_ptr<platform::TextField>& tabletField() const { return tablet_; }
    const std::shared_ptr<platform::TextField>& phoneField() const { return phone_; }

    explicit DeviceSelectionView(std::function<void()> onChosen);

private:
    void choose(double dpi, int width, int height);

    std::function<void()> onChosen_;
    std::shared_ptr<platform::TextField> tablet_;
    std::shared_ptr<platform::TextField> phone_;
    platform::Subscription tabletTap_;
    platform::Subscription phoneTap_;
};

}  // namespace mobile::module::debug
