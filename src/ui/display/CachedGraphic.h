#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "util/memory/ICacheEntry.h"

namespace ui::display {

// A sprite of vector shapes (for example a page-layout thumbnail drawn from
// rectangles) that list rows can keep in the same memory cache as pictures.
class CachedGraphic : public platform::Sprite, public util::memory::ICacheEntry {
public:
    CachedGraphic() = default;

    // 450 bytes for each child.
    double getSize() const override { return 450.0 * numChildren(); }
    void dispose() override {}
};

using CachedGraphicPtr = std::shared_ptr<CachedGraphic>;

}  // namespace ui::display
