#pragma once

#include <cairo.h>

#include <memory>

namespace platform {

// Saves a context's state and restores it when it goes out of scope, so an
// early return or a throw cannot leave a transform or clip behind.
class CairoSavedState {
public:
    explicit CairoSavedState(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~CairoSavedState() { cairo_restore(cr_); }
    CairoSavedState(const CairoSavedState&) = delete;
    CairoSavedState& operator=(const CairoSavedState&) = delete;

private:
    cairo_t* cr_;
};

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoPatternRelease {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

// Owning handles: the surface, context or pattern is destroyed with them.
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContextPtr = std::unique_ptr<cairo_t, CairoContextRelease>;
using CairoPatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;

}  // namespace platform
