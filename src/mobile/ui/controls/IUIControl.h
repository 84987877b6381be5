#pragma once

namespace mobile::ui::controls {

// A control finished by the inflater: init() is called once, after the
// control's children were made and bound and its view parameters were set.
class IUIControl {
public:
    virtual ~IUIControl() = default;
    virtual void init() = 0;
};

}  // namespace mobile::ui::controls
