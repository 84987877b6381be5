/*
 * Chooses the product icon size from the device's screen class; phone and tablet share one size,
 * and any other class yields no value.
 */
#include "mobile/util/system/ImageSizeCalculator.h"

#include "util/system/DeviceScreen.h"

namespace mobile::util::system {

using ::util::system::DeviceScreen;

std::optional<common::geometry::Dimensions> ImageSizeCalculator::productIconSize() {
    const uint32_t size = DeviceScreen::size();
    if (size == DeviceScreen::SIZE_PHONE || size == DeviceScreen::SIZE_TABLET)
        return common::geometry::Dimensions(200, 260);
    return std::nullopt;
}

}  // namespace mobile::util::system
