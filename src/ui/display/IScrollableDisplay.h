#pragma once

#include <memory>

#include "ui/display/IDisplay.h"

namespace ui::interaction {
class SwipeManager;
}

namespace ui::display {

// A display that scrolls its content by touch (container and text displays).
class IScrollableDisplay : public IDisplay {
public:
    // The touch scroller, or null while none is needed.
    virtual std::shared_ptr<interaction::SwipeManager> swipeManager() const = 0;
    virtual bool canScroll() const = 0;
};

}  // namespace ui::display
