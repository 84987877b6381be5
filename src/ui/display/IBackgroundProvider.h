#pragma once

#include <memory>
#include <string>

#include "platform/display/BitmapData.h"

namespace ui::display {

// Where a style gets the bitmap that fills its background (the view inflater
// of the mobile toolkit implements it).
class IBackgroundProvider {
public:
    virtual ~IBackgroundProvider() = default;
    virtual platform::BitmapDataPtr getBackground(const std::string& assetName, int color, double alpha) = 0;
};

using IBackgroundProviderPtr = std::shared_ptr<IBackgroundProvider>;

}  // namespace ui::display
