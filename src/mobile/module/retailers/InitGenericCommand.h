#pragma once

#include "platform/framework/Command.h"

namespace mobile::module::retailers {

// The pixel sizes of device photo previews and design-size images: 200 and
// the stage width on a phone-sized screen, else 400 and the mean of the
// stage's width and height (cut to a whole number).
struct DeviceImageSizes {
    int small = 0;
    int large = 0;
};
DeviceImageSizes deviceImageSizesFor(bool phoneSize, int stageWidth, int stageHeight);

// "softwareVersionForGenericValidated" (the chain's step of that name),
// before a retailer is chosen: the native image assistant and DeviceSizes
// get the sizes above (its cache "device-images-cache" under the assets
// cache), and the device album source "device" is registered, so the code
// screen's transfer button can send device photos to a kiosk.
class InitGenericCommand : public platform::Command {
public:
    void execute() override;
};

}  // namespace mobile::module::retailers
