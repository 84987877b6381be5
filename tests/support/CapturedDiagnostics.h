/*
 * Installs a sink that appends each reported diagnostic to a list, which a test then counts,
 * searches or prints. The constructor sets the sink and the destructor clears it, so only what is
 * reported between the two is kept.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/Diagnostics.h"

namespace test_support {

// Collects the runtime layer's warnings and errors (platform::warn/error)
// for the lifetime of the object; afterwards they go to stderr again.
class CapturedDiagnostics {
public:
    struct Message {
        platform::DiagnosticLevel level;
        std::string tag;
        std::string text;
    };

    CapturedDiagnostics() {
        // The sink holds a pointer to this object, which is why copying is deleted: a copy would
        // not be the one receiving messages.
        platform::setDiagnosticSink([this](platform::DiagnosticLevel level, const std::string& tag,
                                           const std::string& text) { messages.push_back({level, tag, text}); });
    }
    ~CapturedDiagnostics() { platform::setDiagnosticSink(nullptr); }
    CapturedDiagnostics(const CapturedDiagnostics&) = delete;
    CapturedDiagnostics& operator=(const CapturedDiagnostics&) = delete;

    size_t count(platform::DiagnosticLevel level) const {
        size_t n = 0;
        for (auto& m : messages)
            if (m.level == level) ++n;
        return n;
    }
    size_t errors() const { return count(platform::DiagnosticLevel::Error); }
    bool anyContains(const std::string& part) const {
        for (auto& m : messages)
            if (m.text.find(part) != std::string::npos) return true;
        return false;
    }
    std::string all() const {
        std::string out;
        // One line per message, in order of arrival: tag "net" and text "timed out" give "[net]
        // timed out".
        for (auto& m : messages) out += "[" + m.tag + "] " + m.text + "\n";
        return out;
    }

    std::vector<Message> messages;
};

}  // namespace test_support
