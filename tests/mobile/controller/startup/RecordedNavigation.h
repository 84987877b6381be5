#pragma once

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
    void dispose() override { made.push_back("dispose"); }

    std::vector<std::string> made;
    std::string current;
    std::string active;
};

}  // namespace mobile_test
