#pragma once

namespace project_designer::views::containers::display {

// A container that accepts dropped photos while its drag handler allows it.
class IDropTarget {
public:
    virtual ~IDropTarget() = default;
    virtual bool isDropAllowed() const = 0;
    virtual void setIsDropAllowed(bool value) = 0;
};

}  // namespace project_designer::views::containers::display
