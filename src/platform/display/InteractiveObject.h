#pragma once

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that takes pointer and key input (containers, text
// fields). With mouseEnabled false the object itself is never the target of
// pointer events: what lies beneath it in its container takes them, or else
// its nearest ancestor that takes input (a label's presses go to its button).
class InteractiveObject : public DisplayObject {
public:
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    bool tabEnabled() const { return tabEnabled_; }
    void setTabEnabled(bool v) { tabEnabled_ = v; }
    bool doubleClickEnabled() const { return doubleClickEnabled_; }
    void setDoubleClickEnabled(bool v) { doubleClickEnabled_ = v; }

    bool isInteractive() const override { return true; }

private:
    bool mouseEnabled_ = true;
    bool tabEnabled_ = true;
    bool doubleClickEnabled_ = false;
};

}  // namespace platform
