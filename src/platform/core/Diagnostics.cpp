/*
 * Routes messages to the installed sink, or to stderr when there is none. A sink receives every
 * level; stderr gets only Warn and Error, so Debug and Info vanish without a sink.
 */
#include "platform/core/Diagnostics.h"

#include <iostream>

namespace platform {

namespace {
DiagnosticSink& sink() {
    static DiagnosticSink s;
    return s;
}
}  // namespace

void setDiagnosticSink(DiagnosticSink s) { sink() = std::move(s); }

void diagnostic(DiagnosticLevel level, const std::string& tag, const std::string& text) {
    if (sink()) {
        sink()(level, tag, text);
        return;
    }
    if (level >= DiagnosticLevel::Warn)
        std::cerr << "[" << tag << (level == DiagnosticLevel::Warn ? " WARN] " : " ERROR] ") << text
                  << "\n";
}

}  // namespace platform
