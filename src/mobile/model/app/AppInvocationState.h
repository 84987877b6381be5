#pragma once

#include <string>
#include <vector>

namespace mobile::model::app {

// The facts of the application's invocation, and whether this context's
// start-up is complete. One instance per context (a singleton of its
// injector); the process-scope facts (isLaunch, isReset, reason, arguments)
// are shared by every instance, so they survive a reset, while
// isStartupComplete belongs to the instance. Only AppMediator changes them.
class AppInvocationState {
public:
    bool isLaunch() const { return process().isLaunch; }
    bool isReset() const { return process().isReset; }
    const std::string& reason() const { return process().reason; }
    const std::vector<std::string>& arguments() const { return process().arguments; }
    bool isStartupComplete() const { return startupComplete_; }

    // The first invocation has been handled: isLaunch becomes false.
    void updateState(const std::string& reason, const std::vector<std::string>& arguments);
    void updateResetStatus(bool isReset) { process().isReset = isReset; }
    void setStartupComplete() { startupComplete_ = true; }

    // Tests: the state of a fresh process.
    static void resetProcessForTesting() { process() = Process{}; }

private:
    struct Process {
        bool isLaunch = true;
        bool isReset = false;
        std::string reason;
        std::vector<std::string> arguments;
    };
    static Process& process();
    bool startupComplete_ = false;
};

}  // namespace mobile::model::app
