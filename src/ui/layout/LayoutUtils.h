#pragma once

#include "ui/layout/Layout.h"

namespace ui::layout {

class LayoutUtils {
public:
    LayoutUtils() = delete;

    // Checks a layout read from a layout file; throws std::invalid_argument
    // with "Invalid margin", "Invalid layout dimension", "Invalid restrictions,
    // minimum value can't be greater than minimum value", "Padding exceeds
    // maximum restriction", "Invalid minimum restriction" or "Invalid maximum
    // restriction" at the first fault.
    static void validate(const Layout& layout);
};

}  // namespace ui::layout
