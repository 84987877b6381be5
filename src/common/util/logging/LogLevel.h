#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace common::util::logging {

// A log level: a name and a priority. Two levels are equal when their names are
// (the priority is not compared). The name must outlive the level; the levels
// of the application are the constants of Log.
class LogLevel {
public:
    constexpr LogLevel(std::string_view name, uint32_t priority) : name_(name), priority_(priority) {}

    constexpr std::string_view name() const { return name_; }
    constexpr uint32_t priority() const { return priority_; }

    constexpr bool equals(const LogLevel& other) const { return name_ == other.name_; }
    constexpr bool operator==(const LogLevel& other) const { return equals(other); }

    std::string toString() const { return std::string(name_); }

private:
    std::string_view name_;
    uint32_t priority_;
};

}  // namespace common::util::logging
