#pragma once

#include <functional>
#include <string>

namespace mobile::ane {

// The development console of the native layer. Its lines are for developers
// only and never reach the application log; nothing is written unless a sink
// is set (tests capture the lines, a developer build may print them).
class DebugConsole {
public:
    using Sink = std::function<void(const std::string& line)>;
    static void write(const std::string& line);
    static void setSink(Sink sink);
};

}  // namespace mobile::ane
