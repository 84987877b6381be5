#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/util/logging/LogLevel.h"
#include "platform/core/EventDispatcher.h"

namespace common::util::logging {

// One line of the in-memory history.
struct LogRecord {
    LogLevel level;
    std::string message;  // the complete formatted line
};

// The application's logger (static). A line reads
//   "[" context [":" tag] " " LEVEL "] " text " : " msSinceStart
// The last 250 lines are kept in `lines()`; while `isDispatchingLogEvents` is
// set, WARN and ERROR lines are also published as LogEvents on `dispatcher()`.
//
// Query strings, fragments and passwords of URLs in a line are replaced by
// "<redacted>" before the line is kept, echoed or published, so signed
// addresses and tokens never reach the history or the debug overlay.
class Log {
public:
    Log() = delete;

    static constexpr LogLevel VERBOSE{"VERBOSE", 2};
    static constexpr LogLevel DEBUG{"DEBUG", 3};
    static constexpr LogLevel INFO{"INFO", 4};
    static constexpr LogLevel WARN{"WARN", 5};
    static constexpr LogLevel ERROR{"ERROR", 6};

    static constexpr size_t MAX_HISTORY = 250;

    using Tag = std::optional<std::string_view>;

    static void v(std::string_view line, Tag tag = std::nullopt) { write(VERBOSE, line, tag); }
    static void d(std::string_view line, Tag tag = std::nullopt) { write(DEBUG, line, tag); }
    static void i(std::string_view line, Tag tag = std::nullopt) { write(INFO, line, tag); }
    static void w(std::string_view line, Tag tag = std::nullopt) { write(WARN, line, tag); }
    static void e(std::string_view line, Tag tag = std::nullopt) { write(ERROR, line, tag); }
    static void write(const LogLevel& level, std::string_view line, Tag tag = std::nullopt);

    // Tag filter: none removes it; with `exclude` the listed tags are dropped
    // instead of kept.
    static void setLogTags(std::optional<std::vector<std::string>> tags, bool exclude = false);

    static const std::string& context();
    static void setContext(std::string context);
    static const std::optional<LogLevel>& minimumLevel();
    static void setMinimumLevel(std::optional<LogLevel> level);
    static bool isDisabled();
    static void setDisabled(bool disabled);
    static bool isRecordingHistory();
    static void setRecordingHistory(bool recording);
    static bool isDispatchingLogEvents();
    static void setDispatchingLogEvents(bool dispatching);
    // Whether lines are also written to stderr (development console); off by default.
    static bool isEchoingToConsole();
    static void setEchoingToConsole(bool echo);
    // The lowest level echoed to stderr (every level by default); the
    // history and the events still get every line the minimum level lets by.
    static const LogLevel& consoleLevel();
    static void setConsoleLevel(const LogLevel& level);

    // The last MAX_HISTORY formatted lines, oldest first.
    static const std::deque<LogRecord>& lines();
    static void clearHistory();

    // Where LogEvents are dispatched (made on first access).
    static platform::EventDispatcher& dispatcher();

    // Routes the runtime layer's diagnostics (platform::warn/error) into this log.
    static void takeOverDiagnostics();

    // The text with the query, fragment and password of every URL in it
    // replaced by "<redacted>".
    static std::string redactUrls(std::string_view text);
};

}  // namespace common::util::logging
