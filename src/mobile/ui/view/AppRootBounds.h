#pragma once

#include "platform/display/Geometry.h"
#include "ui/view/View.h"

namespace mobile::ui::view {

// The laid-out box of a rendered view in the application root's
// coordinates (empty before its first rendering): where pop-ups open.
platform::Rectangle boundsInAppRoot(const ::ui::view::View& view);

}  // namespace mobile::ui::view
