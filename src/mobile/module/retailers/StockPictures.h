#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "ui/view/ImageView.h"

namespace platform {
class Injector;
}
namespace mobile::model::domain {
class IDomainObjectWithImageInfo;
}

namespace mobile::module::retailers {

// Shows a catalogue record's picture (a language's flag) or a retailer asset
// named by its prefix (the first asset of "LOGO_HEADER"): its local file when
// it is there, else after the media provider downloaded it. Nothing shows
// for a record without a picture, an unknown asset or a failed download;
// a retailer asset's view is hidden (out of the layout) until its picture
// is there. The answer keeps the wait for a download; dropping it drops the wait.
platform::Subscription showStockPicture(platform::Injector& injector, ::ui::view::ImageView& view,
                                        const model::domain::IDomainObjectWithImageInfo& item);
platform::Subscription showRetailerAsset(platform::Injector& injector, ::ui::view::ImageView& view,
                                         const std::string& assetName);

}  // namespace mobile::module::retailers
