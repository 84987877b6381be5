#pragma once

#include <string>

namespace mobile::controller::stock::sync {

// What the stock commands need of the navigation's wait panel until the
// screen flows bring theirs: show it with a message (and a title, the
// default when empty) and take it away. Texts are locale keys. Commands
// look it up optionally; without one bound nothing is shown.
class WaitPanel {
public:
    virtual ~WaitPanel() = default;
    virtual void showWaitPanel(const std::string& messageKey, const std::string& titleKey = {}) = 0;
    virtual void clearWaitPanel() = 0;
};

}  // namespace mobile::controller::stock::sync
