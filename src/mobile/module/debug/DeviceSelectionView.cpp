/*
 * Shows two fields side by side and turns the first tap on either into simulated screen facts
 * followed by the callback. Both taps end in choose(), which differs only in the numbers it is
 * given.
 */
#include "mobile/module/debug/DeviceSelectionView.h"

#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "util/system/DeviceScreen.h"

namespace mobile::module::debug {

namespace {
constexpr double FIELD_WIDTH = 150;
constexpr double FIELD_HEIGHT = 50;
constexpr double GAP = 10;

// The fields differ only in label and x: the tablet's is at 0, the phone's at 150 + 10 = 160.
std::shared_ptr<platform::TextField> choice(const char* label, double x) {
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.size = 24;
    format.color = 0x000000;
    format.bold = true;
    format.align = platform::TextAlign::Center;
    field->setDefaultTextFormat(format);
    field->setSelectable(false);
    field->setBackground(true);
    field->setBackgroundColor(0xFFFFFF);
    field->setText(label);
    field->setWidth(FIELD_WIDTH);
    field->setHeight(FIELD_HEIGHT);
    field->setX(x);
    return field;
}
}  // namespace

DeviceSelectionView::DeviceSelectionView(std::function<void()> onChosen)
    : onChosen_(std::move(onChosen)), tablet_(choice("Tablet", 0)), phone_(choice("Phone", FIELD_WIDTH + GAP)) {
    addChild(tablet_);
    addChild(phone_);
    tabletTap_ = tablet_->subscribe(platform::MouseEvent::CLICK, [this](platform::Event&) {
        choose(DESKTOP_TABLET_DPI, DESKTOP_TABLET_STAGE_WIDTH, DESKTOP_TABLET_STAGE_HEIGHT);
    });
    phoneTap_ = phone_->subscribe(platform::MouseEvent::CLICK, [this](platform::Event&) {
        choose(DESKTOP_DPI, DESKTOP_STAGE_WIDTH, DESKTOP_STAGE_HEIGHT);
    });
}

void DeviceSelectionView::choose(double dpi, int width, int height) {
    // Both subscriptions end before anything else happens, so a further tap cannot choose a second
    // device.
    tabletTap_.cancel();
    phoneTap_.cancel();
    ::util::system::DeviceScreen::simulateDevice(dpi, width, height);
    // The screen facts are already set when the callback runs. It is called from a local variable
    // and no member is used afterwards, so the function survives even if the callback releases
    // this view.
    if (auto chosen = std::move(onChosen_)) chosen();
}

}  // namespace mobile::module::debug
