#pragma once

#include <cmath>
#include <optional>

#include "platform/display/DisplayObject.h"
#include "project_designer/views/containers/ResolutionInfo.h"

namespace project_designer::views::containers::holders {
class BorderHolder;
}

namespace project_designer::views::containers::holders::low_resolution {

// The low-resolution mark of one image holder: whether the photo has enough
// pixels for the print at the present crop and zoom, and, when it has not,
// a blinking warning centred over the holder in two looks (level 1 low,
// level 2 very low). No rule, an incomplete rule or missing print parameters
// mean no mark. The display is touched only when the level changes.
class LowResolutionHolder {
public:
    explicit LowResolutionHolder(BorderHolder& target) : target_(target) {}
    ~LowResolutionHolder();
    LowResolutionHolder(const LowResolutionHolder&) = delete;
    LowResolutionHolder& operator=(const LowResolutionHolder&) = delete;

    double printWidth = NAN;   // mm
    double printHeight = NAN;  // mm; kept, not used by the level
    double displayWidth = NAN; // display units over which printWidth is shown

    int level() const { return level_; }
    const platform::DisplayObjectPtr& markGraphic() const { return mark_; }

    // Works the level out again and shows, updates or removes the mark.
    void validate(const std::optional<ResolutionInfo>& info);
    // Removes a shown mark, hands it back to the graphics library, level 0.
    void cleanUp();

private:
    int computeLevel(const std::optional<ResolutionInfo>& info) const;

    BorderHolder& target_;
    int level_ = 0;
    platform::DisplayObjectPtr mark_;
};

}  // namespace project_designer::views::containers::holders::low_resolution
