#pragma once

namespace ui::display {
class ViewContainerDisplay;
}

namespace ui::view {

class ViewContainer;

// Adapter views inside a container that scrolls along their axis lay out
// only the part of their content inside the container's window and within
// one window's length before and after it. They ask
// to be told when that window moves over them; the container reports here
// after each of its layouts (which may have moved them) and, once its
// display is made, at each scroll. Views that are gone or no longer inside
// are dropped as the container reports.
namespace scroll_windows {

void containerLaidOut(ViewContainer& container);
void containerRendered(ViewContainer& container, display::ViewContainerDisplay& display);
void containerGone(const ViewContainer& container);

}  // namespace scroll_windows

}  // namespace ui::view
