#pragma once

// The cairo handle types, declared for headers that only pass them on (the
// same declarations cairo.h makes). Code that draws includes <cairo.h>, or
// CairoGuards.h for the owning wrappers.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_pattern cairo_pattern_t;
