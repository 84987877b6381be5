#pragma once

#include <functional>
#include <string>

namespace platform {

// Messages from the runtime layer (bad files, failed loads). The application's
// logger installs itself as the sink at start-up; until then they go to stderr.
enum class DiagnosticLevel { Debug = 3, Info = 4, Warn = 5, Error = 6 };

using DiagnosticSink =
    std::function<void(DiagnosticLevel level, const std::string& tag, const std::string& text)>;

void setDiagnosticSink(DiagnosticSink sink);
void diagnostic(DiagnosticLevel level, const std::string& tag, const std::string& text);

inline void warn(const std::string& tag, const std::string& text) {
    diagnostic(DiagnosticLevel::Warn, tag, text);
}
inline void error(const std::string& tag, const std::string& text) {
    diagnostic(DiagnosticLevel::Error, tag, text);
}

}  // namespace platform
