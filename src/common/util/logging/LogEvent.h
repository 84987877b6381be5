#pragma once

#include <optional>
#include <string>

#include "common/util/logging/LogLevel.h"
#include "platform/core/Event.h"

namespace common::util::logging {

// A warning or error line, published by Log while it dispatches log events.
// `line` is the caller's text alone, not the formatted line.
class LogEvent : public platform::Event {
public:
    static constexpr const char* LOG = "log";

    LogEvent(LogLevel level, std::string line, std::optional<std::string> tag)
        : platform::Event(LOG), level_(level), line_(std::move(line)), tag_(std::move(tag)) {}

    const LogLevel& level() const { return level_; }
    const std::string& line() const { return line_; }
    const std::optional<std::string>& tag() const { return tag_; }

    std::shared_ptr<platform::Event> clone() const override { return std::make_shared<LogEvent>(*this); }

private:
    LogLevel level_;
    std::string line_;
    std::optional<std::string> tag_;
};

}  // namespace common::util::logging
