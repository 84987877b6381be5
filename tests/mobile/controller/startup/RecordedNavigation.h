#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mobile/controller/startup/StartupNavigation.h"

namespace mobile_test {

// Navigation as the start-up and notice steps see it: the flows made
// current, one line each ("HomeProcess animate=0 force=1"), and a root and
// active flow the test sets.
class RecordedNavigation : public mobile::controller::startup::StartupNavigation {
public:
    void setCurrentProcess(const std::string& process, bool animate, bool force) override {
        made.push_back(process + " animate=" + std::to_string(animate) + " force=" + std::to_string(force));
    }
    bool isCurrentProcess(const std::string& process) const override { return process == current; }
    bool isActiveProcess(const std::string& process) const override { return process == active; }
    void presentProcess(const std::string& process, std::function<void()> onFinished,
                        std::function<void()> onCancelled) override {
        made.push_back("present " + process);
        finished = std::move(onFinished);
        cancelled = std::move(onCancelled);
    }
    void dispose() override { made.push_back("dispose"); }

    std::vector<std::string> made;
    // The outcome callbacks of the last presentation.
    std::function<void()> finished;
    std::function<void()> cancelled;
    std::string current;
    std::string active;
};

}  // namespace mobile_test
