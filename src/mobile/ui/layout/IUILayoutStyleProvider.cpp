/*
 * Picks the phone or the tablet variant by asking DeviceScreen at each call and builds a new
 * package. Layout and style match only while its answer stays the same between the two calls.
 */
#include "mobile/ui/layout/IUILayoutStyleProvider.h"

#include "util/system/DeviceScreen.h"

namespace mobile::ui::layout {

using ::util::system::DeviceScreen;

std::shared_ptr<LayoutPackage> BrisolaLayoutStyleProvider::getLayout() {
    if (DeviceScreen::isPhoneSize()) return std::make_shared<PhoneLayout>();
    return std::make_shared<TabletLayout>();
}

std::shared_ptr<style::StylePackage> BrisolaLayoutStyleProvider::getStyle(
    std::optional<std::filesystem::path> retailerCSS) {
    if (DeviceScreen::isPhoneSize()) return std::make_shared<style::PhoneStyle>(std::move(retailerCSS));
    return std::make_shared<style::TabletStyle>(std::move(retailerCSS));
}

}  // namespace mobile::ui::layout
