/*
 * Turns on the shared log history for the length of a scope and searches it. The constructor
 * discards earlier lines, so two overlapping instances would disturb each other.
 */
#pragma once

#include <string>
#include <vector>

#include "common/util/logging/Log.h"

namespace mobile_model_test {

// Records the log lines written during its life, for checks on warnings.
class LoggedWarnings {
public:
    LoggedWarnings() {
        using common::util::logging::Log;
        wasRecording_ = Log::isRecordingHistory();
        Log::setRecordingHistory(true);
        Log::clearHistory();
    }
    // Restores the recording switch only; the cleared lines do not come back.
    ~LoggedWarnings() { common::util::logging::Log::setRecordingHistory(wasRecording_); }

    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& line : common::util::logging::Log::lines())
            if (line.message.find(" WARN] ") != std::string::npos) out.push_back(line.message);
        return out;
    }
    // Looks at lines of every level, unlike warnings(), which keeps those marked WARN.
    bool anyContains(const std::string& part) const {
        for (const auto& line : common::util::logging::Log::lines())
            if (line.message.find(part) != std::string::npos) return true;
        return false;
    }

private:
    bool wasRecording_ = false;
};

}  // namespace mobile_model_test
