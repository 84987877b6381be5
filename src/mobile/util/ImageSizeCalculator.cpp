/*
 * Gives product icons one fixed size, 200 by 260, on phone and tablet screens, and none for other
 * screen sizes, which callers must handle.
 */
#include "mobile/util/ImageSizeCalculator.h"

#include "util/system/DeviceScreen.h"

namespace mobile::util {

using ::util::system::DeviceScreen;

std::optional<common::geometry::Dimensions> ImageSizeCalculator::productIconSize() {
    const uint32_t size = DeviceScreen::size();
    if (size == DeviceScreen::SIZE_PHONE || size == DeviceScreen::SIZE_TABLET)
        return common::geometry::Dimensions(200, 260);
    return std::nullopt;
}

}  // namespace mobile::util
