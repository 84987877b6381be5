#pragma once

#include <string>

#include "platform/display/BitmapData.h"

namespace executable_tests {

// A top-level window of the X display that DISPLAY names, found by its
// title, and what the display shows of it.
class DisplayedWindow {
public:
    explicit DisplayedWindow(std::string title);
    ~DisplayedWindow();
    DisplayedWindow(const DisplayedWindow&) = delete;
    DisplayedWindow& operator=(const DisplayedWindow&) = delete;

    // Whether the display could be opened and a window of that title is on it.
    bool found();
    // The window's pixels as the display shows them now; null while it is
    // not found or not shown.
    platform::BitmapDataPtr picture();

private:
    std::string title_;
    void* display_ = nullptr;  // Display*
    unsigned long window_ = 0;
};

}  // namespace executable_tests
