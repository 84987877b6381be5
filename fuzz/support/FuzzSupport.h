#pragma once

// Helpers shared by the fuzz targets.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/core/Diagnostics.h"

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A property the parser promises: a broken one stops the run like a crash.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

// Parsers log what they skip; the thousands of lines a run makes are noise.
inline void quietDiagnostics() {
    static bool done = [] {
        platform::setDiagnosticSink([](platform::DiagnosticLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)done;
}

}  // namespace fuzz
