#pragma once

#include "platform/framework/Command.h"

namespace mobile::ui::view {
class ViewInflater;
}

namespace mobile::module::ui {

// Every "styleUpdateRequested" (UIEvent): loads the one ViewInflater again
// with the device's layout package and a style package over the event's
// retailer style file, then sets the graphic image views show for a picture
// that fails to load: the library's "brokenImageIcon" tinted with the
// "brokenImageColor" of the loaded "Retailer" block (untinted without one).
// Views made before keep the styles they were given.
class UpdateUIStylesCommand : public platform::Command {
public:
    static constexpr const char* BROKEN_IMAGE_GRAPHIC = "brokenImageIcon";
    void execute() override;

private:
    void setBrokenImageGraphic(const mobile::ui::view::ViewInflater& inflater);
};

}  // namespace mobile::module::ui
