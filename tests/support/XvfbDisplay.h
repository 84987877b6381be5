#pragma once

#include <sys/types.h>

#include <string>

namespace test_support {

// A private X display for tests that open real windows: Xvfb started on a
// display number it picks itself (-displayfd), listening on its local
// socket only, and stopped (SIGTERM, then waited for) when the object goes.
// The constructor returns once the server reports itself ready; without
// Xvfb, or when it ends first, started() is false and error() says why.
class XvfbDisplay {
public:
    XvfbDisplay(int width = 1280, int height = 1024);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool started() const { return pid_ > 0; }
    const std::string& error() const { return error_; }
    // The value for DISPLAY, ":N".
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
};

// Points DISPLAY at a display (and lets SDL choose its video driver) for
// the object's life, putting both back afterwards.
class ScopedDisplay {
public:
    explicit ScopedDisplay(const std::string& display);
    ~ScopedDisplay();
    ScopedDisplay(const ScopedDisplay&) = delete;
    ScopedDisplay& operator=(const ScopedDisplay&) = delete;

private:
    struct Saved {
        bool set = false;
        std::string value;
    };
    static Saved save(const char* name);
    static void restore(const char* name, const Saved& saved);
    Saved display_;
    Saved driver_;
};

}  // namespace test_support
